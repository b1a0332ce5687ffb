// Printing for a program's view: the printer the user chose, and what a print run tells the view.
//
// A view prints by overriding two functions (view.h): OnBeginPrinting lays its document out on
// the printer's pages and says how many there are; OnPrint draws one of them. Print, Print
// Direct and Print Preview (print_preview.h) all go through them, so the preview shows what
// Print prints.
#pragma once
#include <windows.h>

#include <commdlg.h>

#include <string>

// Owns a printer's device context.
class CPrinterDc {
public:
    explicit CPrinterDc(HDC dc = nullptr) : dc_(dc) {}
    ~CPrinterDc()
    {
        if (dc_) DeleteDC(dc_);
    }
    CPrinterDc(const CPrinterDc&) = delete;
    CPrinterDc& operator=(const CPrinterDc&) = delete;

    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
};

// What a print run tells the view, in the printer's pixels.
struct CPrintInfo {
    SIZE printable{};   // the printable area; the printer's origin is its top-left corner
    SIZE dpi{};         // the printer's pixels per inch
    int pageCount = 1;  // set by OnBeginPrinting
    int page = 1;       // the page OnPrint draws, from 1

    static CPrintInfo Of(HDC printer);
};

// The texts printing shows; a program in another language gives its own (CView::PrintTexts).
struct CPrintTexts {
    std::string preview = "Print Preview";  // the preview's caption
    std::string print = "&Print...";
    std::string previous = "Pre&v Page";
    std::string next = "&Next Page";
    std::string close = "&Close";
    std::string page = "Page";              // "Page 2 of 3"
    std::string of = "of";
    std::string noPrinter = "No printer is installed.";
    std::string failed = "The printer did not take the document.";
    std::string boxTitle;                   // the message box's title; empty: the program's name
};

// The printer and its settings (paper, orientation) that print and preview use: the system's
// default printer until Print Setup or the print dialog chooses another. Owns the two settings
// blocks the common dialogs hand over.
class CPrinterChoice {
public:
    CPrinterChoice() = default;
    ~CPrinterChoice();
    CPrinterChoice(const CPrinterChoice&) = delete;
    CPrinterChoice& operator=(const CPrinterChoice&) = delete;

    // The print set-up dialog, starting from the choice; OK keeps what was chosen there.
    bool Setup(HWND owner);
    // The print dialog, starting from the choice: a device context of the printer chosen there
    // (which becomes the choice), or null when cancelled.
    HDC PrintDialog(HWND owner);
    // A device context of the chosen printer without asking; null when there is no printer.
    HDC CreatePrinterDc();

private:
    // Runs the dialog on the choice's blocks and keeps the blocks it hands back.
    bool Run(PRINTDLGA& dialog);

    HGLOBAL devMode_ = nullptr;
    HGLOBAL devNames_ = nullptr;
};
