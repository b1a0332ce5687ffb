/*
 * Sets up a printer whose output goes to a file, then reads back what was printed by running
 * Ghostscript and pdftotext on the host. FilePrinter installs the driver and the printer and
 * removes the printer again when destroyed. ReadPrintedText and PrintedPagePicture both go through
 * MakeWithHost, which waits for a finished file, while PostScriptPageCount reads the PostScript
 * directly. Failures come back as a printer that is not Ready, an empty result or an empty path.
 */
#include "tests/support/file_printer.h"

#include <winspool.h>

#include <regex>

#include "tests/support/host_programs.h"
#include "tools/winprobe.h"

namespace testing_support {

namespace {

// The driver is registered and the printer looks it up under this one name, so both uses must stay
// the same.
constexpr char DriverName[] = "Wine PostScript Driver";

// A4, every point of it printable.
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

}  // namespace

FilePrinter::FilePrinter(const std::string& name, const std::string& unixOutput, bool makeDefault) : name_(name)
{
    char folder[MAX_PATH] = "";
    DWORD size = sizeof folder;
    // This and the next early return leave printer_ null, which makes Ready() false.
    if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), size, &size)) return;
    const std::string ppd = std::string(folder) + "\\ztxtest.ppd";
    if (!WriteFileBytes(ppd, Ppd)) return;
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(DriverName);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>(ppd.c_str());
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    // The result is ignored on purpose; if the driver is really absent, AddPrinterA below fails
    // and printer_ stays null.
    AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver));   // may be there already
    PRINTER_INFO_2A info{};
    info.pPrinterName = const_cast<char*>(name_.c_str());
    // The port is the output file itself, given as a host path.
    info.pPortName = const_cast<char*>(unixOutput.c_str());
    info.pDriverName = const_cast<char*>(DriverName);
    info.pPrintProcessor = const_cast<char*>("WinPrint");
    info.pDatatype = const_cast<char*>("RAW");
    printer_ = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (printer_ && makeDefault) SetDefaultPrinterA(name_.c_str());
}

FilePrinter::~FilePrinter()
{
    if (!printer_) return;
    // DeletePrinter works through the open handle, so closing comes second.
    DeletePrinter(printer_);
    ClosePrinter(printer_);
}

bool MakeWithHost(const std::string& command, const std::string& made)
{
    // A file left from an earlier run would end the wait below at once.
    DeleteFileA(made.c_str());
    const std::string unixMade = UnixPath(made);
    // The rename makes the file appear under its own name only when complete. If the command
    // fails, && skips the rename, and the wait runs out and gives false.
    return StartHost(command + " && mv " + unixMade + ".part " + unixMade) &&
           probe::WaitUntil([&] { return GetFileAttributesA(made.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30000);
}

PrintedText ReadPrintedText(const std::string& postScript, const TempFolder& work)
{
    PrintedText printed;
    const std::string pdf = UnixPath(work.File("page.pdf")), html = work.File("page.html");
    // Only the HTML gets ".part", as it is the file waited for; the PDF is a step on the way, read
    // after Ghostscript has succeeded.
    if (!MakeWithHost("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -sOutputFile=" + pdf + " " +
                          UnixPath(postScript) + " && pdftotext -bbox " + pdf + " " + UnixPath(html) + ".part",
                      html))
        return printed;
    printed.html = ReadFileBytes(html);
    // Groups 1 to 3 are xMin, yMin and xMax, group 4 is the text; yMax is matched but not kept.
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    // Words belong to the page opened last before them.
    size_t nextPage = printed.html.find("<page ");
    for (auto it = std::sregex_iterator(printed.html.begin(), printed.html.end(), word); it != std::sregex_iterator();
         ++it) {
        // Counts the page tags that stand before this word. With tags at 100 and 900, a word at
        // 150 gets page 1 and one at 950 page 2. After the last tag nextPage is npos, the largest
        // size_t, which ends the loop.
        for (const size_t at = static_cast<size_t>(it->position(0)); nextPage < at;
             nextPage = printed.html.find("<page ", nextPage + 1))
            ++printed.pages;
        printed.words.emplace((*it)[4].str(), PrintedWord{std::stod((*it)[1].str()), std::stod((*it)[2].str()),
                                                          std::stod((*it)[3].str()), printed.pages});
    }
    // Adds pages that follow the last word, such as blank ones.
    for (; nextPage != std::string::npos; nextPage = printed.html.find("<page ", nextPage + 1)) ++printed.pages;
    return printed;
}

std::string PrintedPagePicture(const std::string& postScript, const TempFolder& work, int page)
{
    const std::string png = work.File("page" + std::to_string(page) + ".png"), number = std::to_string(page);
    // Equal first and last page numbers limit the output to one page; 72 dots per inch gives one
    // pixel per point.
    return MakeWithHost("gs -q -dBATCH -dNOPAUSE -dSAFER -dFirstPage=" + number + " -dLastPage=" + number +
                            " -sDEVICE=png16m -r72 -sOutputFile=" + UnixPath(png) + ".part " + UnixPath(postScript),
                        png)
               ? png
               : std::string();
}

int PostScriptPageCount(const std::string& postScript)
{
    const std::string text = ReadFileBytes(postScript);
    int pages = 0;
    // The colon in the pattern keeps "%%Pages:" from being counted as a page.
    for (size_t at = text.find("%%Page: "); at != std::string::npos; at = text.find("%%Page: ", at + 1)) ++pages;
    return pages;
}

}  // namespace testing_support
