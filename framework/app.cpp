/*
 * Carries a program from start-up through its message loop to the exit code. Main calls
 * InitInstance, Run and ExitInstance in turn; Run alternates idle work with fetching messages and
 * offers each one to the window objects before dispatching it. Commands that reach the application
 * are answered here or handed to the document template.
 */
#include "framework/app.h"

#include "framework/doc_template.h"
#include "framework/frame.h"
#include "framework/window.h"

namespace {

CApplication* currentApplication = nullptr;

constexpr UINT kCaretBlinkTimer = 0x0118;  // the system's own timer message

// Messages that change nothing the idle work looks at do not start it again.
bool RestartsIdle(const MSG& message)
{
    // Otherwise a blinking caret or a running timer would refresh the frame's bars at every tick.
    return message.message != WM_PAINT && message.message != WM_TIMER &&
           message.message != kCaretBlinkTimer;
}

}  // namespace

std::string ModuleFilePath()
{
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A result equal to the buffer size means the path was cut off. With 260 bytes a path of
        // 259 characters fits; a longer one is retried with 520.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

bool PreTranslateThroughWindows(MSG& message)
{
    for (HWND window = message.hwnd; window; window = GetParent(window)) {
        // Windows without an object are passed over, but the walk goes on to their parents.
        CWindow* object = CWindow::FromHandle(window);
        if (object && object->PreTranslateMessage(message)) return true;
    }
    return false;
}

CApplication::CApplication()
{
    currentApplication = this;
}

CApplication::~CApplication()
{
    if (currentApplication == this) currentApplication = nullptr;
}

CApplication* CApplication::Current()
{
    return currentApplication;
}

int CApplication::Main(HINSTANCE instance, int showCommand)
{
    instance_ = instance;
    showCommand_ = showCommand;
    if (InitInstance()) exitCode_ = Run();
    return ExitInstance();
}

bool CApplication::PreTranslateMessage(MSG& message)
{
    return PreTranslateThroughWindows(message);
}

bool CApplication::OnIdle(long count)
{
    if (count == 0)
        if (auto* frame = dynamic_cast<CFrameWindow*>(mainWindow_)) frame->OnIdleUpdate();
    return false;
}

bool CApplication::OnCommand(UINT id)
{
    if (id == cmd::AppExit) {
        // Posted, not sent, so this command handler returns before the window starts to close.
        if (mainWindow_) PostMessageA(mainWindow_->GetHwnd(), WM_CLOSE, 0, 0);
        return true;
    }
    if (id == cmd::FilePrintSetup) {
        printer_.Setup(mainWindow_ ? mainWindow_->GetHwnd() : nullptr);
        return true;
    }
    return docTemplate_ && docTemplate_->OnCommand(id);
}

bool CApplication::OnUpdateCommand(CCommandState& state)
{
    return docTemplate_ && docTemplate_->OnUpdateCommand(state);
}

int CApplication::Run()
{
    long idleCount = 0;
    bool idle = true;
    MSG message;
    for (;;) {
        // Peeking leaves the message in the queue for GetMessageA, which waits once OnIdle has
        // returned false.
        while (idle && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE))
            idle = OnIdle(idleCount++);
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) break;
        // On -1 the call failed and message holds nothing to dispatch.
        if (got == -1) continue;
        if (!PreTranslateMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (RestartsIdle(message)) {
            idle = true;
            idleCount = 0;
        }
    }
    // The loop ends only on WM_QUIT, so message still holds it here.
    exitCode_ = static_cast<int>(message.wParam);
    return exitCode_;
}
