// ActiveX controls in windows of ours. A CControlHost is a child window (of a dialog or of any
// window) with one control active in place in it, filling its client area. The host is the
// control's client site, in-place site and in-place frame; it answers the ambient properties
// (user mode, colours, the font the window was given, the locale), resizes the control with its
// window, hands keys to the control's TranslateAccelerator from every loop that offers messages
// to the window objects (PreTranslateThroughWindows: the framework's loops and dialogs), and
// connects event sinks to the control's outgoing interfaces. Windowless controls are not hosted.
// COM must be initialised on the thread (apartment threaded).
//
// Hosting a control in a dialog, by code:
//
//     class CPageDlg : public CDialogBox {
//     public:
//         CPageDlg() : CDialogBox(IDD_PAGE) {}
//     private:
//         bool OnInitDialog() override
//         {
//             RECT place{7, 7, 327, 237};  // dialog units
//             MapDialogRect(GetHwnd(), &place);
//             if (!browser_.Create("Shell.Explorer.2", WS_VISIBLE | WS_TABSTOP, place, GetHwnd(),
//                                  IDC_PAGE))
//                 return true;  // not installed here: the dialog works on without it
//             CVariant address("file:///c:/page.htm");
//             browser_.Invoke(104, DISPATCH_METHOD, address.Get(), 1);  // Navigate
//             return true;
//         }
//         CControlHost browser_;  // the control goes with the dialog's window
//     };
//
// or, once EnableControlContainer has run, in the dialog template: a control of the class
// "ZtxControlHost" whose text names the control by ProgID or by class identifier in braces. Such
// a host lives as long as its window; CControlHost::FromWindow(Item(IDC_PAGE)) finds it.
//
//     CONTROL "Shell.Explorer.2", IDC_PAGE, "ZtxControlHost", WS_TABSTOP, 7, 7, 320, 230
#pragma once
#include "framework/com_scope.h"
#include "framework/window.h"

#include <ocidl.h>
#include <oleidl.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// The window class of hosts, also for dialog templates.
constexpr char ControlHostClass[] = "ZtxControlHost";

// Registers the host window class for this module (again is no error); true when it exists.
bool EnableControlContainer();

class CControlSite;

class CControlHost : public CWindow {
public:
    CControlHost();
    // The control is deactivated and released while its window still exists.
    ~CControlHost() override;

    // Creates the host window and the control in it. control: a ProgID or a class identifier
    // in braces. False when the control cannot be created or activated: then no window is left.
    bool Create(const std::string& control, DWORD style, const RECT& rect, HWND parent, int id,
                const std::string& caption = "", DWORD exStyle = 0);
    bool Create(const CLSID& classId, DWORD style, const RECT& rect, HWND parent, int id,
                const std::string& caption = "", DWORD exStyle = 0);

    // The host of a window of the host class, or null.
    static CControlHost* FromWindow(HWND window);
    // The class identifier a ProgID or a braced identifier stands for; false when none.
    static bool ClassIdOf(const std::string& control, CLSID& classId);

    bool HasControl() const { return static_cast<bool>(control_); }
    const CLSID& ClassId() const { return classId_; }
    // The control's interfaces, not referenced for the caller; null without a control.
    IUnknown* GetControlUnknown() const { return control_.Get(); }
    IDispatch* GetControlDispatch() const { return dispatch_.Get(); }
    HRESULT QueryControl(REFIID id, void** object) const;
    // A call of a member of the control by dispatch identifier (see InvokeDispatch).
    HRESULT Invoke(DISPID member, WORD kind, const VARIANT* args, size_t count,
                   VARIANT* result = nullptr) const;

    // The ambient colours (by default the dialog face and text colours); the control hears of
    // the change. The ambient font is the one the window was given with WM_SETFONT.
    void SetAmbientColors(COLORREF back, COLORREF fore);
    // Connects sink to the control's outgoing interface events until the control goes.
    bool ConnectEvents(REFIID events, IUnknown* sink);
    // Deactivates, closes and releases the control; the window stays, empty.
    void DestroyControl();

    // Keys for the control's window go to its TranslateAccelerator first.
    bool PreTranslateMessage(MSG& message) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroyed() override;

private:
    friend class CControlSite;
    friend LRESULT CALLBACK ControlHostClassProc(HWND, UINT, WPARAM, LPARAM);

    bool CreateControl(const CLSID& classId);
    void PlaceControl();
    void AmbientChanged(DISPID property);
    // The site's answers.
    HRESULT GetAmbient(DISPID property, VARIANT* value) const;
    void SetActiveObject(IOleInPlaceActiveObject* active) { active_.Assign(active); }

    CLSID classId_{};
    ComPtr<IUnknown> control_;
    ComPtr<IOleObject> oleObject_;
    ComPtr<IOleInPlaceObject> inPlace_;
    ComPtr<IOleInPlaceActiveObject> active_;
    ComPtr<IDispatch> dispatch_;
    CControlSite* site_ = nullptr;  // one reference of ours
    std::vector<std::pair<IConnectionPoint*, DWORD>> connections_;  // each referenced
    HFONT font_ = nullptr;          // not owned: the window's font as WM_SETFONT gave it
    COLORREF backColour_;
    COLORREF foreColour_;
    bool ownsItself_ = false;       // made for a window of a dialog template
    bool placing_ = false;
};
