// Scroll bars, sliders and progress bars through their position actions, and the tooltips of
// a dialog's controls.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "framework/controls.h"
#include "runtime/engine/font_utils.h"
#include "tests/controls/live_controls.h"

using namespace controls;

namespace {

namespace sb {
enum Action : int {
    AddPos = 31, GetLineStep, GetMax, GetMin, GetPageStep, GetPos, SetLineStep, SetPageStep,
    SetRange, SetPos, SubtractPos,
};
}
namespace sl {
// These are the scroll bar's numbers, with gaps at 32, 35, 37 and 38, where the scroll bar has its
// step actions.
enum Action : int { AddPos = 31, GetMax = 33, GetMin = 34, GetPos = 36, SetRange = 39, SetPos, SubtractPos };
}
namespace pb {
// The progress bar differs from the other two: GetPos is 35 instead of 36, and 41 is SetRange here
// but SubtractPos there.
enum Action : int { AddPos = 31, GetMax = 33, GetMin, GetPos, SetRange = 41, SetPos, SubtractPos };
}
namespace tt {
// Tooltip actions count up from 2, not from 31.
enum Action : int {
    Activate = 2, AddTool, GetBackColor, GetToolCount, GetMaxTipWidth, GetText, GetTextColor,
    RemoveTool, SetBackColor, SetDelayTime, SetFont, SetMaxTipWidth, UpdateTipText, SetTextColor,
};
}

using RangeTest = LiveControls;

}  // namespace

// A step set without a window is not kept: after SetLineStep with 4, GetLineStep still answers the
// empty text.
TEST_F(RangeTest, WithoutAWindowTheAnswersAreZero)
{
    ObjectRecord* bar = Add(TypeScrollBar);
    ObjectRecord* slider = Add(TypeSlider);
    ObjectRecord* progress = Add(TypeProgressBar);
    Run(bar, {{sb::AddPos, {"1"}, "0"}, {sb::GetMax, {}, "0"}, {sb::GetMin, {}, "0"}, {sb::GetPos, {}, "0"},
              {sb::SetRange, {"1", "2"}, "0"}, {sb::SetPos, {"1"}, "0"}, {sb::SubtractPos, {"1"}, "0"},
              {sb::GetLineStep, {}, ""}, {sb::GetPageStep, {}, ""}, {sb::SetLineStep, {"4"}, ""},
              {sb::GetLineStep, {}, ""}});
    Run(slider, {{sl::AddPos, {"1"}, "0"}, {sl::GetMax, {}, "0"}, {sl::GetMin, {}, "0"}, {sl::GetPos, {}, "0"},
                 {sl::SetRange, {"1", "2"}, ""}, {sl::SetPos, {"1"}, "0"}, {sl::SubtractPos, {"1"}, "0"}});
    Run(progress, {{pb::AddPos, {"1"}, "0"}, {pb::GetMax, {}, "0"}, {pb::GetMin, {}, "0"}, {pb::GetPos, {}, "0"},
                   {pb::SetRange, {"1", "2"}, "0"}, {pb::SetPos, {"1"}, "0"}, {pb::SubtractPos, {"1"}, "0"}});
}

