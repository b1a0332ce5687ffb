// The event on paper. The rows are drawn by the editor's own painting at the page's scale: one
// pixel of the editor is a pixel of the screen's inch, so the rows come out as large as the
// screen shows them, their text as text in a font the printer can scale. Lines too long for
// the printable width wrap onto further rows of the same line; the rows fill a page and go on
// on the next, a line moving whole to the next page when it fits there. The paper stays white
// around the rows; selection frames are not printed.
#include <algorithm>

#include "authoring/eventeditor/event_editor.h"
#include "framework/gdi.h"

namespace {

constexpr int WrapMargin = 4;   // text stops this short of the row's right edge

// Logical units of the editor's pixels on a device of the given resolution, for the scope's life.
class PageScale {
public:
    PageScale(HDC dc, SIZE editorDpi, SIZE deviceDpi) : dc_(dc), saved_(SaveDC(dc))
    {
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, editorDpi.cx, editorDpi.cy, nullptr);
        SetViewportExtEx(dc, deviceDpi.cx, deviceDpi.cy, nullptr);
    }
    ~PageScale() { RestoreDC(dc_, saved_); }
    PageScale(const PageScale&) = delete;
    PageScale& operator=(const PageScale&) = delete;

private:
    HDC dc_;
    int saved_;
};

// The system's fixed font as an outline font of the same height: a printer scales it, and its
// text stays text.
CFontHandle CreatePaperFont()
{
    LOGFONTA font{};
    GetObjectA(GetStockObject(SYSTEM_FIXED_FONT), sizeof font, &font);
    font.lfWidth = 0;
    font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpynA(font.lfFaceName, "Courier New", LF_FACESIZE);
    return CFontHandle(CreateFontIndirectA(&font));
}

SIZE ScreenDpi()
{
    CClientDc screen(nullptr);
    return SIZE{std::max(1, GetDeviceCaps(screen.Get(), LOGPIXELSX)), std::max(1, GetDeviceCaps(screen.Get(), LOGPIXELSY))};
}

}  // namespace

template <typename Work>
void CEventEditor::OnPaper(HDC dc, Work work)
{
    const CFontHandle font = CreatePaperFont();
    const PageScale scale(dc, m_pages.screenDpi, m_pages.dpi);
    const COLORREF editorBack = m_colors[BackEditor];
    const int width = m_nWidth;
    m_colors[BackEditor] = RGB(255, 255, 255);
    m_nWidth = m_pages.width;
    m_nWrapRight = std::max(1, m_pages.width - WrapMargin);
    m_hTextFont = font.Get();
    work();
    m_hTextFont = nullptr;
    m_nWrapRight = 0;
    m_nWidth = width;
    m_colors[BackEditor] = editorBack;
}

int CEventEditor::PreparePages(HDC printer, SIZE printable, SIZE dpi)
{
    m_pages = PageLayout{};
    m_pages.screenDpi = ScreenDpi();
    m_pages.dpi = SIZE{std::max<LONG>(1, dpi.cx), std::max<LONG>(1, dpi.cy)};
    m_pages.width = MulDiv(printable.cx, m_pages.screenDpi.cx, m_pages.dpi.cx);
    m_pages.pageFirstRow.push_back(0);
    const int rowsPerPage = std::max(1, MulDiv(printable.cy, m_pages.screenDpi.cy, m_pages.dpi.cy) / LineHeight);
    const EventLines* lines = Lines();
    if (!lines || !m_pProject || !printer || m_pages.width <= 0) return 1;

    OnPaper(printer, [&] {
        int depth = 0;
        for (int j = 0; j < static_cast<int>(lines->size()); ++j) {
            if (::IsHiddenLine(*lines, j)) continue;
            const std::string& line = (*lines)[static_cast<size_t>(j)];
            const LineDepth drawn = DepthOfLine(KindOfLine(line), depth);
            const int rows = RowsOfLine(printer, line, drawn.drawn * Indent);
            m_pages.lines.push_back(PrintedLine{j, depth, m_pages.rows, rows});
            depth = drawn.next;
            m_pages.rows += rows;
        }
    });
    // A line that would pass the page's end starts the next page, unless it is taller than a
    // page or starts it already: then the page ends where its rows do.
    int pageStart = 0;
    for (const PrintedLine& printed : m_pages.lines) {
        while (printed.firstRow + printed.rows > pageStart + rowsPerPage) {
            pageStart = printed.firstRow > pageStart && printed.rows <= rowsPerPage ? printed.firstRow
                                                                                       : pageStart + rowsPerPage;
            m_pages.pageFirstRow.push_back(pageStart);
        }
    }
    return static_cast<int>(m_pages.pageFirstRow.size());
}

void CEventEditor::PrintPage(HDC dc, int page)
{
    const EventLines* lines = Lines();
    const int pages = static_cast<int>(m_pages.pageFirstRow.size());
    if (!lines || !m_pProject || !dc || page < 1 || page > pages) return;
    const int first = m_pages.pageFirstRow[static_cast<size_t>(page - 1)];
    const int end = page < pages ? m_pages.pageFirstRow[static_cast<size_t>(page)] : m_pages.rows;
    OnPaper(dc, [&] {
        IntersectClipRect(dc, 0, 0, m_pages.width, (end - first) * LineHeight);
        for (const PrintedLine& printed : m_pages.lines) {
            if (printed.firstRow + printed.rows <= first || printed.firstRow >= end) continue;
            if (printed.line >= static_cast<int>(lines->size())) break;   // the event changed since
            m_nBlockDepth = printed.depth;
            m_nPosY = (printed.firstRow - first) * LineHeight;
            DrawLine(dc, (*lines)[static_cast<size_t>(printed.line)], 0, nullptr);
        }
    });
}
