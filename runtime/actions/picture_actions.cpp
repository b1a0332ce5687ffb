/*
 * Works on the picture control behind the object: it reads or changes the control's fields and
 * puts new images into it. Setters go through ChangePicture and loads through LoadPicture; both
 * take the varying step as a callable, run it only if the control exists, and redraw afterwards.
 * Handlers read their parameters before that, so these are consumed even without a control. State
 * is kept only in the control itself, so a setting made while there is none is lost.
 */
#include "runtime/actions/picture_actions.h"

#include <string>

#include "runtime/actions/control_access.h"
#include "runtime/actions/data_sources.h"
#include "runtime/actions/picture_sources.h"
#include "runtime/actions/window_actions.h"
#include "runtime/engine/embedded_image.h"
#include "runtime/services/image_static.h"

namespace {

// Callers must expect null here, which is what an object without a window gives.
CImageStatic* PictureOf(const ActionCall& call)
{
    return ControlOf<CImageStatic>(call);
}

// Every change shows at once, with what lies under transparent pixels painted afresh.
void Show(const CImageStatic& picture)
{
    RedrawUnder(picture.GetHwnd());
}

// A load replaces the picture: a failed one leaves none (seen at the next paint).
template <typename Load>
void LoadPicture(const ActionCall& call, CImageStatic* picture, Load load)
{
    // Set first so that it remains the answer on both early returns; "1" replaces it only after
    // the new picture has been shown.
    call.SetResult("0");
    if (!picture) return;
    picture->m_image.Reset();
    if (!load(picture->m_image)) return;
    Show(*picture);
    call.SetResult("1");
}

// Keywords are upper case and exact: anything else is the first alignment.
int Alignment(const std::string& word, const char* centre, const char* end)
{
    // For "CENTER" and "RIGHT", the word "CENTER" gives 1 and "RIGHT" gives 2, while "center" or
    // an empty word gives 0.
    if (word == centre) return 1;
    if (word == end) return 2;
    return 0;
}

template <typename Change>
void ChangePicture(const ActionCall& call, Change change)
{
    if (CImageStatic* picture = PictureOf(call)) {
        change(*picture);
        Show(*picture);
    }
}

}  // namespace

void Picture_GetBackColor(const ActionCall& call)
{
    CImageStatic* picture = PictureOf(call);
    call.SetResultInt(picture ? static_cast<int>(picture->m_backColour) : 0);
}

void Picture_GetTransparentColor(const ActionCall& call)
{
    CImageStatic* picture = PictureOf(call);
    // The cast keeps the 32 bits, so a stored 0xFFFFFFFF also answers -1, the same as having no
    // control.
    call.SetResultInt(picture ? static_cast<int>(picture->m_transparentColour) : -1);
}

void Picture_LoadFile(const ActionCall& call)
{
    std::string path;
    call.Read(path);
    // The callable captures path by reference, which works because LoadPicture runs it before
    // returning.
    LoadPicture(call, PictureOf(call), [&](CImageBitmap& image) { return image.LoadFromFile(path); });
}

void Picture_LoadFromBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    // A null buffer is not tested here: the load then fails, but only after the old picture has
    // been dropped. An unknown id therefore empties the control and answers "0".
    CMemoryFile* buffer = FindBufferFile(call, id);
    LoadPicture(call, PictureOf(call),
                [&](CImageBitmap& image) { return LoadPictureFromBuffer(buffer, image); });
}

void Picture_LoadEmbedded(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    LoadPicture(call, PictureOf(call),
                [&](CImageBitmap& image) { return LoadEmbeddedImage(call.engine, name, image); });
}

void Picture_CopyFromImage(const ActionCall& call)
{
    int id = call.ReadInt();
    const CImageBitmap* source = FindImageObject(call, id);
    CImageStatic* picture = PictureOf(call);
    call.SetResult("0");
    // Tested before the picture is touched, so here an unknown id keeps the old picture, unlike
    // the loads above.
    if (!source || !picture) return;
    // An empty Image object empties the picture.
    picture->m_image.CopyFrom(source->GetHandle());
    Show(*picture);
    call.SetResult("1");
}

void Picture_SetBackColor(const ActionCall& call)
{
    int colour = call.ReadInt();
    ChangePicture(call, [&](CImageStatic& p) { p.m_backColour = static_cast<COLORREF>(colour); });
}

void Picture_SetHorizontalAlign(const ActionCall& call)
{
    std::string word;
    call.Read(word);
    ChangePicture(call, [&](CImageStatic& p) { p.m_horizontalAlign = Alignment(word, "CENTER", "RIGHT"); });
}

void Picture_SetStretch(const ActionCall& call)
{
    int value = call.ReadInt();
    // SwitchedOn is given the present setting along with the parameter, so the outcome can depend
    // on both.
    ChangePicture(call, [&](CImageStatic& p) { p.m_stretch = SwitchedOn(value, p.m_stretch); });
}

void Picture_SetTransparentColor(const ActionCall& call)
{
    int colour = call.ReadInt();
    // A parameter of -1 is stored as 0xFFFFFFFF and is read back as -1 by
    // Picture_GetTransparentColor.
    ChangePicture(call, [&](CImageStatic& p) { p.m_transparentColour = static_cast<COLORREF>(colour); });
}

void Picture_SetVerticalAlign(const ActionCall& call)
{
    std::string word;
    call.Read(word);
    ChangePicture(call, [&](CImageStatic& p) { p.m_verticalAlign = Alignment(word, "CENTER", "BOTTOM"); });
}
