/*
 * Fills a tree view with folders read from disk on demand, and copies, moves, saves and loads its
 * items. A listed subfolder with contents gets one empty placeholder child, so that the control
 * offers to expand it; OnItemExpanded replaces the placeholder by the listing, and a collapse puts
 * a placeholder back. WindowProc sees inserts and deletes pass and keeps the live handles in
 * items_, against which handles from outside are checked. Messages can run events that destroy the
 * window, so a CWindowWatch tells whether members may still be touched.
 */
#include "runtime/services/directory_tree.h"

#include <shellapi.h>

#include <cstring>
#include <new>

#include "framework/file.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/multibyte_text.h"
#include "runtime/services/stream_copy.h"
#include "runtime/services/tree_file.h"

namespace {

// Posted to the tree itself: list the folder of an item that expanded inside a selection.
constexpr UINT ListLaterMessage = WM_APP + 0x134;

bool EndsWithBackslash(const std::string& path)
{
    return !path.empty() && path.back() == '\\';
}

std::string WithBackslash(const std::string& path)
{
    return EndsWithBackslash(path) ? path : path + '\\';
}

// Turns redrawing off and shows the wait cursor while a folder is listed.
class ListingScope {
public:
    explicit ListingScope(HWND tree)
        : tree_(tree), cursor_(SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514))))  // IDC_WAIT
    {
        SendMessageA(tree_, WM_SETREDRAW, FALSE, 0);
    }
    ~ListingScope()
    {
        SendMessageA(tree_, WM_SETREDRAW, TRUE, 0);
        // Changes made while redrawing was off were not painted, so the whole tree is marked for
        // it.
        InvalidateRect(tree_, nullptr, TRUE);
        SetCursor(cursor_);
    }
    // A copy would switch redrawing back on and restore the cursor a second time.
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;

private:
    HWND tree_;
    HCURSOR cursor_;
};

bool IsFolder(const WIN32_FIND_DATAA& entry)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Left in a listing, these two would make a folder its own descendant.
bool IsDotEntry(const WIN32_FIND_DATAA& entry)
{
    return std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0;
}

// The shell's small-icon index of a path, normal or open; -1 when the shell knows none.
int ShellIconIndex(const std::string& path, bool open)
{
    SHFILEINFOA info{};
    UINT flags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0);
    // No attributes are passed in place of the file's own, so the path has to exist for the shell
    // to answer.
    if (!SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, flags)) return -1;
    return info.iIcon;
}

}  // namespace

// Turns a number from outside into a handle. It is only compared with known items, so a stale or
// invented value gives null and never reaches the control.
HTREEITEM CDirectoryTree::ItemFromValue(intptr_t value) const
{
    auto item = reinterpret_cast<HTREEITEM>(value);
    return HasItem(item) ? item : nullptr;
}

