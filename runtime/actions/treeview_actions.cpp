/*
 * Carries out a project's tree actions on the CDirectoryTree behind the called object. A handler
 * first reads its parameters, in their order and before any early return, then gets the tree from
 * TreeOf, turns the decimal item values into handles with ItemFromValue, and only then messages
 * the control or calls the tree. Answers go back through the call as text, items again as decimal
 * handles, so one action's answer can be another's parameter. Between calls the object record
 * keeps the image list, the drop target list and the mark of a folder tree.
 */
#include "runtime/actions/treeview_actions.h"

#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "framework/controls.h"
#include "framework/file.h"
#include "runtime/actions/control_image_list.h"
#include "runtime/actions/data_sources.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_scan.h"
#include "runtime/services/directory_tree.h"

namespace {

// Gives one pointer for callers to test: null when the object has no window object, has one of
// another class, or has a tree whose window does not exist at present. A non-null answer therefore
// has a handle that can be sent messages.
CDirectoryTree* TreeOf(const ActionCall& call)
{
    auto* tree = dynamic_cast<CDirectoryTree*>(call.object.m_pWindow.get());
    return tree && tree->GetHwnd() ? tree : nullptr;
}

// The value of an item parameter as the project wrote it: a handle fills a pointer.
intptr_t ReadItemValue(const ActionCall& call)
{
    // Read as text and converted through 64 bits, because ReadInt yields an int and would cut off
    // the upper half of a pointer in a 64-bit build.
    PooledText text(call.Texts());
    call.Read(*text);
    return static_cast<intptr_t>(TextToInt64(*text));
}

// The counterpart of ReadItemValue: the handle is written as a signed decimal number that reads
// back to the same pointer. A null item gives 0, the value that names no item.
void SetItemResult(const ActionCall& call, HTREEITEM item)
{
    call.SetResult(Int64ToText(reinterpret_cast<intptr_t>(item)));
}

// A parent given as an item, or the top level for values that name none at or below the
// threshold; null for a value above it that names no item.
HTREEITEM ParentOrTop(const CDirectoryTree& tree, intptr_t value, intptr_t topAtOrBelow)
{
    // The lookup comes first, so a value that does name an item is never taken for the top level.
    // With a threshold of 0, the values 0 and -1 give TVI_ROOT, while 5, if it names no item,
    // gives null.
    if (HTREEITEM item = tree.ItemFromValue(value)) return item;
    return value <= topAtOrBelow ? TVI_ROOT : nullptr;
}

// The structure starts zeroed, so a query the control refuses gives zeros. Only the fields chosen
// by the mask mean anything. No text buffer is set up, so TVIF_TEXT cannot be asked for here.
TVITEMA QueryItem(const CDirectoryTree& tree, HTREEITEM item, UINT mask)
{
    TVITEMA query{};
    query.mask = mask;
    query.hItem = item;
    SendMessageA(tree.GetHwnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    return query;
}

// The caller fills in hItem, the mask and the fields the mask names; the control leaves the item's
// other attributes alone. The structure is taken by value because the message needs the address of
// a writable one.
void ChangeItem(const CDirectoryTree& tree, TVITEMA change)
{
    SendMessageA(tree.GetHwnd(), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&change));
}

// The item's last descendant in pre-order, or the item itself when it has no children.
HTREEITEM LastInSubtree(const CDirectoryTree& tree, HTREEITEM item)
{
    // Each pass steps down to the first child and then along to the last sibling. If A has the
    // children B and C, and C has the child D, the walk goes A, B, C, D and stops there because D
    // has no child.
    for (HTREEITEM child = tree.GetChild(item); child; child = tree.GetChild(item)) {
        item = child;
        for (HTREEITEM next = tree.GetNextSibling(item); next; next = tree.GetNextSibling(item))
            item = next;
    }
    return item;
}

// The first TreeView of the project whose window handle, as the project reads handles, is
// this value.
CDirectoryTree* TreeWithHandle(const RuntimeEngine& engine, intptr_t value)
{
    // Objects without a window are skipped before the comparison, so a handle value of 0 finds no
    // tree and CopyItem then stays within its own.
    for (int d = 0; d < engine.DialogCount(); ++d) {
        DialogRecord* dialog = engine.DialogAt(d);
        for (int slot = 0; slot < dialog->ObjectCount(); ++slot) {
            ObjectRecord* object = dialog->Slot(slot);
            HWND window = object->GetHwnd();
            if (object->m_type != TypeTreeView || !window) continue;
            // Both sides are cut to 32 bits, since Window_GetHandle hands the project its handles
            // as int. A comparison at full width could miss when the two were extended
            // differently.
            if (static_cast<int>(reinterpret_cast<intptr_t>(window)) == static_cast<int>(value))
                return dynamic_cast<CDirectoryTree*>(object->m_pWindow.get());
        }
    }
    return nullptr;
}

void SetTruth(const ActionCall& call, bool truth)
{
    call.SetResult(truth ? "1" : "0");
}

}  // namespace

