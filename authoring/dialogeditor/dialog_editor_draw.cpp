// Painting the design surface: the dialog's area in its colour with its picture, the workspace
// around it, the selection frames and handles, the dialog's outline, and the previews brought
// to their records. The background never paints where a preview or the dialog's picture will.
#include <algorithm>
#include <cstdlib>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/dialogeditor/editor_geometry.h"
#include "runtime/services/image_bitmap.h"

namespace {

void UniteRect(HRGN region, const RECT& rect)
{
    AddRectToRegion2(region, rect.left, rect.top, rect.right, rect.bottom);
}

// The property can hold the word "None" instead of a file name, which counts as no picture just as
// an empty value does.
bool NamesAFile(const std::string& value)
{
    return !value.empty() && value != "None";
}

}  // namespace

// False means either that no picture is named or that its file did not load. Draw treats both
// alike and shows the plain background colour.
bool CDialogEditor::LoadDialogPicture(const ObjectRecord& self, CImageBitmap& picture) const
{
    const std::string image = GetPropertyValue(self.m_properties, "Image");
    return NamesAFile(image) && picture.LoadFromFile(m_pProject->ProjectFolder + image);
}

// Works in dialog coordinates, and the caller shifts the result by the scroll offsets. The region
// must already exist, because CombineRgn writes into a given region and creates none.
void CDialogEditor::BuildPaintRegion(HRGN region, const RECT& area, const CImageBitmap* picture) const
{
    const DialogRecord* dialog = Dialog();
    CRegionHandle covered(CreateRectRgn(0, 0, 0, 0));
    for (int slot = DialogObjectSlot; dialog && slot < dialog->ObjectCount(); ++slot) {
        const ObjectRecord* object = dialog->Slot(slot);
        RECT rect{};
        if (object->m_type == TypeDialog) {
            if (!picture) continue;
            const SIZE size = picture->GetSize();
            // Only the picture's own size is left out: one of 100 by 80 in a dialog of 300 by 200
            // leaves the rest to be filled. A stretched or tiled picture is then drawn over that
            // fill.
            rect = {0, 0, std::min(static_cast<int>(size.cx), object->m_width),
                    std::min(static_cast<int>(size.cy), object->m_height)};
        } else if (IsControlObject(object)) {
            // What lets the background show through must have it painted behind.
            if (object->m_type == TypeGroupBox) continue;
            if (object->m_type == TypeScrollingText &&
                std::atoi(GetPropertyValue(object->m_properties, "Transparency").c_str()) != 0)
                continue;
            // A preview shows only what lies inside the dialog: past its edges the
            // workspace is painted.
            const RECT covered = CoveredRect(*object), area = DialogArea(*dialog);
            // Here area is the dialog's area and hides the parameter of the same name. A control
            // from 280 to 330 in a dialog 300 wide covers only 280 to 300.
            if (!IntersectRect(&rect, &covered, &area)) continue;
        } else {
            continue;
        }
        RECT cut{};
        // Clipping to the area being painted keeps parts that belong to the other areas out of
        // this region.
        if (IntersectRect(&cut, &rect, &area)) UniteRect(covered.Get(), cut);
    }
    // The area with every covered part taken out.
    CombineRgn(region, covered.Get(), nullptr, RGN_COPY);
    AddRectToRegion(area.left, area.top, area.right, area.bottom, region);
}

void CDialogEditor::DrawDialogPicture(HDC dc, const CImageBitmap& picture, const RECT& d) const
{
    const ObjectRecord* self = Dialog()->DialogObject();
    const std::string mode = GetPropertyValue(self->m_properties, "Image Mode");
    const SIZE size = picture.GetSize();
    const int width = d.right - d.left, height = d.bottom - d.top;
    if (mode == "Stretch") {
        picture.Draw(dc, d.left, d.top, width, height, true);
    } else if (mode == "Tile" && size.cx > 0 && size.cy > 0) {
        // The size test above matters, since a step of 0 would never end these loops. The last
        // column and row are cut at the dialog's edge: a picture 100 wide in a dialog of 250 gives
        // widths of 100, 100 and 50.
        for (int y = d.top; y < d.bottom; y += size.cy)
            for (int x = d.left; x < d.right; x += size.cx)
                picture.Draw(dc, x, y, std::min<LONG>(size.cx, d.right - x),
                             std::min<LONG>(size.cy, d.bottom - y), false);
    } else {
        // Any other mode draws the picture once at the top left, limited to the dialog's size.
        picture.Draw(dc, d.left, d.top, std::min<LONG>(size.cx, width),
                     std::min<LONG>(size.cy, height), false);
    }
}

