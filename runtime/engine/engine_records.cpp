/*
 * Looks up values in property lists and finds window handles. A dialog's handle is that of its
 * Dialog object, so it is null while that object or its window is missing.
 */
#include "runtime/engine/engine_records.h"

#include "framework/controls.h"
#include "framework/file.h"
#include "framework/window.h"
#include "runtime/services/cd_audio.h"
#include "runtime/services/data_table.h"
#include "runtime/services/dvd_player.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/media_player.h"
#include "runtime/services/midi_player.h"
#include "runtime/services/owner_draw_menu.h"
#include "runtime/services/print_job.h"
#include "runtime/services/serial_port.h"
#include "runtime/services/wave_sound.h"

std::string GetPropertyValue(const PropertyList& properties, const std::string& name)
{
    for (const std::string& entry : properties) {
        size_t mark = entry.find(PropertySeparator);
        if (mark == std::string::npos) continue;
        // The first mark ends the name, so a value that holds further marks comes back whole.
        if (entry.compare(0, mark, name) == 0 && mark == name.size()) return entry.substr(mark + 1);
    }
    return {};
}

ObjectRecord::ObjectRecord() = default;

// Defined where the member classes' headers are included, because unique_ptr can delete only a
// complete type.
ObjectRecord::~ObjectRecord() = default;

HWND ObjectRecord::GetHwnd() const
{
    return m_pWindow ? m_pWindow->GetHwnd() : nullptr;
}

HWND DialogRecord::GetHwnd() const
{
    ObjectRecord* dialog = DialogObject();
    return dialog ? dialog->GetHwnd() : nullptr;
}
