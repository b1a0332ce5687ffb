#include "runtime/actions/time_actions.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdio>

#include "runtime/engine/runtime_engine.h"

namespace {

// Each date and time action reads the clock on its own, as projects expect.
SYSTEMTIME LocalTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

// Millisecond counts are 32-bit and wrap after about 49.7 days; they leave as signed numbers.
int Elapsed(uint32_t since)
{
    return static_cast<int>(timeGetTime() - since);
}

}  // namespace

std::string DurationText(uint32_t milliseconds)
{
    unsigned hours = milliseconds / 3600000;
    unsigned rest = milliseconds % 3600000;
    char text[32];
    std::snprintf(text, sizeof text, "%u:%02u:%02u:%03u", hours, rest / 60000, rest % 60000 / 1000,
                  rest % 1000);
    return text;
}

void Time_FormatDuration(const ActionCall& call)
{
    // A negative count is taken as the large unsigned one it stands for.
    call.SetResult(DurationText(static_cast<uint32_t>(call.ReadInt())));
}

void Time_GetAppRunTime(const ActionCall& call)
{
    call.SetResultInt(Elapsed(call.engine.m_startTime));
}

void Time_GetDay(const ActionCall& call)
{
    call.SetResultInt(LocalTime().wDay);
}

void Time_GetDialogRunTime(const ActionCall& call)
{
    call.SetResultInt(Elapsed(call.dialog.m_openTime));
}

void Time_GetHour(const ActionCall& call)
{
    call.SetResultInt(LocalTime().wHour);
}

void Time_GetMinute(const ActionCall& call)
{
    call.SetResultInt(LocalTime().wMinute);
}

void Time_GetMonth(const ActionCall& call)
{
    call.SetResultInt(LocalTime().wMonth);
}

void Time_GetSecond(const ActionCall& call)
{
    call.SetResultInt(LocalTime().wSecond);
}

void Time_GetTickCount(const ActionCall& call)
{
    call.SetResultInt(static_cast<int>(timeGetTime()));
}

void Time_GetYear(const ActionCall& call)
{
    call.SetResultInt(LocalTime().wYear);
}

void Time_SetLocalTime(const ActionCall& call)
{
    SYSTEMTIME time = {};
    time.wDay = static_cast<WORD>(call.ReadInt());
    time.wMonth = static_cast<WORD>(call.ReadInt());
    time.wYear = static_cast<WORD>(call.ReadInt());
    time.wHour = static_cast<WORD>(call.ReadInt());
    time.wMinute = static_cast<WORD>(call.ReadInt());
    time.wSecond = static_cast<WORD>(call.ReadInt());
    // The system refuses a date that does not exist and a user without the right to change the
    // clock; neither is reported.
    SetLocalTime(&time);
}

void Time_SetTimer(const ActionCall& call)
{
    int id = call.ReadInt();
    int interval = call.ReadInt();
    call.SetResult("0");
    HWND window = call.dialog.GetHwnd();
    if (!window) return;
    // A negative identifier travels as the unsigned word WM_TIMER gives back.
    const UINT_PTR timerId = static_cast<UINT_PTR>(static_cast<intptr_t>(id));
    UINT_PTR answer = SetTimer(window, timerId, static_cast<UINT>(interval), nullptr);
    if (answer == timerId) {
        call.SetResult("1");
    } else if (answer != 0) {
        // A window's timer always carries the requested identifier, whatever SetTimer answers
        // (for identifier 0 it answers 1): stop that one, not a timer the answer happens to name.
        KillTimer(window, timerId);
    }
}

void Time_KillTimer(const ActionCall& call)
{
    int id = call.ReadInt();
    call.SetResult("0");
    HWND window = call.dialog.GetHwnd();
    if (window && KillTimer(window, static_cast<UINT_PTR>(static_cast<intptr_t>(id))))
        call.SetResult("1");
}
