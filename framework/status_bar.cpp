#include "framework/status_bar.h"

#include "framework/command.h"
#include "framework/controls.h"
#include "framework/frame.h"
#include "framework/gdi.h"

#include <commctrl.h>

namespace {

constexpr int kPanePadding = 12;

// The indicators' texts when the program has no string resources for them.
std::string IndicatorText(UINT id)
{
    std::string text = LoadResourceString(id);
    if (!text.empty()) return text;
    switch (id) {
    case cmd::IndicatorCaps: return "CAP";
    case cmd::IndicatorNum: return "NUM";
    case cmd::IndicatorScroll: return "SCRL";
    default: return {};
    }
}

}  // namespace

bool CStatusBar::Create(CFrameWindow& frame, DWORD style, UINT id)
{
    InitCommonControlClasses();
    DWORD controlStyle = CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | SBARS_SIZEGRIP;
    return CreateBar(frame, STATUSCLASSNAMEA, "", style, controlStyle, id);
}

bool CStatusBar::SetIndicators(const std::vector<UINT>& ids)
{
    if (!GetHwnd() || ids.empty()) return false;
    panes_.clear();
    CClientDc dc(GetHwnd());
    auto font = reinterpret_cast<HFONT>(SendMessageA(GetHwnd(), WM_GETFONT, 0, 0));
    CSelectScope select(dc.Get(), font ? font : GetStockObject(DEFAULT_GUI_FONT));
    for (UINT id : ids) {
        Pane pane{id, id ? IndicatorText(id) : std::string(), 0};
        if (id) {
            SIZE extent{};
            GetTextExtentPoint32A(dc.Get(), pane.text.c_str(), static_cast<int>(pane.text.size()), &extent);
            pane.width = extent.cx + kPanePadding;
        }
        panes_.push_back(pane);
    }
    SetPartWidths();
    return true;
}

void CStatusBar::SetPartWidths()
{
    if (panes_.empty()) return;
    RECT client = ClientRect();
    int gripper = GetSystemMetrics(SM_CXVSCROLL);
    std::vector<int> edges(panes_.size());
    int right = client.right - gripper;
    for (size_t i = panes_.size(); i-- > 1;) {
        edges[i] = right;
        right -= panes_[i].width;
    }
    edges[0] = std::max(0, right);
    edges.back() = -1;  // the last part reaches the end
    SendMessageA(GetHwnd(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void CStatusBar::SetPaneText(int index, const std::string& text)
{
    if (GetHwnd() && PaneText(index) != text)
        SendMessageA(GetHwnd(), SB_SETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
}

std::string CStatusBar::PaneText(int index) const
{
    LRESULT length = LOWORD(SendMessageA(GetHwnd(), SB_GETTEXTLENGTHA, static_cast<WPARAM>(index), 0));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(GetHwnd(), SB_GETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

SIZE CStatusBar::CalcSize(bool) const
{
    CClientDc dc(GetHwnd());
    auto font = reinterpret_cast<HFONT>(SendMessageA(GetHwnd(), WM_GETFONT, 0, 0));
    CSelectScope select(dc.Get(), font ? font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc.Get(), &metrics);
    int borders[3] = {0, 2, 2};
    SendMessageA(GetHwnd(), SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    return SIZE{0, metrics.tmHeight + 2 * borders[1] + 4};
}

void CStatusBar::OnUpdateCommands(CFrameWindow& frame)
{
    for (size_t i = 1; i < panes_.size(); ++i) {
        CCommandState state;
        state.id = panes_[i].id;
        if (!frame.RouteUpdate(state)) continue;
        if (state.text) panes_[i].text = *state.text;
        bool shown = state.enabled.value_or(true);
        SetPaneText(static_cast<int>(i), shown ? panes_[i].text : std::string());
    }
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
        SetPartWidths();
        return result;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}
