// The Time object's actions: clock, elapsed times, duration texts and the dialog's timers.
#include "runtime/actions/time_actions.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

#include "tests/engine/program_builder.h"

using namespace program;

namespace {

namespace Time {
enum Action : int {
    FormatDuration = 0, GetAppRunTime, GetDay, GetDialogRunTime, GetHour, GetMinute, GetMonth,
    GetSecond, GetTickCount, GetYear, SetLocalTime, SetTimer, KillTimer,
};
}  // namespace Time

Obj TimeOf(const Program& p) { return Program::BuiltIn(p.main, TypeTime); }

// Counts the WM_TIMER messages of each identifier that reach the window.
struct TimerCounter {
    explicit TimerCounter(TestWindow& window)
    {
        window.onMessage = [this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_TIMER) ++ticks[wParam];
            return std::nullopt;
        };
    }
    std::map<WPARAM, int> ticks;
};

void PumpFor(DWORD milliseconds)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(5);
    }
}

int Number(const std::string& text) { return std::atoi(text.c_str()); }

}  // namespace

TEST(TimeActions, DurationsAreHoursMinutesSecondsAndMilliseconds)
{
    Program p;
    Obj time = TimeOf(p);
    struct Case { const char* milliseconds; const char* text; };
    const Case cases[] = {
        {"3723004", "1:02:03:004"},     // 1 h 2 min 3 s 4 ms
        {"59999", "0:00:59:999"},
        {"0", "0:00:00:000"},
        {"", "0:00:00:000"},
        {"360000000", "100:00:00:000"},
        {"-1", "1193:02:47:295"},       // read as the unsigned count it stands for
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.Evaluate(time(Time::FormatDuration, {c.milliseconds})), c.text)
            << c.milliseconds;
}

TEST(TimeActions, DateAndTimeAreTheLocalClock)
{
    Program p;
    Obj time = TimeOf(p);
    using namespace Time;
    std::string line = Cat({time(GetYear), "-", time(GetMonth), "-", time(GetDay), " ",
                            time(GetHour), ":", time(GetMinute), ":", time(GetSecond)});
    // Read again when the second turned over between the two readings.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        std::string answer = p.Evaluate(line);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%u-%u-%u %u:%u:%u", now.wYear, now.wMonth,
                      now.wDay, now.wHour, now.wMinute, now.wSecond);
        if (answer == expected) return;
        if (attempt == 2) {
            EXPECT_EQ(answer, expected);
        }
    }
}

TEST(TimeActions, ElapsedTimesCountFromStartAndFromOpening)
{
    Program p;
    Obj time = TimeOf(p);
    p.engine.m_startTime = timeGetTime() - 5000;
    p.main->m_openTime = timeGetTime() - 2000;
    int appTime = Number(p.Evaluate(time(Time::GetAppRunTime)));
    int dialogTime = Number(p.Evaluate(time(Time::GetDialogRunTime)));
    EXPECT_GE(appTime, 5000);
    EXPECT_LT(appTime, 6000);
    EXPECT_GE(dialogTime, 2000);
    EXPECT_LT(dialogTime, 3000);

    DWORD before = timeGetTime();
    int ticks = Number(p.Evaluate(time(Time::GetTickCount)));
    EXPECT_LE(static_cast<DWORD>(ticks) - before, 1000u);

    // Counts are 32-bit and wrap: a start "after" now reads as a negative number.
    p.engine.m_startTime = timeGetTime() + 100000;
    EXPECT_LT(Number(p.Evaluate(time(Time::GetAppRunTime))), 0);
}

TEST(TimeActions, TimersTickOnTheDialogWindowUntilKilled)
{
    Program p;
    Obj time = TimeOf(p);
    EXPECT_EQ(p.Evaluate(time(Time::SetTimer, {"7", "20"})), "0");  // no window yet: nothing starts
    EXPECT_EQ(p.Evaluate(time(Time::KillTimer, {"7"})), "0");

    TestWindow& window = Open(p.main);
    TimerCounter counter(window);
    EXPECT_EQ(p.Evaluate(time(Time::SetTimer, {"7", "60000"})), "1");
    EXPECT_EQ(p.Evaluate(time(Time::SetTimer, {"7", "20"})), "1");  // replaces the first interval
    PumpFor(300);
    EXPECT_GE(counter.ticks[7], 3);
    EXPECT_EQ(p.Evaluate(time(Time::KillTimer, {"7"})), "1");
    EXPECT_EQ(p.Evaluate(time(Time::KillTimer, {"7"})), "0");
    int stopped = counter.ticks[7];
    PumpFor(100);
    EXPECT_EQ(counter.ticks[7], stopped);
}

TEST(TimeActions, TimerZeroIsRefusedWithoutStoppingAnotherTimer)
{
    Program p;
    Obj time = TimeOf(p);
    TestWindow& window = Open(p.main);
    TimerCounter counter(window);
    EXPECT_EQ(p.Evaluate(time(Time::SetTimer, {"1", "20"})), "1");
    EXPECT_EQ(p.Evaluate(time(Time::SetTimer, {"0", "20"})), "0");
    PumpFor(200);
    EXPECT_EQ(counter.ticks[0], 0);  // the refused timer does not run
    EXPECT_GE(counter.ticks[1], 2);  // and timer 1, which SetTimer's answer names, still does
    EXPECT_EQ(p.Evaluate(time(Time::KillTimer, {"1"})), "1");
}

TEST(TimeActions, ImpossibleDatesLeaveTheClockAlone)
{
    // Only refused settings are tried: a test never changes the machine's clock.
    Program p;
    Obj time = TimeOf(p);
    struct Case { const char* day; const char* month; const char* hour; };
    const Case cases[] = {
        {"15", "13", "10"},
        {"15", "65549", "10"},  // the low 16 bits are 13
        {"32", "1", "10"},
        {"0", "1", "10"},
        {"15", "6", "24"},
    };
    for (const Case& c : cases) {
        SYSTEMTIME before;
        GetLocalTime(&before);
        p.Run({time(Time::SetLocalTime, {c.day, c.month, "2001", c.hour, "0", "0"})});
        SYSTEMTIME after;
        GetLocalTime(&after);
        EXPECT_EQ(after.wYear, before.wYear) << c.day << "." << c.month << " " << c.hour;
        EXPECT_NE(after.wYear, 2001);
    }
}