HTREEITEM CDirectoryTree::GetRelative(HTREEITEM item, UINT relation) const
{
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(GetHwnd(), TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// Next item in pre-order: the first child, else the next sibling of the item or of its nearest
// ancestor that has one; null at the end. depthChange is 1 for a child, 0 for a sibling, and -1
// when the step leads from a last child to its parent's sibling.
HTREEITEM CDirectoryTree::GetNextInTree(HTREEITEM item, int* depthChange) const
{
    int change = 1;
    HTREEITEM next = GetChild(item);
    for (HTREEITEM at = item; !next && at; at = GetParentItem(at)) {
        --change;
        next = GetNextSibling(at);
    }
    if (depthChange) *depthChange = change;
    return next;
}

bool CDirectoryTree::IsItemExpanded(HTREEITEM item) const
{
    return (SendMessageA(GetHwnd(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) &
            TVIS_EXPANDED) != 0;
}

// Compares upper-cased copies, so case does not matter; among equal labels the first child wins.
// Only direct children are searched.
HTREEITEM CDirectoryTree::FindChildItem(HTREEITEM parent, const std::string& text) const
{
    std::string wanted = text;
    ToUpperText(wanted);
    for (HTREEITEM child = GetChild(parent); child; child = GetNextSibling(child)) {
        std::string label = GetItemText(child);
        ToUpperText(label);
        if (label == wanted) return child;
    }
    return nullptr;
}

CDirectoryTree::ItemCopy CDirectoryTree::ReadItem(HTREEITEM item) const
{
    TVITEMA query{};
    query.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    query.hItem = item;
    SendMessageA(GetHwnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    return {GetItemText(item), query.iImage, query.iSelectedImage, query.lParam};
}

// A null parent means the top level. The item is inserted by message, so that WindowProc records
// its handle.
HTREEITEM CDirectoryTree::InsertCopy(const ItemCopy& copy, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent ? parent : TVI_ROOT;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    // The control copies the text while inserting; the cast only satisfies the structure's type.
    insert.item.pszText = const_cast<char*>(copy.text.c_str());
    insert.item.iImage = copy.image;
    insert.item.iSelectedImage = copy.selectedImage;
    insert.item.lParam = copy.data;
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(GetHwnd(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

// Walks the source subtree in pre-order without recursion, so that depth costs no stack.
HTREEITEM CDirectoryTree::CopySubtree(const CDirectoryTree& source, HTREEITEM item,
                                      HTREEITEM parent, HTREEITEM after)
{
    HTREEITEM top = InsertCopy(source.ReadItem(item), parent, after);
    if (!top) return nullptr;
    std::vector<HTREEITEM> copies{top};  // the copy of each ancestor of the next item, by depth
    size_t depth = 0;
    for (HTREEITEM at = item;;) {
        HTREEITEM next = source.GetChild(at);
        if (next) {
            ++depth;
        } else {
            // Climbs until an ancestor has a next sibling. Depth 0 is the copied item itself,
            // whose siblings are not part of the copy, so the walk ends there.
            for (; depth > 0 && !(next = source.GetNextSibling(at)); --depth)
                at = source.GetParentItem(at);
            if (!next) break;
        }
        // Take A with children B and D, and C below B. After C at depth 2 the climb ends at D with
        // depth 1; copies shrinks to the copy of A, and D is inserted under it.
        copies.resize(depth);
        HTREEITEM copy = InsertCopy(source.ReadItem(next), copies[depth - 1], TVI_LAST);
        if (!copy) {
            // Removes the partial copy, so that the caller gets either the whole subtree or
            // nothing.
            SendMessageA(GetHwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(top));
            return nullptr;
        }
        copies.push_back(copy);
        at = next;
    }
    return top;
}

// An item counts as inside its own subtree.
bool CDirectoryTree::IsInSubtree(HTREEITEM item, HTREEITEM root) const
{
    for (; item; item = GetParentItem(item))
        if (item == root) return true;
    return false;
}

// The item itself, then its descendants in pre-order. The running depth falls to 0 or below as
// soon as the walk reaches a sibling of the item or of an ancestor.
std::vector<HTREEITEM> CDirectoryTree::Subtree(HTREEITEM item) const
{
    std::vector<HTREEITEM> items{item};
    int depth = 0;
    for (HTREEITEM at = item;;) {
        int change = 0;
        at = GetNextInTree(at, &change);
        depth += change;
        if (!at || depth <= 0) break;
        items.push_back(at);
    }
    return items;
}

// Without a target the copy goes to the top level, first or last by atLast. With one it becomes
// the target's last child, or else its preceding sibling, and atLast has no effect. Null means
// nothing was copied.
HTREEITEM CDirectoryTree::CopyItem(HTREEITEM item, HTREEITEM target, bool asChild, bool atLast,
                                   CDirectoryTree* targetTree)
{
    CDirectoryTree& destination = targetTree ? *targetTree : *this;
    // The item must belong to this tree, but the target to the destination.
    if (!HasItem(item) || (target && !destination.HasItem(target))) return nullptr;
    HTREEITEM parent = TVI_ROOT;
    HTREEITEM after = atLast ? TVI_LAST : TVI_FIRST;
    if (target && asChild) {
        parent = target;
        after = TVI_LAST;
    } else if (target) {
        // Null for a target at the top level, which InsertCopy turns into the root.
        parent = destination.GetParentItem(target);
        // The control can insert after an item but not before one, so the copy goes behind the
        // target's previous sibling, or first if there is none.
        HTREEITEM previous = destination.GetRelative(target, TVGN_PREVIOUS);
        after = previous ? previous : TVI_FIRST;
    }
    // Within one tree a copy never lands inside what it copies.
    if (&destination == this && parent && parent != TVI_ROOT && IsInSubtree(parent, item))
        return nullptr;
    return destination.CopySubtree(*this, item, parent, after);
}

// Copies, then deletes the original only if the copy succeeded. All handles in the moved subtree
// change; the returned one replaces item.
HTREEITEM CDirectoryTree::MoveItem(HTREEITEM item, HTREEITEM target, bool asChild, bool atLast)
{
    if (item == target) return nullptr;
    HTREEITEM moved = CopyItem(item, target, asChild, atLast);
    if (moved) SendMessageA(GetHwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    return moved;
}

// One line an item in pre-order with its depth, from which ReadTree restores the nesting. The
// stream is left at its start, ready to be read.
bool CDirectoryTree::WriteTree(CStreamFile& stream, bool withData) const
{
    bool written = true;
    int depth = 0;
    for (HTREEITEM item = GetRelative(nullptr, TVGN_ROOT); item;) {
        ItemCopy copy = ReadItem(item);
        // Only the low 32 bits of the item data are written, also where the control holds 64.
        std::string line =
            FormatTreeLine(depth, copy.text, static_cast<int32_t>(copy.data), withData);
        // Write stands first in the condition, so later lines are still written after a failure
        // while the result stays false.
        written = stream.Write(line.data(), line.size()) && written;
        int change = 0;
        item = GetNextInTree(item, &change);
        depth += change;
    }
    stream.SeekToBegin();
    return written;
}

// Reads the whole stream whatever its position, and puts the position back. The items are added to
// those already in the tree; nothing is cleared first.
bool CDirectoryTree::ReadTree(CStreamFile& stream)
{
    int64_t position = stream.GetPosition();
    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(stream.GetLength()));
    } catch (const std::bad_alloc&) {
        return false;
    }
    stream.SeekToBegin();
    // Cuts the buffer to what was really read, should that be less than the stated length.
    bytes.resize(stream.Read(bytes.data(), bytes.size()));
    stream.Seek(position, CStreamFile::FromBegin);

    std::vector<TreeFileEntry> entries = ParseTreeFile(bytes);
    // Runs parallel to entries, since parents are given as indexes. A failed insert is stored as
    // null too, or later indexes would shift.
    std::vector<HTREEITEM> inserted;
    inserted.reserve(entries.size());
    for (const TreeFileEntry& entry : entries) {
        // Under a parent that could not be inserted, the item goes to the top level.
        HTREEITEM parent = entry.parent == TreeFileEntry::NoParent ? TVI_ROOT : inserted[entry.parent];
        inserted.push_back(InsertCopy({entry.text, 0, 0, entry.data}, parent, TVI_LAST));
    }
    return true;
}

// The tree is written to memory first, so the file is not touched if that fails.
bool CDirectoryTree::SaveToFile(const std::string& path, bool withData) const
{
    CMemoryFile file(1024);
    return WriteTree(file, withData) && WriteStreamToFile(file, path);
}

bool CDirectoryTree::LoadFromFile(const std::string& path)
{
    CMemoryFile file(1024);
    return ReadFileToStream(path, file) && ReadTree(file);
}

// The indexes from ShellIconIndex refer to this list, so it has to be attached before they can
// show the right icons.
bool CDirectoryTree::AttachSystemImageList()
{
    SHFILEINFOA info{};
    auto list = reinterpret_cast<HIMAGELIST>(SHGetFileInfoA(
        "C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (!list) return false;
    // The shell's list is shared by the whole process: the tree shows it and never destroys it.
    SendMessageA(GetHwnd(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
    return true;
}

// Clears the tree and lists the given folder, or the drives for an empty path. The old items are
// gone even if false comes back.
bool CDirectoryTree::SetRootFolder(const std::string& path, bool showFiles)
{
    SendMessageA(GetHwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    if (!AttachSystemImageList()) return false;
    // Set before any listing, as HasChildren and ListFolder read it.
    showFiles_ = showFiles;
    if (path.empty()) return ListDrives();
    std::string folder = WithBackslash(path);
    HTREEITEM root = InsertPathItem(TVI_ROOT, folder);
    // A folder the shell cannot describe still gets its item, without an icon of its own.
    if (!root) root = InsertCopy({folder.substr(0, folder.size() - 1), 0, 0, 0}, TVI_ROOT, TVI_LAST);
    if (root) ListFolder(root, folder);
    return true;
}

bool CDirectoryTree::ListDrives()
{
    char drives[128] = {};
    DWORD length = GetLogicalDriveStringsA(sizeof drives, drives);
    // A result as large as the buffer or larger is the size that would have been needed, not a
    // list.
    if (length == 0 || length >= sizeof drives) return false;
    // The names lie one after another, each ended by a zero; an empty name ends the list.
    for (const char* drive = drives; *drive; drive += std::strlen(drive) + 1) {
        HTREEITEM item = InsertPathItem(TVI_ROOT, drive);
        if (item && HasChildren(drive)) InsertPlaceholder(item);
    }
    return true;
}

// Null when the shell has no icon for the path. Under a parent the label is the last part, so
// C:\Data\Logs shows as Logs; a top-level item keeps its whole path, from which GetItemPath
// rebuilds the full one.
HTREEITEM CDirectoryTree::InsertPathItem(HTREEITEM parent, const std::string& path)
{
    std::string full = WithBackslash(path);
    int image = ShellIconIndex(full, false);
    int openImage = ShellIconIndex(full, true);
    if (image < 0 || openImage < 0) return nullptr;
    // Takes the backslash off again, since GetItemPath puts its own between labels.
    full.pop_back();
    std::string text = full;
    if (parent != TVI_ROOT) {
        size_t slash = full.rfind('\\');
        if (slash != std::string::npos) text = full.substr(slash + 1);
    }
    return InsertCopy({text, image, openImage, 0}, parent, TVI_LAST);
}

// Stops at the first entry that counts. A folder that cannot be searched has no children, and so
// gets no placeholder.
bool CDirectoryTree::HasChildren(const std::string& path) const
{
    WIN32_FIND_DATAA entry{};
    FindHandle find(WithBackslash(path) + "*.*", entry);
    if (!find.IsValid()) return false;
    do {
        if (IsFolder(entry) ? !IsDotEntry(entry)
                            : showFiles_ && !(entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN))
            return true;
    } while (find.Next(entry));
    return false;
}

// Adds one level only: folders first, then files if shown, each group sorted without regard to
// case.
void CDirectoryTree::ListFolder(HTREEITEM parent, const std::string& path)
{
    std::string folder = WithBackslash(path);
    std::vector<std::string> folders, files;
    WIN32_FIND_DATAA entry{};
    FindHandle find(folder + "*.*", entry);
    if (find.IsValid()) {
        do {
            if (IsFolder(entry)) {
                if (!IsDotEntry(entry)) folders.push_back(folder + entry.cFileName);
            } else if (showFiles_) {
                files.push_back(folder + entry.cFileName);
            }
        } while (find.Next(entry));
    }
    SortStringsNoCase(folders);
    SortStringsNoCase(files);

    ListingScope listing(GetHwnd());
    for (const std::string& subfolder : folders) {
        HTREEITEM item = InsertPathItem(parent, subfolder);
        // The subfolder is not listed yet, only marked as expandable, so the cost does not grow
        // with the depth of the disk.
        if (item && HasChildren(subfolder)) InsertPlaceholder(item);
    }
    for (const std::string& file : files) InsertPathItem(parent, file);
}

// The empty label is the mark HoldsListing recognises, as no file or folder has an empty name.
void CDirectoryTree::InsertPlaceholder(HTREEITEM parent)
{
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>("");
    SendMessageA(GetHwnd(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
}

// False means that the window went away meanwhile; the caller must then return without touching
// the tree.
bool CDirectoryTree::DeleteChildren(HTREEITEM item)
{
    // The handles are gathered first, because a deleted item can no longer be asked for its next
    // sibling.
    std::vector<HTREEITEM> children;
    for (HTREEITEM child = GetChild(item); child; child = GetNextSibling(child))
        children.push_back(child);
    CWindowWatch watch(*this);
    for (HTREEITEM child : children) {
        SendMessageA(GetHwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child));
        if (!watch.Alive()) return false;
    }
    return true;
}

// False for an item with no children or with just the placeholder: a single child with no text and
// no children.
bool CDirectoryTree::HoldsListing(HTREEITEM item) const
{
    HTREEITEM child = GetChild(item);
    return child && (GetNextSibling(child) || GetChild(child) || !GetItemText(child).empty());
}

void CDirectoryTree::OnItemExpanded(HTREEITEM item)
{
    // A posted request may arrive after its item was deleted.
    if (!HasItem(item)) return;
    // Inside a selection the control expands the new item's parents and goes on using what it
    // holds of them: the listing waits until it is done.
    if (selecting_ > 0) {
        PostMessageA(GetHwnd(), ListLaterMessage, 0, reinterpret_cast<LPARAM>(item));
        return;
    }
    // Reads the state now rather than when the message was posted, so a late request follows what
    // the item shows by then.
    bool expanded = IsItemExpanded(item);
    if (expanded && HoldsListing(item)) return;  // the root folder's listing, made with it
    if (!DeleteChildren(item)) return;
    if (expanded) ListFolder(item, GetItemPath(item));
    else InsertPlaceholder(item);
}

// Joins the labels from the item up to its top-level ancestor: C:\Data, Logs and Old give
// C:\Data\Logs\Old.
std::string CDirectoryTree::GetItemPath(HTREEITEM item, bool trimTrailing) const
{
    std::string path = GetItemText(item);
    for (item = GetParentItem(item); item; item = GetParentItem(item))
        path = GetItemText(item) + '\\' + path;
    while (trimTrailing && EndsWithBackslash(path)) path.pop_back();
    return path;
}

LRESULT CDirectoryTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TVM_INSERTITEMA:
    case TVM_INSERTITEMW: {
        LRESULT item = CTreeViewControl::WindowProc(message, wParam, lParam);
        // Only a handle the control returned is recorded; a failed insert leaves items_ as it was.
        if (item) items_.insert(reinterpret_cast<HTREEITEM>(item));
        return item;
    }
    case TVM_DELETEITEM: {
        auto item = reinterpret_cast<HTREEITEM>(lParam);
        // The control takes either value to mean the whole tree.
        bool all = !item || item == TVI_ROOT;
        if (!all && !HasItem(item)) return FALSE;  // a handle that names none of ours
        // What goes is taken before: the control notifies its parent, whose events may change
        // the tree meanwhile.
        std::vector<HTREEITEM> doomed = all ? std::vector<HTREEITEM>(items_.begin(), items_.end())
                                            : Subtree(item);
        CWindowWatch watch(*this);
        LRESULT deleted = CTreeViewControl::WindowProc(message, wParam, lParam);
        if (!watch.Alive()) return deleted;  // an event closed the dialog, and the tree
        // Erases the handles noted beforehand instead of clearing the set, so that items added by
        // events during the deletion stay known. When everything was to go, nothing is erased
        // unless the control reports success.
        for (HTREEITEM gone : doomed)
            if (!all || deleted) items_.erase(gone);
        return deleted;
    }
    case WM_LBUTTONDOWN: {
        // Tested before the control handles the click, as that can scroll or change the tree under
        // the pointer.
        TVHITTESTINFO hit{};
        hit.pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        auto item = reinterpret_cast<HTREEITEM>(
            SendMessageA(GetHwnd(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        // The expand button and the indentation are left out, so a click there does not select the
        // item.
        bool onItem = (hit.flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)) != 0;
        CWindowWatch watch(*this);
        LRESULT result = CTreeViewControl::WindowProc(message, wParam, lParam);
        // The click (and whatever its events did) may have taken the item away, or the tree.
        if (watch.Alive() && onItem && HasItem(item) && GetRelative(nullptr, TVGN_CARET) != item)
            SendMessageA(GetHwnd(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        return result;
    }
    case TVM_SELECTITEM:
    case TVM_ENSUREVISIBLE: {
        // A counter rather than a flag, because one of these messages can arrive while another is
        // being handled. While it is above 0, OnItemExpanded posts its work.
        ++selecting_;
        CWindowWatch watch(*this);
        LRESULT result = CTreeViewControl::WindowProc(message, wParam, lParam);
        // Once the window is gone the member may be too, so it is left alone.
        if (watch.Alive()) --selecting_;
        return result;
    }
    case ListLaterMessage:
        OnItemExpanded(reinterpret_cast<HTREEITEM>(lParam));
        return 0;
    case WM_NCDESTROY:
        // The items end with the window, so none of the handles may pass a check after this.
        items_.clear();
        break;
    default:
        break;
    }
    return CTreeViewControl::WindowProc(message, wParam, lParam);
}
