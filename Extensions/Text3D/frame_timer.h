// The animation clock of the library: one state shared by everything in a loaded copy.
#pragma once

enum FrameTimerCommand {
    TimerReset = 0,
    TimerStart = 1,
    TimerStop = 2,
    TimerAdvance = 3,
    TimerAbsoluteTime = 4,
    TimerApplicationTime = 5,
    TimerElapsedTime = 6,
};

// Seconds for the time commands, 0 for the others, -1 for an unknown command.
double FrameTimer(int command);
// Tests run the clock on the millisecond counter as on a system without a performance counter.
void UseMillisecondClock(bool use);
