#include "runtime/services/print_job.h"

#include <richedit.h>

#include <algorithm>
#include <vector>

#include "framework/file.h"
#include "framework/gdi.h"
#include "runtime/engine/font_utils.h"
#include "runtime/engine/text_number.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text with every TAB as four spaces, and for each of its characters the index of the
// character of the text it comes from.
struct ExpandedText {
    std::string text;
    std::vector<size_t> origin;
};

ExpandedText ExpandTabs(const std::string& text)
{
    ExpandedText expanded;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t copies = text[i] == '\t' ? 4 : 1;
        expanded.text.append(copies, text[i] == '\t' ? ' ' : text[i]);
        expanded.origin.insert(expanded.origin.end(), copies, i);
    }
    return expanded;
}

// The end of the word that starts at i: a run of blanks or a run of anything else.
size_t WordEnd(const std::string& text, size_t i)
{
    const bool blank = IsBlank(text[i]);
    size_t end = i;
    while (end < text.size() && IsBlank(text[end]) == blank) ++end;
    return end;
}

SIZE Extent(HDC dc, const std::string& text)
{
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

int Caps(HDC dc, int index)
{
    return GetDeviceCaps(dc, index);
}

// The whole text, laid out on the page within the margins (centimetres), in twips.
FORMATRANGE RangeWithin(HDC dc, const double (&margins)[CPrintJob::MarginCount])
{
    const int width = MulDiv(Caps(dc, PHYSICALWIDTH), 1440, std::max(1, Caps(dc, LOGPIXELSX)));
    const int height = MulDiv(Caps(dc, PHYSICALHEIGHT), 1440, std::max(1, Caps(dc, LOGPIXELSY)));
    const double tx = Caps(dc, HORZRES) / static_cast<double>(std::max(1, Caps(dc, HORZSIZE))) * 1440 /
                      std::max(1, Caps(dc, LOGPIXELSX));
    const double ty = Caps(dc, VERTRES) / static_cast<double>(std::max(1, Caps(dc, VERTSIZE))) * 1440 /
                      std::max(1, Caps(dc, LOGPIXELSY));
    FORMATRANGE range{};
    range.hdc = range.hdcTarget = dc;
    range.rc = RECT{static_cast<LONG>(tx * margins[CPrintJob::LeftMargin] * 10),
                    static_cast<LONG>(ty * margins[CPrintJob::TopMargin] * 10),
                    static_cast<LONG>(width - tx * margins[CPrintJob::RightMargin] * 10),
                    static_cast<LONG>(height - ty * margins[CPrintJob::BottomMargin] * 10)};
    range.rcPage = range.rc;
    range.chrg = CHARRANGE{0, -1};
    return range;
}

// The control's text with CR LF between paragraphs, as the text pages take it.
std::string PlainTextOf(HWND control)
{
    GETTEXTLENGTHEX request{GTL_USECRLF | GTL_PRECISE | GTL_NUMBYTES, CP_ACP};
    const LRESULT bytes = SendMessageA(control, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request), 0);
    if (bytes <= 0) return {};
    std::string text(static_cast<size_t>(bytes) + 1, '\0');
    GETTEXTEX wanted{static_cast<DWORD>(text.size()), GT_USECRLF, CP_ACP, nullptr, nullptr};
    const LRESULT copied = SendMessageA(control, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&wanted),
                                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::clamp<LRESULT>(copied, 0, bytes)));
    return text;
}

}  // namespace

CPrintPage::CPrintPage(CPrintJob& job, HDC printer)
    : job_(job),
      dc_(printer),
      cursorX_(job.GetMargin(CPrintJob::LeftMargin)),
      cursorY_(job.GetMargin(CPrintJob::TopMargin)),
      left_(job.GetMargin(CPrintJob::LeftMargin)),
      top_(job.GetMargin(CPrintJob::TopMargin)),
      right_(job.GetMargin(CPrintJob::RightMargin)),
      bottom_(job.GetMargin(CPrintJob::BottomMargin)),
      horzSize_(std::max(1, Caps(printer, HORZSIZE))),
      vertSize_(std::max(1, Caps(printer, VERTSIZE))),
      pixelsPerMmX_(std::max(1, Caps(printer, HORZRES)) / static_cast<double>(horzSize_)),
      pixelsPerMmY_(std::max(1, Caps(printer, VERTRES)) / static_cast<double>(vertSize_))
{
}

