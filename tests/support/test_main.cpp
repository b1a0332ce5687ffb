// The main of every test program. Once the tests and the program's own exit-time cleanup (its
// static objects and atexit handlers) have run, the program ends at once with the tests' result.
// Ending the usual way would go on to unload Wine's libraries of the host system (GStreamer, Mesa
// and others), and Wine kills a process half a second after it has reported its end: on a loaded
// machine that unloading takes longer, and the test program that passed would be reported killed.
#include <gtest/gtest.h>
#include <windows.h>

#include <process.h>
#include <cstdio>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    _cexit();
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
    return result;
}