// Each success appends two numbers to m_numberList, the dialog's id and then the target's id, so
// the list must be read in pairs. Nothing checks for a pair already there: naming the same target
// twice stores it twice.
void TreeView_AddDropTarget(const ActionCall& call)
{
    PooledText dialogName(call.Texts());
    call.Read(*dialogName);
    int objectId = call.ReadInt();
    call.SetResult("0");
    if (!call.object.GetHwnd()) return;
    DialogRecord* dialog = call.engine.FindDialogByName(*dialogName, call.dialog);
    // A name that finds no dialog falls back to the dialog the action runs in, so the object id is
    // then looked up there.
    if (!dialog) dialog = &call.dialog;
    ObjectRecord* target = call.engine.FindObject(dialog, objectId);
    // Only a control or a dialog itself can be a target; an object of any other type leaves the
    // answer at 0 and the list unchanged.
    if (!target || (target->m_type < FirstControlType && target->m_type != TypeDialog)) return;
    call.object.m_numberList.push_back(dialog->m_id);
    call.object.m_numberList.push_back(target->m_id);
    call.SetResult("1");
}

void TreeView_AddImage(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    call.SetResult("0");
    CDirectoryTree* tree = TreeOf(call);
    if (!tree || AddEmbeddedImage(call, *name, 1) < 0) return;
    // The list is handed over after every successful add, so the tree has it whichever call
    // brought it into being. The object keeps ownership: the control does not destroy a list set
    // this way.
    SendMessageA(tree->GetHwnd(), TVM_SETIMAGELIST, TVSIL_NORMAL,
                 reinterpret_cast<LPARAM>(call.object.m_pImageList->Get()));
    call.SetResult("1");
}

// The item is looked up in the called tree but the target in the destination tree, as a handle
// means something only in the tree that made it. A destination handle that matches no TreeView
// means a copy within the called tree.
void TreeView_CopyItem(const ActionCall& call)
{
    intptr_t item = ReadItemValue(call);
    intptr_t target = ReadItemValue(call);
    int asChild = call.ReadInt();
    intptr_t destinationHandle = ReadItemValue(call);
    call.SetResult("0");
    CDirectoryTree* tree = TreeOf(call);
    if (!tree) return;
    CDirectoryTree* destination = TreeWithHandle(call.engine, destinationHandle);
    if (!destination) destination = tree;
    HTREEITEM targetItem = destination->ItemFromValue(target);
    // Target 0 is passed on as a null item. Any other value that names no item ends the action
    // with 0, so a stale handle is not mistaken for the null target.
    if (target != 0 && !targetItem) return;
    SetItemResult(call, tree->CopyItem(tree->ItemFromValue(item), targetItem, asChild != 0, true,
                                       destination));
}