RECT CPrintPage::GetPrintRect() const
{
    return RECT{ToPixelsX(left_), ToPixelsY(top_), ToPixelsX(horzSize_ * 0.1 - right_),
                ToPixelsY(vertSize_ * 0.1 - bottom_)};
}

bool CPrintPage::PrintTextAt(const std::string& text, double x, double y)
{
    CFontHandle font = CreateFontForDC(dc_, job_.Font().face, job_.Font().size);
    const int saved = SaveDC(dc_);
    SelectObject(dc_, font.Get());
    SetTextColor(dc_, job_.TextColor());
    SetBkMode(dc_, TRANSPARENT);
    TextOutA(dc_, ToPixelsX(x), ToPixelsY(y), text.c_str(), static_cast<int>(text.size()));
    RestoreDC(dc_, saved);
    return true;
}

size_t CPrintPage::PrintWrapped(const std::string& given, bool lineEnd)
{
    const ExpandedText expanded = ExpandTabs(given);
    // An empty line still moves the cursor down by a line.
    const std::string text = lineEnd && expanded.text.empty() ? std::string(" ") : expanded.text;
    // Where the printing stopped, counted in the characters given.
    auto consumed = [&](size_t i) { return i < expanded.origin.size() ? expanded.origin[i] : given.size(); };
    const RECT area = GetPrintRect();
    CFontHandle font = CreateFontForDC(dc_, job_.Font().face, job_.Font().size);
    CSelectScope select(dc_, font.Get());
    const int lineHeight = Extent(dc_, "M").cy;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        const size_t end = WordEnd(text, i);
        const std::string word = text.substr(i, end - i);
        SIZE size = Extent(dc_, line + word);
        size.cy = std::max<LONG>(size.cy, lineHeight);
        if (ToPixelsY(cursorY_) + size.cy > area.bottom) return consumed(i);
        if (ToPixelsX(cursorX_) + size.cx > area.right && !line.empty()) {
            PrintTextAt(line, cursorX_, cursorY_);
            cursorX_ = left_;
            cursorY_ += ToCentimetresY(size.cy);
            line.clear();
            if (word == " ") i = end;   // a single space does not start the new line
            continue;
        }
        line += word;
        i = end;
        if (i == text.size()) {
            PrintTextAt(line, cursorX_, cursorY_);
            if (lineEnd) {
                cursorX_ = left_;
                cursorY_ += ToCentimetresY(size.cy);
            } else {
                cursorX_ += ToCentimetresX(size.cx);
            }
        }
    }
    return consumed(i);
}

bool CPrintPage::PrintImage(HDC source, double x, double y, double width, double height, int sx, int sy, int sw,
                            int sh)
{
    auto ratio = [&](int index) {
        const int a = std::max(1, Caps(source, index)), b = std::max(1, Caps(dc_, index));
        return static_cast<double>(std::max(a, b)) / std::min(a, b);
    };
    const FittedSize fitted = FitSizeToBox(ToPixelsX(width), ToPixelsY(height), static_cast<int>(ratio(LOGPIXELSX) * sw),
                                           static_cast<int>(ratio(LOGPIXELSY) * sh));
    const int oldMode = SetStretchBltMode(dc_, COLORONCOLOR);
    const BOOL done = StretchBlt(dc_, ToPixelsX(x), ToPixelsY(y), fitted.width, fitted.height, source, sx, sy, sw, sh,
                                 SRCCOPY);
    SetStretchBltMode(dc_, oldMode);
    return done != FALSE;
}

CPrintJob::~CPrintJob()
{
    if (m_printerDC) EndDoc();
}

void CPrintJob::ResetSettings()
{
    ForgetPrinter();
    m_font = m_defaultFont;
    m_textColor = 0;
    for (double& margin : m_margins) margin = DefaultMargin;
}

void CPrintJob::ForgetPrinter()
{
    if (m_printerDC) EndDoc();
}

void CPrintJob::SetOwner(HWND owner)
{
    ForgetPrinter();
    m_owner = owner;
}

