// How fast the event runner goes, each workload run as one event beside the same program in
// Tcl 8.6 (interpreter_loops.tcl, run by tclsh8.6 as a Unix program started through Wine):
// three loops of 1,000,000 iterations (number arithmetic on a NumberVar, text concatenation on
// a TextVar, a dialog function called with two arguments), a 1 MB text built by 10-byte Adds,
// primes counted by trial division (nested loops, a Math call in a condition), a text scanned
// character by character, keys looked up in a text of 2,000 "key=value;" pieces (FindString)
// and lines of five numbers formatted and split into a list (Format, Split). Each side runs several rounds, alternately, and the best round of
// each workload counts. The text is also built a tenth as long ten times over: the same time
// per Add shows that appending costs the same at any length. Not a test.
//
//   interpreter_bench [rounds [tclsh [script [only]]]]
//
// only names the workloads to run, by their Tcl proc names joined by commas (for a profile of
// one kind of work).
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

constexpr int Iterations = 1000000;  // of each of the three loops
constexpr int TextAdds = 100000;     // of PieceLength bytes each: a text of 1 MB
constexpr int PieceLength = 10;
constexpr int PrimesBelow = 200000;
constexpr int ScannedPieces = 20000;  // of 10 characters, one of them ";"
constexpr int SearchedKeys = 2000;    // pieces "key<n>=<3n>;" of the searched text
constexpr int Searches = 20000;
constexpr int FormattedLines = 100000;
long long allocations = 0;  // every operator new of the program, to show what a loop costs

}  // namespace

