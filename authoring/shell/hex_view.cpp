/*
 * Formats raw bytes as dump lines and paints the part of a file that the scroll offsets select.
 * SetFile reads the file into memory and resets the offsets, the two scroll methods change an
 * offset and repaint, and Draw asks VisibleLines for just the lines that fit. Init must come
 * before SetFile, which shows nothing without the project pointer taken there. Draw uses that
 * pointer unchecked, relying on m_bHasFile being true only after SetFile has seen it.
 */
#include "authoring/shell/hex_view.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "authoring/shell/preview_scroll.h"
#include "authoring/shell/ztx_app.h"
#include "framework/file.h"

namespace {

constexpr int Margin = 5;
constexpr ScrollSteps VerticalSteps{1, 30};
constexpr ScrollSteps HorizontalSteps{1, 10};
constexpr size_t ReadPiece = 200;
constexpr int FontHeight = 13;

}  // namespace

std::string ByteToHex(unsigned value)
{
    // Bits above the low eight are masked off; 0xA7 splits into 10 and 7 and gives "A7".
    static const char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 15], digits[value & 15]};
}

std::string OffsetToHex(uint64_t offset)
{
    char text[24];
    std::snprintf(text, sizeof text, "%06llx", static_cast<unsigned long long>(offset));
    return text;
}

std::string HexDumpLine(uint64_t offset, const unsigned char* bytes, size_t count)
{
    // A full line with a six-digit offset has 6 + 3 + 49 + 3 + 16 = 77 characters, so its last
    // index is 76, the value of MaxScrollX.
    count = std::min<size_t>(count, CHexView::LineBytes);
    std::string line = OffsetToHex(offset) + "   ";
    for (size_t i = 0; i < CHexView::LineBytes; ++i) {
        if (i == 8) line += ' ';
        line += i < count ? ByteToHex(bytes[i]) + " " : "   ";
    }
    line += "   ";
    for (size_t i = 0; i < count; ++i)
        line += bytes[i] >= 0x20 && bytes[i] <= 0x7E ? static_cast<char>(bytes[i]) : '.';
    return line;
}

CHexView::CHexView() : m_clrBack(GetSysColor(COLOR_BTNFACE)), m_brBack(CreateSolidBrush(m_clrBack)) {}

void CHexView::Init(HWND view)
{
    CViewEditor::Init(view);
    m_pProject = theApp.m_pProject.get();
    // The system's fixed font where it has one, else any fixed-pitch face: the columns must line up.
    m_font.Reset(CreateFontA(FontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             FIXED_PITCH | FF_MODERN, "Fixedsys"));
}

void CHexView::SetFile(const std::string& name, const std::string& kindFolder)
{
    if (name.empty() || !m_pProject) {
        m_bHasFile = false;
        return;
    }
    if (m_hView) ShowScrollBar(m_hView, SB_BOTH, TRUE);
    m_strPath = m_pProject->ProjectFolder + kindFolder + "\\" + name;
    m_file.clear();
    CDiskFile file;
    if (!file.Open(m_strPath, CDiskFile::ModeRead | CDiskFile::ShareDenyWrite)) return;
    const int64_t length = file.GetLength();
    try {
        m_file.reserve(static_cast<size_t>(std::max<int64_t>(length, 0)));
        unsigned char piece[ReadPiece];
        for (;;) {
            const size_t got = file.Read(piece, sizeof piece);
            m_file.insert(m_file.end(), piece, piece + got);
            // A piece shorter than the buffer marks the end: a file of 400 bytes takes two full
            // reads and a third that returns 0.
            if (got < sizeof piece) break;
        }
    } catch (const std::bad_alloc&) {
        m_file.clear();   // too big to hold: shown empty rather than not at all
    }
    m_nLineCount = static_cast<int>(std::min<uint64_t>(m_file.size() / LineBytes, INT32_MAX));
    m_nScrollX = m_nScrollY = 0;
    m_bHasFile = true;
}

std::vector<std::string> CHexView::VisibleLines(int count) const
{
    std::vector<std::string> lines;
    uint64_t offset = static_cast<uint64_t>(m_nScrollY) * LineBytes;
    for (int i = 0; i < count && offset < m_file.size(); ++i, offset += LineBytes) {
        const size_t present = std::min<uint64_t>(LineBytes, m_file.size() - offset);
        std::string line = HexDumpLine(offset, m_file.data() + offset, present);
        // Stopping at the last character keeps the start valid for substr, since a short last line
        // can have fewer characters than the horizontal offset.
        lines.push_back(line.substr(std::min<size_t>(static_cast<size_t>(m_nScrollX), line.size() - 1)));
        if (present < LineBytes) break;
    }
    return lines;
}

void CHexView::Draw(HDC dc)
{
    if (!m_bHasFile || !dc || !m_hView) return;
    RECT client;
    GetClientRect(m_hView, &client);
    if (client.right <= 0 || client.bottom <= 0) return;
    // A colour bitmap can be selected only into a DC of the same format, so the depth has to fit
    // the screen.
    const int depth = m_pProject->m_screenDepth > 0 ? m_pProject->m_screenDepth : GetDeviceCaps(dc, BITSPIXEL);
    CBitmapHandle offscreen(CreateBitmap(client.right, client.bottom, 1, static_cast<UINT>(depth), nullptr));
    CMemoryDc memory(dc);
    if (!offscreen || !memory.Get()) return;
    CSelectScope bitmap(memory.Get(), offscreen.Get());
    CSelectScope font(memory.Get(), m_font.Get());
    SetBkMode(memory.Get(), TRANSPARENT);
    FillRect(memory.Get(), &client, m_brBack.Get());
    RECT text{client.left + Margin, client.top + Margin, client.right, client.bottom};
    // Rounds up so that a line cut by the lower edge is still drawn: a height of 100 gives (95 +
    // 12) / 13 = 8 lines, the last one partial.
    const int fitting = (client.bottom - text.top + LineHeight - 1) / LineHeight;
    for (const std::string& line : VisibleLines(fitting)) {
        DrawTextA(memory.Get(), line.c_str(), static_cast<int>(line.size()), &text,
                  DT_LEFT | DT_TOP | DT_NOPREFIX | DT_SINGLELINE);
        text.top += LineHeight;
    }
    BitBlt(dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
}

void CHexView::Repaint() const
{
    // Paints before returning and asks for no erase, as Draw covers the whole client area itself.
    RedrawWindow(m_hView, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CHexView::ScrollHorz(UINT code, UINT position)
{
    m_nScrollX = ScrollPreview(m_hView, SB_HORZ, m_nScrollX, code, position, HorizontalSteps, MaxScrollX);
    Repaint();
}

void CHexView::ScrollVert(UINT code, UINT position)
{
    m_nScrollY = ScrollPreview(m_hView, SB_VERT, m_nScrollY, code, position, VerticalSteps, m_nLineCount);
    Repaint();
}
