// Copies of dialogs that ask for them with the property "Clone Count", made once the project
// is loaded.
#include <cstdlib>

#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"

void RuntimeEngine::ExpandClones()
{
    const int loaded = DialogCount();   // clones are never cloned
    for (int index = 0; index < loaded; ++index) {
        DialogRecord* source = m_dialogs[index].get();
        const ObjectRecord* self = source->DialogObject();
        if (!self) continue;
        int count = std::atoi(GetPropertyValue(self->m_properties, CloneCountProperty).c_str());
        for (int j = 0; j < count; ++j) {
            DialogRecord* clone = NewDialogRecord();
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
}
