/*
 * Draws shapes, text and pixels into the bitmap of a Canvas's target and changes the settings that
 * steer the drawing. A drawing action reads its parameters, builds a CanvasDrawing, stops if that
 * tests false, draws through its device context and ends with Finish, passing the area that
 * changed. Finish destroys the device context, so whatever was selected into it must be put back
 * first; the inner blocks see to that. Canvas_SetTarget creates the settings that drawing depends
 * on, and Canvas_Release removes them.
 */
#include "runtime/actions/canvas_actions.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "runtime/actions/canvas_surface.h"
#include "runtime/actions/window_actions.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"

namespace {

// Edge style names of DrawEdge, compared exactly; any other name draws the bump.
struct EdgeStyle {
    const char* name;
    UINT edge;
};
constexpr EdgeStyle EdgeStyles[] = {
    {"BUMP", EDGE_BUMP},           {"ETCHED", EDGE_ETCHED},
    {"RAISED", EDGE_RAISED},       {"SUNKEN", EDGE_SUNKEN},
    {"RAISEDINNER", BDR_RAISEDINNER}, {"RAISEDOUTER", BDR_RAISEDOUTER},
    {"SUNKENINNER", BDR_SUNKENINNER}, {"SUNKENOUTER", BDR_SUNKENOUTER},
};

UINT EdgeOf(const std::string& name)
{
    for (const EdgeStyle& style : EdgeStyles)
        if (name == style.name) return style.edge;
    return EDGE_BUMP;
}

// The canvas pen and a solid brush of a colour, selected for one shape.
class ShapeTools {
public:
    // Members are built in declaration order and destroyed in reverse, so the selections end
    // before the pen and brush they use are deleted, as GDI asks of selected objects.
    ShapeTools(const CanvasDrawing& drawing, int fill)
        : pen_(drawing.MakePen()), brush_(CreateSolidBrush(static_cast<COLORREF>(fill))),
          selectPen_(drawing.Dc(), pen_.Get()), selectBrush_(drawing.Dc(), brush_.Get())
    {
    }

private:
    CPenHandle pen_;
    CBrushHandle brush_;
    CSelectScope selectPen_;
    CSelectScope selectBrush_;
};

// Text in the canvas font and colour; a background colour of -1 leaves the background alone.
class TextTools {
public:
    TextTools(const CanvasDrawing& drawing, int background)
        : dc_(drawing.Dc()), font_(dc_, drawing.Font()),
          oldColour_(SetTextColor(dc_, static_cast<COLORREF>(drawing.IntSetting(CanvasColour)))),
          oldMode_(SetBkMode(dc_, background == -1 ? TRANSPARENT : OPAQUE)),
          oldBack_(SetBkColor(dc_, static_cast<COLORREF>(background)))
    {
    }
    // Needs the device context still alive, so the object must end before CanvasDrawing::Finish or
    // ReleaseBitmap is called.
    ~TextTools()
    {
        SetBkColor(dc_, oldBack_);
        SetBkMode(dc_, oldMode_);
        SetTextColor(dc_, oldColour_);
    }
    TextTools(const TextTools&) = delete;
    TextTools& operator=(const TextTools&) = delete;

private:
    // Must stay the first member: the initialisers of the others use dc_, and members are
    // initialised in declaration order.
    HDC dc_;
    CSelectScope font_;
    COLORREF oldColour_;
    int oldMode_;
    COLORREF oldBack_;
};

// A shape drawn with the pen and a brush of the fill colour; the redraw covers the pen.
template <typename Draw>
void DrawShape(const ActionCall& call, const RECT& rect, int fill, Draw draw)
{
    CanvasDrawing drawing(call);
    if (!drawing) return;
    const int pen = drawing.IntSetting(CanvasPenWidth);
    {
        ShapeTools tools(drawing, fill);
        draw(drawing.Dc());
    }
    // The pen straddles the outline and so reaches outside it: with a pen of 3, a rectangle from
    // (10, 10) to (50, 30) repaints (7, 7) to (53, 33).
    RECT changed = Grown(rect, pen);
    drawing.Finish(&changed);
}

// The size of a text as DrawText measures it in the canvas font.
template <typename Answer>
void MeasureText(const ActionCall& call, Answer answer)
{
    std::string text;
    call.Read(text);
    call.SetResult("0");
    CanvasDrawing drawing(call);
    if (!drawing) return;
    CSelectScope font(drawing.Dc(), drawing.Font());
    // Starting from (0, 0), the measured right and bottom are the width and height themselves.
    // Without DT_WORDBREAK only line breaks in the text start a new line.
    RECT box{0, 0, 0, 0};
    DrawTextA(drawing.Dc(), text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | DT_NOPREFIX | DT_NOCLIP);
    call.SetResultInt(answer(box));
}

// A setter changes one slot of existing settings; without settings nothing happens.
void SetSlot(const ActionCall& call, CanvasSlot slot, double value)
{
    if (std::vector<double>* settings = CanvasSettings(call.object)) (*settings)[slot] = value;
}

}  // namespace

