// The hosts of the three ActiveX views a dialog can hold: a PDF document, a web page and a Flash
// movie. Each is a control host window whose control is made from its fixed ProgID; the PDF and
// Flash views call their control's members by name, the web view its browser's members by
// their published dispatch identifiers. A view whose control is not installed is not created.
#pragma once
#include <windows.h>

#include <string>

#include "framework/control_host.h"
#include "runtime/services/dispatch_by_name.h"

class CActiveXView : public CControlHost {
public:
    // Detaches the driver before the control and its window go.
    ~CActiveXView() override { driver_.Detach(); }

    CDispatchByName& Driver() { return driver_; }

protected:
    // The control made from progId in a new host window (caption, style, rectangle, parent,
    // control id), its IDispatch attached to the driver; false when no window was made. A
    // control without IDispatch still counts as made.
    bool CreateView(const char* progId, const std::string& caption, DWORD style, const RECT& rect,
                    HWND parent, int id);

    CDispatchByName driver_;
};

class CPdfHost : public CActiveXView {
public:
    bool CreatePdfHost(const std::string& caption, DWORD style, const RECT& rect, HWND parent, int id);
    bool LoadFile(const std::string& path);
};

class CWebBrowserHost : public CActiveXView {
public:
    bool CreateBrowserHost(const std::string& caption, DWORD style, const RECT& rect, HWND parent, int id);

    bool Navigate(const std::string& address);
    bool GoBack();
    bool GoForward();
    bool Refresh();
    bool Stop();
    // While a page loads; false when the control cannot say.
    bool GetBusy() const;
    // The page's title and address and the status text; "" when the control cannot say.
    std::string GetLocationName() const;
    std::string GetLocationURL() const;
    std::string GetStatusText() const;
    bool SetStatusText(const std::string& text);
    bool SetToolBar(int shown);
    bool SetMenuBar(bool shown);
    bool SetAddressBar(bool shown);
    bool SetResizable(bool resizable);
    // The browser's print preview of the page shown; nothing without a page.
    void PrintPreview();

private:
    bool CallMethod(DISPID member);
    bool Put(DISPID member, const VARIANT& value);
    std::string ReadText(DISPID member) const;
};

class CFlashHost : public CActiveXView {
public:
    bool CreateFlashHost(const std::string& caption, DWORD style, const RECT& rect, HWND parent, int id);

    bool Play();
    bool Stop();
    bool Back();
    bool Forward();
    bool Zoom(int percent);
    bool GotoFrame(int frame);
    // -1 when the control cannot say.
    int GetCurrentFrame();
    // 0 when the control cannot say.
    int GetTotalFrames();
    bool SetLoop(bool loop);
    bool LoadMovie(const std::string& path);

private:
    bool Call(const char* method, const DispArguments& args = {});
};