void* operator new(size_t size)
{
    ++allocations;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
// Not inlined: a free seen where a new's block goes looks to the compiler like a mismatch.
[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* block, size_t) noexcept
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

// One workload: a program run as one event, timed whole, beside the Tcl proc that does the same.
struct Workload {
    const char* name;
    const char* tclName;  // the proc in the Tcl script
    std::vector<std::string> lines;
    std::string expected;          // what the program returns
    double units;                  // iterations, Adds, numbers tested, characters
    const char* unit;
    double instructions = 0;       // run by the program, where they are simple to count
    double best = 0;               // seconds
    double bestTcl = 0;
    double allocationsPerUnit = 0;
};

// Runs lines as one event; the seconds it took. A wrong result is shown, not hidden.
double RunWorkload(Program& p, Workload& workload)
{
    long long allocatedBefore = allocations;
    double start = Seconds();
    std::string result = p.Run(workload.lines);
    double elapsed = Seconds() - start;
    workload.allocationsPerUnit =
        static_cast<double>(allocations - allocatedBefore) / workload.units;
    if (result != workload.expected)
        std::printf("  (%s gave \"%s\", not \"%s\")", workload.name, result.c_str(),
                    workload.expected.c_str());
    return elapsed;
}

// The lines that run body times times, counter counting, with setup before and finish after.
std::vector<std::string> Repeat(Program& p, Obj counter, int times,
                                const std::vector<std::string>& body,
                                std::vector<std::string> lines = {},
                                const std::vector<std::string>& finish = {})
{
    Obj whileBlock = p.Loop();
    lines.push_back(counter(NumberVar::Set, {"0"}));
    lines.push_back(whileBlock(While, {counter(NumberVar::Get), "<", std::to_string(times)}));
    lines.push_back(counter(NumberVar::AddOne));
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back(whileBlock(EndWhile));
    lines.insert(lines.end(), finish.begin(), finish.end());
    return lines;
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
    std::string commandLine = "tclsh \"" + script + "\" " + std::to_string(Iterations) + " " +
                              std::to_string(TextAdds) + " " + std::to_string(PrimesBelow) + " " +
                              std::to_string(ScannedPieces) + " " +
                              std::to_string(SearchedKeys) + " " + std::to_string(Searches) +
                              " " + std::to_string(FormattedLines);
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

// Whether the workload is among those named (all are when none is).
bool Chosen(const std::string& only, const std::string& name)
{
    if (only.empty()) return true;
    std::istringstream names(only);
    std::string named;
    while (std::getline(names, named, ','))
        if (named == name) return true;
    return false;
}

void KeepBest(double& best, double seconds)
{
    if (seconds > 0 && (best == 0 || seconds < best)) best = seconds;
}

// longText is null when the texts were not built.
void PrintResults(const std::vector<Workload>& workloads, int rounds, const Workload* longText,
                  const Workload& shortTexts)
{
    std::printf("\nbest of %d rounds                      this runtime      tclsh8.6   "
                "Tcl time / ours\n", rounds);
    for (const Workload& workload : workloads) {
        std::printf("%-36s %9.3f s", workload.name, workload.best);
        if (workload.bestTcl > 0)
            std::printf("   %9.3f s   %6.2f\n", workload.bestTcl,
                        workload.bestTcl / workload.best);
        else
            std::printf("   %11s   %6s\n", "-", "-");
    }
    std::printf("\n");
    for (const Workload& workload : workloads) {
        std::printf("%-36s %8.1f ns/%-10s %5.2f allocations/%s", workload.name,
                    workload.best * 1e9 / workload.units, workload.unit,
                    workload.allocationsPerUnit, workload.unit);
        if (workload.instructions > 0)
            std::printf("  %6.1f ns/instruction", workload.best * 1e9 / workload.instructions);
        std::printf("\n");
    }
    if (!longText) return;
    std::printf("\ntime per Add building %d KB %.1f ns, building %d KB ten times over %.1f ns: "
                "%.2f times as long\n",
                TextAdds * PieceLength / 1000, longText->best * 1e9 / longText->units,
                TextAdds * PieceLength / 10000, shortTexts.best * 1e9 / shortTexts.units,
                longText->best / shortTexts.best);
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string tclsh = argc > 2 ? argv[2] : "Z:\\usr\\bin\\tclsh8.6";
    std::string script = argc > 3 ? argv[3] : TCL_LOOPS_SCRIPT;
    const std::string only = argc > 4 ? argv[4] : "";

    Program p;
    Open(p.main);
    Obj counter = p.Add(TypeNumberVar);
    Obj number = p.Add(TypeNumberVar);
    Obj text = p.Add(TypeTextVar);
    Obj app = p.App();
    Obj functions = p.Functions();
    Obj math = p.Math();
    p.SetFunction(p.main, 0, "Add2",
                  {p.Return(app(Application::GetArgument, {"0"}) + Plus +
                            app(Application::GetArgument, {"1"}))});

    // Iterations times: the loop head, the count, the body, the loop end (and a called
    // function's lines); then the last head that ends the loop and the first Set.
    auto counted = [](size_t linesPerIteration) {
        return static_cast<double>(Iterations) * (3.0 + static_cast<double>(linesPerIteration)) +
               2.0;
    };
    const std::string piece = "0123456789";
    static_assert(PieceLength == 10);

    // Primes below PrimesBelow by trial division: n is tested by each d while d * d <= n.
    const Obj n = p.Add(TypeNumberVar), d = p.Add(TypeNumberVar), prime = p.Add(TypeNumberVar);
    const Obj numbers = p.Loop(), divisors = p.Loop(), test = p.IfBlock();
    std::vector<std::string> primes = {
        number(NumberVar::Set, {"0"}),
        n(NumberVar::Set, {"2"}),
        numbers(While, {n(NumberVar::Get), "<", std::to_string(PrimesBelow)}),
        d(NumberVar::Set, {"2"}),
        prime(NumberVar::Set, {"1"}),
        divisors(While, {d(NumberVar::Get) + Times + d(NumberVar::Get), "<=", n(NumberVar::Get)}),
        test(If, {math(15 /* Mod */, {n(NumberVar::Get), d(NumberVar::Get)}), "=", "0"}),
        prime(NumberVar::Set, {"0"}),
        app(Application::Break),
        test(EndIf),
        d(NumberVar::AddOne),
        divisors(EndWhile),
        number(NumberVar::Add, {prime(NumberVar::Get)}),
        n(NumberVar::AddOne),
        numbers(EndWhile),
        p.Return(number(NumberVar::Get)),
    };

    // A text of ScannedPieces pieces "abcdefghi;" scanned character by character for ";".
    Obj scanned = p.Add(TypeTextVar);
    Obj found = p.Add(TypeNumberVar);
    Obj position = p.Add(TypeNumberVar);
    Obj length = p.Add(TypeNumberVar);
    Obj characters = p.Loop();
    Obj semicolon = p.IfBlock();
    std::vector<std::string> scan = {
        found(NumberVar::Set, {"0"}),
        position(NumberVar::Set, {"0"}),
        length(NumberVar::Set, {scanned(TextVar::GetLength)}),
        characters(While, {position(NumberVar::Get), "<", length(NumberVar::Get)}),
        semicolon(If, {scanned(TextVar::GetChar, {position(NumberVar::Get)}), "=", ";"}),
        found(NumberVar::AddOne),
        semicolon(EndIf),
        position(NumberVar::AddOne),
        characters(EndWhile),
        p.Return(found(NumberVar::Get)),
    };
    p.Run(Repeat(p, counter, ScannedPieces, {scanned(TextVar::Add, {"abcdefghi;"})},
                 {scanned(TextVar::Set, {""})}));

    // A text of SearchedKeys pieces "key<n>=<3n>;", n from 1, in which each search looks up the
    // key of a number from 0 (absent, so the whole text is searched) to SearchedKeys - 1; the
    // found offsets are added up.
    Obj keys = p.Add(TypeTextVar);
    Obj total = p.Add(TypeNumberVar);
    p.Run(Repeat(p, counter, SearchedKeys,
                 {keys(TextVar::Add, {Cat({"key", counter(NumberVar::Get), "=",
                                           counter(NumberVar::Get) + Times + "3", ";"})})},
                 {keys(TextVar::Set, {""})}));
    std::string keyText;
    for (int key = 1; key <= SearchedKeys; ++key)
        keyText += "key" + std::to_string(key) + "=" + std::to_string(key * 3) + ";";
    long long offsets = 0;
    for (int search = 1; search <= Searches; ++search)
        offsets += static_cast<long long>(
            keyText.find("key" + std::to_string(search * 7 % SearchedKeys) + "="));
    std::vector<std::string> searching = Repeat(
        p, counter, Searches,
        {total(NumberVar::Add,
               {keys(TextVar::FindString,
                     {Cat({"key",
                           math(15 /* Mod */, {counter(NumberVar::Get) + Times + "7",
                                               std::to_string(SearchedKeys)}),
                           "="})})})},
        {total(NumberVar::Set, {"0"})}, {p.Return(total(NumberVar::Get))});

    // Five numbers formatted into a line, which is split at its ";" into a list emptied first.
    Obj line = p.Add(TypeTextVar);
    Obj pieces = p.Add(TypeStringList);
    const std::string formatted = "%.2f;%8.3f;%e;%g;%+06.1f";
    char lastSecond[32];
    std::snprintf(lastSecond, sizeof lastSecond, "%8.3f", FormattedLines / 7.0);
    std::vector<std::string> formatting = Repeat(
        p, counter, FormattedLines,
        {line(TextVar::Set,
              {app(Application::Format,
                   {formatted, counter(NumberVar::Get), counter(NumberVar::Get) + Over + "7",
                    counter(NumberVar::Get) + Times + "1000.5",
                    counter(NumberVar::Get) + Over + "3",
                    "0" + Minus + counter(NumberVar::Get) + Over + "4"})}),
         pieces(15 /* Clear */),
         line(TextVar::Split, {std::to_string(pieces.id), ";", "", "0", "0"})},
        {}, {p.Return(Cat({pieces(6 /* GetCount */), ";", pieces(5 /* Get */, {"1"})}))});

    std::vector<Workload> workloads = {
        {"number arithmetic (NumberVar)", "arithmetic",
         Repeat(p, counter, Iterations,
                {number(NumberVar::Set, {counter(NumberVar::Get) + Times + "2" + Plus + "1"}),
                 number(NumberVar::Add, {"0.5"})}),
         "", Iterations, "iteration", counted(2)},
        {"text concatenation (TextVar)", "concatenation",
         Repeat(p, counter, Iterations,
                {text(TextVar::Set, {Cat({"item ", counter(NumberVar::Get), " of ", "1000000"})}),
                 text(TextVar::Add, {";"})}),
         "", Iterations, "iteration", counted(2)},
        {"dialog function, two arguments", "function",
         Repeat(p, counter, Iterations,
                {number(NumberVar::Set,
                        {functions(CallFunctionAction, {"", "Add2", counter(NumberVar::Get), "2"})})}),
         "", Iterations, "iteration", counted(2)},
        {"text built by 10-byte Adds (1 MB)", "building",
         Repeat(p, counter, TextAdds, {text(TextVar::Add, {piece})}, {text(TextVar::Set, {""})},
                {p.Return(text(TextVar::GetLength))}),
         std::to_string(TextAdds * PieceLength), TextAdds, "Add"},
        {"primes by trial division", "primes", primes, "17984", PrimesBelow, "number"},
        {"characters compared with \";\"", "characters", scan, std::to_string(ScannedPieces),
         ScannedPieces * 10.0, "character"},
        {"keys found in a text (FindString)", "searching", searching,
         std::to_string(offsets), Searches, "search"},
        {"numbers formatted, lines split", "formatting", formatting,
         "5;" + std::string(lastSecond), FormattedLines, "line"},
    };
    // The same Adds building a text a tenth as long ten times over, then the long text again
    // right after: per Add, as long as each other when appending costs the same at any length.
    // (Measured one after the other: the first touch of a megabyte after another process ran,
    // as Tcl does between rounds, costs the system time of its own.)
    Obj times = p.Add(TypeNumberVar);
    Obj tenTimes = p.Loop();
    Workload shortTexts{
        "", "",
        Repeat(p, counter, TextAdds / 10, {text(TextVar::Add, {piece})},
               {times(NumberVar::Set, {"0"}),
                tenTimes(While, {times(NumberVar::Get), "<", "10"}),
                times(NumberVar::AddOne), text(TextVar::Set, {""})},
               {tenTimes(EndWhile), p.Return(text(TextVar::GetLength))}),
        std::to_string(TextAdds / 10 * PieceLength), TextAdds, "Add"};
    Workload longText = workloads[3];
    longText.best = 0;
    const bool linearity = Chosen(only, "building");
    std::erase_if(workloads,
                  [&only](const Workload& workload) { return !Chosen(only, workload.tclName); });

    bool tclRuns = true;
    for (int round = 1; round <= rounds; ++round) {
        std::printf("round %d:", round);
        for (Workload& workload : workloads) {
            double seconds = RunWorkload(p, workload);
            KeepBest(workload.best, seconds);
            std::printf("  %.3f", seconds);
        }
        if (linearity) {
            KeepBest(shortTexts.best, RunWorkload(p, shortTexts));
            KeepBest(longText.best, RunWorkload(p, longText));
        }
        std::string output = tclRuns ? RunTcl(tclsh, script) : std::string();
        if (output.empty() && tclRuns) {
            std::printf("  (%s does not run: Tcl left out)", tclsh.c_str());
            tclRuns = false;
        }
        if (tclRuns) {
            std::printf("  | tcl");
            for (Workload& workload : workloads) {
                double seconds = TclSeconds(output, workload.tclName);
                KeepBest(workload.bestTcl, seconds);
                std::printf("  %.3f", seconds);
            }
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    PrintResults(workloads, rounds, linearity ? &longText : nullptr, shortTexts);
    return 0;
}
