// How fast the event runner goes: three loops of 1,000,000 iterations (number arithmetic on a
// NumberVar, text concatenation on a TextVar, a dialog function called with two arguments),
// each run as one event, beside the same three loops in Tcl 8.6 (interpreter_loops.tcl, run by
// tclsh8.6 as a Unix program started through Wine). Each side runs several rounds, alternately,
// and the best round of each loop counts. Not a test.
//
//   interpreter_bench [rounds [tclsh [script]]]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/program_builder.h"

using namespace program;

namespace {

constexpr int Iterations = 1000000;
long long allocations = 0;  // every operator new of the program, to show what a loop costs

}  // namespace

void* operator new(size_t size)
{
    ++allocations;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}

namespace {

double Seconds()
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Loop {
    const char* name;
    const char* tclName;  // the loop's proc in the Tcl script
    std::vector<std::string> body;
    int extraPerIteration;  // lines run elsewhere per iteration (a called function's)
    double best = 0;        // seconds
    double bestTcl = 0;
    double allocationsPerIteration = 0;
};

// Runs the loop body (lines per iteration, plus the loop head and end) Iterations times.
double RunLoop(Program& p, Obj counter, Loop& loop)
{
    Obj whileBlock = p.Loop();
    std::vector<std::string> lines = {
        counter(NumberVar::Set, {"0"}),
        whileBlock(While, {counter(NumberVar::Get), "<", std::to_string(Iterations)}),
        counter(NumberVar::AddOne),
    };
    lines.insert(lines.end(), loop.body.begin(), loop.body.end());
    lines.push_back(whileBlock(EndWhile));
    long long allocatedBefore = allocations;
    double start = Seconds();
    p.Run(lines);
    double elapsed = Seconds() - start;
    loop.allocationsPerIteration = static_cast<double>(allocations - allocatedBefore) / Iterations;
    return elapsed;
}

// The whole of the file's contents.
std::string ReadWhole(HANDLE file)
{
    std::string contents;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        contents.append(buffer, got);
    return contents;
}

// Runs the Tcl script once; its lines "name seconds", or an empty text when it does not run.
// Wine starts a Unix program without a process to wait for, so its output goes to a file that
// is read until the script's last line, "done", is there.
std::string RunTcl(const std::string& tclsh, const std::string& script)
{
    char folder[MAX_PATH], path[MAX_PATH];
    if (!GetTempPathA(MAX_PATH, folder) || !GetTempFileNameA(folder, "tcl", 0, path)) return {};
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = file;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::string commandLine = "tclsh \"" + script + "\" " + std::to_string(Iterations);
    PROCESS_INFORMATION process{};
    std::string output;
    if (CreateProcessA(tclsh.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       nullptr, &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        const double deadline = Seconds() + 120;
        while ((output = ReadWhole(file)).find("done") == std::string::npos) {
            if (Seconds() > deadline) {
                output.clear();
                break;
            }
            Sleep(20);
        }
    }
    CloseHandle(file);
    DeleteFileA(path);
    return output;
}

// The seconds the Tcl output gives for the loop; 0 when it gives none.
double TclSeconds(const std::string& output, const char* name)
{
    std::istringstream lines(output);
    std::string word;
    double seconds = 0;
    while (lines >> word >> seconds)
        if (word == name) return seconds;
    return 0;
}

void KeepBest(double& best, double seconds)
{
    if (seconds > 0 && (best == 0 || seconds < best)) best = seconds;
}

void PrintResults(const std::vector<Loop>& loops, int rounds)
{
    std::printf("\nbest of %d rounds, %d iterations each   this runtime      tclsh8.6   "
                "Tcl time / ours\n", rounds, Iterations);
    for (const Loop& loop : loops) {
        std::printf("%-36s %9.3f s", loop.name, loop.best);
        if (loop.bestTcl > 0)
            std::printf("   %9.3f s   %6.2f\n", loop.bestTcl, loop.bestTcl / loop.best);
        else
            std::printf("   %11s   %6s\n", "-", "-");
    }
    std::printf("\n");
    for (const Loop& loop : loops) {
        // Per iteration: the loop head, the count, the body, the loop end, and what runs
        // elsewhere; then the last head that ends the loop and the first Set.
        double instructions =
            static_cast<double>(Iterations) * (3.0 + loop.body.size() + loop.extraPerIteration) +
            2.0;
        std::printf("%-36s %6.1f ns/instruction %10.0f instructions/s %5.2f allocations/loop\n",
                    loop.name, loop.best * 1e9 / instructions, instructions / loop.best,
                    loop.allocationsPerIteration);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string tclsh = argc > 2 ? argv[2] : "Z:\\usr\\bin\\tclsh8.6";
    std::string script = argc > 3 ? argv[3] : TCL_LOOPS_SCRIPT;

    Program p;
    Open(p.main);
    Obj counter = p.Add(TypeNumberVar);
    Obj number = p.Add(TypeNumberVar);
    Obj text = p.Add(TypeTextVar);
    Obj app = p.App();
    Obj functions = p.Functions();
    p.SetFunction(p.main, 0, "Add2",
                  {p.Return(app(Application::GetArgument, {"0"}) + Plus +
                            app(Application::GetArgument, {"1"}))});

    std::vector<Loop> loops = {
        {"number arithmetic (NumberVar)", "arithmetic",
         {number(NumberVar::Set, {counter(NumberVar::Get) + Times + "2" + Plus + "1"}),
          number(NumberVar::Add, {"0.5"})},
         0},
        {"text concatenation (TextVar)", "concatenation",
         {text(TextVar::Set, {Cat({"item ", counter(NumberVar::Get), " of ", "1000000"})}),
          text(TextVar::Add, {";"})},
         0},
        {"dialog function, two arguments", "function",
         {number(NumberVar::Set,
                 {functions(CallFunctionAction, {"", "Add2", counter(NumberVar::Get), "2"})})},
         1},
    };

    bool tclRuns = true;
    for (int round = 1; round <= rounds; ++round) {
        std::printf("round %d:", round);
        for (Loop& loop : loops) {
            double seconds = RunLoop(p, counter, loop);
            KeepBest(loop.best, seconds);
            std::printf("  %.3f", seconds);
        }
        std::string output = tclRuns ? RunTcl(tclsh, script) : std::string();
        if (output.empty() && tclRuns) {
            std::printf("  (%s does not run: Tcl left out)", tclsh.c_str());
            tclRuns = false;
        }
        if (tclRuns) {
            std::printf("  | tcl");
            for (Loop& loop : loops) {
                double seconds = TclSeconds(output, loop.tclName);
                KeepBest(loop.bestTcl, seconds);
                std::printf("  %.3f", seconds);
            }
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    PrintResults(loops, rounds);
    return 0;
}
