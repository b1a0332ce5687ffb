// The application object: start-up and exit hooks around the message loop, which offers each
// message to a pre-translate hook and does idle work when the queue is empty. It is the last
// target of a frame's command routing: New, Open and the recent files reach its document
// template, Exit closes the main window.
#pragma once
#include "framework/command.h"
#include "framework/print.h"

#include <windows.h>

#include <string>

class CWindow;
class CSingleDocTemplate;

// The running program's own file, whatever its command line says: an unquoted path with a blank
// in it would otherwise lose everything after the blank. Empty when the system cannot say.
std::string ModuleFilePath();

// Offers the message to the window objects from its target window up through the parents and
// owners; true when one of them handled it.
bool PreTranslateThroughWindows(MSG& message);

class CApplication : public CCommandTarget {
public:
    // The object becomes the current application (there is one per program).
    CApplication();
    ~CApplication() override;
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    static CApplication* Current();

    // The program's whole life, called from WinMain: InitInstance; when it succeeds the message
    // loop; then ExitInstance, whose result is the exit code.
    int Main(HINSTANCE instance, int showCommand);

    // Start-up; false ends the program without running the message loop.
    virtual bool InitInstance() { return false; }
    // Clean-up after the loop (or after a failed start-up); returns the exit code, by default
    // the code of the WM_QUIT that ended the loop.
    virtual int ExitInstance() { return exitCode_; }
    // Offered every message before it is translated and dispatched; true swallows it. By
    // default the window objects are asked (PreTranslateThroughWindows).
    virtual bool PreTranslateMessage(MSG& message);
    // Called while the queue is empty, with a count that starts at 0 after each message;
    // return true to be called again before the loop waits. By default the main window, when
    // it is a frame, updates its bars on the first call.
    virtual bool OnIdle(long count);

    // Exit (cmd::AppExit) closes the main window; Print Setup (cmd::FilePrintSetup) chooses the
    // printer; New, Open and the recent files go to the document template.
    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CCommandState& state) override;

    // The message loop; returns the WM_QUIT code.
    int Run();

    HINSTANCE Instance() const { return instance_; }
    int ShowCommand() const { return showCommand_; }
    // The main window: when it is destroyed, the message loop ends.
    CWindow* MainWindow() const { return mainWindow_; }
    void SetMainWindow(CWindow* window) { mainWindow_ = window; }
    // The single-document template, when the program has one (not owned).
    CSingleDocTemplate* DocTemplate() const { return docTemplate_; }
    void SetDocTemplate(CSingleDocTemplate* docTemplate) { docTemplate_ = docTemplate; }
    // The printer that the views print on and preview for.
    CPrinterChoice& Printer() { return printer_; }

private:
    HINSTANCE instance_ = nullptr;
    int showCommand_ = SW_SHOWNORMAL;
    CWindow* mainWindow_ = nullptr;
    CSingleDocTemplate* docTemplate_ = nullptr;
    CPrinterChoice printer_;
    int exitCode_ = 0;
};