bool CPrintJob::BeginDoc()
{
    if (m_printerDC) return false;   // one document at a time
    PRINTDLGA settings{};
    settings.lStructSize = sizeof settings;
    settings.hwndOwner = m_owner;
    settings.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE |
                     PD_NONETWORKBUTTON | PD_HIDEPRINTTOFILE;
    settings.nFromPage = settings.nToPage = 0xFFFF;
    settings.nMinPage = 1;
    settings.nMaxPage = 0xFFFF;
    settings.nCopies = 1;
    const bool chosen = PrintDlgA(&settings) != FALSE;
    if (settings.hDevMode) GlobalFree(settings.hDevMode);
    if (settings.hDevNames) GlobalFree(settings.hDevNames);
    if (!chosen || !settings.hDC) return false;
    DOCINFOA document{};
    document.cbSize = sizeof document;
    document.lpszDocName = "ZTX Printing";
    if (StartDocA(settings.hDC, &document) <= 0) {
        DeleteDC(settings.hDC);
        return false;
    }
    m_printerDC = settings.hDC;
    m_ownerDisabled = m_owner && IsWindow(m_owner) && !EnableWindow(m_owner, FALSE);
    return true;
}

std::unique_ptr<CPrintPage> CPrintJob::BeginPage()
{
    if (!m_printerDC || StartPage(m_printerDC) <= 0) return nullptr;
    return std::make_unique<CPrintPage>(*this, m_printerDC);
}

void CPrintJob::EndPage(std::unique_ptr<CPrintPage> page)
{
    page.reset();
    if (m_printerDC) ::EndPage(m_printerDC);
}

bool CPrintJob::EndDoc()
{
    if (!m_printerDC) return false;
    const bool ended = ::EndDoc(m_printerDC) > 0;
    DeleteDC(m_printerDC);
    m_printerDC = nullptr;
    if (m_ownerDisabled && IsWindow(m_owner)) EnableWindow(m_owner, TRUE);
    m_ownerDisabled = false;
    return ended;
}

// A page on which the control formats nothing more ends the document: the rest would never fit.
// A control that lays out no page at all (some systems' rich edit cannot) has its plain text
// printed instead, wrapped within the same margins, rather than a blank page answered as done.
bool CPrintJob::PrintRichEdit(HWND control)
{
    if (!BeginDoc()) return false;
    FORMATRANGE range = RangeWithin(m_printerDC, m_margins);
    GETTEXTLENGTHEX request{GTL_PRECISE | GTL_NUMCHARS, CP_ACP};
    const LONG length = static_cast<LONG>(SendMessageA(control, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request), 0));
    const bool laysOut = length > 0 && SendMessageA(control, EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&range)) > 0;
    bool printed = true;
    if (length > 0 && !laysOut) printed = PrintTextPages(PlainTextOf(control));
    LONG done = 0;
    for (int page = 0; laysOut && done < length && page < PageLimit; ++page) {
        auto sheet = BeginPage();
        if (!sheet) break;
        range.chrg.cpMin = done;
        range.chrg.cpMax = -1;
        const LONG next = static_cast<LONG>(SendMessageA(control, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range)));
        EndPage(std::move(sheet));
        if (next <= done) break;
        done = next;
    }
    SendMessageA(control, EM_FORMATRANGE, FALSE, 0);
    EndDoc();
    return printed;
}

bool CPrintJob::PrintText(std::string_view text)
{
    if (!BeginDoc()) return false;
    const bool printed = PrintTextPages(text);
    EndDoc();
    return printed;
}

bool CPrintJob::PrintTextPages(std::string_view text)
{
    size_t position = 0;
    bool progress = true;
    while (position < text.size() && progress) {
        auto page = BeginPage();
        if (!page) break;
        const size_t pageStart = position;
        while (position < text.size()) {
            const size_t lineStart = position;
            const size_t cr = std::min(text.find('\r', lineStart), text.size());
            const std::string line(text.substr(lineStart, cr - lineStart));
            const size_t done = page->PrintWrapped(line, true);
            if (done < line.size()) {
                position = lineStart + done;
                break;
            }
            position = std::min(cr + 2, text.size());   // the CR and the byte after it
        }
        EndPage(std::move(page));
        progress = position > pageStart;
    }
    return progress;
}

bool CPrintJob::PrintImage(HDC source, double x, double y, double width, double height, int sx, int sy, int sw,
                           int sh)
{
    if (!BeginDoc()) return false;
    auto page = BeginPage();
    const bool printed = page && page->PrintImage(source, x, y, width, height, sx, sy, sw, sh);
    EndPage(std::move(page));
    EndDoc();
    return printed;
}

bool CPrintJob::PrintTextFile(const std::string& path)
{
    std::string bytes;
    return ReadWholeFile(path, bytes) && PrintText(bytes);
}
