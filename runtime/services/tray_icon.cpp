/*
 * Keeps one notification-area icon in step with a single NOTIFYICONDATAA record. The setters edit
 * the record, and Notify sends it to the shell with flags saying which fields count. shown_ tells
 * whether the shell holds the icon, so changes made while it is hidden wait in the record for the
 * next Show.
 */
#include "runtime/services/tray_icon.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char TrayWindowClass[] = "ZtxTrayWindow";

UINT TaskbarCreatedMessage()
{
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}

}  // namespace

CTrayIcon::~CTrayIcon()
{
    Hide();
    if (ownIcon_) DestroyIcon(ownIcon_);
}

bool CTrayIcon::Create(HWND notifyWindow, UINT callbackMessage, UINT id, HICON icon, const std::string& tip)
{
    RegisterWindowClass(TrayWindowClass, 0, nullptr);
    // Top-level rather than message-only, because the TaskbarCreated broadcast does not reach
    // message-only windows.
    if (!IsBound() && !CWindow::Create(0, TrayWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, 0)) return false;
    data_ = {};
    data_.cbSize = sizeof data_;
    data_.hWnd = notifyWindow;
    data_.uID = id;
    data_.uCallbackMessage = callbackMessage;
    data_.hIcon = icon;
    SetTip(tip);
    return Show();
}

bool CTrayIcon::Notify(DWORD action, UINT flags)
{
    data_.uFlags = flags;
    return Shell_NotifyIconA(action, &data_) != FALSE;
}

bool CTrayIcon::Show()
{
    if (!shown_) shown_ = Notify(NIM_ADD, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    return shown_;
}

bool CTrayIcon::Hide()
{
    if (shown_ && Notify(NIM_DELETE, 0)) shown_ = false;
    return !shown_;
}

bool CTrayIcon::Refresh()
{
    Hide();
    return Show();
}

bool CTrayIcon::SetTip(const std::string& tip)
{
    const size_t length = std::min(tip.size(), TipLimit);
    std::memcpy(data_.szTip, tip.data(), length);
    // A 200-character tip copies 127 and gets its NUL at index 127.
    data_.szTip[length] = '\0';
    return !shown_ || Notify(NIM_MODIFY, NIF_TIP);
}

bool CTrayIcon::SetIcon(HICON icon)
{
    // Setting the same handle again must not destroy the icon still in use.
    if (ownIcon_ && ownIcon_ != icon) DestroyIcon(ownIcon_);
    ownIcon_ = icon;
    data_.hIcon = icon;
    return !shown_ || Notify(NIM_MODIFY, NIF_ICON);
}

LRESULT CTrayIcon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == TaskbarCreatedMessage() && shown_) {
        // Show does nothing while shown_ is true, so the flag is cleared first.
        shown_ = false;
        Show();
    }
    return CWindow::WindowProc(message, wParam, lParam);
}
