/*
 * Finds the dialog or object record that an id, a name, a window handle or a number from a script
 * refers to, and creates and copies such records. The engine owns its dialogs through m_dialogs
 * and each dialog owns its objects, so the pointers returned are borrowed and end with the record.
 * Lookups by dialog id go through FindDialogIndex, those by name through IsNamed, which reads the
 * name from the dialog's own object record. Creation leans on the same lookups: a dialog must be
 * in the list before its objects are made, because NewObjectRecord finds it by id.
 */
#include "runtime/engine/runtime_engine.h"

#include <algorithm>
#include <cstdio>

#include "framework/file.h"
#include "framework/text.h"
#include "framework/window.h"
#include "runtime/engine/dialog_series.h"

// Being a global, it is constructed before the program's entry point runs and destroyed at exit,
// so the constructor must not depend on globals of other source files being ready.
RuntimeEngine theRunEngine;

bool IsIdentifier(const std::string& name)
{
    if (name.empty()) return false;
    // The unsigned type matters: as signed chars, bytes from 0x80 up would be negative and slip
    // past the next test. The ranges are spelled out so that the locale has no say. A leading
    // digit is accepted: "3a" passes, "a b" does not.
    for (unsigned char c : name) {
        if (c >= 0x80) return false;
        if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return true;
}

namespace {

const std::string* DialogName(const DialogRecord& dialog)
{
    // The name is kept in the dialog's object record, so a dialog without one has no name at all.
    ObjectRecord* object = dialog.DialogObject();
    return object ? &object->m_name : nullptr;
}

bool IsNamed(const DialogRecord& dialog, const std::string& name)
{
    const std::string* own = DialogName(dialog);
    // The match is exact, letter case included, and a nameless dialog matches nothing, not even an
    // empty name.
    return own && *own == name;
}

// "mysub/Hello": the sub-application's name (a file name, so any text) and the dialog's.
bool SplitQualifiedName(const std::string& name, std::string& subApplication, std::string& dialog)
{
    // The last slash divides, since the first part may be any text: "a/b/Hello" gives "a/b" and
    // "Hello". "/Hello" fails for want of a first part, "mysub/" because an empty dialog name is
    // no identifier. The outputs may already be written when the answer is false.
    size_t slash = name.rfind('/');
    if (slash == std::string::npos || slash == 0) return false;
    subApplication = name.substr(0, slash);
    dialog = name.substr(slash + 1);
    return IsIdentifier(dialog);
}

}  // namespace

RuntimeEngine::RuntimeEngine()
{
    HDC screen = GetDC(nullptr);
    m_screenDepth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    // A positive height asks for the height of the character cell, internal leading included; a
    // negative one would mean the characters alone.
    m_defaultFont.Reset(CreateFontA(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 144, 0, 0, 0, 0, "arial"));
}

RuntimeEngine::~RuntimeEngine()
{
    // The order is fixed: ClearProjectTables is the last release, so the dialogs have to be gone
    // before it.
    UnloadProject();
    ClearProjectTables();
}

int RuntimeEngine::FindToolTipIndex(HWND toolTip) const
{
    for (int i = 0; i < static_cast<int>(ToolTipWindows.size()); ++i)
        if (ToolTipWindows[i] == toolTip) return i;
    return -1;
}

DialogRecord* RuntimeEngine::FindDialog(int dialogId) const
{
    int index = FindDialogIndex(dialogId);
    return index < 0 ? nullptr : m_dialogs[index].get();
}

int RuntimeEngine::FindDialogIndex(int dialogId) const
{
    // Ids are given lowest first, so a dialog's id is its position until one is removed; and
    // a new dialog's objects are made while it is the last. Ids are unique: a match is the one.
    const int count = DialogCount();
    // With ids 0, 1, 3, 4 left after a removal, id 3 misses here (position 3 holds id 4) and
    // misses the last entry too, so the scan below finds it at index 2.
    if (dialogId >= 0 && dialogId < count && m_dialogs[dialogId]->m_id == dialogId) return dialogId;
    if (count > 0 && m_dialogs[count - 1]->m_id == dialogId) return count - 1;
    for (int i = 0; i < count; ++i)
        if (m_dialogs[i]->m_id == dialogId) return i;
    return -1;
}

DialogRecord* RuntimeEngine::FindDialogByWindow(HWND window) const
{
    // A dialog that is not open has a null handle, so without this test a null window would match
    // the first closed dialog.
    if (!window) return nullptr;
    for (const auto& dialog : m_dialogs)
        if (dialog->GetHwnd() == window) return dialog.get();
    return nullptr;
}

DialogRecord* RuntimeEngine::FindDialogByName(const std::string& name) const
{
    for (const auto& dialog : m_dialogs)
        if (IsNamed(*dialog, name)) return dialog.get();

    std::string subApplication, own;
    if (!SplitQualifiedName(name, subApplication, own)) return nullptr;
    // File names: the letter case of the sub-application's name does not matter.
    for (size_t n = 1; n <= SubApplications.size(); ++n) {
        // The search goes on past a sub-application that has no such dialog, so a second one of
        // the same name still gets its turn.
        if (!EqualNoCase(SubApplications[n - 1].name, subApplication)) continue;
        for (const auto& dialog : m_dialogs)
            if (dialog->m_subApplication == static_cast<int>(n) && IsNamed(*dialog, own))
                return dialog.get();
    }
    return nullptr;
}

int RuntimeEngine::FindDialogIdByName(const std::string& name) const
{
    // The two failures differ: "Hello" not found gives -3, while "mysub/Hello" not found gives -1,
    // the same as for text that could be no name at all.
    if (!IsIdentifier(name)) {
        // A name through its sub-application is no identifier, yet names a dialog when found.
        DialogRecord* dialog = name.find('/') != std::string::npos ? FindDialogByName(name) : nullptr;
        return dialog ? dialog->m_id : -1;
    }
    DialogRecord* dialog = FindDialogByName(name);
    return dialog ? dialog->m_id : -3;
}

DialogRecord* RuntimeEngine::FindDialogByName(const std::string& name, const DialogRecord& from) const
{
    // Climbs from the dialog's own sub-application to its carriers. For a dialog of
    // sub-application 3 carried by 1, itself carried by the program, the dialogs of 3 are
    // searched, then those of 1; at 0 the loop ends and the general search takes the first match
    // in list order. A dialog of the program itself goes straight to that search.
    for (int n = from.m_subApplication; n > 0 && n <= static_cast<int>(SubApplications.size());
         n = SubApplications[static_cast<size_t>(n) - 1].parent)
        for (const auto& dialog : m_dialogs)
            if (dialog->m_subApplication == n && IsNamed(*dialog, name)) return dialog.get();
    return FindDialogByName(name);
}

int RuntimeEngine::FindDialogIdByName(const std::string& name, const DialogRecord& from) const
{
    // A qualified name says for itself where to look, so the calling dialog plays no part in it.
    if (!IsIdentifier(name)) return FindDialogIdByName(name);
    DialogRecord* dialog = FindDialogByName(name, from);
    return dialog ? dialog->m_id : -3;
}

DialogRecord* RuntimeEngine::FindSubApplicationDialog(int subApplication, const std::string& name) const
{
    // Two passes, because list order alone could put a dialog of a carried sub-application ahead
    // of one that belongs to this sub-application directly.
    for (const auto& dialog : m_dialogs)
        if (dialog->m_subApplication == subApplication && IsNamed(*dialog, name)) return dialog.get();
    for (const auto& dialog : m_dialogs)
        if (IsWithinSubApplication(dialog->m_subApplication, subApplication) && IsNamed(*dialog, name))
            return dialog.get();
    return nullptr;
}

bool RuntimeEngine::IsWithinSubApplication(int subApplication, int ancestor) const
{
    // A sub-application is counted after the one that carries it: every step goes down.
    while (subApplication > ancestor && subApplication <= static_cast<int>(SubApplications.size()))
        subApplication = SubApplications[static_cast<size_t>(subApplication) - 1].parent;
    // With 3 carried by 1: asked about ancestor 1, 3 steps to 1 and the answer is true; asked
    // about 2, it steps from 3 to 1, past 2, and the answer is false. A number beyond the table
    // stops the loop at once and is within nothing but itself.
    return subApplication == ancestor;
}

ObjectRecord* RuntimeEngine::FindObject(const DialogRecord* dialog, int objectId) const
{
    if (!dialog) return nullptr;
    for (const auto& object : dialog->m_objects)
        if (object->m_id == objectId) return object.get();
    return nullptr;
}

ObjectRecord* RuntimeEngine::FindObjectByNumber(const DialogRecord* dialog, double objectId) const
{
    // Ids are small; a number outside the int range names no object.
    if (!(objectId > -2147483648.0 && objectId < 2147483648.0)) return nullptr;
    // The range test has to come first, as converting a double that int cannot hold is undefined;
    // written as a negated "inside", it turns NaN away too. Fractions are cut off: 7.9 finds
    // object 7.
    return FindObject(dialog, static_cast<int>(objectId));
}

ObjectRecord* RuntimeEngine::FindObjectInDialog(int dialogId, int objectId) const
{
    return FindObject(FindDialog(dialogId), objectId);
}

int RuntimeEngine::FindObjectIndex(int dialogId, int objectId) const
{
    const DialogRecord* dialog = FindDialog(dialogId);
    if (!dialog) return -1;
    for (int i = 0; i < dialog->ObjectCount(); ++i)
        if (dialog->m_objects[i]->m_id == objectId) return i;
    return -1;
}

ObjectRecord* RuntimeEngine::FindObjectByWindowHandle(const DialogRecord* dialog, HWND window) const
{
    // Objects without a window have a null handle, so a null window must not reach the comparison.
    if (!dialog || !window) return nullptr;
    for (int i = DialogObjectSlot; i < dialog->ObjectCount(); ++i)
        if (dialog->m_objects[i]->GetHwnd() == window) return dialog->m_objects[i].get();
    return nullptr;
}

int RuntimeEngine::FindObjectIdByName(int dialogId, const std::string& name) const
{
    // The name is judged before the dialog, so a bad name in a missing dialog gives -1, not -2.
    // Where several objects share a name, the first in list order is the one found.
    if (!IsIdentifier(name)) return -1;
    const DialogRecord* dialog = FindDialog(dialogId);
    if (!dialog) return -2;
    for (const auto& object : dialog->m_objects)
        if (object->m_name == name) return object->m_id;
    return -3;
}

int RuntimeEngine::FindTypeListName(int type, const std::string& actionName) const
{
    if (!IsIdentifier(actionName)) return -1;
    if (!IsValidObjectType(type)) return -2;
    const auto& names = ActionNames[type];
    // The result is the position in this type's list, so it means something only together with the
    // type.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == actionName) return static_cast<int>(i);
    return -3;
}

int RuntimeEngine::NextFreeDialogId() const
{
    // One pass, as for object ids: of n dialogs, an id up to n is free.
    std::vector<bool> used(m_dialogs.size() + 1, false);
    // Ids 0, 1 and 3 make four flags, of which only the third stays false, so the answer is 2; ids
    // 0, 1 and 2 give 3. Negative ids and ids beyond the flags are skipped, as they cannot be the
    // lowest free one. With one flag more than dialogs, the find below cannot run off the end.
    for (const auto& dialog : m_dialogs)
        if (dialog->m_id >= 0 && static_cast<size_t>(dialog->m_id) < used.size()) used[dialog->m_id] = true;
    return static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
}

int RuntimeEngine::NextFreeObjectId(int dialogId) const
{
    const DialogRecord* dialog = FindDialog(dialogId);
    if (!dialog) return -1;
    // One pass over the objects: probing id after id would search them once per id, which a
    // project of many objects pays for every object it loads. Of n objects, an id up to n is free.
    std::vector<bool> used(dialog->m_objects.size() + 1, false);
    for (const auto& object : dialog->m_objects)
        if (object->m_id >= 0 && static_cast<size_t>(object->m_id) < used.size()) used[object->m_id] = true;
    return static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
}

DialogRecord* RuntimeEngine::NewDialogRecord()
{
    return DialogSeries(*this).New();
}

DialogRecord* RuntimeEngine::AppendDialogRecord(int id)
{
    // The caller answers for the id being unused: nothing is checked here, and FindDialog relies
    // on ids being unique.
    auto dialog = std::make_unique<DialogRecord>();
    dialog->m_id = id;
    dialog->m_functionNames.reserve(DialogFunctionCount);
    for (int n = 1; n <= DialogFunctionCount; ++n) {
        char name[16];
        // The default names count from 1 with three digits: "zzFunc001", "zzFunc002" and so on.
        std::snprintf(name, sizeof name, "zzFunc%03d", n);
        dialog->m_functionNames.push_back(name);
    }
    // Taken before the move, which leaves the local pointer null. The record itself stays where it
    // is when the vector grows, so this pointer remains good.
    DialogRecord* record = dialog.get();
    m_dialogs.push_back(std::move(dialog));
    // Only now, with the dialog in the list, can its objects be made, and they must come first and
    // in type order: the built-in objects hold the leading positions, which FocusNextTabStop
    // counts on when it skips BuiltInObjectCount entries.
    for (int type = 0; type < BuiltInObjectCount; ++type) {
#ifdef ZTX_AUTHORING
        NewObjectDefaults(record->m_id, type);
#else
        NewObjectRecord(record->m_id, type);
#endif
    }
    return record;
}

ObjectRecord* RuntimeEngine::NewObjectRecord(int dialogId, int type)
{
    DialogRecord* dialog = FindDialog(dialogId);
    if (!dialog || !IsValidObjectType(type)) return nullptr;
    auto object = std::make_unique<ObjectRecord>();
    // Chosen while the new object is not yet in the list; the gap left by a removed object is
    // filled first, so an id can come to name a different object later.
    object->m_id = NextFreeObjectId(dialogId);
    object->m_type = type;
    // The type alone makes this name, so two objects of one type start with the same one; only
    // their ids tell them apart.
    object->m_name = "obj" + std::to_string(type);
    object->m_caption = "New Object";
    if (type == TypeDialog) {
        object->m_x = 0;
        object->m_y = 0;
        object->m_width = 520;
        object->m_height = 340;
    }
    // Every event of the type gets its entry at once, still without lines, so an event index below
    // the type's count is valid from the start.
    object->m_events.resize(EventCountByType[type]);
    ObjectRecord* record = object.get();
    dialog->m_objects.push_back(std::move(object));
    return record;
}

bool RuntimeEngine::CopyObjectRecord(const ObjectRecord& source, ObjectRecord& destination)
{
    // Only records without windows or attachments are copied (clones at load time, the
    // editors' clipboard), so the data fields are all there is to copy.
    destination.m_anchor = source.m_anchor;
    destination.m_color1 = source.m_color1;
    destination.m_color2 = source.m_color2;
    destination.m_caption = source.m_caption;
    destination.m_runState1 = source.m_runState1;
    destination.m_runState2 = source.m_runState2;
    destination.m_runFlag = source.m_runFlag;
    // The id comes along unchanged; a copy put into the same dialog as its source needs a new one,
    // or FindObject will return whichever stands first.
    destination.m_id = source.m_id;
    destination.m_name = source.m_name;
    destination.m_type = source.m_type;
    destination.m_x = source.m_x;
    destination.m_y = source.m_y;
    destination.m_width = source.m_width;
    destination.m_height = source.m_height;
    destination.m_style = source.m_style;
    destination.m_exStyle = source.m_exStyle;
    destination.m_typeStyle1 = source.m_typeStyle1;
    destination.m_typeStyle2 = source.m_typeStyle2;
    destination.m_flags = source.m_flags;
    destination.m_text = source.m_text;
    destination.m_properties = source.m_properties;
    destination.m_value = source.m_value;
    destination.m_strings = source.m_strings;
    destination.m_numbers = source.m_numbers;
    destination.m_texts = source.m_texts;
    destination.m_numberList = source.m_numberList;
    // Clearing before the resize gives fresh entries, so nothing of the destination's earlier
    // events survives beside the two fields copied below. Source and destination must be different
    // records, or this would empty the source.
    destination.m_events.clear();
    destination.m_events.resize(source.m_events.size());
    for (size_t i = 0; i < source.m_events.size(); ++i) {
        destination.m_events[i].lines = source.m_events[i].lines;
        destination.m_events[i].debugFlag = source.m_events[i].debugFlag;
    }
    return true;
}

bool RuntimeEngine::CopyDialogRecord(const DialogRecord& source, DialogRecord& destination)
{
    // Released here rather than through RemoveObject: the destination may share the source's
    // id while it is copied, and it need not be in the dialog list at all.
    while (!destination.m_objects.empty()) {
        ReleaseObject(*destination.m_objects.back());
        destination.m_objects.pop_back();
    }
    destination.m_id = source.m_id;
    destination.m_openTime = source.m_openTime;
    destination.m_eventsSuspended = source.m_eventsSuspended;
    destination.m_subApplication = source.m_subApplication;
    // At most DialogFunctionCount names are taken over; a shorter list stays short and is not
    // filled up with default names.
    size_t names = std::min<size_t>(source.m_functionNames.size(), DialogFunctionCount);
    destination.m_functionNames.assign(source.m_functionNames.begin(),
                                       source.m_functionNames.begin() + names);
    for (const auto& object : source.m_objects) {
        auto copy = std::make_unique<ObjectRecord>();
        CopyObjectRecord(*object, *copy);
        destination.m_objects.push_back(std::move(copy));
    }
    return true;
}

void RuntimeEngine::FocusNextTabStop(const DialogRecord* dialog, const ObjectRecord* current,
                                     bool backwards) const
{
    if (!dialog || !current || dialog->ObjectCount() <= DialogObjectSlot) return;
    if (!dialog->GetHwnd()) return;
    int position = -1;
    for (int i = 0; i < dialog->ObjectCount(); ++i)
        if (dialog->m_objects[i].get() == current) position = i;
    // Covers both a record that is not in this dialog, where position is still -1, and a built-in
    // object. Past this point own is at least 1, so the remainder below never divides by zero.
    if (position < BuiltInObjectCount) return;
    int own = dialog->ObjectCount() - BuiltInObjectCount;
    for (int k = 1; k < own; ++k) {
        // The objects after the built-in ones form a ring. With five of them and the current one
        // at offset 1, forwards tries offsets 2, 3, 4, 0 and backwards 0, 4, 3, 2. Going back is
        // done by adding own - k, which keeps the sum positive for the remainder. As k stops short
        // of own, the current object is not tried again.
        int step = backwards ? own - k : k;
        const ObjectRecord& candidate =
            *dialog->m_objects[BuiltInObjectCount + (position - BuiltInObjectCount + step) % own];
        HWND window = candidate.GetHwnd();
        if (!window || !(candidate.m_style & WS_TABSTOP)) continue;
        // Only push buttons and edit boxes take the focus here; another type is passed over even
        // with the tab stop style. When no candidate fits, the focus stays where it is.
        if (candidate.m_type == TypePushButton || candidate.m_type == TypeEditBox) {
            SetFocus(window);
            return;
        }
    }
}
