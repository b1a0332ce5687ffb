// Printing for the Printer object. A job runs one document at a time, from the system's print
// dialog to its end, and keeps its settings (margins in centimetres from the page edges, the
// text font and colour) from one document to the next. A page converts centimetres into the
// printer's pixels, keeps a text cursor, and prints text and images at it.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

struct PrintFont {
    std::string face = "arial";
    int size = 11;   // points
};

class CPrintJob;

class CPrintPage {
public:
    CPrintPage(CPrintJob& job, HDC printer);

    // The area within the margins, in pixels of the printer's printable area.
    RECT GetPrintRect() const;
    bool PrintTextAt(const std::string& text, double x, double y);
    // Prints as much of one line of text as fits on the page from the cursor, wrapping at word
    // boundaries; with lineEnd the cursor then goes to the start of the next line. Answers how
    // many characters of the text (as given, TABs counted once) were printed.
    size_t PrintWrapped(const std::string& text, bool lineEnd);
    // Part of the source picture, as large as fits the box (centimetres from the printable
    // origin) with the proportions of the source rectangle as the printer shows them.
    bool PrintImage(HDC source, double x, double y, double width, double height, int sx, int sy, int sw,
                    int sh);

    int ToPixelsX(double centimetres) const { return static_cast<int>(centimetres * pixelsPerMmX_ * 10); }
    int ToPixelsY(double centimetres) const { return static_cast<int>(centimetres * pixelsPerMmY_ * 10); }
    double ToCentimetresX(int pixels) const { return pixels / pixelsPerMmX_ * 0.1; }
    double ToCentimetresY(int pixels) const { return pixels / pixelsPerMmY_ * 0.1; }

private:
    CPrintJob& job_;
    HDC dc_;
    double cursorX_, cursorY_;
    double left_, top_, right_, bottom_;
    int horzSize_, vertSize_;   // millimetres
    double pixelsPerMmX_, pixelsPerMmY_;
};

class CPrintJob {
public:
    enum Margin { LeftMargin, TopMargin, RightMargin, BottomMargin, MarginCount };
    static constexpr double DefaultMargin = 2.5;
    static constexpr int PageLimit = 1001;   // a longer rich-edit document is cut there

    CPrintJob() { ResetSettings(); }
    ~CPrintJob();

    void ResetSettings();
    double GetMargin(Margin which) const { return m_margins[which]; }
    void SetMargin(Margin which, double centimetres) { m_margins[which] = centimetres; }
    const PrintFont& Font() const { return m_font; }
    COLORREF TextColor() const { return m_textColor; }

    // The window that owns the print dialog and is disabled while a document runs; any printer
    // chosen before is forgotten, so the next document asks again.
    void SetOwner(HWND owner);
    // The print dialog, then a new document; false when cancelled or the printer refuses.
    bool BeginDoc();
    std::unique_ptr<CPrintPage> BeginPage();
    void EndPage(std::unique_ptr<CPrintPage> page);
    bool EndDoc();

    bool PrintRichEdit(HWND control);
    // Text in lines ended by CR (the byte after a CR is skipped); false when the print dialog is
    // cancelled, or when a page could not take even one line (margins larger than the page).
    bool PrintText(std::string_view text);
    bool PrintTextFile(const std::string& path);
    // One page with part of a picture (see CPrintPage::PrintImage); false when cancelled or the
    // printer refuses the picture.
    bool PrintImage(HDC source, double x, double y, double width, double height, int sx, int sy, int sw, int sh);

private:
    void ForgetPrinter();
    // Pages of text in the running document; false when a page could not take even one line.
    bool PrintTextPages(std::string_view text);

    HWND m_owner = nullptr;
    HDC m_printerDC = nullptr;
    bool m_ownerDisabled = false;
    PrintFont m_defaultFont;
    PrintFont m_font;
    COLORREF m_textColor = 0;
    double m_margins[MarginCount] = {};
};
