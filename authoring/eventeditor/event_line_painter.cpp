// The painting of one row: its background, the margin left of it, the gap frame, and its text
// part by part from the left, each part advancing a running rectangle.
#include <algorithm>

#include "authoring/eventeditor/event_editor.h"
#include "authoring/eventeditor/line_text_walker.h"
#include "framework/gdi.h"
#include "runtime/engine/instruction_codes.h"

namespace IC = InstructionCodes;

class LinePainter : public LinePartSink {
public:
    LinePainter(CEventEditor& editor, HDC dc, RECT part) : editor_(editor), dc_(dc), part_(part)
    {
        SetBkMode(dc_, TRANSPARENT);
        SelectObject(dc_, GetStockObject(SYSTEM_FIXED_FONT));
    }

    int Right() const { return right_; }

    void DrawTextPart(const std::string& text, COLORREF colour)
    {
        SetTextColor(dc_, colour);
        part_.top += 2;
        DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &part_,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        right_ = std::max(right_, static_cast<int>(part_.right));
        DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &part_, DT_SINGLELINE | DT_NOPREFIX);
        part_.left = part_.right;
        part_.top -= 2;
    }

    void DrawCallHead(const CallHead& head)
    {
        if (head.returnKind >= 0 && head.returnKind < static_cast<int>(editor_.m_bmpReturnKind.size()))
            editor_.m_bmpReturnKind[static_cast<size_t>(head.returnKind)].DrawTransparentMask(
                dc_, part_.left + 2, part_.top + 2, 18, 18, false);
        part_.left += 20;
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
        part_.left += 20;
    }
    void Comparison(const std::string& raw) override
    {
        std::string shown = "   ";
        shown += VisibleText(raw);
        shown += "   ";
        DrawTextPart(shown, editor_.m_colors[TextSpecial]);
    }

private:
    CEventEditor& editor_;
    HDC dc_;
    RECT part_;
    int right_ = 0;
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

}  // namespace

int CEventEditor::DrawLine(HDC dc, const std::string& line, int offset, int* right)
{
    const LineKind kind = KindOfLine(line);
    const LineDepth depth = DepthOfLine(kind, m_nBlockDepth);
    m_nBlockDepth = depth.next;
    const int left = depth.drawn * Indent - offset;
    const int top = m_nPosY;
    const RECT row{left, top, m_nWidth, top + LineHeight};
    const COLORREF back = kind == LineKind::Comment       ? m_colors[BackComment]
                          : kind == LineKind::Instruction ? m_colors[BackNormal]
                                                          : m_colors[BackCondition];
    Fill(dc, row, back);
    if (left > 0) Fill(dc, RECT{0, top, left, top + LineHeight}, m_colors[BackEditor]);
    FrameRow(dc, RECT{left, top - 1, m_nWidth - 1, top + LineHeight}, m_colors[BackEditor]);

    LinePainter painter(*this, dc, row);
    if (kind == LineKind::Comment) {
        painter.DrawTextPart(std::string(" ").append(line, 1), m_colors[TextNormal]);
    } else {
        LineTextWalker walker(*m_pProject, painter, m_colors[TextNormal], m_colors[TextFunction]);
        if (IsStructureLine(kind))
            walker.WalkStructureLine(line);
        else
            walker.WalkCall(line, true);
    }
    if (right) *right = painter.Right();
    m_nPosY += LineHeight;
    return depth.drawn;
}
