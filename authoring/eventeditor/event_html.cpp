// The selection leaves the editor as a picture of its rows (Copy As Image) or as an HTML table
// that reproduces their indentation, backgrounds and coloured parts (Copy As Html, the event
// page, the project's HTML document). Every text the project supplies (names, literals,
// comments, comparisons) is escaped on its way into the HTML, so a literal can never become
// markup or script wherever the page is shown.
#include <algorithm>

#include "authoring/eventeditor/event_editor.h"
#include "authoring/eventeditor/line_text_walker.h"
#include "authoring/shell/color_text.h"
#include "framework/text.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/runtime_engine.h"

namespace {

constexpr int TableColumns = 32;   // a row spans them; its depth's empty cells indent it
constexpr COLORREF ReturnKindColours[] = {RGB(200, 0, 0), RGB(0, 130, 0), RGB(230, 230, 0),
                                          RGB(0, 0, 230)};
constexpr COLORREF NoHtmlColour = static_cast<COLORREF>(-1);

}  // namespace

// Appends coloured parts to the HTML; consecutive parts of one colour share one FONT element.
class HtmlLineWriter : public LinePartSink {
public:
    HtmlLineWriter(const CEventEditor& editor, std::string& out) : editor_(editor), out_(out) {}

    // markup is written as it stands: callers escape what the project supplied.
    void AppendHtmlPart(const std::string& markup, COLORREF colour)
    {
        static const std::string close = "</FONT>";
        if (colour == lastColour_ && out_.size() >= close.size())
            out_.insert(out_.size() - close.size(), markup);
        else
            out_.append("<FONT COLOR=").append(FormatColorHex(colour)).append(">").append(markup).append(close);
        lastColour_ = colour;
    }

    void HtmlCallHead(const CallHead& head)
    {
        const bool known = head.returnKind >= 0 && head.returnKind < 4;
        AppendHtmlPart("#", known ? ReturnKindColours[head.returnKind] : RGB(0, 0, 0));
        AppendHtmlPart(EscapeHtml(head.objectName) + ".", editor_.m_colors[TextNormal]);
        AppendHtmlPart(EscapeHtml(head.functionName) + "<", editor_.m_colors[TextFunction]);
    }

    void Part(const std::string& text, COLORREF colour) override { AppendHtmlPart(text, colour); }
    void Literal(const std::string& text, COLORREF colour) override
    {
        AppendHtmlPart(EscapeHtml(text), colour);
    }
    void Operator(char code, COLORREF colour) override { AppendHtmlPart(OperatorText(code), colour); }
    void Head(const CallHead& head) override { HtmlCallHead(head); }
    void Keyword(const std::string& name, bool opensBlock) override
    {
        AppendHtmlPart(EscapeHtml(name) + (opensBlock ? Filler() : ""), editor_.m_colors[TextSpecial]);
    }
    void Comparison(const std::string& raw) override
    {
        AppendHtmlPart(Filler() + EscapeHtml(VisibleText(raw)) + Filler(), editor_.m_colors[TextSpecial]);
    }

private:
    // Underscores in the row's own colour: the gap the painter leaves, invisible.
    std::string Filler() const
    {
        return std::string("<FONT COLOR=").append(FormatColorHex(editor_.m_colors[BackCondition])).append(">___</FONT>");
    }

    const CEventEditor& editor_;
    std::string& out_;
    COLORREF lastColour_ = NoHtmlColour;
};

int CEventEditor::LineToHtml(std::string& out, const std::string& line)
{
    const LineKind kind = KindOfLine(line);
    const LineDepth depth = DepthOfLine(kind, m_nBlockDepth);
    m_nBlockDepth = depth.next;
    const COLORREF back = kind == LineKind::Comment       ? m_colors[BackComment]
                          : kind == LineKind::Instruction ? m_colors[BackNormal]
                                                          : m_colors[BackCondition];
    out += "<TR>";
    for (int d = 0; d < depth.drawn; ++d) out += "<TD>";
    out += depth.drawn == 0 ? "<TD COLSPAN=" : "<TD WIDTH=100% COLSPAN=";
    out += std::to_string(std::max(1, TableColumns - depth.drawn));
    out += " BGCOLOR=";
    out += FormatColorHex(back);
    out += "><FONT SIZE=2 FACE=FIXEDSYS>";

    HtmlLineWriter writer(*this, out);
    if (line == "$") {
        writer.Part(" _", m_colors[BackComment]);   // keeps the row's height, unseen
    } else if (kind == LineKind::Comment) {
        writer.Literal(std::string(" ").append(line, 1), m_colors[TextNormal]);
    } else {
        LineTextWalker walker(*m_pProject, writer, m_colors[TextNormal], m_colors[TextFunction]);
        if (IsStructureLine(kind))
            walker.WalkStructureLine(line);
        else
            walker.WalkCall(line, true);
    }
    out += "</FONT></TR>\r\n";
    return depth.drawn;
}

void CEventEditor::SelectionToHtml(std::string* out)
{
    const EventLines* lines = Lines();
    if (!m_bShown || !out || !lines || m_nSelFirst < 0 || !m_pProject) return;
    *out = "<TABLE BORDER=1 CELLPADDING=0 CELLSPACING=0><TR><TD>";
    out->append("<TABLE BORDER=0 CELLPADDING=1 CELLSPACING=1 BGCOLOR=").append(FormatColorHex(m_colors[BackEditor]));
    *out += ">\r\n";
    m_nBlockDepth = 0;
    const int end = std::min(m_nSelEnd, static_cast<int>(lines->size()));
    for (int i = m_nSelFirst; i < end; ++i)
        if (!::IsHiddenLine(*lines, i)) LineToHtml(*out, (*lines)[static_cast<size_t>(i)]);
    *out += "</TABLE>";
    *out += "</TR></TABLE>\r\n";
}

std::string CEventEditor::EventToHtml(int dialogId, int objectId, int event)
{
    m_nEventDialog = dialogId;
    m_nEventObject = objectId;
    m_nEventIndex = event;
    const EventLines* lines = Lines();
    m_nSelFirst = 0;
    m_nSelEnd = lines ? static_cast<int>(lines->size()) : 0;
    std::string html;
    if (lines) SelectionToHtml(&html);
    return html;
}

void CEventEditor::RenderToBitmap(CImageBitmap* target)
{
    const EventLines* lines = Lines();
    if (!m_bShown || !target || !lines || m_nSelFirst < 0 || !m_pProject) return;
    const int end = std::min(m_nSelEnd, static_cast<int>(lines->size()));
    std::vector<int> shown;
    for (int i = m_nSelFirst; i < end; ++i)
        if (!::IsHiddenLine(*lines, i)) shown.push_back(i);
    if (shown.empty()) return;

    m_nWidth = BitmapWidth;
    const int height = static_cast<int>(shown.size()) * LineHeight;
    const int depthBits = m_pProject->m_screenDepth > 0 ? m_pProject->m_screenDepth : 32;
    CImageBitmap canvas;
    if (!canvas.CreateBitmap(BitmapWidth, height, 1, static_cast<UINT>(depthBits), nullptr)) return;
    CBitmapDc memory = canvas.GetMemoryDC(nullptr);
    if (!memory) return;
    m_nPosY = m_nBlockDepth = 0;
    int widest = 0;
    for (int i : shown) {
        int right = 0;
        DrawLine(memory.Get(), (*lines)[static_cast<size_t>(i)], 0, &right);
        widest = std::max(widest, right);
    }
    const RECT picture{0, 0, std::min(widest + 10, BitmapWidth), height};
    target->CaptureFromDC(memory.Get(), &picture);
}
