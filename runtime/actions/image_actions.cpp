/*
 * Makes, fills, turns and saves the picture an Image object keeps off screen. The picture hangs on
 * the object's record and is created on first use: actions that fill it go through MadePicture,
 * those that read, change or save it through Picture, which may give null. An object can therefore
 * have no picture, an empty one or a filled one, and several actions treat these differently. The
 * fill colour is stored apart from the picture and takes effect at the next Image_Create.
 */
#include "runtime/actions/image_actions.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/file.h"
#include "runtime/actions/data_sources.h"
#include "runtime/engine/clipboard_utils.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"
#include "runtime/services/image_bitmap.h"

namespace {

constexpr size_t GrowStep = 1024;

// Null until an action has made the picture. The record owns it, so the pointer is just borrowed
// for the call.
CImageBitmap* Picture(const ActionCall& call)
{
    return call.object.m_pImage.get();
}

// The object's picture, made empty when it has none yet.
CImageBitmap& MadePicture(const ActionCall& call)
{
    if (!call.object.m_pImage) call.object.m_pImage = std::make_unique<CImageBitmap>();
    return *call.object.m_pImage;
}

void Answer(const ActionCall& call, bool done)
{
    call.SetResult(done ? "1" : "0");
}

template <typename Query>
void AnswerSize(const ActionCall& call, Query query)
{
    CImageBitmap* picture = Picture(call);
    call.SetResultInt(picture ? static_cast<int>(query(picture->GetSize())) : 0);
}

// A JPEG quality outside 0 to 100 is the best one.
int Quality(int quality)
{
    // So 0 and 75 stay as they are, while -1 and 101 both become 100.
    return quality < 0 || quality > 100 ? 100 : quality;
}

// The named DataBuffer gets a new, empty memory file whether or not anything is written into
// it; the picture is written there when the object has one, and the buffer left at its start.
template <typename Save>
void SaveToBuffer(const ActionCall& call, int bufferId, Save save)
{
    call.SetResult("0");
    ObjectRecord* buffer = FindObjectOfType(call, bufferId, TypeDataBuffer);
    if (!buffer) return;
    // Replacing the file frees the old one, so the buffer's former bytes are gone even when the
    // object has no picture or the save fails.
    buffer->m_pMemFile = std::make_unique<CMemoryFile>(GrowStep);
    CImageBitmap* picture = Picture(call);
    if (!picture) return;
    bool saved = save(*picture, buffer->m_pMemFile.get());
    // Writing moves the position on, so it is set back for the next reader to begin at the
    // picture's first byte.
    buffer->m_pMemFile->SeekToBegin();
    Answer(call, saved);
}

// The screen rectangle Capture copies: the part of the area (a window's, or the screen's) from
// the offset on, of the size given (negative: the area's), cut to the area.
RECT CaptureRect(const RECT& area, int x, int y, int width, int height)
{
    // For an area from 100 to 500 across, x = 50 and width = -1 give width 400, left 150 and right
    // min(550, 500) = 500. The height works the same way.
    if (width < 0) width = area.right - area.left;
    if (height < 0) height = area.bottom - area.top;
    // A negative offset is pulled back to the area's edge before the width is added, so it does
    // not shorten the result: in the same area, x = -20 and width = 50 give 100 to 150.
    const LONG left = std::max<LONG>(area.left + x, area.left);
    const LONG top = std::max<LONG>(area.top + y, area.top);
    return {left, top, std::min<LONG>(left + width, area.right), std::min<LONG>(top + height, area.bottom)};
}

}  // namespace

void Image_Create(const ActionCall& call)
{
    int width = call.ReadInt();
    int height = call.ReadInt();
    CImageBitmap& picture = MadePicture(call);
    call.SetResult("0");
    const auto depth = static_cast<UINT>(call.engine.m_screenDepth);
    if (!picture.CreateBitmap(width, height, 1, depth, nullptr)) return;
    // A picture without a fill colour of its own starts white.
    const int fill = call.object.m_color1;
    CBitmapDc dc = picture.GetMemoryDC(nullptr);
    if (dc) {
        RECT all{0, 0, width, height};
        CBrushHandle brush(CreateSolidBrush(fill == -1 ? RGB(255, 255, 255) : static_cast<COLORREF>(fill)));
        FillRect(dc.Get(), &all, brush.Get());
    }
    call.SetResult("1");
}

void Image_Reset(const ActionCall& call)
{
    CImageBitmap* picture = Picture(call);
    if (picture) picture->Reset();
    Answer(call, picture != nullptr);
}

void Image_GetBackColor(const ActionCall& call)
{
    call.SetResultInt(call.object.m_color1);
}

void Image_GetHandle(const ActionCall& call)
{
    CImageBitmap* picture = Picture(call);
    // GDI handles carry 32 significant bits on every Windows.
    call.SetResultInt(picture ? static_cast<int>(reinterpret_cast<intptr_t>(picture->GetHandle())) : 0);
}

void Image_GetHeight(const ActionCall& call)
{
    AnswerSize(call, [](SIZE size) { return size.cy; });
}

void Image_GetWidth(const ActionCall& call)
{
    AnswerSize(call, [](SIZE size) { return size.cx; });
}

