// Dialogs made one after another, each exactly as NewDialogRecord makes it: the lowest id that no
// dialog has, and the first name "obj3" + n, n counted from that id, that no dialog has. The
// ids and names in use are noted once, when the series starts, so that a project reader making
// thousands of dialogs does not search every dialog for every id and name it tries.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

class RuntimeEngine;
struct DialogRecord;

class DialogSeries {
public:
    explicit DialogSeries(RuntimeEngine& engine);
    DialogSeries(const DialogSeries&) = delete;
    DialogSeries& operator=(const DialogSeries&) = delete;

    // Between two calls only the dialog made last may change: it may be renamed or copied
    // into, not removed. The engine's other dialogs stay as they are while the series lasts.
    DialogRecord* New();

private:
    int NextFreeId();
    void Note(const std::string& name, int change);
    bool IsTaken(const std::string& name) const;

    RuntimeEngine& engine_;
    std::vector<int> takenIds_;     // the ids the engine had, ascending
    size_t nextTaken_ = 0;          // the first of them not below nextId_
    int nextId_ = 0;                // no id below it is free
    std::unordered_map<std::string, int> names_;   // each dialog name and how many dialogs have it
    DialogRecord* last_ = nullptr;  // the dialog made last, and the name it was noted under
    std::string lastName_;
};
