#include "runtime/actions/tooltip_actions.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/controls.h"
#include "runtime/actions/data_sources.h"
#include "runtime/engine/runtime_engine.h"

namespace {

constexpr int TipTextLimit = 256;

CToolTipControl* TipsOf(const ActionCall& call)
{
    auto* tips = dynamic_cast<CToolTipControl*>(call.object.m_pToolTip.get());
    return tips && tips->GetHwnd() ? tips : nullptr;
}

// The window of a control of the same dialog that can have a tip; null for non-visual objects
// and controls without a window.
HWND ToolWindow(const ActionCall& call, int id)
{
    ObjectRecord* tool = call.engine.FindObject(&call.dialog, id);
    return tool && tool->m_type >= FirstControlType ? tool->GetHwnd() : nullptr;
}

void SendToTips(const ActionCall& call, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CToolTipControl* tips = TipsOf(call)) SendMessageA(tips->GetHwnd(), message, wParam, lParam);
}

void SendNumber(const ActionCall& call, UINT message)
{
    int value = call.ReadInt();
    SendToTips(call, message, static_cast<WPARAM>(value), 0);
}

void Answer(const ActionCall& call, UINT message, int withoutControl)
{
    CToolTipControl* tips = TipsOf(call);
    call.SetResultInt(tips ? static_cast<int>(SendMessageA(tips->GetHwnd(), message, 0, 0)) : withoutControl);
}

// The two parameters of the text actions: a tool object's id and its tip.
template <typename Change>
void ChangeTool(const ActionCall& call, Change change)
{
    int id = call.ReadInt();
    std::string text;
    call.Read(text);
    CToolTipControl* tips = TipsOf(call);
    HWND tool = ToolWindow(call, id);
    if (tips && tool) change(*tips, tool, text);
}

}  // namespace

void ToolTip_Activate(const ActionCall& call)
{
    int value = call.ReadInt();
    SendToTips(call, TTM_ACTIVATE, value != 0 ? TRUE : FALSE, 0);
}

void ToolTip_AddTool(const ActionCall& call)
{
    ChangeTool(call, [](CToolTipControl& tips, HWND tool, const std::string& text) { tips.AddTool(tool, text); });
}

void ToolTip_GetBackColor(const ActionCall& call)
{
    Answer(call, TTM_GETTIPBKCOLOR, -1);
}

void ToolTip_GetToolCount(const ActionCall& call)
{
    Answer(call, TTM_GETTOOLCOUNT, 0);
}

// -1 while no width is set.
void ToolTip_GetMaxTipWidth(const ActionCall& call)
{
    Answer(call, TTM_GETMAXTIPWIDTH, 0);
}

void ToolTip_GetText(const ActionCall& call)
{
    int id = call.ReadInt();
    CToolTipControl* tips = TipsOf(call);
    HWND tool = ToolWindow(call, id);
    if (tips && tool) call.SetResult(tips->GetText(tool, TipTextLimit));
}

void ToolTip_GetTextColor(const ActionCall& call)
{
    Answer(call, TTM_GETTIPTEXTCOLOR, -1);
}

void ToolTip_RemoveTool(const ActionCall& call)
{
    int id = call.ReadInt();
    CToolTipControl* tips = TipsOf(call);
    HWND tool = ToolWindow(call, id);
    if (tips && tool) tips->RemoveTool(tool);
}

void ToolTip_SetBackColor(const ActionCall& call)
{
    SendNumber(call, TTM_SETTIPBKCOLOR);
}

// The delay before a tip shows; the control takes 16 bits of it.
void ToolTip_SetDelayTime(const ActionCall& call)
{
    int milliseconds = call.ReadInt();
    SendToTips(call, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(milliseconds & 0xFFFF, 0));
}

// The tooltip keeps a share of the font, so the Font object may replace its own at any time.
void ToolTip_SetFont(const ActionCall& call)
{
    int id = call.ReadInt();
    CToolTipControl* tips = TipsOf(call);
    ObjectRecord* font = FindObjectOfType(call, id, TypeFont);
    if (!tips || !font || !font->m_pFont || !*font->m_pFont) return;
    SendMessageA(tips->GetHwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font->m_pFont->Get()), TRUE);
    call.object.m_pWindowFont = font->m_pFont;
}

void ToolTip_SetMaxTipWidth(const ActionCall& call)
{
    int width = call.ReadInt();
    SendToTips(call, TTM_SETMAXTIPWIDTH, 0, width);
}

void ToolTip_UpdateTipText(const ActionCall& call)
{
    ChangeTool(call, [](CToolTipControl& tips, HWND tool, const std::string& text) { tips.UpdateTipText(tool, text); });
}

void ToolTip_SetTextColor(const ActionCall& call)
{
    SendNumber(call, TTM_SETTIPTEXTCOLOR);
}
