// Printing for tests: a printer of the test's own Wine prefix (the PostScript driver) whose port
// is a file, and what the pages it wrote hold, read on the host with Ghostscript and pdftotext.
#pragma once
#include <windows.h>

#include <map>
#include <string>

#include "tests/support/test_support.h"

namespace testing_support {

// A printer that writes every document to one file, on A4 paper that is printable to its edges
// (so positions on the printable area are positions on the page); made the default printer while
// it lives unless asked not to.
class FilePrinter {
public:
    FilePrinter(const std::string& name, const std::string& unixOutput, bool makeDefault = true);
    ~FilePrinter();
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    bool Ready() const { return printer_ != nullptr; }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    HANDLE printer_ = nullptr;
};

// Runs a host command that writes the file under its name with ".part" added; true once the
// file is there whole under its own name.
bool MakeWithHost(const std::string& command, const std::string& made);

struct PrintedWord {
    double x = 0, y = 0;   // the top-left corner, in points from the page's top-left corner
    double right = 0;
    int page = 1;
};

// Every word of a PostScript document by its text, as pdftotext reads it (in a work folder):
// positions on a page printed lying are on the page as it is read, turned.
struct PrintedText {
    std::multimap<std::string, PrintedWord> words;
    int pages = 0;
    std::string html;   // what pdftotext wrote, for messages
};
PrintedText ReadPrintedText(const std::string& postScript, const TempFolder& work);

// One page of a PostScript document as Ghostscript paints it, one pixel to the point, as a PNG
// file in the work folder; its path, or "" when none came.
std::string PrintedPagePicture(const std::string& postScript, const TempFolder& work, int page = 1);

// The pages of a PostScript document, by its page comments.
int PostScriptPageCount(const std::string& postScript);

}  // namespace testing_support
