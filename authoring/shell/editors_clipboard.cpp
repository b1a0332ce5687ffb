/*
 * Carries out Copy, Cut and Paste for event lines, whole dialogs and controls; the view mode and
 * the keyboard focus choose which. Lines travel as text on the Windows clipboard, with a header of
 * object names and types, so that a paste can bind each name to an object of the target dialog or
 * create one. Dialogs and controls are copied as records into the separate engine app.m_clipboard,
 * and two flags tell which of the two it holds. Each Cut makes its copy before it removes the
 * source.
 */
#include "authoring/shell/editors_clipboard.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/dialogeditor/property_bar.h"
#include "authoring/dialogeditor/surface_objects.h"
#include "authoring/eventeditor/event_editor.h"
#include "authoring/project/instruction_text.h"
#include "authoring/shell/editor_utils.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/ztx_app.h"
#include "authoring/shell/ztx_doc.h"
#include "framework/message_box.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/object_type.h"

namespace IC = InstructionCodes;

namespace {

// Closes every copied line, the last one too, so the parser can tell a complete line from one that
// was cut off.
constexpr char LineEnd = 0x15;
constexpr char HeaderEnd = '.';

// The display signs that stand for the name form's markers once the names are bound.
constexpr std::pair<char, char> DisplaySigns[] = {
    {IC::CallStart, '#'}, {IC::ActionMark, '.'}, {IC::ParamsStart, '<'}, {IC::CallEnd, '>'}};

// Must run after RemapPastedLine, which finds the names by the very markers that are replaced
// here, and before EncodeInstructionLine, which is given the display form.
void ToDisplayForm(std::string& line)
{
    for (char& c : line)
        for (const auto& [marker, sign] : DisplaySigns)
            if (c == marker) c = sign;
}

// Accepts a number only if it fills the text to its end and fits an int: "12" passes, while "",
// "12x" and a number beyond the int range fail and leave type untouched.
bool ParseType(const std::string& text, int& type)
{
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    type = static_cast<int>(value);
    return true;
}

// Gives the index shared by header.names and header.types, or -1 for a name that the header does
// not list; of duplicates the first counts.
int HeaderIndex(const ClipboardHeader& header, const std::string& name)
{
    const auto found = std::find(header.names.begin(), header.names.end(), name);
    return found == header.names.end() ? -1 : static_cast<int>(found - header.names.begin());
}

// A fresh object of the header's type in the dialog; null for a type that cannot be added
// there (a built-in type has its one fixed slot, a type from a foreign text may not exist).
ObjectRecord* NewPastedObject(RuntimeEngine& project, int dialogId, int type)
{
    if (type < BuiltInObjectCount || !IsValidObjectType(type)) return nullptr;
    return project.NewObjectDefaults(dialogId, type);
}

// The name that the paste binds the name to (the name itself when nothing changes it); sets
// changed when it renamed or created something.
std::string BoundName(RuntimeEngine& project, int dialogId, const std::string& original,
                      const ClipboardHeader& header, PasteRenames& renames, bool& changed)
{
    std::string name = original;
    const int k = HeaderIndex(header, name);
    // An earlier line may already have moved this name to another object. Taking the recorded name
    // first makes all pasted lines call the same new object instead of creating one each.
    const auto renamed = std::find_if(renames.begin(), renames.end(),
                                      [&](const auto& entry) { return entry.first == name; });
    if (renamed != renames.end()) {
        name = renamed->second;
        changed = true;
    }
    // A name the header does not list has no known type, so nothing can be matched or created for
    // it.
    if (k < 0) return name;
    const int type = header.types[static_cast<size_t>(k)];
    const DialogRecord* dialog = project.FindDialog(dialogId);
    if (!dialog) return name;
    // Calls of the source dialog itself become calls of the target dialog, whatever the two are
    // called. This counts as a change even when both names are equal.
    if (type == TypeDialog) {
        changed = true;
        return dialog->DialogObject()->m_name;
    }
    const int existing = IsIdentifier(name) ? project.FindObjectIdInDialog(dialogId, name) : -1;
    if (existing < 0) {
        if (!IsIdentifier(name)) return name;
        if (ObjectRecord* created = NewPastedObject(project, dialogId, type)) {
            // The new object takes the pasted name in place of its default one, so the line's text
            // can stay as it is.
            created->m_name = name;
            changed = true;
        }
        return name;
    }
    // Same name and same type: the pasted line simply uses the object that the target dialog
    // already has.
    if (project.FindObjectInDialog(dialogId, existing)->m_type == type) return name;
    ObjectRecord* fresh = NewPastedObject(project, dialogId, type);
    if (!fresh) return name;
    // The name belongs to an object of another type. If the pasted Label1 meets such an object and
    // the fresh one is called Label2, the pair Label1, Label2 is recorded and later lines follow
    // it.
    renames.emplace_back(name, fresh->m_name);
    changed = true;
    return fresh->m_name;
}

// The project tree is rebuilt and, when the dialog editor shows a dialog, it is drawn again.
void AfterProjectChange(CZtxApp& app, bool resetEditors)
{
    if (resetEditors) app.ResetEditorState();
    app.UpdateProjectTree();
    if (app.m_pDialogEditor && app.m_pDialogEditor->View()) RedrawNow(app.m_pDialogEditor->View());
    if (app.m_pDoc) app.m_pDoc->SetModified(true);
}

bool FocusOnResourcePane(const CZtxApp& app)
{
    // GetFocus gives null when no window of this thread has the focus; without the first test that
    // would equal a pane that does not exist.
    return app.m_hResourceTree && GetFocus() == app.m_hResourceTree;
}

// The dialog selected in the resource pane (a child of the "Dialogs" folder); null otherwise.
DialogRecord* SelectedPaneDialog(const CZtxApp& app)
{
    const HWND tree = app.m_hResourceTree;
    const HTREEITEM item = TreeView_GetSelection(tree);
    const HTREEITEM parent = item ? TreeView_GetParent(tree, item) : nullptr;
    // An item at the top level has no parent, so a folder itself is not taken for a dialog.
    if (!parent) return nullptr;
    auto text = [&](HTREEITEM of) {
        char buffer[256] = "";
        TVITEMA info{};
        info.mask = TVIF_TEXT;
        info.hItem = of;
        info.pszText = buffer;
        info.cchTextMax = sizeof buffer;
        return TreeView_GetItem(tree, &info) ? std::string(buffer) : std::string();
    };
    // The folder is recognised by its label alone, so m_arrKindName[0] must hold the same text
    // that the tree shows.
    if (text(parent) != app.m_arrKindName[0]) return nullptr;
    return app.m_pProject->FindDialog(app.m_pProject->FindDialogIdByName(text(item)));
}

// ---------------------------------------------------------------- lines

void CopyLines(CZtxApp& app, bool cut)
{
    CEventEditor& editor = *app.m_pEventEditor;
    const std::vector<std::string>* lines = editor.Lines();
    const DialogRecord* dialog = app.m_pProject->FindDialog(editor.m_nEventDialog);
    if (!lines || !dialog || editor.m_nSelFirst < 0) return;
    const int count = static_cast<int>(lines->size());
    const int first = std::min(editor.m_nSelFirst, count);
    const int end = std::clamp(editor.m_nSelEnd, first, count);
    const std::vector<std::string> selected(lines->begin() + first, lines->begin() + end);
    // The lines go only once they are safe on the clipboard.
    if (!CopyTextToClipboard(EventClipboardText(*app.m_pProject, *dialog, selected)) || !cut) return;
    editor.RemoveSelectedLines();
    if (editor.View()) RedrawNow(editor.View());
    if (app.m_pDoc) app.m_pDoc->SetModified(true);
}

void PasteLines(CZtxApp& app)
{
    CEventEditor& editor = *app.m_pEventEditor;
    std::vector<std::string>* lines = editor.Lines();
    if (!lines) return;
    const int selected = editor.m_nSelFirst;
    // The paste goes above the first selected line, or to the end of the list when nothing is
    // selected.
    const int at = selected >= 0 ? std::min(selected, static_cast<int>(lines->size()))
                                 : static_cast<int>(lines->size());
    const PastedLines pasted =
        PasteEventLines(*app.m_pProject, editor.m_nEventDialog, *lines, at, PasteTextFromClipboard());
    if (!pasted.valid) return;
    if (pasted.inserted > 0) editor.SaveUndoInserted(at, pasted.inserted);
    // Binding the names may have created objects even if no line was inserted, so the trees and
    // the modified mark depend on both results.
    if (pasted.objectsChanged) app.SetTreeRefresh(true, true, true);
    editor.SelectLine(-1, false, true);
    if (selected >= 0) editor.SelectLine(selected + pasted.inserted, false, true);
    if (editor.View()) RedrawNow(editor.View());
    if ((pasted.inserted > 0 || pasted.objectsChanged) && app.m_pDoc) app.m_pDoc->SetModified(true);
}

// ---------------------------------------------------------------- a dialog of the project

void CopyDialog(CZtxApp& app, bool cut)
{
    DialogRecord* source = SelectedPaneDialog(app);
    if (!source) return;
    if (cut && source->DialogObject()->m_name == "MAIN") {
        // Every program starts with MAIN, as the tree's Remove says.
        ShowMessageBox(app.m_hResourceTree, LanguageLookup("MSG", "DIALOG_MAIN_REMOVE"), "ZTX", MB_ICONINFORMATION);
        return;
    }
    // The property bar and the preview windows are cleared while the dialog's record still exists,
    // as the record is removed further down.
    if (cut) {
        if (app.m_pPropertyBar) app.m_pPropertyBar->ClearObject(true);
        app.m_pDialogEditor->DestroyPreviewWindows();
    }
    // The clipboard engine is emptied first, so the new copy is its first dialog, the one that
    // PasteDialog fetches with DialogAt(0).
    app.m_clipboard.UnloadProject();
    DialogRecord* copy = app.m_clipboard.NewDialogRecord();
    if (!copy) return;
    app.m_clipboard.CopyDialogRecord(*source, *copy);
    // The two flags exclude each other: a copied dialog must not be pasted as loose controls, nor
    // copied controls as a dialog.
    app.m_bClipboardObjects = false;
    app.m_bClipboardDialog = true;
    if (!cut) return;
    // The last use of source, since its record goes with the dialog.
    app.m_pProject->RemoveDialog(source->m_id);
    AfterProjectChange(app, true);
}

void PasteDialog(CZtxApp& app)
{
    const DialogRecord* copied = app.m_clipboard.DialogAt(0);
    // The clipboard's blank dialog of the start, or one that holds copied controls, is no
    // dialog that the author copied.
    if (!app.m_bClipboardDialog || !copied || app.m_pProject->ProjectFilePath.empty()) return;
    DialogRecord* added = app.m_pProject->NewDialogRecord();
    if (!added) return;
    // The new record's own id and name are kept aside because CopyDialogRecord overwrites them;
    // put back afterwards, they keep the pasted dialog distinct from its source.
    const int id = added->m_id;
    const std::string name = added->DialogObject()->m_name;
    const int copiedId = copied->m_id;
    app.m_pProject->CopyDialogRecord(*copied, *added);
    added->m_id = id;
    added->DialogObject()->m_name = name;
    // Its own calls follow it to its new id; calls of other dialogs stay as they were.
    DialogIdMap own;
    // If the copied dialog had id 4 and the new one has 7, the map holds only 4 to 7, and it is
    // applied to the added dialog alone.
    own.ids[copiedId] = id;
    app.m_pProject->RebindDialogId(added, own);
    AfterProjectChange(app, true);
}

// ---------------------------------------------------------------- controls

// A copy of the source in the dialog: a fresh id, no window, and the source's name when no
// other object of the dialog carries it (else the fresh one).
ObjectRecord* CopyControlInto(RuntimeEngine& engine, int dialogId, const ObjectRecord& source)
{
    ObjectRecord* copy = engine.NewObjectDefaults(dialogId, source.m_type);
    if (!copy) return nullptr;
    // The copy below brings the source's id and name with it, so the fresh ones are saved first
    // and restored after it.
    const int id = copy->m_id;
    const std::string fresh = copy->m_name;
    RuntimeEngine::CopyObjectRecord(source, *copy);
    copy->m_id = id;
    // The fresh name must be back before the search below, or the copy would find the source's
    // name on itself and count it as taken.
    copy->m_name = fresh;
    const DialogRecord* dialog = engine.FindDialog(dialogId);
    const bool taken = std::any_of(dialog->m_objects.begin(), dialog->m_objects.end(),
                                   [&](const auto& object) { return object->m_name == source.m_name; });
    if (!taken) copy->m_name = source.m_name;
    return copy;
}

void CopyControls(CZtxApp& app, bool cut)
{
    CDialogEditor& editor = *app.m_pDialogEditor;
    // A Cut with nothing selected leaves the clipboard as it is, while a Copy goes on and empties
    // it.
    if (!editor.Dialog() || (cut && editor.Selection().empty())) return;
    app.m_bClipboardObjects = true;
    app.m_bClipboardDialog = false;
    app.ClearClipboardObjects();
    const DialogRecord* board = app.m_clipboard.DialogAt(0);
    if (!board) return;
    for (size_t i = 0; i < editor.Selection().size(); ++i) {
        const ObjectRecord* source = editor.GetSelectedObject(static_cast<int>(i));
        // The selection may hold objects that are not controls; they are passed over.
        if (!IsControlObject(source)) continue;
        // The event code is cleared in the clipboard's copy, not in the source, so pasted controls
        // start without it.
        if (ObjectRecord* copy = CopyControlInto(app.m_clipboard, board->m_id, *source))
            app.m_clipboard.ClearEventCode(board->m_id, copy->m_id);
    }
    // Removal is the editor's own: it keeps the undo step and refuses controls still called.
    if (cut && editor.RemoveSelection()) {
        app.SetTreeRefresh(true, true, true);
        editor.SelectObject(-1, false, true);
        RedrawNow(editor.View());
        if (app.m_pDoc) app.m_pDoc->SetModified(true);
    }
}

void PasteControls(CZtxApp& app)
{
    CDialogEditor& editor = *app.m_pDialogEditor;
    const DialogRecord* board = app.m_clipboard.DialogAt(0);
    if (!app.m_bClipboardObjects || !board || !editor.Dialog()) return;
    const int dialogId = editor.DialogId();
    std::vector<ObjectRecord*> added;
    // The slots below BuiltInObjectCount hold the built-in objects, which the target dialog has
    // already, so copying starts behind them.
    for (int slot = BuiltInObjectCount; slot < board->ObjectCount(); ++slot) {
        ObjectRecord* copy = CopyControlInto(*app.m_pProject, dialogId, *board->Slot(slot));
        // Stops at the first control that cannot be added; those already added stay and are
        // treated below as a complete paste.
        if (!copy) break;
        editor.CreatePreviewControl(copy);
        added.push_back(copy);
    }
    if (added.empty()) return;
    // All pasted controls go into a single call, so they are recorded together for undo.
    editor.SaveUndoInserted(added);
    editor.ClearSelection();
    for (const ObjectRecord* copy : added) editor.SelectObject(copy->m_id, true, false);
    app.SetTreeRefresh(true, true, true);
    RedrawNow(editor.View());
    if (app.m_pDoc) app.m_pDoc->SetModified(true);
}

}  // namespace