void Image_PasteFromClipboard(const ActionCall& call)
{
    CImageBitmap& picture = MadePicture(call);
    HBITMAP clipboard = GetClipboardBitmap();
    // Without a bitmap on the clipboard CopyFrom is not reached, and a picture already held stays.
    Answer(call, clipboard && picture.CopyFrom(clipboard));
}

void Image_LoadFile(const ActionCall& call)
{
    std::string path;
    call.Read(path);
    Answer(call, MadePicture(call).LoadFromFile(path));
}

void Image_LoadFromBuffer(const ActionCall& call)
{
    int bufferId = call.ReadInt();
    call.SetResult("0");
    CMemoryFile* buffer = FindBufferFile(call, bufferId);
    // Leaving before MadePicture keeps the object's present picture when the buffer is missing or
    // empty.
    if (!buffer || buffer->GetLength() == 0) return;
    Answer(call, MadePicture(call).LoadFromStream(buffer));  // read from the start, position kept
}

void Image_LoadEmbedded(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    CImageBitmap& picture = MadePicture(call);
    CMemoryFile* file = call.engine.OpenEmbeddedFile(name);
    if (!file) picture.Reset();  // as any failed load leaves it
    Answer(call, file && picture.LoadFromStream(file));
}

void Image_Capture(const ActionCall& call)
{
    int handle = call.ReadInt();
    int x = call.ReadInt();
    int y = call.ReadInt();
    int width = call.ReadInt();
    int height = call.ReadInt();
    CImageBitmap& picture = MadePicture(call);
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // A handle of 0 or less keeps the primary screen as the area. When the window's rectangle
    // cannot be had, the area becomes empty, so the screen is not captured in its place.
    if (handle > 0 && !GetWindowRect(reinterpret_cast<HWND>(static_cast<intptr_t>(handle)), &area))
        area = {};
    RECT rect = CaptureRect(area, x, y, width, height);
    // GetWindowRect answers in screen coordinates, so the copy is made from the screen's device
    // context, along with whatever covers the window there.
    CClientDc screen(nullptr);
    Answer(call, picture.CaptureFromDC(screen.Get(), &rect));
}

void Image_CopyFromImage(const ActionCall& call)
{
    int sourceId = call.ReadInt();
    call.SetResult("0");
    ObjectRecord* source = FindObjectOfType(call, sourceId, TypeImage);
    if (!source || !source->m_pImage) return;
    // The answer is set ahead of the branches below, so copying from itself or from an empty
    // picture counts as done.
    call.SetResult("1");
    if (source == &call.object) return;  // a copy of itself is what it already holds
    CImageBitmap& picture = MadePicture(call);
    if (source->m_pImage->IsEmpty()) picture.Reset();
    else picture.CopyFrom(source->m_pImage->GetHandle());
}

void Image_MakeMask(const ActionCall& call)
{
    int colour = call.ReadInt();
    CImageBitmap* picture = Picture(call);
    if (picture && !picture->IsEmpty()) picture->MakeMaskOfColour(static_cast<COLORREF>(colour));
}

void Image_Rotate(const ActionCall& call)
{
    int mode = call.ReadInt();
    CImageBitmap* picture = Picture(call);
    // Turning an empty picture has nothing to do and succeeds.
    Answer(call, picture && (picture->IsEmpty() || picture->Rotate(mode)));
}

void Image_SaveBmpFile(const ActionCall& call)
{
    std::string path;
    call.Read(path);
    CImageBitmap* picture = Picture(call);
    // The picture is tested first, so without one no file is written and the answer is "0".
    Answer(call, picture && picture->SaveBmpToFile(path));
}

void Image_SaveBmpToBuffer(const ActionCall& call)
{
    int bufferId = call.ReadInt();
    SaveToBuffer(call, bufferId, [](CImageBitmap& picture, CMemoryFile* file) {
        return picture.SaveBmpToStream(file);
    });
}

void Image_SaveJpegFile(const ActionCall& call)
{
    std::string path;
    call.Read(path);
    int quality = Quality(call.ReadInt());
    CImageBitmap* picture = Picture(call);
    Answer(call, picture && picture->SaveJpegToFile(path, quality));
}

void Image_SaveJpegToBuffer(const ActionCall& call)
{
    int bufferId = call.ReadInt();
    int quality = Quality(call.ReadInt());
    // The quality travels in the capture because SaveToBuffer hands its save function just the
    // picture and the file.
    SaveToBuffer(call, bufferId, [quality](CImageBitmap& picture, CMemoryFile* file) {
        return picture.SaveJpegToStream(file, quality);
    });
}

void Image_SavePngFile(const ActionCall& call)
{
    std::string path;
    call.Read(path);
    CImageBitmap* picture = Picture(call);
    Answer(call, picture && picture->SavePngToFile(path));
}

void Image_SavePngToBuffer(const ActionCall& call)
{
    int bufferId = call.ReadInt();
    SaveToBuffer(call, bufferId, [](CImageBitmap& picture, CMemoryFile* file) {
        return picture.SavePngToStream(file);
    });
}

void Image_SetBackColor(const ActionCall& call)
{
    // Stored for the next Image_Create; a picture already made is not repainted. Setting -1 goes
    // back to white.
    call.object.m_color1 = call.ReadInt();
}
