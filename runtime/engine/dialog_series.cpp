#include "runtime/engine/dialog_series.h"

#include <algorithm>

#include "runtime/engine/runtime_engine.h"

DialogSeries::DialogSeries(RuntimeEngine& engine) : engine_(engine)
{
    takenIds_.reserve(static_cast<size_t>(engine.DialogCount()));
    for (int i = 0; i < engine.DialogCount(); ++i) {
        const DialogRecord* dialog = engine.DialogAt(i);
        takenIds_.push_back(dialog->m_id);
        // Only a dialog with its Dialog object has a name that lookups see.
        if (const ObjectRecord* self = dialog->DialogObject()) Note(self->m_name, +1);
    }
    std::sort(takenIds_.begin(), takenIds_.end());
}

DialogRecord* DialogSeries::New()
{
    if (last_) {   // renamed, or copied into, since
        Note(lastName_, -1);
        if (const ObjectRecord* self = last_->DialogObject()) Note(self->m_name, +1);
    }
    DialogRecord* dialog = engine_.AppendDialogRecord(NextFreeId());
    std::string name;
    for (int d = dialog->m_id;; ++d) {
        name = "obj3" + std::to_string(d);
        if (!IsTaken(name)) break;
    }
    dialog->DialogObject()->m_name = name;
    Note(name, +1);
    last_ = dialog;
    lastName_ = name;
    return dialog;
}

int DialogSeries::NextFreeId()
{
    // Ids handed out only grow, so the walk over the ids the engine had never goes back.
    for (; nextTaken_ < takenIds_.size() && takenIds_[nextTaken_] <= nextId_; ++nextTaken_)
        if (takenIds_[nextTaken_] == nextId_) ++nextId_;
    return nextId_++;
}

void DialogSeries::Note(const std::string& name, int change)
{
    auto found = names_.try_emplace(name, 0).first;
    found->second += change;
    if (found->second <= 0) names_.erase(found);
}

bool DialogSeries::IsTaken(const std::string& name) const
{
    return names_.count(name) != 0;
}