TEST_F(RangeTest, PositionsStayWithinTheRange)
{
    ObjectRecord* bar = Add(TypeScrollBar, {10, 10, 200, 30}, WS_CHILD | WS_VISIBLE | SBS_HORZ);
    ObjectRecord* slider = Add(TypeSlider, {10, 40, 200, 70});
    ObjectRecord* progress = Add(TypeProgressBar, {10, 80, 200, 100});
    Open();
    // Without a window the progress cases below would get 0 for each answer, as in the test above.
    if (!progress->GetHwnd()) {
        // The plain progress bar: the actions use nothing but its messages.
        auto control = std::make_unique<CProgressControl>();
        control->Create("", WS_CHILD | WS_VISIBLE, {10, 80, 200, 100}, main->GetHwnd(), progress->m_id + 3000);
        // The record takes over the control, and the actions then find it through m_pWindow.
        progress->m_pWindow = std::move(control);
    }
    // SetPos answers the position before the change, AddPos and SubtractPos the one after it. The
    // new range 20 to 80 has already moved the position from 0 to 20, hence the first answer of
    // SetPos. Then 50 + 100 stops at 80. A page step of 2.7 loses its fraction.
    Run(bar, {
        {sb::GetLineStep, {}, "1"}, {sb::GetPageStep, {}, "10"}, {sb::GetMin, {}, "0"}, {sb::GetMax, {}, "100"},
        {sb::GetPos, {}, "0"}, {sb::SetRange, {"20", "80"}, ""}, {sb::GetMin, {}, "20"}, {sb::GetMax, {}, "80"},
        {sb::SetPos, {"50"}, "20"}, {sb::SetPos, {"50"}, "50"}, {sb::AddPos, {"100"}, "80"},
        {sb::SubtractPos, {"10"}, "70"}, {sb::SubtractPos, {"-5"}, "75"}, {sb::GetPos, {}, "75"},
        {sb::SetPageStep, {"2.7"}, ""}, {sb::GetPageStep, {}, "2"}, {sb::SetLineStep, {"3"}, ""},
        {sb::GetLineStep, {}, "3"},
    });
    Run(slider, {
        {sl::GetMin, {}, "0"}, {sl::GetMax, {}, "100"}, {sl::SetRange, {"20", "80"}, ""}, {sl::GetMin, {}, "20"},
        {sl::GetMax, {}, "80"}, {sl::SetPos, {"50"}, "20"}, {sl::SetPos, {"60"}, "50"}, {sl::AddPos, {"100"}, "80"},
        {sl::SubtractPos, {"200"}, "20"}, {sl::GetPos, {}, "20"},
    });
    Run(progress, {
        {pb::SetRange, {"20", "80"}, ""}, {pb::GetMin, {}, "20"}, {pb::GetMax, {}, "80"}, {pb::SetPos, {"50"}, "20"},
        {pb::SetPos, {"60"}, "50"}, {pb::AddPos, {"100"}, "80"}, {pb::SubtractPos, {"100"}, "20"},
        {pb::GetPos, {}, "20"},
    });
}

TEST_F(RangeTest, ScrollingABarMovesItByItsSteps)
{
    ObjectRecord* bar = Add(TypeScrollBar, {10, 10, 200, 30}, WS_CHILD | WS_VISIBLE | SBS_HORZ);
    // Joins the event's parameters 0, 1 and 2 with commas and writes them into the dialog's title,
    // where they can be read back.
    bar->m_events[0].lines = {program::Call(main->m_id, DialogObjectSlot, 24, {
        program::Cat({program::Call(main->m_id, TypeApplication, 19, {"0"}), ",",
                      program::Call(main->m_id, TypeApplication, 19, {"1"}), ",",
                      program::Call(main->m_id, TypeApplication, 19, {"2"})})})};
    Open();
    Do(bar, sb::SetLineStep, {"3"});
    Do(bar, sb::SetPageStep, {"25"});
    HWND window = main->GetHwnd();
    // A scroll bar reports to its parent with its own handle in lParam, so these messages stand in
    // for the user's clicks and the dialog has to move the bar. The title shows the old position,
    // the new one and the distance: a line step of 3 gives 0,3,3, and a page step of 25 from there
    // 3,28,25.
    SendMessageA(window, WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar->GetHwnd()));
    EXPECT_EQ(GetWindowTextString(window), "0,3,3");
    SendMessageA(window, WM_HSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(bar->GetHwnd()));
    EXPECT_EQ(GetWindowTextString(window), "3,28,25");
}

