/*
 * Lets a project read and change the number, the digit strip and the settings of a digit display
 * control. An action first reads its arguments from the call, then looks up the control, and puts
 * any answer back into the call. Plain queries go through Answer, changes of the number through
 * ChangeValue, and the strip loads through LoadStrip, to which each passes its own way of getting
 * the picture. The transparent colour and leading zeros are handled on the control directly.
 */
#include "runtime/actions/digitdisplay_actions.h"

#include <string>

#include "runtime/actions/control_access.h"
#include "runtime/actions/data_sources.h"
#include "runtime/actions/picture_sources.h"
#include "runtime/actions/window_actions.h"
#include "runtime/engine/embedded_image.h"
#include "runtime/services/digit_display.h"

namespace {

CDigitDisplay* DisplayOf(const ActionCall& call)
{
    return ControlOf<CDigitDisplay>(call);
}

// The query runs only when there is a display, so the lambdas passed in need no null check of
// their own.
template <typename Query>
void Answer(const ActionCall& call, Query query)
{
    CDigitDisplay* display = DisplayOf(call);
    call.SetResultInt(display ? query(*display) : 0);
}

// value := change(value), shown at once; the answer is what change says.
template <typename Change>
void ChangeValue(const ActionCall& call, Change change)
{
    int number = call.ReadInt();
    CDigitDisplay* display = DisplayOf(call);
    if (!display) {
        call.SetResult("0");
        return;
    }
    call.SetResultInt(change(*display, number));
}

// The old strip goes before the new one is read: a failed load leaves the display without
// digits until a later load succeeds.
template <typename Load>
void LoadStrip(const ActionCall& call, bool sourceFound, Load load)
{
    // This answer stands until the last step succeeds, so the early returns need not set one.
    call.SetResult("0");
    CDigitDisplay* display = DisplayOf(call);
    // A source that was not found stops here, before the strip is touched, so the old digits stay.
    if (!sourceFound || !display) return;
    CImageBitmap& strip = display->DetachBitmap();
    // The picture is loaded aside and reaches the display's own bitmap only by the copy, after the
    // load has succeeded.
    CImageBitmap loaded;
    if (!load(loaded) || !strip.CopyFrom(loaded.GetHandle())) {
        display->Redraw();
        return;
    }
    // The cells are measured from the new strip, so this must follow the copy.
    if (display->UpdateCellSize()) call.SetResult("1");
}

}  // namespace

void DigitDisplay_AddValue(const ActionCall& call)
{
    // With 7 held and 5 added, 12 is set; the answer is read back from the display, not taken from
    // the sum.
    ChangeValue(call, [](CDigitDisplay& d, int n) {
        d.SetValue(d.GetValue() + n, true);
        return d.GetValue();
    });
}

void DigitDisplay_SubtractValue(const ActionCall& call)
{
    ChangeValue(call, [](CDigitDisplay& d, int n) {
        d.SetValue(d.GetValue() - n, true);
        return d.GetValue();
    });
}

void DigitDisplay_SetValue(const ActionCall& call)
{
    ChangeValue(call, [](CDigitDisplay& d, int n) {
        // Read before the change: with 12 held and 40 set, the answer is 12.
        int before = d.GetValue();
        d.SetValue(n, true);
        return before;
    });
}

void DigitDisplay_GetDigitCount(const ActionCall& call)
{
    Answer(call, [](const CDigitDisplay& d) { return d.GetDigitCount(); });
}

void DigitDisplay_GetCellHeight(const ActionCall& call)
{
    Answer(call, [](const CDigitDisplay& d) { return d.CellHeight(); });
}

void DigitDisplay_GetCellWidth(const ActionCall& call)
{
    Answer(call, [](const CDigitDisplay& d) { return d.CellWidth(); });
}

void DigitDisplay_GetValue(const ActionCall& call)
{
    Answer(call, [](const CDigitDisplay& d) { return d.GetValue(); });
}

void DigitDisplay_GetTransparentColor(const ActionCall& call)
{
    CDigitDisplay* display = DisplayOf(call);
    // 0 is black, a real colour, so it could not stand for a missing display.
    call.SetResultInt(display ? static_cast<int>(display->m_transparentColour) : -1);
}

void DigitDisplay_LoadEmbedded(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    // No source is checked beforehand, so a name that fails to load still costs the old strip.
    LoadStrip(call, true, [&](CImageBitmap& image) { return LoadEmbeddedImage(call.engine, name, image); });
}

void DigitDisplay_LoadFromBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    CMemoryFile* buffer = FindBufferFile(call, id);
    // The loader runs only when the flag is true, so it never gets a null buffer.
    LoadStrip(call, buffer != nullptr,
              [&](CImageBitmap& image) { return LoadPictureFromBuffer(buffer, image, true); });
}

void DigitDisplay_LoadFromImage(const ActionCall& call)
{
    int id = call.ReadInt();
    const CImageBitmap* source = FindImageObject(call, id);
    // An empty Image object is no strip: the load fails like any other.
    LoadStrip(call, source != nullptr,
              [&](CImageBitmap& image) { return image.CopyFrom(source->GetHandle()); });
}

void DigitDisplay_SetTransparentColor(const ActionCall& call)
{
    int colour = call.ReadInt();
    if (CDigitDisplay* display = DisplayOf(call)) display->m_transparentColour = static_cast<COLORREF>(colour);
}

void DigitDisplay_SetLeadingZeros(const ActionCall& call)
{
    int value = call.ReadInt();
    // The present setting is passed in too, so the outcome can depend on it as well as on the
    // value.
    if (CDigitDisplay* display = DisplayOf(call))
        display->SetLeadingZeros(SwitchedOn(value, display->GetLeadingZeros()), true);
}
