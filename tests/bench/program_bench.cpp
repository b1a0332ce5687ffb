// How long `ztx /build` takes for projects of 10, 100 and 1,000 edit boxes, and how long the
// programs it builds take to reach the end of their start event, side by side with a plain
// Win32 program that creates as many edit boxes. Run by hand under Wine:
//   program_bench [rounds [folder]]
// With a folder the projects and their programs are written there and kept, to be run by hand.
// Every figure is the fastest of the rounds (the steadier one on a busy machine), with the mean.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "authoring/project/project_script.h"
#include "runtime/engine/object_type.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/authoring/program_icons.h"
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

using testing_support::ProgramPath;
using testing_support::SourcePath;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

constexpr int Counts[] = {10, 100, 1000};
constexpr int Columns = 40;   // as the plain program lays its boxes out
constexpr int BoxWidth = 30;
constexpr int BoxHeight = 18;
constexpr DWORD Patience = 120000;
constexpr char ReadyTitle[] = "ready";

[[noreturn]] void Fail(const std::string& why)
{
    std::printf("failed: %s\n", why.c_str());
    std::exit(1);
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Figure {
    double best = 1e30;
    double mean = 0;
};

Figure Measure(int rounds, const std::function<double()>& once)
{
    Figure figure;
    for (int i = 0; i < rounds; ++i) {
        const double seconds = once();
        figure.best = std::min(figure.best, seconds);
        figure.mean += seconds / rounds;
    }
    return figure;
}

// A project whose MAIN dialog holds `count` edit boxes and names itself at its start event's end.
std::string WriteProject(const std::string& folder, int count)
{
    const std::string name = "boxes" + std::to_string(count);
    CreateDirectoryA(folder.c_str(), nullptr);
    RuntimeEngine engine;
    if (!ParseCatalogue(engine, SourcePath("data/english.lan"))) Fail("the catalogue");
    engine.UnloadProject();
    engine.AppName = name;
    engine.AuthorName = "Bench";
    engine.CompressRuntime = 0;

    DialogRecord* main = engine.NewDialogRecord();
    for (int slot = 0; slot < BuiltInObjectCount; ++slot)
        main->Slot(slot)->m_name = ObjectTypeName(slot);
    ObjectRecord* self = main->DialogObject();
    self->m_name = "MAIN";
    self->m_caption = "starting";
    self->m_width = Columns * BoxWidth;
    self->m_height = (count + Columns - 1) / Columns * BoxHeight;
    self->m_style = 0x100B0001;   // captioned, resizable, shown once opened
    for (int i = 0; i < count; ++i) {
        ObjectRecord* box = engine.NewObjectDefaults(main->m_id, TypeEditBox);
        if (!box) Fail("an edit box");
        box->m_name = "Edit" + std::to_string(i);
        box->m_x = i % Columns * BoxWidth;
        box->m_y = i / Columns * BoxHeight;
        box->m_width = BoxWidth;
        box->m_height = BoxHeight;
    }
    std::string line;
    if (!EncodeInstructionLine(engine, main->m_id, "#MAIN.SetText<\"ready\">", line, true))
        Fail("the start line");
    self->m_events[16].lines.push_back(line);

    const std::string path = folder + "\\" + name + ".ztx";
    if (!SaveProjectScript(engine, path)) Fail("saving " + path);
    if (!WriteFileBytes(folder + "\\" + name + ".ico", MakeProgramIcon(RGB(0, 0, 128))))
        Fail("the icon");
    return path;
}

// A program's run from its start to its end; fails when it shows a window that wants an answer.
double RunToEnd(const std::string& program, const std::string& arguments)
{
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    probe::Process process;
    if (!process.Start(program, arguments)) Fail("starting " + program);
    if (process.Wait(Patience) == STILL_ACTIVE) Fail(program + " " + arguments + " did not end");
    QueryPerformanceCounter(&end);
    return Seconds(start, end);
}

// A program's run from its start until its window, named "ready", shows; then it is closed.
double RunToReady(const std::string& program, const std::string& arguments)
{
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    probe::Process process;
    if (!process.Start(program, arguments)) Fail("starting " + program);
    HWND ready = nullptr;
    const DWORD began = GetTickCount();
    while (!ready || !IsWindowVisible(ready)) {
        if (GetTickCount() - began > Patience) Fail(program + " did not get ready");
        ready = probe::FindTopWindow("", ReadyTitle, process.Id());
        if (!ready) Sleep(1);
    }
    QueryPerformanceCounter(&end);
    PostMessageA(ready, WM_CLOSE, 0, 0);
    if (process.Wait(Patience) == STILL_ACTIVE) Fail(program + " did not close");
    return Seconds(start, end);
}

void Print(const char* what, const Figure& figure)
{
    std::printf("%-44s %7.3f s  (mean %7.3f s)\n", what, figure.best, figure.mean);
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string ztx = ProgramPath("ztx.exe");
    const std::string plain = ProgramPath("plain_edit_boxes.exe");
    TempFolder temporary;
    const std::string folder = argc > 2 ? argv[2] : temporary.Path();
    CreateDirectoryA(folder.c_str(), nullptr);
    std::printf("%d rounds; fastest, then mean\n\n", rounds);

    const Figure small = Measure(rounds, [&] { return RunToEnd(plain, "/quit"); });
    Print("plain Win32 program, start and end", small);
    const Figure idle = Measure(rounds, [&] { return RunToEnd(ztx, "/build"); });
    Print("ztx /build without a project", idle);

    std::string programs[std::size(Counts)];
    for (size_t i = 0; i < std::size(Counts); ++i) {
        const std::string projectFolder = folder + "\\" + std::to_string(Counts[i]);
        std::string arguments = "/build \"";
        arguments += WriteProject(projectFolder, Counts[i]);
        arguments += '"';
        const Figure build = Measure(rounds, [&] { return RunToEnd(ztx, arguments); });
        char what[80];
        std::snprintf(what, sizeof what, "ztx /build, %d edit boxes", Counts[i]);
        Print(what, build);
        std::printf("%-44s %7.3f s\n", "  beyond the plain program's start and end",
                    build.best - small.best);
        programs[i] = projectFolder + "\\Release\\boxes" + std::to_string(Counts[i]) + ".exe";
    }

    std::printf("\nstart until the window shows, named at the start event's end\n");
    std::printf("%-14s %12s %12s %8s\n", "edit boxes", "generated", "plain Win32", "ratio");
    for (size_t i = 0; i < std::size(Counts); ++i) {
        const Figure generated = Measure(rounds, [&] { return RunToReady(programs[i], ""); });
        const Figure comparison =
            Measure(rounds, [&] { return RunToReady(plain, std::to_string(Counts[i])); });
        std::printf("%-14d %10.3f s %10.3f s %8.2f\n", Counts[i], generated.best, comparison.best,
                    generated.best / comparison.best);
    }
    return 0;
}