TEST_F(RangeTest, ToolTipsOfTheDialogsControls)
{
    ObjectRecord* button = Add(TypePushButton, {10, 10, 100, 40});
    button->m_name = "Button";
    ObjectRecord* edit = Add(TypeEditBox, {10, 50, 100, 70});
    ObjectRecord* number = Add(TypeNumberVar);
    ObjectRecord* font = Add(TypeFont);
    ObjectRecord* tips = Add(TypeToolTip);
    SetProperty(tips, "Control 0", "Button");
    SetProperty(tips, "Text 0", "first tip");
    ObjectRecord* none = Add(TypeToolTip);
    // No object has this name, and the button named after it gets no tip either: the count of this
    // tooltip is 0 after Open.
    SetProperty(none, "Control 0", "None");
    SetProperty(none, "Control 1", "Button");
    Run(tips, {{tt::GetBackColor, {}, "-1"}, {tt::GetToolCount, {}, "0"}, {tt::GetMaxTipWidth, {}, "0"},
               {tt::GetTextColor, {}, "-1"}, {tt::GetText, {Id(button)}, ""}});
    Open();
    ASSERT_TRUE(tips->m_pToolTip);
    HWND tipWindow = tips->m_pToolTip->GetHwnd();
    EXPECT_TRUE(GetWindowLongPtrA(tipWindow, GWL_STYLE) & TTS_ALWAYSTIP);
    Run(none, {{tt::GetToolCount, {}, "0"}});
    // A tool needs a window. The number variable has none, so AddTool passes over it and only the
    // edit box raises the count from 1 to 2. Colours are COLORREF values with red in the low byte:
    // 255 is red, 65280 is green.
    Run(tips, {
        {tt::GetToolCount, {}, "1"}, {tt::GetText, {Id(button)}, "first tip"}, {tt::GetText, {Id(edit)}, ""},
        {tt::AddTool, {Id(edit), "second"}, ""}, {tt::AddTool, {Id(number), "not a control"}, ""},
        {tt::GetToolCount, {}, "2"}, {tt::GetText, {Id(number)}, ""},
        {tt::UpdateTipText, {Id(edit), "changed"}, ""}, {tt::GetText, {Id(edit)}, "changed"},
        {tt::RemoveTool, {Id(edit)}, ""}, {tt::GetToolCount, {}, "1"},
        {tt::SetBackColor, {"255"}, ""}, {tt::GetBackColor, {}, "255"},
        {tt::SetTextColor, {"65280"}, ""}, {tt::GetTextColor, {}, "65280"},
        {tt::GetMaxTipWidth, {}, "-1"}, {tt::SetMaxTipWidth, {"200"}, ""}, {tt::GetMaxTipWidth, {}, "200"},
        {tt::Activate, {"-1"}, ""}, {tt::SetDelayTime, {"70000"}, ""},
    });
    // The delay travels in the low 16 bits of lParam, so 70000 arrives as 70000 - 65536 = 4464.
    EXPECT_EQ(SendMessageA(tipWindow, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 4464);
    font->m_pFont = std::make_shared<CFontHandle>(CreateFontEx("Tahoma", 12, FW_BOLD, false, false, false, true));
    // Asks the window for the font it uses now. If it has none, the description stays zeroed and
    // the weight is 0, which is not bold either.
    auto tipWeight = [&] {
        LOGFONTA description{};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(tipWindow, WM_GETFONT, 0, 0)), sizeof(description), &description);
        return description.lfWeight;
    };
    // An object that holds no font must leave the tip's font as it was.
    Do(tips, tt::SetFont, {Id(number)});
    EXPECT_NE(tipWeight(), FW_BOLD);
    Do(tips, tt::SetFont, {Id(font)});
    EXPECT_EQ(tipWeight(), FW_BOLD);
    // A window does not own the HFONT it is given, so the record has to hold the font for as long
    // as the tip draws with it.
    EXPECT_EQ(tips->m_pWindowFont, font->m_pFont);  // the tip keeps its share
}
