// The icons of an event item of the project tree and of its object item, which tell whether
// the event has instructions or runs step by step in a test run.
#include <windows.h>
#include <commctrl.h>

#include "authoring/eventeditor/event_editor.h"
#include "authoring/shell/tree_items.h"
#include "runtime/engine/engine_records.h"

namespace {

// Images of the project tree's image list.
enum TreeImage {
    ImageFolder = 0, ImagePlain = 1, ImageObjectWithCode = 2, ImageDebug = 3, ImageCode = 4,
};
enum EventState { Empty, Code, Debug };

EventState StateOf(const EventRecord& event)
{
    if (event.debugFlag) return Debug;
    for (const std::string& line : event.lines)
        if (line.empty() || line[0] != '$') return Code;
    return Empty;
}

}  // namespace

void CEventEditor::UpdateTreeIcons(HWND tree, HTREEITEM item, const EventRecord* event)
{
    if (!tree || !item || !event) return;
    EventState state = StateOf(*event);
    constexpr int eventImages[] = {ImagePlain, ImageCode, ImageDebug};
    SetTreeItemImage(tree, item, eventImages[state]);
    const HTREEITEM parent = TreeView_GetParent(tree, item);
    if (!parent) return;
    for (HTREEITEM child = TreeView_GetChild(tree, parent); child && state != Debug;
         child = TreeView_GetNextSibling(tree, child)) {
        const int image = TreeItemImage(tree, child);
        if (image == ImageCode) state = Code;
        if (image == ImageDebug) state = Debug;
    }
    // The project tree's list has no image for an object with an event in debug mode: such an
    // object shows the same image as one with code.
    SetTreeItemImage(tree, parent, state == Empty ? ImageFolder : ImageObjectWithCode);
}
