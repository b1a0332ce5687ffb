// An icon in the taskbar's notification area. Mouse messages on the icon go to the window named
// at creation as its callback message (wParam the icon's identifier, lParam the mouse message).
// The object keeps a hidden window of its own only to hear that the taskbar was made again (its
// icons are lost then) and to put its icon back.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "framework/window.h"

class CTrayIcon : public CWindow {
public:
    static constexpr size_t TipLimit = 127;   // characters a tip keeps; a longer one is cut

    CTrayIcon() = default;
    ~CTrayIcon() override;   // the icon leaves the area; an icon given to it is destroyed

    // Makes the hidden window and adds the icon at once; false (and nothing shown) when the
    // area refuses it. The icon handle stays the caller's.
    bool Create(HWND notifyWindow, UINT callbackMessage, UINT id, HICON icon, const std::string& tip);

    bool IsShown() const { return shown_; }
    bool Show();     // adds the icon when it is hidden
    bool Hide();     // removes it when it is shown
    // Removes the icon when shown and adds it again, so that it comes last in the area.
    bool Refresh();
    bool SetTip(const std::string& tip);
    // The icon becomes the object's (destroyed with the next one or with the object); the area
    // shows it only while the icon is shown.
    bool SetIcon(HICON icon);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool Notify(DWORD action, UINT flags);

    NOTIFYICONDATAA data_{};
    HICON ownIcon_ = nullptr;
    bool shown_ = false;
};