void TreeView_DeleteItem(const ActionCall& call)
{
    intptr_t value = ReadItemValue(call);
    CDirectoryTree* tree = TreeOf(call);
    if (!tree) {
        // Only a missing tree gets an answer; with a tree the result is left untouched, whether or
        // not something was deleted.
        call.SetResult("0");
        return;
    }
    // 0 deletes every item; a number that names none deletes nothing.
    HTREEITEM item = tree->ItemFromValue(value);
    if (item || value == 0)
        SendMessageA(tree->GetHwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
}

void TreeView_Expand(const ActionCall& call)
{
    intptr_t value = ReadItemValue(call);
    PooledText mode(call.Texts());
    call.Read(*mode);
    CDirectoryTree* tree = TreeOf(call);
    HTREEITEM item = tree ? tree->ItemFromValue(value) : nullptr;
    if (!item) return;
    // Exactly "1" expands and any other text collapses. The control's reply matters for folder
    // trees: a change it refuses must not make the tree list or drop the folder.
    bool changed = SendMessageA(tree->GetHwnd(), TVM_EXPAND, *mode == "1" ? TVE_EXPAND : TVE_COLLAPSE,
                                reinterpret_cast<LPARAM>(item)) != FALSE;
    // The control tells its parent only of the user's expansions; a folder tree lists (or
    // drops) the folder for this one itself.
    if (changed && call.object.m_value == 1) tree->OnItemExpanded(item);
}

// Turns the object into a folder tree by setting the mark that Expand tests. No action here clears
// it again, so a tree emptied by DeleteAllItems still counts as one.
void TreeView_SetRootFolder(const ActionCall& call)
{
    PooledText folder(call.Texts());
    PooledText mode(call.Texts());
    call.Read(*folder);
    call.Read(*mode);
    CDirectoryTree* tree = TreeOf(call);
    if (!tree) return;
    call.object.m_value = 1;  // from now on every expansion lists its folder
    tree->SetRootFolder(*folder, *mode == "1");
}

void TreeView_GetChildCount(const ActionCall& call)
{
    intptr_t value = ReadItemValue(call);
    call.SetResult("0");
    CDirectoryTree* tree = TreeOf(call);
    HTREEITEM item = tree ? tree->ItemFromValue(value) : nullptr;
    // cChildren is the item's flag for having children, not a number of them, so the loop has to
    // count. A flagged item whose children have not been inserted yet still answers 0.
    // Grandchildren are not counted.
    if (!item || QueryItem(*tree, item, TVIF_CHILDREN).cChildren == 0) return;
    int count = 0;
    for (HTREEITEM child = tree->GetChild(item); child; child = tree->GetNextSibling(child)) ++count;
    call.SetResultInt(count);
}

// Counts the items of all levels, unlike GetChildCount, which stays with one item's direct
// children.
void TreeView_GetCount(const ActionCall& call)
{
    CDirectoryTree* tree = TreeOf(call);
    call.SetResultInt(tree ? static_cast<int>(SendMessageA(tree->GetHwnd(), TVM_GETCOUNT, 0, 0)) : 0);
}

void TreeView_GetSelection(const ActionCall& call)
{
    CDirectoryTree* tree = TreeOf(call);
    SetItemResult(call, tree ? tree->GetRelative(nullptr, TVGN_CARET) : nullptr);
}

void TreeView_GetItemData(const ActionCall& call)
{
    intptr_t value = ReadItemValue(call);
    call.SetResult("0");
    CDirectoryTree* tree = TreeOf(call);
    HTREEITEM item = tree ? tree->ItemFromValue(value) : nullptr;
    // The item's data is cut to an int, which loses nothing of what SetItemData and InsertItem
    // store, as both put in 32-bit values.
    if (item) call.SetResultInt(static_cast<int>(QueryItem(*tree, item, TVIF_PARAM).lParam));
}

void TreeView_GetItemPath(const ActionCall& call)
{
    intptr_t value = ReadItemValue(call);
    CDirectoryTree* tree = TreeOf(call);
    HTREEITEM item = tree ? tree->ItemFromValue(value) : nullptr;
    if (item) call.SetResult(tree->GetItemPath(item, false));
}

void TreeView_GetChild(const ActionCall& call)
{
    intptr_t parentValue = ReadItemValue(call);
    int n = call.ReadInt();
    call.SetResult("0");
    CDirectoryTree* tree = TreeOf(call);
    HTREEITEM parent = tree ? ParentOrTop(*tree, parentValue, 0) : nullptr;
    if (!parent) return;
    int count = 0;
    for (HTREEITEM child = tree->GetChild(parent); child; child = tree->GetNextSibling(child), ++count) {
        // The index n starts at 0: with the children a, b, c and n = 2, count reaches 2 at c. A
        // negative n gives the first child, and an n past the end leaves the answer at 0.
        if (count >= n) {
            SetItemResult(call, child);
            return;
        }
    }
}

void TreeView_GetItemImage(const ActionCall& call)
{
    intptr_t value = ReadItemValue(call);
    PooledText which(call.Texts());
    call.Read(*which);
    // Failure is -1 because 0 is a valid image index.
    call.SetResult("-1");
    CDirectoryTree* tree = TreeOf(call);
    HTREEITEM item = tree ? tree->ItemFromValue(value) : nullptr;
    if (!item) return;
    TVITEMA images = QueryItem(*tree, item, TVIF_IMAGE | TVIF_SELECTEDIMAGE);
    call.SetResultInt(*which == "1" ? images.iSelectedImage : images.iImage);
}

// The reverse of GetChild: the answer starts at 0 and can be passed back as its n. Only direct
// children of the parent are compared, so a deeper descendant gives -1, as does an unknown parent
// or child.
void TreeView_GetChildIndex(const ActionCall& call)
{
    intptr_t parentValue = ReadItemValue(call);
    intptr_t childValue = ReadItemValue(call);
    call.SetResult("-1");
    CDirectoryTree* tree = TreeOf(call);
    HTREEITEM parent = tree ? ParentOrTop(*tree, parentValue, 0) : nullptr;
    HTREEITEM wanted = tree ? tree->ItemFromValue(childValue) : nullptr;
    if (!parent || !wanted) return;
    int index = 0;
    for (HTREEITEM child = tree->GetChild(parent); child; child = tree->GetNextSibling(child), ++index) {
        if (child == wanted) {
            call.SetResultInt(index);
            return;
        }
    }
}

void TreeView_GetItemText(const ActionCall& call)
{
    PooledText text(call.Texts());
    call.Read(*text);
    CDirectoryTree* tree = TreeOf(call);
    // The text "0" leaves the result unset instead of answering a failure value, as does a number
    // that names no item.
    if (!tree || *text == "0") return;
    HTREEITEM item = tree->ItemFromValue(static_cast<intptr_t>(TextToInt64(*text)));
    if (item) call.SetResult(tree->GetItemText(item));
}

void TreeView_GetLevel(const ActionCall& call)
{
    intptr_t value = ReadItemValue(call);
    call.SetResult("-1");
    CDirectoryTree* tree = TreeOf(call);
    HTREEITEM item = tree ? tree->ItemFromValue(value) : nullptr;
    if (!item) return;
    int level = 0;
    // Counts the ancestors, so a top-level item is at level 0, its child at 1 and its grandchild
    // at 2.
    for (HTREEITEM parent = tree->GetParentItem(item); parent; parent = tree->GetParentItem(parent))
        ++level;
    call.SetResultInt(level);
}

void TreeView_GetNextInTree(const ActionCall& call)
{
    intptr_t value = ReadItemValue(call);
    CDirectoryTree* tree = TreeOf(call);
    HTREEITEM item = tree ? tree->ItemFromValue(value) : nullptr;
    SetItemResult(call, item ? tree->GetNextInTree(item) : nullptr);
}

void TreeView_GetParent(const ActionCall& call)
{
    intptr_t value = ReadItemValue(call);
    CDirectoryTree* tree = TreeOf(call);
    HTREEITEM item = tree ? tree->ItemFromValue(value) : nullptr;
    SetItemResult(call, item ? tree->GetParentItem(item) : nullptr);
}

// Steps backwards in the order a fully expanded tree shows, whether or not the branches are
// expanded. The first item of the tree has no predecessor and gives 0.
void TreeView_GetPreviousInTree(const ActionCall& call)
{
    intptr_t value = ReadItemValue(call);
    CDirectoryTree* tree = TreeOf(call);
    HTREEITEM item = tree ? tree->ItemFromValue(value) : nullptr;
    HTREEITEM previous = nullptr;
    if (item) {
        previous = tree->GetRelative(item, TVGN_PREVIOUS);
        // The item just before is the deepest last descendant of the previous sibling, or the
        // parent when there is no such sibling. If A holds B and C, C holds D, and E follows A,
        // then E leads to D, and B leads to A.
        previous = previous ? LastInSubtree(*tree, previous) : tree->GetParentItem(item);
    }
    SetItemResult(call, previous);
}

void TreeView_InsertItem(const ActionCall& call)
{
    intptr_t parentValue = ReadItemValue(call);
    PooledText text(call.Texts());
    call.Read(*text);
    int image = call.ReadInt();
    int dataHigh = call.ReadInt();
    intptr_t afterValue = ReadItemValue(call);
    call.SetResult("0");
    CDirectoryTree* tree = TreeOf(call);
    if (!tree) return;
    HTREEITEM parent = ParentOrTop(*tree, parentValue, 0);
    HTREEITEM after = tree->ItemFromValue(afterValue);
    // When the value names no item, 0 puts the new item first among its siblings and a negative
    // value puts it last. A positive one stays null, so nothing is inserted and the answer is 0.
    if (!after) after = afterValue == 0 ? TVI_FIRST : afterValue < 0 ? TVI_LAST : nullptr;
    if (!parent || !after) return;
    // Packs two 16-bit halves into the item's data: image 3 and dataHigh 2 give 2 * 65536 + 3 =
    // 131075. Both are masked, so a negative image such as -1 fills just the lower half and cannot
    // overwrite the upper one. The control still gets the uncut image number.
    auto data = static_cast<int32_t>((static_cast<uint32_t>(dataHigh) & 0xFFFF) << 16 |
                                     (static_cast<uint32_t>(image) & 0xFFFF));
    SetItemResult(call, tree->InsertItem(*text, parent, after, image, image, data));
}

void TreeView_IsExpanded(const ActionCall& call)
{
    intptr_t value = ReadItemValue(call);
    CDirectoryTree* tree = TreeOf(call);
    HTREEITEM item = tree ? tree->ItemFromValue(value) : nullptr;
    SetTruth(call, item && tree->IsItemExpanded(item));
}

void TreeView_LoadFile(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    // Without a tree no result is set at all, whereas the two loaders below answer 0 in that case.
    if (CDirectoryTree* tree = TreeOf(call)) SetTruth(call, tree->LoadFromFile(*path));
}

void TreeView_LoadFromBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    CDirectoryTree* tree = TreeOf(call);
    CMemoryFile* buffer = FindBufferFile(call, id);
    SetTruth(call, tree && buffer && tree->ReadTree(*buffer));
}

