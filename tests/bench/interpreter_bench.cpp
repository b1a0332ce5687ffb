// How fast the event runner goes: three loops of 1,000,000 iterations (number arithmetic on a
// NumberVar, text concatenation on a TextVar, a dialog function called with two arguments),
// each run as one event. Prints instructions per second; not a test.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <new>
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

// Runs the loop body (lines per iteration, plus the loop head and end) Iterations times.
void Measure(Program& p, const char* name, Obj counter, const std::vector<std::string>& body,
             int extraPerIteration)
{
    Obj loop = p.Loop();
    std::vector<std::string> lines = {
        counter(NumberVar::Set, {"0"}),
        loop(While, {counter(NumberVar::Get), "<", std::to_string(Iterations)}),
        counter(NumberVar::AddOne),
    };
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back(loop(EndWhile));
    long long allocatedBefore = allocations;
    double start = Seconds();
    p.Run(lines);
    double elapsed = Seconds() - start;
    double allocationsPerIteration =
        static_cast<double>(allocations - allocatedBefore) / Iterations;
    // Per iteration: the loop head, the count, the body, the loop end, and what runs elsewhere
    // (a called function's lines); then the last head that ends the loop and the first Set.
    double instructions =
        static_cast<double>(Iterations) * (3.0 + body.size() + extraPerIteration) + 2.0;
    std::printf("%-32s %6.3f s %6.1f ns/instruction %10.0f instructions/s %5.2f allocations/loop\n",
                name, elapsed, elapsed * 1e9 / instructions, instructions / elapsed,
                allocationsPerIteration);
}

}  // namespace

int main()
{
    Program p;
    Open(p.main);
    Obj counter = p.Add(TypeNumberVar);
    Obj number = p.Add(TypeNumberVar);
    Obj text = p.Add(TypeTextVar);
    Obj app = p.App();
    Obj functions = p.Functions();

    Measure(p, "number arithmetic (NumberVar)", counter,
            {number(NumberVar::Set, {counter(NumberVar::Get) + Times + "2" + Plus + "1"}),
             number(NumberVar::Add, {"0.5"})},
            0);

    Measure(p, "text concatenation (TextVar)", counter,
            {text(TextVar::Set, {Cat({"item ", counter(NumberVar::Get), " of ", "1000000"})}),
             text(TextVar::Add, {";"})},
            0);

    p.SetFunction(p.main, 0, "Add2",
                  {p.Return(app(Application::GetArgument, {"0"}) + Plus +
                            app(Application::GetArgument, {"1"}))});
    Measure(p, "dialog function, two arguments", counter,
            {number(NumberVar::Set,
                    {functions(CallFunctionAction, {"", "Add2", counter(NumberVar::Get), "2"})})},
            1);
    return 0;
}
