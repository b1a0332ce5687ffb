/*
 * Turns a dialog name and an object id or name into a pair of ids, stores such pairs singly or in
 * a list, and later runs actions on the objects they lead to. Storing goes through Resolve, which
 * needs the dialog to be open at that moment; running looks both ids up again, because the dialog
 * may have been closed since. The list is held in two parallel arrays of the object, which
 * handlers reach through ElementsOf so that they have one length, and each edit must change both
 * alike. Handlers read their own parameters first, since an action run by name goes on reading
 * where they stopped.
 */
#include "runtime/actions/objectref_actions.h"

#include <optional>

#include "runtime/actions/list_editing.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_scan.h"

namespace {

struct Reference {
    int dialog = -1;
    int object = -1;
};

const char UnsetObject[] = "-1";
constexpr double UnsetDialog = -1;

// A dialog's record can be there without a window, so finding the record is not enough.
bool IsOpen(const DialogRecord* dialog)
{
    return dialog && dialog->GetHwnd() != nullptr;
}

// A dialog name that names no dialog means the handler's own dialog, which then only a
// non-zero object id can address; an object name is looked up only in a named dialog. The
// dialog must be open.
std::optional<Reference> Resolve(const ActionCall& call, const std::string& dialogName,
                                 const std::string& objectText)
{
    RuntimeEngine& engine = call.engine;
    // A negative id stands for "no such dialog". It is kept in dialogId, while dialog falls back
    // to the handler's own record.
    int dialogId = engine.FindDialogIdByName(dialogName, call.dialog);
    DialogRecord* dialog = dialogId < 0 ? &call.dialog : engine.FindDialog(dialogId);
    if (!IsOpen(dialog)) return std::nullopt;
    int objectId = TextToInt(objectText);
    // A text that converts to 0 is taken for a name. This passes dialogId, not the id of the
    // dialog fallen back to, so it is still negative when the dialog name was unknown.
    if (objectId == 0) objectId = engine.FindObjectIdByName(dialogId, objectText);
    ObjectRecord* object = engine.FindObject(dialog, objectId);
    if (!object) return std::nullopt;
    // The ids are copied out of the records found, so no pointer to a record is kept.
    return Reference{dialog->m_id, object->m_id};
}

// Takes two parameters, the dialog's name and then the object's text, and consumes both even when
// they lead to no object.
std::optional<Reference> ReadAndResolve(const ActionCall& call)
{
    PooledText dialogName(call.Texts());
    PooledText objectText(call.Texts());
    call.Read(*dialogName);
    call.Read(*objectText);
    return Resolve(call, *dialogName, *objectText);
}

// Runs the named action of the referenced object on what is left of this instruction's
// parameters; its result is this action's result, its control code goes nowhere. Nothing runs
// (and no further parameter is read) when the dialog is closed or the object or the name is
// unknown.
void RunByName(const ActionCall& call, Reference reference, const std::string& actionName)
{
    RuntimeEngine& engine = call.engine;
    DialogRecord* dialog = engine.FindDialog(reference.dialog);
    if (!IsOpen(dialog)) return;
    ObjectRecord* object = engine.FindObject(dialog, reference.object);
    if (!object) return;
    // Action names belong to the object's type, so the same name may stand for another number in
    // an object of another type.
    int action = engine.FindTypeListName(object->m_type, actionName);
    if (action < 0) return;
    // Hands on the same parameter reader and the same frame: the target continues after the action
    // name and works within the running event.
    DispatchAction(dialog, object, action, call.parameters, call.frame);
}

// Leaves the result untouched when the dialog is unknown or has no object of its own. The dialog
// need not be open, as only its record is used.
void SetDialogName(const ActionCall& call, double dialogId)
{
    const DialogRecord* dialog = call.engine.FindDialog(static_cast<int>(dialogId));
    if (dialog && dialog->DialogObject()) call.SetResult(dialog->DialogObject()->m_name);
}

// The object list's two arrays, kept at one length.
struct Elements {
    // References to the object's own vectors: changes made here are changes to the object, and an
    // Elements must not outlive it.
    std::vector<double>& dialogs;
    std::vector<std::string>& objects;