void Canvas_Clear(const ActionCall& call)
{
    int colour = call.ReadInt();
    CanvasDrawing drawing(call);
    if (!drawing) return;
    // Two fallbacks in turn: -1 takes the target object's m_color1, and if that is -1 too, the
    // system's button face colour.
    if (colour == -1) colour = drawing.Target().m_color1;
    if (colour == -1) colour = static_cast<int>(GetSysColor(COLOR_BTNFACE));
    RECT extent = drawing.Extent();
    CBrushHandle brush(CreateSolidBrush(static_cast<COLORREF>(colour)));
    FillRect(drawing.Dc(), &extent, brush.Get());
    drawing.Finish(nullptr);
}

// Wraps the text to the width of the box and aligns it both ways. DrawText aligns vertically only
// for a single line, so the wrapped text is measured first and the box moved to suit.
void Canvas_DrawText(const ActionCall& call)
{
    std::string text, across, down;
    call.Read(text);
    RECT box = ReadCanvasRect(call);
    call.Read(across);
    call.Read(down);
    int background = call.ReadInt();
    CanvasDrawing drawing(call);
    if (!drawing) return;
    UINT format = DT_WORDBREAK | DT_NOPREFIX;
    if (across == "CENTER") format |= DT_CENTER;
    if (across == "RIGHT") format |= DT_RIGHT;
    {
        TextTools tools(drawing, background);
        RECT measured = box;
        // DT_CALCRECT draws nothing and rewrites the rectangle it is given, so it gets a copy; the
        // shared format makes the lines wrap as they will when drawn.
        DrawTextA(drawing.Dc(), text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
        const LONG height = measured.bottom - measured.top;
        if (down == "CENTER") {
            // A box from 10 to 110 and text 20 high give a top of 10 + 50 - 10 = 50 and a bottom
            // of 70. Text taller than the box spreads past both edges.
            box.top = box.top + (box.bottom - box.top) / 2 - height / 2;
            box.bottom = box.top + height;
        } else if (down == "BOTTOM") {
            // The bottom stays and the top moves: 10 to 110 with text 20 high becomes 90 to 110.
            box.top = box.bottom - height;
        }
        DrawTextA(drawing.Dc(), text.c_str(), static_cast<int>(text.size()), &box, format);
    }
    drawing.Finish(&box);
}

// Inverting the same pixels twice restores them, so a frame left by an earlier call vanishes when
// it is passed as first, while second appears. Two equal rectangles cancel out.
void Canvas_InvertFrames(const ActionCall& call)
{
    RECT first = ReadCanvasRect(call);
    RECT second = ReadCanvasRect(call);
    CanvasDrawing drawing(call);
    if (!drawing) return;
    // Each interior is inverted twice and so stays; only the one-pixel frames change.
    RECT inner = Grown(second, -1);
    InvertRect(drawing.Dc(), &inner);
    InvertRect(drawing.Dc(), &second);
    InvertRect(drawing.Dc(), &first);
    inner = Grown(first, -1);
    InvertRect(drawing.Dc(), &inner);
    const LONG xs[] = {first.left, first.right, second.left, second.right};
    const LONG ys[] = {first.top, first.bottom, second.top, second.bottom};
    RECT both{*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
              *std::max_element(ys, ys + 4)};
    both = Grown(both, 2);
    drawing.Finish(&both);
}

void Canvas_DrawEdge(const ActionCall& call)
{
    RECT rect = ReadCanvasRect(call);
    std::string style;
    call.Read(style);
    CanvasDrawing drawing(call);
    if (!drawing) return;
    DrawEdge(drawing.Dc(), &rect, EdgeOf(style), BF_RECT);
    RECT changed = Grown(Normalized(rect), 5);
    drawing.Finish(&changed);
}

void Canvas_DrawTextAt(const ActionCall& call)
{
    std::string text;
    call.Read(text);
    int x = call.ReadInt();
    int y = call.ReadInt();
    int background = call.ReadInt();
    CanvasDrawing drawing(call);
    if (!drawing) return;
    // An empty box at the point is enough, as measuring without DT_WORDBREAK stretches it to the
    // text. Text 80 wide and 16 high at (5, 7) gives (5, 7) to (85, 23), which is then both drawn
    // into and repainted.
    RECT box{x, y, x, y};
    {
        TextTools tools(drawing, background);
        const UINT format = DT_NOPREFIX | DT_NOCLIP;
        DrawTextA(drawing.Dc(), text.c_str(), static_cast<int>(text.size()), &box, format | DT_CALCRECT);
        DrawTextA(drawing.Dc(), text.c_str(), static_cast<int>(text.size()), &box, format);
    }
    drawing.Finish(&box);
}

void Canvas_DrawEllipse(const ActionCall& call)
{
    RECT rect = ReadCanvasRect(call);
    int fill = call.ReadInt();
    DrawShape(call, rect, fill, [&](HDC dc) { Ellipse(dc, rect.left, rect.top, rect.right, rect.bottom); });
}

void Canvas_FloodFill(const ActionCall& call)
{
    int x = call.ReadInt();
    int y = call.ReadInt();
    int fill = call.ReadInt();
    CanvasDrawing drawing(call);
    if (!drawing) return;
    {
        CBrushHandle brush(CreateSolidBrush(static_cast<COLORREF>(fill)));
        CSelectScope select(drawing.Dc(), brush.Get());
        // GetPixel runs first, as an argument, so the fill spreads over the connected area that
        // has the start point's own colour. How far it got is not known here, hence the full
        // repaint below.
        ExtFloodFill(drawing.Dc(), x, y, GetPixel(drawing.Dc(), x, y), FLOODFILLSURFACE);
    }
    drawing.Finish(nullptr);
}

void Canvas_FillRect(const ActionCall& call)
{
    RECT rect = ReadCanvasRect(call);
    CanvasDrawing drawing(call);
    if (!drawing) return;
    CBrushHandle brush(CreateSolidBrush(static_cast<COLORREF>(drawing.IntSetting(CanvasColour))));
    FillRect(drawing.Dc(), &rect, brush.Get());
    drawing.Finish(&rect);
}

void Canvas_GetPixel(const ActionCall& call)
{
    int x = call.ReadInt();
    int y = call.ReadInt();
    // Also the answer for a point outside the bitmap, where GetPixel gives CLR_INVALID.
    call.SetResult("-1");
    CanvasDrawing drawing(call);
    if (!drawing) return;
    COLORREF colour = GetPixel(drawing.Dc(), x, y);
    if (colour != CLR_INVALID) call.SetResultInt(static_cast<int>(colour));
}

void Canvas_GetTextHeight(const ActionCall& call)
{
    MeasureText(call, [](const RECT& box) { return static_cast<int>(box.bottom - box.top); });
}

void Canvas_GetTextWidth(const ActionCall& call)
{
    MeasureText(call, [](const RECT& box) { return static_cast<int>(box.right - box.left); });
}

void Canvas_GetTransparentColor(const ActionCall& call)
{
    std::vector<double>* settings = CanvasSettings(call.object);
    call.SetResult(settings ? NumberToText((*settings)[CanvasTransparent]) : "-1");
}

void Canvas_InvertRect(const ActionCall& call)
{
    RECT rect = ReadCanvasRect(call);
    CanvasDrawing drawing(call);
    if (!drawing) return;
    InvertRect(drawing.Dc(), &rect);
    drawing.Finish(&rect);
}

void Canvas_DrawLine(const ActionCall& call)
{
    int x1 = call.ReadInt();
    int y1 = call.ReadInt();
    int x2 = call.ReadInt();
    int y2 = call.ReadInt();
    CanvasDrawing drawing(call);
    if (!drawing) return;
    {
        CPenHandle pen(drawing.MakePen());
        CSelectScope select(drawing.Dc(), pen.Get());
        MoveToEx(drawing.Dc(), x1, y1, nullptr);
        LineTo(drawing.Dc(), x2, y2);
    }
    // Sorting comes first because a line may run left or up. From (50, 20) to (10, 40) with a pen
    // of 3, the sorted (10, 20) to (50, 40) grows to (7, 17) to (53, 43).
    RECT changed = Grown(Normalized({x1, y1, x2, y2}), drawing.IntSetting(CanvasPenWidth));
    drawing.Finish(&changed);
}

void Canvas_DrawDot(const ActionCall& call)
{
    int x = call.ReadInt();
    int y = call.ReadInt();
    CanvasDrawing drawing(call);
    if (!drawing) return;
    const int width = drawing.IntSetting(CanvasPenWidth);
    if (width <= 1) {
        // A line to its own start point is empty for a thin pen, which would draw no dot at all.
        SetPixelV(drawing.Dc(), x, y, static_cast<COLORREF>(drawing.IntSetting(CanvasColour)));
    } else {
        CPenHandle pen(drawing.MakePen());
        CSelectScope select(drawing.Dc(), pen.Get());
        MoveToEx(drawing.Dc(), x, y, nullptr);
        // A wide pen has round ends, so even a line of no length leaves a disc of the pen's width.
        LineTo(drawing.Dc(), x, y);
    }
    RECT changed{x - width, y - width, x + width, y + width};
    drawing.Finish(&changed);
}

void Canvas_DrawRectangle(const ActionCall& call)
{
    RECT rect = ReadCanvasRect(call);
    int fill = call.ReadInt();
    DrawShape(call, rect, fill, [&](HDC dc) { Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom); });
}

