// The painting of one row: its background, the margin left of it, the gap frame, and its text
// part by part from the left, each part advancing a running rectangle. On paper a line's text
// wraps onto further rows of the same line.
#include <algorithm>
#include <array>

#include "authoring/eventeditor/event_editor.h"
#include "authoring/eventeditor/line_text_walker.h"
#include "framework/gdi.h"
#include "runtime/engine/instruction_codes.h"

namespace IC = InstructionCodes;

class LinePainter : public LinePartSink {
public:
    // Paints from the left of the row's rectangle on the row's background. While the editor
    // wraps (m_nWrapRight), a part that would pass that edge goes on at the start of the next
    // row, or is cut where it passes when even a row of its own could not hold it; measuring
    // only counts the rows.
    LinePainter(CEventEditor& editor, HDC dc, RECT row, COLORREF back, bool measuring)
        : editor_(editor), dc_(dc), part_(row), back_(back), measuring_(measuring), wrapRight_(editor.m_nWrapRight),
          rowStart_(row.left), wrappedStart_(row.left + CEventEditor::WrapIndent)
    {
        SetBkMode(dc_, TRANSPARENT);
        SelectObject(dc_, editor.m_hTextFont ? editor.m_hTextFont : GetStockObject(SYSTEM_FIXED_FONT));
    }

    int Right() const { return right_; }
    int Rows() const { return rows_; }

    void DrawTextPart(const std::string& text, COLORREF colour)
    {
        SetTextColor(dc_, colour);
        std::string rest = text;
        while (!rest.empty()) {
            const int width = Width(rest);
            if (!wrapRight_ || part_.left + width <= wrapRight_) {
                Put(rest);
                return;
            }
            if (part_.left > rowStart_ && wrappedStart_ + width <= wrapRight_) {   // whole on the next row
                NextRow();
                continue;
            }
            const size_t cut = Cut(rest, wrapRight_ - part_.left);
            if (cut == 0 && part_.left > rowStart_) {
                NextRow();
                continue;
            }
            Put(rest.substr(0, std::max<size_t>(cut, 1)));   // a row takes one character at least
            rest.erase(0, std::max<size_t>(cut, 1));
            if (!rest.empty()) NextRow();
        }
    }

    void DrawCallHead(const CallHead& head)
    {
        if (wrapRight_ && part_.left + IconBox > wrapRight_ && part_.left > rowStart_) NextRow();
        if (!measuring_ && head.returnKind >= 0 && head.returnKind < static_cast<int>(editor_.m_bmpReturnKind.size()))
            DrawIcon(editor_.m_bmpReturnKind[static_cast<size_t>(head.returnKind)]);
        part_.left += IconBox;
        DrawTextPart((head.builtIn ? head.typeName : head.objectName) + ".",
                     editor_.m_colors[TextNormal]);
        DrawTextPart(head.functionName + "<", editor_.m_colors[TextFunction]);
    }

    void Part(const std::string& text, COLORREF colour) override { DrawTextPart(text, colour); }
    void Literal(const std::string& text, COLORREF colour) override { DrawTextPart(text, colour); }
    void Operator(char code, COLORREF colour) override
    {
        DrawTextPart(code == IC::Concatenate ? " & " : OperatorText(code), colour);
    }
    void Head(const CallHead& head) override { DrawCallHead(head); }
    void Keyword(const std::string& name, bool) override
    {
        DrawTextPart(name, editor_.m_colors[TextSpecial]);
        part_.left += IconBox;
    }
    void Comparison(const std::string& raw) override
    {
        std::string shown = "   ";
        shown += VisibleText(raw);
        shown += "   ";
        DrawTextPart(shown, editor_.m_colors[TextSpecial]);
    }

private:
    static constexpr int IconBox = 20;   // the icon of a call's return kind, and the gap after a keyword

    int Width(const std::string& text) const
    {
        RECT measured{0, 0, 0, 0};
        DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &measured,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        return measured.right - measured.left;
    }

    // How many characters of the text fit in the width, ending after a blank where one lies
    // within them.
    size_t Cut(const std::string& text, int width) const
    {
        INT fit = 0;
        SIZE size{};
        if (width <= 0 || !GetTextExtentExPointA(dc_, text.c_str(), static_cast<int>(text.size()), width, &fit, nullptr,
                                                 &size))
            return 0;
        const size_t fits = static_cast<size_t>(std::clamp<INT>(fit, 0, static_cast<INT>(text.size())));
        const size_t blank = fits > 1 ? text.rfind(' ', fits - 1) : std::string::npos;
        return blank != std::string::npos && blank > 0 ? blank + 1 : fits;
    }