void TreeView_LoadEmbedded(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    CDirectoryTree* tree = TreeOf(call);
    // The embedded file is opened only when there is a tree, so a non-null file also proves the
    // tree, and the next line need not test it again.
    CMemoryFile* file = tree ? call.engine.OpenEmbeddedFile(*name) : nullptr;
    SetTruth(call, file && tree->ReadTree(*file));
}

// Works like CopyItem but only within the called tree. Target 0 is passed on as a null item, and
// an unknown nonzero target ends the action with 0.
void TreeView_MoveItem(const ActionCall& call)
{
    intptr_t item = ReadItemValue(call);
    intptr_t target = ReadItemValue(call);
    int asChild = call.ReadInt();
    call.SetResult("0");
    CDirectoryTree* tree = TreeOf(call);
    if (!tree) return;
    HTREEITEM targetItem = tree->ItemFromValue(target);
    if (target != 0 && !targetItem) return;
    SetItemResult(call, tree->MoveItem(tree->ItemFromValue(item), targetItem, asChild != 0, true));
}

void TreeView_DeleteAllItems(const ActionCall& call)
{
    if (CDirectoryTree* tree = TreeOf(call))
        SendMessageA(tree->GetHwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
}

void TreeView_RemoveImageList(const ActionCall& call)
{
    CDirectoryTree* tree = TreeOf(call);
    if (!tree || !call.object.m_pImageList) return;
    // The control must let go of the list before the object destroys it, or it would go on drawing
    // with a dead handle.
    SendMessageA(tree->GetHwnd(), TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    call.object.m_pImageList.reset();
}

void TreeView_SaveFile(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    int withData = call.ReadInt();
    CDirectoryTree* tree = TreeOf(call);
    SetTruth(call, tree && tree->SaveToFile(*path, withData != 0));
}

// The buffer is emptied even when there is no tree to write.
void TreeView_SaveToBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    int withData = call.ReadInt();
    call.SetResult("0");
    ObjectRecord* buffer = FindObjectOfType(call, id, TypeDataBuffer);
    if (!buffer) return;
    // The new file replaces the old one in the object, so a raw pointer to the old one taken
    // earlier must not be used after this.
    buffer->m_pMemFile = std::make_unique<CMemoryFile>(1024);
    if (CDirectoryTree* tree = TreeOf(call))
        SetTruth(call, tree->WriteTree(*buffer->m_pMemFile, withData != 0));
}

void TreeView_FindChildItem(const ActionCall& call)
{
    intptr_t parentValue = ReadItemValue(call);
    PooledText text(call.Texts());
    call.Read(*text);
    CDirectoryTree* tree = TreeOf(call);
    if (!tree) return;
    HTREEITEM parent = ParentOrTop(*tree, parentValue, 0);
    // A parent value of 0 or below that names no item searches the top level; a positive one that
    // names none answers 0.
    SetItemResult(call, parent ? tree->FindChildItem(parent, *text) : nullptr);
}

void TreeView_SelectItem(const ActionCall& call)
{
    intptr_t value = ReadItemValue(call);
    CDirectoryTree* tree = TreeOf(call);
    if (!tree) return;
    HTREEITEM item = tree->ItemFromValue(value);
    // With value 0 the item is null, which clears the selection. A nonzero value that names no
    // item is held back here, or it would clear the selection too.
    if (item || value == 0)
        SendMessageA(tree->GetHwnd(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

void TreeView_SetItemData(const ActionCall& call)
{
    intptr_t value = ReadItemValue(call);
    int data = call.ReadInt();
    CDirectoryTree* tree = TreeOf(call);
    HTREEITEM item = tree ? tree->ItemFromValue(value) : nullptr;
    if (!item) return;
    TVITEMA change{};
    change.mask = TVIF_PARAM;
    change.hItem = item;
    // The int is sign-extended into lParam and cut back by GetItemData, so negative numbers come
    // back unchanged. It overwrites the packed pair that InsertItem stored.
    change.lParam = data;
    ChangeItem(*tree, change);
}

void TreeView_SetItemImages(const ActionCall& call)
{
    intptr_t value = ReadItemValue(call);
    int image = call.ReadInt();
    int selectedImage = call.ReadInt();
    CDirectoryTree* tree = TreeOf(call);
    HTREEITEM item = tree ? tree->ItemFromValue(value) : nullptr;
    if (!item) return;
    TVITEMA change{};
    // Both images are replaced together, so a caller who wants to change one has to pass the
    // present number of the other.
    change.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    change.hItem = item;
    change.iImage = image;
    change.iSelectedImage = selectedImage;
    ChangeItem(*tree, change);
}

// Answers the text the item had.
void TreeView_SetItemText(const ActionCall& call)
{
    PooledText value(call.Texts());
    PooledText text(call.Texts());
    call.Read(*value);
    call.Read(*text);
    CDirectoryTree* tree = TreeOf(call);
    if (!tree || *value == "0") return;
    HTREEITEM item = tree->ItemFromValue(static_cast<intptr_t>(TextToInt64(*value)));
    if (!item) return;
    // The old text has to be fetched before the change, as the control keeps only the new one.
    std::string previous = tree->GetItemText(item);
    TVITEMA change{};
    change.mask = TVIF_TEXT;
    change.hItem = item;
    change.pszText = text->data();
    ChangeItem(*tree, change);
    call.SetResult(previous);
}

void TreeView_SortChildren(const ActionCall& call)
{
    PooledText value(call.Texts());
    call.Read(*value);
    CDirectoryTree* tree = TreeOf(call);
    if (!tree || *value == "0") return;
    // The zero wParam limits sorting to the item's direct children; deeper levels keep their
    // order. Value 0 does not stand for the top level here, so that level is not sorted.
    if (HTREEITEM item = tree->ItemFromValue(static_cast<intptr_t>(TextToInt64(*value))))
        SendMessageA(tree->GetHwnd(), TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(item));
}