void CDialogEditor::BuildHandleRegion()
{
    m_pHandleRgn.Reset();
    for (size_t i = 0; i < m_arrSelection.size(); ++i) {
        const ObjectRecord* object = GetSelectedObject(static_cast<int>(i));
        if (!object) continue;
        RECT rect{};
        GetObjectRect(object, rect);
        OffsetRect(&rect, -m_nScrollX, -m_nScrollY);
        if (i == 0) {
            m_pHandleRgn.Reset(CreateRectRgn(0, 0, 0, 0));
            // Only the reference object gets handles. They are kept in view coordinates for the
            // mouse code to test, so they hold only until the next scroll or change of selection,
            // and Draw renews them.
            m_rcHandle = HandleRects(rect);
            for (const RECT& handle : m_rcHandle) UniteRect(m_pHandleRgn.Get(), handle);
        }
        // Without a record for the reference object no region was made, and the other selected
        // objects then get no frames either.
        if (!m_pHandleRgn) continue;
        for (const RECT& strip : FrameRects(rect)) UniteRect(m_pHandleRgn.Get(), strip);
    }
}

void CDialogEditor::Draw(HDC dc)
{
    DialogRecord* dialog = Dialog();
    if (!m_bLoaded || !dialog || !View()) return;
    const ObjectRecord* self = dialog->DialogObject();
    const RECT d = DialogArea(*dialog);
    RECT client{};
    GetClientRect(View(), &client);

    CImageBitmap picture;
    const bool hasPicture = LoadDialogPicture(*self, picture);
    // The dialog, everything to its right, and the strip below it, without overlap. The scroll
    // offsets are added because these are dialog coordinates: a client 500 wide scrolled by 50
    // reaches to 550.
    const RECT areas[3] = {
        d,
        {d.right, 0, client.right + m_nScrollX, client.bottom + m_nScrollY},
        {0, d.bottom, d.right, client.bottom + m_nScrollY},
    };
    // A colour of -1 means none was chosen; the brush stays empty and the button face colour is
    // used below.
    CBrushHandle back(self->m_color1 == -1 ? nullptr : CreateSolidBrush(static_cast<COLORREF>(self->m_color1)));
    for (int i = 0; i < 3; ++i) {
        CRegionHandle region(CreateRectRgn(0, 0, 0, 0));
        BuildPaintRegion(region.Get(), areas[i], hasPicture ? &picture : nullptr);
        OffsetRgn(region.Get(), -m_nScrollX, -m_nScrollY);
        HBRUSH brush = i > 0 ? m_brWorkspace.Get() : back ? back.Get() : m_brFace.Get();
        FillRgn(dc, region.Get(), brush);
    }

    RECT shown = d;
    OffsetRect(&shown, -m_nScrollX, -m_nScrollY);
    // The order matters from here on: the picture covers the fill, and the handles and the outline
    // must come after it to stay visible.
    if (hasPicture) DrawDialogPicture(dc, picture, shown);

    BuildHandleRegion();
    if (m_pHandleRgn) FillRgn(dc, m_pHandleRgn.Get(), m_brHighlight.Get());

    CSelectScope pen(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, shown.left, shown.top, nullptr);
    // The right and bottom edges are exclusive, so these two sides of the outline run one pixel
    // outside the dialog's area. LineTo leaves out its end point, which the next line then draws.
    LineTo(dc, shown.right, shown.top);
    LineTo(dc, shown.right, shown.bottom);
    LineTo(dc, shown.left, shown.bottom);
    LineTo(dc, shown.left, shown.top);

    // The previews paint again after the surface: the handles over them may have changed, and
    // a transparent one (a group box) was painted over.
    for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot) {
        ObjectRecord* object = dialog->Slot(slot);
        UpdatePreview(object);
        // The test is needed because InvalidateRect with a null window invalidates every window on
        // the screen.
        if (object->GetHwnd()) InvalidateRect(object->GetHwnd(), nullptr, TRUE);
    }
}