    // Speaks for both arrays, which holds only because ElementsOf has made their lengths equal.
    size_t Count() const { return dialogs.size(); }
    Reference At(size_t i) const { return {static_cast<int>(dialogs[i]), TextToInt(objects[i])}; }
    void Put(size_t i, Reference r)
    {
        dialogs[i] = r.dialog;
        objects[i] = IntToText(r.object);
    }
    void Insert(size_t at, Reference r)
    {
        dialogs.insert(dialogs.begin() + static_cast<std::ptrdiff_t>(at), r.dialog);
        objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(at), IntToText(r.object));
    }
};

// The number array decides the length. With 3 numbers and 1 text, two "-1" texts are added;
// surplus texts are cut off. Without this, an index checked against Count() could lie outside the
// texts.
Elements ElementsOf(const ActionCall& call)
{
    ObjectRecord& list = call.object;
    if (list.m_texts.size() != list.m_numberList.size())
        list.m_texts.resize(list.m_numberList.size(), UnsetObject);
    return {list.m_numberList, list.m_texts};
}

}  // namespace

void ObjectRef_Run(const ActionCall& call)
{
    PooledText actionName(call.Texts());
    call.Read(*actionName);
    const std::vector<double>& stored = call.object.m_numbers;
    // Exactly two numbers mean that the reference is set; otherwise nothing runs and the result is
    // left alone.
    if (stored.size() != 2) return;
    // The ids go in by value, so the action that runs may change this reference without disturbing
    // the call.
    RunByName(call, {static_cast<int>(stored[0]), static_cast<int>(stored[1])}, *actionName);
}

void ObjectRef_GetDialog(const ActionCall& call)
{
    const std::vector<double>& stored = call.object.m_numbers;
    if (stored.size() == 2) SetDialogName(call, stored[0]);
}

void ObjectRef_GetObjectId(const ActionCall& call)
{
    const std::vector<double>& stored = call.object.m_numbers;
    // An unset reference answers 0, whereas ObjectRef_GetDialog then sets no result.
    call.SetResultNumber(stored.size() == 2 ? stored[1] : 0.0);
}

void ObjectRef_Set(const ActionCall& call)
{
    // When nothing is found, the reference stored earlier stays in place.
    if (std::optional<Reference> reference = ReadAndResolve(call))
        call.object.m_numbers.assign({double(reference->dialog), double(reference->object)});
}

void ObjectList_Add(const ActionCall& call)
{
    std::optional<Reference> reference = ReadAndResolve(call);
    Elements elements = ElementsOf(call);
    if (reference) elements.Insert(elements.Count(), *reference);
}

void ObjectList_Run(const ActionCall& call)
{
    int index = call.ReadInt();
    PooledText actionName(call.Texts());
    call.Read(*actionName);
    Elements elements = ElementsOf(call);
    // At() builds a copy of the pair before the action starts, so that action may edit this very
    // list.
    if (IsListIndex(index, elements.Count()))
        RunByName(call, elements.At(static_cast<size_t>(index)), *actionName);
}

void ObjectList_GetDialog(const ActionCall& call)
{
    int index = call.ReadInt();
    Elements elements = ElementsOf(call);
    // For an index outside the list no result is set, unlike ObjectList_GetObjectId, which answers
    // "0".
    if (IsListIndex(index, elements.Count()))
        SetDialogName(call, elements.dialogs[static_cast<size_t>(index)]);
}

void ObjectList_GetObjectId(const ActionCall& call)
{
    int index = call.ReadInt();
    Elements elements = ElementsOf(call);
    if (IsListIndex(index, elements.Count()))
        call.SetResult(elements.objects[static_cast<size_t>(index)]);
    else
        call.SetResult("0");
}

