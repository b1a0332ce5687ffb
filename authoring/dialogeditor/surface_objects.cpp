/*
 * Answers hit tests on the design surface from the rectangles stored in the records, consulting a
 * live window only for the height of a drop-down combo box. ObjectAt walks the slots from last to
 * first, stops before the built-in objects and falls back to the dialog's own record.
 */
#include "authoring/dialogeditor/surface_objects.h"

#include "authoring/dialogeditor/editor_geometry.h"
#include "runtime/engine/engine_records.h"

bool IsControlObject(const ObjectRecord* record)
{
    return record && record->m_type >= FirstControlType && record->m_type < ObjectTypeCount;
}

RECT CoveredRect(const ObjectRecord& record)
{
    RECT rect{record.m_x, record.m_y, record.m_x + record.m_width, record.m_y + record.m_height};
    // CBS_DROPDOWNLIST (3) contains the CBS_DROPDOWN bit (2), so both drop-down styles pass, while
    // CBS_SIMPLE (1) keeps its stored height.
    if (record.m_type == TypeComboBox && (record.m_style & CBS_DROPDOWN) && record.GetHwnd()) {
        RECT window{};
        GetWindowRect(record.GetHwnd(), &window);
        rect.bottom = rect.top + (window.bottom - window.top);
    }
    return rect;
}

RECT DialogArea(const DialogRecord& dialog)
{
    const ObjectRecord* self = dialog.DialogObject();
    return self ? RECT{0, 0, self->m_width, self->m_height} : RECT{};
}

ObjectRecord* ObjectAt(const DialogRecord& dialog, POINT point)
{
    for (int slot = dialog.ObjectCount() - 1; slot >= BuiltInObjectCount; --slot) {
        ObjectRecord* object = dialog.Slot(slot);
        if (IsControlObject(object) && ContainsInclusive(CoveredRect(*object), point)) return object;
    }
    ObjectRecord* self = dialog.DialogObject();
    return self && ContainsInclusive(CoveredRect(*self), point) ? self : nullptr;
}
