// The "Working..." dialog: every build runs inside it. It runs its one job while it starts,
// driving its progress bar and title, then closes itself; the modal run returns when the job
// is done. Messages of the job are boxes owned by the dialog, captioned "ZTX".
#pragma once
#include <functional>
#include <string>

#include "framework/dialog.h"

class RuntimeEngine;

enum class BuildJob {
    Executable = 0,           // the program, in the Release folder
    SubApplication = 1,       // the ".app" file, in the Release folder
    ExecutableAndSetup = 2,   // the program, then the installer
    HtmlDocument = 3,         // the project as an HTML page
};

// How a job ended; ztx's "/build" returns it as its exit code. A program built with a fault
// adds up the codes of its faults (2 and 4 give 6).
enum class BuildResult {
    Built = 0,
    Failed = 1,                 // reported; no output is left in the Release folder
    BuiltWithDefaultIcon = 2,   // reported; the project's icon was missing or unusable
    Cancelled = 3,              // the author chose no file to write
    BuiltWithLeftOut = 4,       // reported by the reader; lines or events of the project
                                // file could not be read and are not in the program
    BuiltWithLeftOutAndDefaultIcon = 6,
};

// The HTML of one event's lines as the event editor shows them (the document job's renderer).
using EventHtmlRenderer = std::function<std::string(int dialogId, int objectId, int event)>;

// The whole project as one HTML page: its title, then every dialog, and every object and event
// that holds instructions, each event rendered by renderEvent. eventDone is called once per
// event, with code or without.
std::string HtmlDocumentPage(const RuntimeEngine& project, const EventHtmlRenderer& renderEvent,
                             const std::function<void()>& eventDone);

class CWorkingDlg : public CDialogBox {
public:
    // The job works on the project (already loaded from its file) as its file holds it: a
    // project with changes not yet saved (projectModified) is saved first, and a failed save
    // stops the job. An unchanged project is not written, so a read-only file builds too.
    CWorkingDlg(BuildJob job, RuntimeEngine& project, bool projectModified = true);

    // An unattended build ("/build" on the command line) shows no window: the dialog stays
    // hidden, and its messages go wherever the message-box watcher sends them. The installer
    // and document jobs ask the author for a file and are never unattended.
    void SetUnattended(bool unattended) { unattended_ = unattended; }

    // The document job renders events with it; without one that job fails.
    void SetEventHtmlRenderer(EventHtmlRenderer render) { eventHtml_ = std::move(render); }

    BuildResult Result() const { return result_; }
    // The job saved the project to its file (the builds of a program or sub-application do
    // that first).
    bool ProjectSaved() const { return projectSaved_; }
    // The program, sub-application or document file the job wrote (when it was built), and the
    // installer.
    const std::string& OutputPath() const { return outputPath_; }
    const std::string& InstallerPath() const { return installerPath_; }

protected:
    bool OnInitDialog() override;

private:
    // The executable or the sub-application file of the project (executable_build.cpp).
    BuildResult BuildExecutable(bool executable);
    // The installer of the Release folder, at a path the author chooses (setup_program_job.cpp).
    BuildResult WriteSetupProgram();

    // The HTML page of the project, at a path the author chooses (html_document.cpp).
    BuildResult GenerateHtmlDocument();

    void SetTitle(const char* key);
    void SetProgressRange(int upper);
    void SetProgress(int position);
    void AdvanceProgress();
    // Shows the text of the key (section MSG), followed by the detail on a line of its own.
    void Report(const char* key, const std::string& detail = "");

    BuildJob job_;
    RuntimeEngine& project_;
    bool projectModified_;
    BuildResult result_ = BuildResult::Failed;
    bool projectSaved_ = false;
    std::string outputPath_;
    std::string installerPath_;
    EventHtmlRenderer eventHtml_;
    bool unattended_ = false;
};
