#include "authoring/shell/animation_dialog.h"

#include <utility>

#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"

namespace {

constexpr int AnimationId = 3000;
constexpr SIZE BlankSize{100, 100};   // the area shown when the file does not load

}  // namespace

CAnimationDlg::CAnimationDlg(std::string path) : CDialogBox(IDD_ANIMATION), m_strPath(std::move(path)) {}

bool CAnimationDlg::OnInitDialog()
{
    SetText(LanguageLookup("PREVIEW", "ANIMATION"));
    if (!m_anim.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, BlankSize.cx, BlankSize.cy}, GetHwnd(), AnimationId))
        return true;
    SIZE size = BlankSize;
    if (m_anim.LoadFromFile(m_strPath) && m_anim.FrameCount() > 0) {
        size = m_anim.GetFrame(0)->GetSize();
        m_anim.PlayForward();
    }
    MoveWindow(m_anim.GetHwnd(), 0, 0, size.cx, size.cy, TRUE);
    // The dialog's client area takes the frame's size; its frame and caption come on top.
    RECT window, client;
    GetWindowRect(GetHwnd(), &window);
    GetClientRect(GetHwnd(), &client);
    const int width = size.cx + (window.right - window.left) - client.right;
    const int height = size.cy + (window.bottom - window.top) - client.bottom;
    SetWindowPos(GetHwnd(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    return true;
}