void Canvas_RefreshScreen(const ActionCall& call)
{
    RECT rect = ReadCanvasRect(call);
    RedrawWindow(GetDesktopWindow(), &rect, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Canvas_DrawRoundRect(const ActionCall& call)
{
    RECT rect = ReadCanvasRect(call);
    int cornerWidth = call.ReadInt();
    int cornerHeight = call.ReadInt();
    int fill = call.ReadInt();
    DrawShape(call, rect, fill, [&](HDC dc) {
        RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, cornerWidth, cornerHeight);
    });
}

void Canvas_Scroll(const ActionCall& call)
{
    int dx = call.ReadInt();
    int dy = call.ReadInt();
    CanvasDrawing drawing(call);
    if (!drawing) return;
    ScrollDC(drawing.Dc(), dx, dy, nullptr, nullptr, nullptr, nullptr);
    drawing.Finish(nullptr);
}

void Canvas_SetFont(const ActionCall& call)
{
    int id = call.ReadInt();
    if (id == -1) return SetSlot(call, CanvasFont, -1);
    ObjectRecord* font = call.engine.FindObject(&call.dialog, id);
    // An id that is not a Font object holding a font leaves the present setting alone.
    if (font && font->m_type == TypeFont && font->m_pFont && *font->m_pFont) SetSlot(call, CanvasFont, id);
}

void Canvas_SetColor(const ActionCall& call)
{
    // The parameter is read before SetSlot looks for settings, so it is consumed in either case.
    SetSlot(call, CanvasColour, call.ReadInt());
}

void Canvas_SetPenWidth(const ActionCall& call)
{
    int value = call.ReadInt();
    // Tests only that slot 1 exists, not for the full set of settings as SetSlot does, so number
    // values of another length are accepted too.
    if (call.object.m_numbers.size() >= 2) call.object.m_numbers[CanvasPenWidth] = value;
}

void Canvas_SetPixel(const ActionCall& call)
{
    int x = call.ReadInt();
    int y = call.ReadInt();
    int colour = call.ReadInt();
    CanvasDrawing drawing(call);
    if (!drawing) return;
    SetPixelV(drawing.Dc(), x, y, static_cast<COLORREF>(colour));
    // A rectangle leaves out its right and bottom sides, so x + 1 and y + 1 are the least that
    // cover the pixel.
    RECT changed{x - 1, y - 1, x + 1, y + 1};
    drawing.Finish(&changed);
}

void Canvas_SetStretch(const ActionCall& call)
{
    int value = call.ReadInt();
    std::vector<double>* settings = CanvasSettings(call.object);
    if (!settings) return;
    double& stretch = (*settings)[CanvasStretch];
    stretch = SwitchedOn(value, stretch != 0) ? 1 : 0;
}

void Canvas_SetTransparentColor(const ActionCall& call)
{
    SetSlot(call, CanvasTransparent, call.ReadInt());
}

void Canvas_SetTarget(const ActionCall& call)
{
    int id = call.ReadInt();
    call.SetResult("0");
    // An id of -1 stands for the dialog's own picture and must find a TypeDialog object. Other
    // ids, even DialogTargetId itself, must find a TypeImage object.
    ObjectRecord* target = call.engine.FindObject(&call.dialog, id == -1 ? DialogTargetId : id);
    if (!target || target->m_type != (id == -1 ? TypeDialog : TypeImage)) return;
    if (!target->m_pImage || target->m_pImage->IsEmpty()) return;
    // Assigned only after the checks, so a failed call keeps the earlier target and settings.
    // Success resets them all: pen width 1, colour 0 (black), default font, no transparent colour,
    // no stretching. The target is kept by id, not by pointer.
    call.object.m_numbers = {static_cast<double>(target->m_id), 1, 0, -1, -1, 0};
    call.SetResult("1");
}

void Canvas_Release(const ActionCall& call)
{
    // An empty list makes CanvasSettings return null, so drawing does nothing until SetTarget
    // succeeds again.
    call.object.m_numbers.clear();
}
