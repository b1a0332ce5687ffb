/*
 * Runs one animation clock that can be stopped, stepped and restarted without a jump. Every
 * command works on the same shared state, so an elapsed reading or a stop by one caller changes
 * what the next caller reads. The source is chosen on first use: the performance counter where
 * there is one, otherwise timeGetTime.
 */
#include "Extensions/Text3D/frame_timer.h"

#include <windows.h>
#include <mmsystem.h>

namespace {

struct TimerState {
    bool initialised = false;
    bool highResolution = false;
    double ticksPerSecond = 0.0;
    double base = 0.0;
    double last = 0.0;
    double stopTime = 0.0;
    bool stopped = true;  // stopped at 0, so the first start makes now the base
};

TimerState Timer;

void Initialise()
{
    if (Timer.initialised) return;
    Timer.initialised = true;
    LARGE_INTEGER frequency;
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
        Timer.highResolution = true;
        Timer.ticksPerSecond = static_cast<double>(frequency.QuadPart);
    }
}

double Now()
{
    if (Timer.highResolution) {
        LARGE_INTEGER count;
        QueryPerformanceCounter(&count);
        return static_cast<double>(count.QuadPart) / Timer.ticksPerSecond;
    }
    return timeGetTime() * 0.001;
}

}  // namespace

void UseMillisecondClock(bool use)
{
    Initialise();
    if (use) {
        Timer.highResolution = false;
    } else {
        // Clearing the flag makes Initialise query the performance counter again.
        Timer.initialised = false;
        Initialise();
    }
}

double FrameTimer(int command)
{
    Initialise();
    // While stopped, time stands at the moment of stopping, except for starting and for the
    // absolute reading.
    const double now =
        Timer.stopped && command != TimerStart && command != TimerAbsoluteTime ? Timer.stopTime : Now();
    switch (command) {
    case TimerReset:
        Timer.base = now;
        Timer.last = now;
        return 0.0;
    case TimerStart:
        // The base moves on by the length of the pause, so application time resumes where it
        // stood: stopped at 5 and started at 8, the base grows by 3.
        if (Timer.stopped) Timer.base += now - Timer.stopTime;
        Timer.stopped = false;
        Timer.last = now;
        return 0.0;
    case TimerStop:
        Timer.stopTime = now;
        Timer.last = now;
        Timer.stopped = true;
        return 0.0;
    case TimerAdvance:
        // Steps the frozen time, so a stopped clock reads a tenth of a second later.
        Timer.stopTime += 0.1;
        return 0.0;
    case TimerAbsoluteTime: return now;
    case TimerApplicationTime: return now - Timer.base;
    case TimerElapsedTime: {
        const double elapsed = now - Timer.last;
        Timer.last = now;
        return elapsed;
    }
    default: return -1.0;
    }
}
