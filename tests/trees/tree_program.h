// Action numbers of the TreeView and ListView objects, and programs whose tree and list
// objects have real controls on a hidden window of this process.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine/object_factory.h"
#include "tests/dataobjects/data_program.h"

namespace trees {

namespace TreeView {
enum Action : int {
    AddDropTarget = 31, AddImage, CopyItem, DeleteItem, Expand, SetRootFolder, GetChildCount,
    GetCount, GetSelection, GetItemData, GetItemPath, GetChild, GetItemImage, GetChildIndex,
    GetItemText, GetLevel, GetNextInTree, GetParent, GetPreviousInTree, InsertItem, IsExpanded,
    LoadFile, LoadFromBuffer, LoadEmbedded, MoveItem, DeleteAllItems, ClearDropTargets,
    RemoveImageList, SaveFile, SaveToBuffer, FindChildItem, SelectItem, SetItemData,
    SetItemImages, SetItemText, SortChildren,
};
}
namespace ListView {
enum Action : int {
    AddDropTarget = 31, AddImage, SelectItem, Arrange, DeleteColumn, DeleteItem, FindItem,
    GetColumnCount, GetColumnWidth, GetItemCount, GetFirstSelected, GetTopIndex, GetItemImage,
    GetItemData, GetSelectedCount, GetSelectedItem, GetItemText, InsertColumn, InsertItem, MoveItem,
    DeleteAllItems, Reset, ClearDropTargets, RemoveImageList, SetColumnWidth, SetSelection,
    SetItemImage, SetItemData, SetItemText, SortItems,
};
}
constexpr int GetHandleAction = 12;

// A program whose MAIN has a hidden window on which its controls are made by the object
// factory, as the runtime makes them.
class ControlProgram : public ::testing::Test {
protected:
    program::Obj AddControl(int type, DWORD style = WS_CHILD | WS_VISIBLE, RECT rect = {0, 0, 200, 300})
    {
        program::Obj control = p.Add(type);
        ObjectRecord* record = p.Object(control);
        record->m_x = rect.left;
        record->m_y = rect.top;
        record->m_width = rect.right - rect.left;
        record->m_height = rect.bottom - rect.top;
        record->m_style = style;
        CreateObjectWindow(p.main->m_id, record, &window);
        return control;
    }
    // A control object that never got its window.
    program::Obj AddWithoutWindow(int type) { return p.Add(type); }

    std::string Do(program::Obj object, int action, const std::vector<std::string>& parameters = {})
    {
        return p.Evaluate(object(action, parameters));
    }
    HWND Window(program::Obj object) const { return p.Object(object)->GetHwnd(); }

    program::Program p;
    program::TestWindow& window = program::Open(p.main);
};

}  // namespace trees
