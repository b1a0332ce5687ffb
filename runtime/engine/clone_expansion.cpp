// Copies of dialogs that ask for them with the property "Clone Count", made once the project
// is loaded.
#include <vector>

#include "runtime/engine/dialog_series.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_scan.h"

namespace {

// More copies of one dialog than a program can use; a larger count is damaged data, which
// would keep the program copying for ever.
constexpr int MaxCloneCount = 1000;

}  // namespace

bool RuntimeEngine::ExpandClones()
{
    const int loaded = DialogCount();   // clones are never cloned
    // Every count is checked before the first copy is made.
    std::vector<int> counts(static_cast<size_t>(loaded), 0);
    for (int index = 0; index < loaded; ++index) {
        const ObjectRecord* self = m_dialogs[index]->DialogObject();
        if (!self) continue;
        const int count = TextToInt(GetPropertyValue(self->m_properties, CloneCountProperty));
        if (count > MaxCloneCount) return false;
        counts[index] = count;
    }
    DialogSeries clones(*this);
    for (int index = 0; index < loaded; ++index) {
        DialogRecord* source = m_dialogs[index].get();
        for (int j = 0; j < counts[index]; ++j) {
            DialogRecord* clone = clones.New();
            int id = clone->m_id;
            CopyDialogRecord(*source, *clone);
            clone->m_id = id;
            if (ObjectRecord* cloneSelf = clone->DialogObject()) cloneSelf->m_name += std::to_string(j);

            // Calls the source made to itself now reach the clone; calls to other dialogs
            // keep their target.
            DialogIdMap map;
            map.ids[source->m_id] = id;
            RebindDialogId(clone, map);
        }
    }
    return true;
}
