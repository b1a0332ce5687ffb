#include "runtime/actions/progressbar_actions.h"

#include <string>

#include "runtime/actions/control_access.h"
#include "runtime/actions/data_sources.h"
#include "runtime/actions/picture_sources.h"
#include "runtime/engine/embedded_image.h"
#include "runtime/services/bitmap_progress.h"

namespace {

CBitmapProgress* BarOf(const ActionCall& call)
{
    return ControlOf<CBitmapProgress>(call);
}

// The old tile goes before the new one is read: a failed load leaves the bar without a tile
// picture (it then paints as a plain bar) until a later load succeeds. A missing source stops
// before that and keeps the tile.
template <typename Load>
void LoadTile(const ActionCall& call, bool sourceFound, Load load)
{
    call.SetResult("0");
    CBitmapProgress* bar = BarOf(call);
    if (!sourceFound || !bar) return;
    CImageBitmap& tile = bar->DetachBitmap();
    CImageBitmap loaded;
    bool read = load(loaded) && tile.CopyFrom(loaded.GetHandle());
    bar->UpdateBitmapSize();
    if (read) call.SetResult("1");
}

}  // namespace

void ProgressBar_GetBackColor(const ActionCall& call)
{
    CBitmapProgress* bar = BarOf(call);
    call.SetResultInt(bar ? static_cast<int>(bar->m_backColour) : -1);
}

void ProgressBar_LoadFile(const ActionCall& call)
{
    std::string path;
    call.Read(path);
    LoadTile(call, true, [&](CImageBitmap& image) { return image.LoadFromFile(path); });
}

void ProgressBar_LoadFromBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    CMemoryFile* buffer = FindBufferFile(call, id);
    LoadTile(call, buffer != nullptr, [&](CImageBitmap& image) { return LoadPictureFromBuffer(buffer, image); });
}

void ProgressBar_LoadEmbedded(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    LoadTile(call, true, [&](CImageBitmap& image) { return LoadEmbeddedImage(call.engine, name, image); });
}

void ProgressBar_LoadFromImage(const ActionCall& call)
{
    int id = call.ReadInt();
    const CImageBitmap* source = FindImageObject(call, id);
    LoadTile(call, source != nullptr, [&](CImageBitmap& image) { return image.CopyFrom(source->GetHandle()); });
}

void ProgressBar_SetBackColor(const ActionCall& call)
{
    int colour = call.ReadInt();
    if (CBitmapProgress* bar = BarOf(call))
        bar->m_backColour = colour < 0 ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(colour);
}
