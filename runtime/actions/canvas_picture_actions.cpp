// The Canvas actions that work with whole pictures: drawing images from files, buffers,
// embedded items and other objects, the bitmap's own edits, the pixel effects, and copies to
// the clipboard and the screen.
#include <windows.h>

#include <algorithm>
#include <string>

#include "framework/file.h"
#include "runtime/actions/canvas_actions.h"
#include "runtime/actions/canvas_surface.h"
#include "runtime/actions/data_sources.h"
#include "runtime/engine/clipboard_utils.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/canvas_effect.h"

namespace {

// Draws picture into rect with the canvas's image settings. A transparent colour of 0 or more
// becomes the picture's own (kept by an Image object's bitmap), whose mask is made at its first
// transparent draw and kept from then on.
void DrawPicture(CanvasDrawing& drawing, CImageBitmap& picture, RECT rect)
{
    const bool stretch = drawing.Setting(CanvasStretch) != 0;
    const int transparent = drawing.IntSetting(CanvasTransparent);
    if (transparent < 0) {
        picture.DrawRect(drawing.Dc(), rect.left, rect.top, rect.right, rect.bottom, stretch);
    } else {
        picture.SetTransparentColour(static_cast<COLORREF>(transparent));
        picture.DrawTransparentRect(drawing.Dc(), rect.left, rect.top, rect.right, rect.bottom, stretch);
    }
    // A negative size stands for the picture's own.
    SIZE size = picture.GetSize();
    if (rect.right < rect.left || rect.bottom < rect.top)
        rect = {rect.left, rect.top, rect.left + size.cx, rect.top + size.cy};
    drawing.Finish(&rect);
}

// A picture loaded by load into a temporary bitmap and drawn; nothing when it does not load.
template <typename Load>
void DrawLoaded(const ActionCall& call, const RECT& rect, Load load)
{
    CanvasDrawing drawing(call);
    if (!drawing) return;
    CImageBitmap picture;
    if (load(picture)) DrawPicture(drawing, picture, rect);
}

// One of the bitmap's own edits on a rectangle: it selects the bitmap itself, so the drawing
// context lets it go first.
template <typename Edit>
void EditBitmap(const ActionCall& call, const RECT& rect, Edit edit)
{
    CanvasDrawing drawing(call);
    if (!drawing) return;
    drawing.ReleaseBitmap();
    edit(drawing.Image());
    drawing.Finish(&rect);
}

// The rectangle, an amount where the effect takes one, and the id of an object whose window
// (a progress bar) the effect advances.
template <typename Apply>
void RunEffect(const ActionCall& call, bool withAmount, Apply apply)
{
    RECT rect = ReadCanvasRect(call);
    int amount = withAmount ? call.ReadInt() : 0;
    int progressId = call.ReadInt();
    CanvasDrawing drawing(call);
    if (!drawing) return;
    ObjectRecord* progress = call.engine.FindObject(&call.dialog, progressId);
    {
        CCanvasEffect effect(drawing.Dc(), &rect, progress ? progress->GetHwnd() : nullptr);
        apply(effect, amount);
    }
    drawing.Finish(&rect);
}

}  // namespace

void Canvas_DrawImageFile(const ActionCall& call)
{
    std::string path;
    call.Read(path);
    RECT rect = ReadCanvasRect(call);
    DrawLoaded(call, rect, [&](CImageBitmap& picture) { return picture.LoadFromFile(path); });
}

void Canvas_DrawImageFromBuffer(const ActionCall& call)
{
    int bufferId = call.ReadInt();
    RECT rect = ReadCanvasRect(call);
    CMemoryFile* buffer = FindBufferFile(call, bufferId);
    DrawLoaded(call, rect, [&](CImageBitmap& picture) { return buffer && picture.LoadFromStream(buffer); });
}

void Canvas_DrawImageEmbedded(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    RECT rect = ReadCanvasRect(call);
    DrawLoaded(call, rect, [&](CImageBitmap& picture) {
        CMemoryFile* file = call.engine.OpenEmbeddedFile(name);
        return file && picture.LoadBmpFromStream(file);
    });
}

void Canvas_DrawImageObject(const ActionCall& call)
{
    int id = call.ReadInt();
    RECT rect = ReadCanvasRect(call);
    CanvasDrawing drawing(call);
    if (!drawing) return;
    ObjectRecord* source = call.engine.FindObject(&call.dialog, id);
    if (!source || !source->m_pImage || source->m_pImage->IsEmpty()) return;
    DrawPicture(drawing, *source->m_pImage, rect);
}

void Canvas_FillGradient(const ActionCall& call)
{
    RECT rect = ReadCanvasRect(call);
    int channel = call.ReadInt();
    int mode = call.ReadInt();
    EditBitmap(call, rect, [&](CImageBitmap& image) { image.FillGradient(channel, mode, &rect); });
}

void Canvas_FlipVertical(const ActionCall& call)
{
    RECT rect = ReadCanvasRect(call);
    EditBitmap(call, rect, [&](CImageBitmap& image) { image.FlipVertical(&rect); });
}

void Canvas_FlipHorizontal(const ActionCall& call)
{
    RECT rect = ReadCanvasRect(call);
    EditBitmap(call, rect, [&](CImageBitmap& image) { image.FlipHorizontal(&rect); });
}

void Canvas_Diffuse(const ActionCall& call)
{
    RunEffect(call, true, [](CCanvasEffect& effect, int amount) { effect.Diffuse(amount); });
}

void Canvas_OilPaint(const ActionCall& call)
{
    RunEffect(call, true, [](CCanvasEffect& effect, int radius) { effect.OilPaint(radius); });
}

void Canvas_Blur(const ActionCall& call)
{
    RunEffect(call, false, [](CCanvasEffect& effect, int) { effect.Blur(); });
}

void Canvas_Wave(const ActionCall& call)
{
    RunEffect(call, true, [](CCanvasEffect& effect, int amount) { effect.Wave(amount); });
}

void Canvas_CopyToClipboard(const ActionCall& call)
{
    RECT rect = ReadCanvasRect(call);
    call.SetResult("0");
    CanvasDrawing drawing(call);
    if (!drawing) return;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    CBitmapHandle copy(CreateCompatibleBitmap(drawing.Dc(), width, height));
    if (!copy) return;
    {
        CBitmapDc into(drawing.Dc(), copy.Get());
        if (!into ||
            !BitBlt(into.Get(), 0, 0, width, height, drawing.Dc(), rect.left, rect.top, SRCCOPY))
            return;
    }
    if (!SetClipboardBitmap(copy.Get())) return;
    copy.Release();  // the clipboard's now
    call.SetResult("1");
}

void Canvas_DrawOnScreen(const ActionCall& call)
{
    int x = call.ReadInt();
    int y = call.ReadInt();
    int transparent = call.ReadInt();
    call.SetResult("0");
    CanvasDrawing drawing(call);
    if (!drawing) return;
    CImageBitmap copy;
    if (!copy.CaptureFromDC(drawing.Dc(), nullptr)) return;
    copy.SetTransparentColour(static_cast<COLORREF>(transparent));
    HWND desktop = GetDesktopWindow();
    CWindowDc screen(desktop);
    copy.DrawTransparent(screen.Get(), x, y, -1, -1, false);
}
