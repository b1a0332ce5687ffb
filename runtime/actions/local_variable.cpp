#include "runtime/actions/local_variable.h"

#include <algorithm>

namespace {
constexpr int SlotUnknown = -1;  // the run state preparing the events leaves
constexpr int SlotNone = -2;
}  // namespace

int LocalVariableSlot(const DialogRecord& dialog, ObjectRecord& object)
{
    // Objects stay where they are once a project runs, so the walk is done once per object and
    // kept in its run state, which preparing the events clears again.
    if (object.m_runState1 != SlotUnknown) return std::max(object.m_runState1, -1);
    int slot = 0;
    object.m_runState1 = SlotNone;
    for (int i = BuiltInObjectCount; i < dialog.ObjectCount(); ++i) {
        const ObjectRecord& other = *dialog.m_objects[static_cast<size_t>(i)];
        if (other.m_type != object.m_type) continue;
        if (other.m_id == object.m_id) {
            object.m_runState1 = slot;
            break;
        }
        ++slot;
    }
    return std::max(object.m_runState1, -1);
}
