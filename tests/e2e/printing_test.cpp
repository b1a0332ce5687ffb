// The Printer object in a generated program prints for real: the test's Wine prefix gets a
// PostScript printer whose port is a file, the print dialog is answered from outside, and the
// page is turned into text with positions (Ghostscript, then pdftotext) to see where the words
// landed.
#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>

#include "tests/e2e/generated_program.h"
#include "tests/support/host_programs.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::ReadFileBytes;
using testing_support::StartHost;
using testing_support::TempFolder;
using testing_support::UnixPath;
using testing_support::WriteFileBytes;

namespace {

constexpr char DriverName[] = "Wine PostScript Driver";
constexpr double PointsPerCm = 72 / 2.54;

// A4, every point of it printable, so that positions on the printable area are positions on
// the page.
constexpr char Ppd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ZTXTEST.PPD"
*Manufacturer: "Test"
*Product: "(Test Printer)"
*PSVersion: "(3010) 0"
*ModelName: "Test Printer"
*ShortNickName: "Test Printer"
*NickName: "Test Printer"
*ColorDevice: True
*DefaultColorSpace: RGB
*LanguageLevel: "3"
*TTRasterizer: Type42
*DefaultResolution: 300dpi
*OpenUI *PageSize: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// A printer of the test's own prefix that writes every document to one file; made the default
// printer while it lives.
class FilePrinter {
public:
    FilePrinter(const std::string& name, const std::string& unixOutput) : name_(name)
    {
        char folder[MAX_PATH] = "";
        DWORD size = sizeof folder;
        if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), size, &size)) return;
        const std::string ppd = std::string(folder) + "\\ztxtest.ppd";
        if (!WriteFileBytes(ppd, Ppd)) return;
        DRIVER_INFO_3A driver{};
        driver.cVersion = 3;
        driver.pName = const_cast<char*>(DriverName);
        driver.pDriverPath = const_cast<char*>("wineps.drv");
        driver.pDataFile = const_cast<char*>(ppd.c_str());
        driver.pConfigFile = const_cast<char*>("wineps.drv");
        AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver));   // may be there already
        PRINTER_INFO_2A info{};
        info.pPrinterName = const_cast<char*>(name_.c_str());
        info.pPortName = const_cast<char*>(unixOutput.c_str());
        info.pDriverName = const_cast<char*>(DriverName);
        info.pPrintProcessor = const_cast<char*>("WinPrint");
        info.pDatatype = const_cast<char*>("RAW");
        printer_ = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
        if (printer_) SetDefaultPrinterA(name_.c_str());
    }
    ~FilePrinter()
    {
        if (!printer_) return;
        DeletePrinter(printer_);
        ClosePrinter(printer_);
    }
    bool Ready() const { return printer_ != nullptr; }

private:
    std::string name_;
    HANDLE printer_ = nullptr;
};

struct Word {
    double x = 0, y = 0;
};

// Every word of the page by its text (the first where a word repeats), with its top-left
// corner in points from the page's top-left corner.
std::multimap<std::string, Word> WordsOf(const std::string& postScript, const TempFolder& work)
{
    std::multimap<std::string, Word> words;
    const std::string pdf = UnixPath(work.File("page.pdf")), html = work.File("page.html");
    const std::string bboxes = UnixPath(html);
    if (!StartHost("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -sOutputFile=" + pdf + " " +
                   UnixPath(postScript) + " && pdftotext -bbox " + pdf + " " + bboxes + ".part && mv " + bboxes +
                   ".part " + bboxes) ||
        !probe::WaitUntil([&] { return GetFileAttributesA(html.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30000))
        return words;
    const std::string text = ReadFileBytes(html);
    static const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        words.emplace((*it)[3].str(), Word{std::stod((*it)[1].str()), std::stod((*it)[2].str())});
    return words;
}

HWND ShownSystemDialog(const probe::Process& program)
{
    return probe::ShownTopWindow(program.Id(), "#32770");
}

}  // namespace

TEST(PrintingProgram, TextLinesLandWithinTheMarginsAndAPageWithoutRoomEnds)
{
    TempFolder work;
    const std::string output = work.File("printed.ps");
    FilePrinter printer("ZTX Test Printer " + std::to_string(GetCurrentProcessId()), UnixPath(output));
    ASSERT_TRUE(printer.Ready());
    const std::string text = work.File("lines.txt");
    ASSERT_TRUE(WriteFileBytes(text, "First line\r\n\r\nA\tTabbed\r\n"));

    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypePrinter, "Paper");
    ObjectRecord* button = project.AddObject(main, TypePushButton, "Print", {10, 10, 110, 40});
    project.SetEvent(button, 0, {
        "#MAIN.SetText<#MAIN.GetText<> & \"printed:\" & #Paper.PrintTextFile<\"" + text + "\"> & \";\">",
        R"(#Paper.SetTopMargin<"40">)",
    });
    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = WaitForDialog(program, "MAIN caption");
    ASSERT_NE(window, nullptr);
    probe::Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));

    auto print = [&] {
        if (!probe::BringToFront(window) || !probe::ClickAt(window, POINT{60, 25})) return false;
        HWND dialog = nullptr;
        if (!probe::WaitUntil([&] { return (dialog = ShownSystemDialog(program)) != nullptr; }, 10000)) return false;
        if (!probe::BringToFront(dialog)) return false;
        probe::PressKey(VK_RETURN);
        return true;
    };
    ASSERT_TRUE(print());
    ASSERT_TRUE(WaitForText(window, "printed:1;", 20000));
    ASSERT_TRUE(probe::WaitUntil([&] { return !ReadFileBytes(output).empty(); }, 10000));
    const auto words = WordsOf(output, work);
    ASSERT_EQ(words.count("First"), 1u) << ReadFileBytes(work.File("page.html"));
    const Word first = words.find("First")->second, tabbed = words.find("Tabbed")->second, a = words.find("A")->second;
    EXPECT_NEAR(first.x, 2.5 * PointsPerCm, 1.5);   // 2.5 cm from the left edge
    EXPECT_NEAR(first.y, 2.5 * PointsPerCm, 4);     // and from the top edge
    EXPECT_NEAR(a.x, first.x, 1.5);
    // The blank line still took a line: the third line is two line heights below the first.
    const double lineHeight = (a.y - first.y) / 2;
    EXPECT_GT(lineHeight, 8);
    EXPECT_LT(lineHeight, 20);
    EXPECT_NEAR(words.find("line")->second.y, first.y, 1);
    EXPECT_NEAR(tabbed.y, a.y, 1);
    EXPECT_GT(tabbed.x - a.x, 4 * 2.5);   // four spaces at 11 points

    // A top margin of 40 cm leaves no room on an A4 page: the printer says so instead of
    // starting page after page.
    ASSERT_TRUE(print());
    EXPECT_TRUE(WaitForText(window, "printed:1;printed:0;", 20000));

    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}
