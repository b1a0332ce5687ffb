/*
 * Reads and changes a scrolling text window on behalf of a project. Each handler takes its
 * parameters from the call first and then looks for the window; without one, nothing is changed.
 * The getters share Answer and the three loads share LoadPicture, while the position and colour
 * setters go through ChangeAndRefresh, which refreshes the window after the change. Switching the
 * picture and setting the speed ask for no refresh here.
 */
#include "runtime/actions/scrollingtext_actions.h"

#include <string>

#include "framework/file.h"
#include "runtime/actions/control_access.h"
#include "runtime/actions/data_sources.h"
#include "runtime/actions/picture_sources.h"
#include "runtime/actions/window_actions.h"
#include "runtime/engine/embedded_image.h"
#include "runtime/services/scrolling_text.h"

namespace {

// The result may be null, so whoever calls this tests it before use.
CScrollingText* TextOf(const ActionCall& call)
{
    return ControlOf<CScrollingText>(call);
}

// query runs only when there is a window. The 0 given without one is also the number for black, so
// a caller cannot tell the two apart by the result.
template <typename Query>
void Answer(const ActionCall& call, Query query)
{
    CScrollingText* text = TextOf(call);
    call.SetResultInt(text ? query(*text) : 0);
}

// The picture shows at the next paint (at once while the text moves). A failed load leaves
// no picture.
template <typename Load>
void LoadPicture(const ActionCall& call, CScrollingText* text, Load load)
{
    // The failure answer is set first, so a missing window and a failed load both end with it.
    call.SetResult("0");
    if (!text) return;
    text->m_picture.Reset();
    if (load(text->m_picture)) call.SetResult("1");
}

template <typename Change>
void ChangeAndRefresh(const ActionCall& call, Change change)
{
    if (CScrollingText* text = TextOf(call)) {
        change(*text);
        text->Refresh();
    }
}

}  // namespace

void ScrollingText_ShowImage(const ActionCall& call)
{
    int value = call.ReadInt();
    // The new state is worked out from the value together with the present state, which is why the
    // old flag is passed in.
    if (CScrollingText* text = TextOf(call)) text->m_showPicture = SwitchedOn(value, text->m_showPicture);
}

void ScrollingText_GetBackColor(const ActionCall& call)
{
    // -1 reports transparency in the same form in which SetBackColor accepts it, so a value read
    // here can be handed back later.
    Answer(call, [](const CScrollingText& t) { return t.m_transparent ? -1 : static_cast<int>(t.m_backColour); });
}

void ScrollingText_GetTextColor(const ActionCall& call)
{
    Answer(call, [](const CScrollingText& t) { return static_cast<int>(t.m_textColour); });
}

void ScrollingText_GetTextHeight(const ActionCall& call)
{
    Answer(call, [](const CScrollingText& t) { return static_cast<int>(t.GetTextSize().cy); });
}

void ScrollingText_GetTextWidth(const ActionCall& call)
{
    Answer(call, [](const CScrollingText& t) { return static_cast<int>(t.GetTextSize().cx); });
}

void ScrollingText_LoadFile(const ActionCall& call)
{
    std::string path;
    call.Read(path);
    LoadPicture(call, TextOf(call), [&](CImageBitmap& image) { return image.LoadFromFile(path); });
}

void ScrollingText_LoadFromBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    CMemoryFile* buffer = FindBufferFile(call, id);
    // An empty buffer is no picture and keeps the one shown.
    if (!buffer || buffer->GetLength() == 0) {
        call.SetResult("0");
        return;
    }
    LoadPicture(call, TextOf(call), [&](CImageBitmap& image) { return LoadPictureFromBuffer(buffer, image); });
}

void ScrollingText_LoadEmbedded(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    LoadPicture(call, TextOf(call),
                [&](CImageBitmap& image) { return LoadEmbeddedImage(call.engine, name, image, false); });
}

void ScrollingText_SetPosition(const ActionCall& call)
{
    int x = call.ReadInt();
    int y = call.ReadInt();
    ChangeAndRefresh(call, [&](CScrollingText& t) {
        t.m_x = x;
        t.m_y = y;
    });
}

void ScrollingText_SetSpeed(const ActionCall& call)
{
    double x = call.ReadNumber();
    double y = call.ReadNumber();
    if (CScrollingText* text = TextOf(call)) text->SetSpeed(x, y);
}

void ScrollingText_SetBackColor(const ActionCall& call)
{
    int colour = call.ReadInt();
    ChangeAndRefresh(call, [&](CScrollingText& t) {
        // With -1 only the flag changes and the stored colour stays. After 255 and then -1,
        // m_backColour is still 255, but GetBackColor answers -1. Any other value also ends the
        // transparency.
        t.m_transparent = colour == -1;
        if (colour != -1) t.m_backColour = static_cast<COLORREF>(colour);
    });
}

void ScrollingText_SetTextColor(const ActionCall& call)
{
    int colour = call.ReadInt();
    ChangeAndRefresh(call, [&](CScrollingText& t) { t.m_textColour = static_cast<COLORREF>(colour); });
}