// Writes "name,type;" for each object of the dialog, whether the lines use it or not, then a full
// stop and the lines. Two objects A and B of types 7 and 9 give "A,7;B,9;." before the first line.
// Names stand in for ids because ids mean nothing in another dialog.
std::string EventClipboardText(const RuntimeEngine& project, const DialogRecord& dialog,
                               const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& object : dialog.m_objects)
        text.append(object->m_name).append(",").append(std::to_string(object->m_type)).append(";");
    text += HeaderEnd;
    for (const std::string& line : lines) {
        FormatInstruction(project, line, text, true, true, false);
        text += LineEnd;
    }
    return text;
}

// Accepts only text that is complete: each entry needs its semicolon, comma and number, the header
// its full stop and at least one name, and each line its end sign. "A,7;." is valid with no lines,
// "." alone is not. On failure header and lines may be partly filled and must not be used.
bool ParseEventClipboardText(const std::string& text, ClipboardHeader& header,
                             std::vector<std::string>& lines)
{
    header = {};
    lines.clear();
    size_t at = 0;
    // The full stop counts only where an entry would begin, so one inside a name does not end the
    // header. In "A,7;B,9;." the position goes from 0 to 4 to 8, where it is found.
    while (at < text.size() && text[at] != HeaderEnd) {
        const size_t end = text.find(';', at);
        if (end == std::string::npos) return false;
        const std::string entry = text.substr(at, end - at);
        const size_t comma = entry.find(',');
        int type = 0;
        if (comma == std::string::npos || !ParseType(entry.substr(comma + 1), type)) return false;
        header.names.push_back(entry.substr(0, comma));
        header.types.push_back(type);
        at = end + 1;
    }
    if (at >= text.size() || header.names.empty()) return false;
    ++at;   // the full stop
    while (at < text.size()) {
        const size_t end = text.find(LineEnd, at);
        if (end == std::string::npos) return false;
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return true;
}

// Replaces each name between CallStart and the next ActionMark by the one BoundName gives. The
// result tells whether a name was renamed, an object was created or the dialog itself was called,
// so it can be true although the line reads the same.
bool RemapPastedLine(RuntimeEngine& project, int dialogId, std::string& line,
                     const ClipboardHeader& header, PasteRenames& renames)
{
    if (line.empty() || line[0] == IC::CommentMark) return false;
    bool changed = false;
    for (size_t start = line.find(IC::CallStart); start != std::string::npos;
         start = line.find(IC::CallStart, start)) {
        const size_t nameAt = start + 1;
        const size_t mark = line.find(IC::ActionMark, nameAt);
        if (mark == std::string::npos) break;
        const std::string name = line.substr(nameAt, mark - nameAt);
        const std::string bound = BoundName(project, dialogId, name, header, renames, changed);
        line.replace(nameAt, name.size(), bound);
        // Goes on right behind the new name, whose length may differ, so calls nested in the
        // parameters are found too. If a name at 1 becomes one of 4 characters, the search resumes
        // at 5.
        start = nameAt + bound.size();
    }
    return changed;
}

// Text that does not parse, or an unknown dialog, changes neither project nor target and leaves
// valid false. Otherwise valid is true even if no line could be inserted.
PastedLines PasteEventLines(RuntimeEngine& project, int dialogId, std::vector<std::string>& target,
                            int at, const std::string& text)
{
    PastedLines result;
    ClipboardHeader header;
    std::vector<std::string> lines;
    if (!project.FindDialog(dialogId) || !ParseEventClipboardText(text, header, lines)) return result;
    result.valid = true;
    at = std::clamp(at, 0, static_cast<int>(target.size()));
    PasteRenames renames;
    // All lines are bound before the first is encoded, so every object the paste creates exists by
    // the time encoding looks names up.
    for (std::string& line : lines) {
        if (RemapPastedLine(project, dialogId, line, header, renames)) result.objectsChanged = true;
        ToDisplayForm(line);
    }
    for (const std::string& line : lines) {
        std::string encoded;
        // A line that cannot be encoded is left out and the next takes its place: with at 2 and
        // the second of three lines failing, the other two land at 2 and 3. Objects created for it
        // remain.
        if (!EncodeInstructionLine(project, dialogId, line, encoded, true)) continue;
        target.insert(target.begin() + at + result.inserted, encoded);
        ++result.inserted;
    }
    return result;
}

void EditorsCopy(CZtxApp& app, bool cut)
{
    if (!app.m_pProject || !app.m_pDialogEditor || !app.m_pEventEditor) return;
    switch (app.GetViewMode()) {
    case ViewEventEditor: CopyLines(app, cut); break;
    case ViewDialogEditor:
        // The focus matters in this view only; in the event editor Copy and Cut take the lines
        // even while the resource pane has the focus.
        if (FocusOnResourcePane(app)) CopyDialog(app, cut);
        else CopyControls(app, cut);
        break;
    }
}

void EditorsPaste(CZtxApp& app)
{
    if (!app.m_pProject || !app.m_pDialogEditor || !app.m_pEventEditor) return;
    // A dialog is pasted wherever the resource pane has the focus: right after a Cut nothing is
    // selected there and no editor is open.
    if (FocusOnResourcePane(app)) {
        PasteDialog(app);
        return;
    }
    switch (app.GetViewMode()) {
    case ViewEventEditor: PasteLines(app); break;
    case ViewDialogEditor: PasteControls(app); break;
    }
}