void ObjectList_Insert(const ActionCall& call)
{
    int index = call.ReadInt();
    std::optional<Reference> reference = ReadAndResolve(call);
    Elements elements = ElementsOf(call);
    // An object that cannot be found leaves the list as it was and sets no result.
    if (!reference) return;
    size_t at = InsertPosition(index, elements.Count());
    elements.Insert(at, *reference);
    call.SetResultInt(static_cast<int>(at));
}

void ObjectList_Move(const ActionCall& call)
{
    int from = call.ReadInt();
    int to = call.ReadInt();
    Elements elements = ElementsOf(call);
    int target = MoveTarget(from, to, elements.Count());
    // The same from and target are applied to both arrays, which keeps each dialog id beside its
    // object id.
    if (target >= 0) {
        MoveElement(elements.dialogs, static_cast<size_t>(from), static_cast<size_t>(target));
        MoveElement(elements.objects, static_cast<size_t>(from), static_cast<size_t>(target));
    }
    call.SetResultInt(target);
}

void ObjectList_Shift(const ActionCall& call)
{
    int distance = call.ReadInt();
    Elements elements = ElementsOf(call);
    // Places that become free are filled in both arrays with the two halves of an unset element.
    ShiftElements(elements.dialogs, distance, UnsetDialog);
    ShiftElements(elements.objects, distance, std::string(UnsetObject));
}

void ObjectList_Shuffle(const ActionCall& call)
{
    Elements elements = ElementsOf(call);
    // One order is drawn and used twice; shuffling each array by itself would pair dialogs with
    // the wrong objects.
    std::vector<size_t> order = ShuffledOrder(elements.Count());
    Reorder(elements.dialogs, order);
    Reorder(elements.objects, order);
}

void ObjectList_Remove(const ActionCall& call)
{
    int index = call.ReadInt();
    Elements elements = ElementsOf(call);
    // One check is enough for both erasures, since the arrays have equal lengths.
    if (!IsListIndex(index, elements.Count())) return;
    elements.dialogs.erase(elements.dialogs.begin() + index);
    elements.objects.erase(elements.objects.begin() + index);
}

void ObjectList_Set(const ActionCall& call)
{
    int index = call.ReadInt();
    PooledText dialogName(call.Texts());
    PooledText objectText(call.Texts());
    call.Read(*dialogName);
    call.Read(*objectText);
    Elements elements = ElementsOf(call);
    // Both texts have been read by now, so leaving here still consumes the whole set of
    // parameters. -1 is let through because it means all elements.
    if (index != -1 && !IsListIndex(index, elements.Count())) return;
    std::optional<Reference> reference = Resolve(call, *dialogName, *objectText);
    if (!reference) return;
    if (index != -1) {
        elements.Put(static_cast<size_t>(index), *reference);
        return;
    }
    for (size_t i = 0; i < elements.Count(); ++i) elements.Put(i, *reference);
}

void ObjectList_SetSize(const ActionCall& call)
{
    int count = call.ReadInt();
    Elements elements = ElementsOf(call);
    size_t before = elements.Count();
    if (!ResizeList(elements.objects, count, std::string(UnsetObject))) return;
    // If the second array cannot be resized, the first goes back to its former length so that the
    // two still agree.
    if (!ResizeList(elements.dialogs, count, UnsetDialog)) elements.objects.resize(before);
}

void ObjectList_Swap(const ActionCall& call)
{
    int a = call.ReadInt();
    int b = call.ReadInt();
    Elements elements = ElementsOf(call);
    // Stays the answer when either index is outside the list; nothing has been swapped then.
    call.SetResult("0");
    if (!IsListIndex(a, elements.Count()) || !IsListIndex(b, elements.Count())) return;
    std::swap(elements.dialogs[static_cast<size_t>(a)], elements.dialogs[static_cast<size_t>(b)]);
    std::swap(elements.objects[static_cast<size_t>(a)], elements.objects[static_cast<size_t>(b)]);
    call.SetResult("1");
}
