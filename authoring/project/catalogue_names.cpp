/*
 * Translates between the catalogue's names and the numbers the engine uses for types and events.
 * Failed searches answer with negative numbers, which cannot be mistaken for an index.
 * FindEventIndex and EventFileName are counterparts: a slot found among a dialog's function names
 * gives the same name back.
 */
#include "authoring/project/catalogue_names.h"

#include "runtime/engine/runtime_engine.h"

namespace {

char AsciiLower(char c)
{
    // Folds ASCII letters only, so the result does not depend on the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

int FindIn(const std::vector<std::string>& names, size_t count, const std::string& name)
{
    // The caller's count may exceed the names actually loaded; the smaller number bounds the
    // search.
    if (count > names.size()) count = names.size();
    for (size_t i = 0; i < count; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -3;
}

}  // namespace

int FindTypeByName(const RuntimeEngine& engine, const std::string& name)
{
    const auto& names = engine.Catalogue.TypeNames;
    for (int type = 0; type < ObjectTypeCount && type < static_cast<int>(names.size()); ++type)
        if (EqualNoCase(names[type], name)) return type;
    return -3;
}

int FindEventIndex(const RuntimeEngine& engine, int dialogId, int objectId,
                   const std::string& name)
{
    // The name is tested before the object, so a malformed name gives -1 even when the object does
    // not exist either.
    if (!IsIdentifier(name)) return -1;
    const DialogRecord* dialog = engine.FindDialog(dialogId);
    const ObjectRecord* object = engine.FindObjectInDialog(dialogId, objectId);
    if (!dialog || !object || !IsValidObjectType(object->m_type)) return -2;
    if (object->m_type == TypeFunctions) {
        int slot = FindIn(dialog->m_functionNames, DialogFunctionCount, name);
        // A match at slot 4 answers 4 at once; only without a match does the search go on to the
        // type's event names.
        if (slot >= 0) return slot;
    }
    return FindIn(engine.Catalogue.EventNames[object->m_type], EventCountByType[object->m_type],
                  name);
}

std::string EventFileName(const RuntimeEngine& engine, const DialogRecord& dialog,
                          const ObjectRecord& object, int event)
{
    const std::vector<std::string>* names = &dialog.m_functionNames;
    if (object.m_type != TypeFunctions) {
        if (!IsValidObjectType(object.m_type)) return std::string();
        names = &engine.Catalogue.EventNames[object.m_type];
    }
    return event >= 0 && event < static_cast<int>(names->size()) ? (*names)[event] : std::string();
}