    void Put(const std::string& text)
    {
        part_.top += 2;
        DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &part_, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        right_ = std::max(right_, static_cast<int>(part_.right));
        if (!measuring_)
            DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &part_, DT_SINGLELINE | DT_NOPREFIX);
        part_.left = part_.right;
        part_.top -= 2;
    }

    void NextRow()
    {
        part_.left = rowStart_ = wrappedStart_;
        part_.top += CEventEditor::LineHeight;
        ++rows_;
    }

    // The icon on the row's own background, put in as a whole: a printer cannot be read back
    // to blend a transparent picture with what lies under it.
    void DrawIcon(CImageBitmap& icon)
    {
        const SIZE natural = icon.GetSize();
        const int width = std::min<int>(natural.cx, IconBox - 2), height = std::min<int>(natural.cy, IconBox - 2);
        if (width <= 0 || height <= 0) return;
        CClientDc screen(nullptr);
        COffscreenDc composed(screen.Get(), width, height);
        if (!composed) return;
        FillSolidRect(composed.Get(), RECT{0, 0, width, height}, back_);
        icon.DrawTransparentMask(composed.Get(), 0, 0, width, height, false);
        StretchBlt(dc_, part_.left + 2, part_.top + 2, width, height, composed.Get(), 0, 0, width, height, SRCCOPY);
    }

    CEventEditor& editor_;
    HDC dc_;
    RECT part_;
    COLORREF back_;
    bool measuring_;
    int wrapRight_;
    int rowStart_;       // where the row being drawn began
    int wrappedStart_;   // where the rows after the first begin
    int right_ = 0;
    int rows_ = 1;
};

namespace {

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    CBrushHandle brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.Get());
}

// A one-pixel frame in the editor's background: the gaps between rows.
void FrameRow(HDC dc, const RECT& rect, COLORREF colour)
{
    CPenHandle pen(CreatePen(PS_SOLID, 1, colour));
    CSelectScope selectPen(dc, pen.Get());
    CSelectScope selectBrush(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

// A comment's text, a structure line's keyword and condition, or an instruction's call.
void WalkLineText(const RuntimeEngine& project, LinePainter& painter, const std::string& line, LineKind kind,
                  const std::array<COLORREF, EventEditorColorCount>& colors)
{
    if (kind == LineKind::Comment) {
        painter.DrawTextPart(std::string(" ").append(line, 1), colors[TextNormal]);
        return;
    }
    LineTextWalker walker(project, painter, colors[TextNormal], colors[TextFunction]);
    if (IsStructureLine(kind))
        walker.WalkStructureLine(line);
    else
        walker.WalkCall(line, true);
}

}  // namespace

int CEventEditor::RowsOfLine(HDC dc, const std::string& line, int left)
{
    LinePainter measure(*this, dc, RECT{left, 0, m_nWidth, LineHeight}, 0, true);
    WalkLineText(*m_pProject, measure, line, KindOfLine(line), m_colors);
    return measure.Rows();
}

int CEventEditor::DrawLine(HDC dc, const std::string& line, int offset, int* right)
{
    const LineKind kind = KindOfLine(line);
    const LineDepth depth = DepthOfLine(kind, m_nBlockDepth);
    m_nBlockDepth = depth.next;
    const int left = depth.drawn * Indent - offset;
    const int top = m_nPosY;
    const int bottom = top + (m_nWrapRight ? RowsOfLine(dc, line, left) : 1) * LineHeight;
    const COLORREF back = kind == LineKind::Comment       ? m_colors[BackComment]
                          : kind == LineKind::Instruction ? m_colors[BackNormal]
                                                          : m_colors[BackCondition];
    Fill(dc, RECT{left, top, m_nWidth, bottom}, back);
    if (left > 0) Fill(dc, RECT{0, top, left, bottom}, m_colors[BackEditor]);
    FrameRow(dc, RECT{left, top - 1, m_nWidth - 1, bottom}, m_colors[BackEditor]);

    LinePainter painter(*this, dc, RECT{left, top, m_nWidth, top + LineHeight}, back, false);
    WalkLineText(*m_pProject, painter, line, kind, m_colors);
    if (right) *right = painter.Right();
    m_nPosY = bottom;
    return depth.drawn;
}
