#include "runtime/actions/range_actions.h"

#include <windows.h>
#include <commctrl.h>

#include "runtime/engine/text_number.h"

namespace {

int Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return static_cast<int>(SendMessageA(window, message, wParam, lParam));
}

// How each control reads and sets its position and reads the ends of its range.
struct RangeControl {
    int (*position)(HWND);
    void (*setPosition)(HWND, int);
    int (*minimum)(HWND);
    int (*maximum)(HWND);
};

int ScrollRangeEnd(HWND window, bool upper)
{
    int minimum = 0, maximum = 0;
    GetScrollRange(window, SB_CTL, &minimum, &maximum);
    return upper ? maximum : minimum;
}

constexpr RangeControl ScrollBar{
    [](HWND w) { return GetScrollPos(w, SB_CTL); },
    [](HWND w, int position) { SetScrollPos(w, SB_CTL, position, TRUE); },
    [](HWND w) { return ScrollRangeEnd(w, false); },
    [](HWND w) { return ScrollRangeEnd(w, true); },
};

constexpr RangeControl Slider{
    [](HWND w) { return Send(w, TBM_GETPOS); },
    [](HWND w, int position) { Send(w, TBM_SETPOS, TRUE, position); },
    [](HWND w) { return Send(w, TBM_GETRANGEMIN); },
    [](HWND w) { return Send(w, TBM_GETRANGEMAX); },
};

constexpr RangeControl ProgressBar{
    [](HWND w) { return Send(w, PBM_GETPOS); },
    [](HWND w, int position) { Send(w, PBM_SETPOS, static_cast<WPARAM>(position)); },
    [](HWND w) { return Send(w, PBM_GETRANGE, TRUE); },
    [](HWND w) { return Send(w, PBM_GETRANGE, FALSE); },
};

// Every answer of these actions is "0" without a window.
void Answer(const ActionCall& call, int (*question)(HWND))
{
    HWND window = call.object.GetHwnd();
    call.SetResultInt(window ? question(window) : 0);
}

// Moves by n (or back by n) and answers where the control put it.
void MoveBy(const ActionCall& call, const RangeControl& control, int sign)
{
    int n = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (!window) return call.SetResult("0");
    control.setPosition(window, control.position(window) + sign * n);
    call.SetResultInt(control.position(window));
}

// Answers the position before the change.
void SetPosition(const ActionCall& call, const RangeControl& control)
{
    int position = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (!window) return call.SetResult("0");
    call.SetResultInt(control.position(window));
    control.setPosition(window, position);
}

// The steps are kept in the object's numbers: the line step first, the page step second.
void AnswerStep(const ActionCall& call, size_t index)
{
    const std::vector<double>& steps = call.object.m_numbers;
    if (index < steps.size()) call.SetResult(NumberToText(steps[index]));
}

// Both ends; answers "0" without a window and nothing with one.
template <typename Set>
void SetRange(const ActionCall& call, Set set)
{
    int minimum = call.ReadInt();
    int maximum = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (!window) return call.SetResult("0");
    set(window, minimum, maximum);
}

}  // namespace

void ScrollBar_AddPos(const ActionCall& call)
{
    MoveBy(call, ScrollBar, 1);
}

void ScrollBar_GetLineStep(const ActionCall& call)
{
    AnswerStep(call, 0);
}

void ScrollBar_GetMax(const ActionCall& call)
{
    Answer(call, ScrollBar.maximum);
}

void ScrollBar_GetMin(const ActionCall& call)
{
    Answer(call, ScrollBar.minimum);
}

void ScrollBar_GetPageStep(const ActionCall& call)
{
    AnswerStep(call, 1);
}

void ScrollBar_GetPos(const ActionCall& call)
{
    Answer(call, ScrollBar.position);
}

// The page step (action 38) is set by the Canvas's pen width action, which keeps its value in
// the same slot of the same numbers.
void ScrollBar_SetLineStep(const ActionCall& call)
{
    int step = call.ReadInt();
    std::vector<double>& steps = call.object.m_numbers;
    if (!steps.empty()) steps[0] = step;
}

void ScrollBar_SetRange(const ActionCall& call)
{
    SetRange(call, [](HWND w, int minimum, int maximum) { SetScrollRange(w, SB_CTL, minimum, maximum, TRUE); });
}

void ScrollBar_SetPos(const ActionCall& call)
{
    SetPosition(call, ScrollBar);
}

void ScrollBar_SubtractPos(const ActionCall& call)
{
    MoveBy(call, ScrollBar, -1);
}

void Slider_AddPos(const ActionCall& call)
{
    MoveBy(call, Slider, 1);
}

void Slider_GetMax(const ActionCall& call)
{
    Answer(call, Slider.maximum);
}

void Slider_GetMin(const ActionCall& call)
{
    Answer(call, Slider.minimum);
}

void Slider_GetPos(const ActionCall& call)
{
    Answer(call, Slider.position);
}

// Answers nothing, with a window or without.
void Slider_SetRange(const ActionCall& call)
{
    int minimum = call.ReadInt();
    int maximum = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (!window) return;
    Send(window, TBM_SETRANGEMIN, TRUE, minimum);
    Send(window, TBM_SETRANGEMAX, TRUE, maximum);
}

void Slider_SetPos(const ActionCall& call)
{
    SetPosition(call, Slider);
}

void Slider_SubtractPos(const ActionCall& call)
{
    MoveBy(call, Slider, -1);
}

void ProgressBar_AddPos(const ActionCall& call)
{
    MoveBy(call, ProgressBar, 1);
}

void ProgressBar_GetMax(const ActionCall& call)
{
    Answer(call, ProgressBar.maximum);
}

void ProgressBar_GetMin(const ActionCall& call)
{
    Answer(call, ProgressBar.minimum);
}

void ProgressBar_GetPos(const ActionCall& call)
{
    Answer(call, ProgressBar.position);
}

void ProgressBar_SetRange(const ActionCall& call)
{
    SetRange(call, [](HWND w, int minimum, int maximum) { Send(w, PBM_SETRANGE32, static_cast<WPARAM>(minimum), maximum); });
}

void ProgressBar_SetPos(const ActionCall& call)
{
    SetPosition(call, ProgressBar);
}

void ProgressBar_SubtractPos(const ActionCall& call)
{
    MoveBy(call, ProgressBar, -1);
}
