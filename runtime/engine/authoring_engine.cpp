// Engine operations that only the authoring program has: lookups of its editors, new objects
// with the editors' defaults and unique names, clearing an object's code, and sub-application
// files read whole.
#ifdef ZTX_AUTHORING
#include <windows.h>

#include <algorithm>

#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/runtime_engine.h"

namespace {

// The catalogue's names of a type and of its events. An engine without a catalogue (one that
// only holds records) names types as the project formats do, and events not at all.
std::string CatalogueTypeName(const RuntimeEngine& engine, int type)
{
    // TypeNames stays empty until a catalogue is read, so the range test below is also what sends
    // an engine without a catalogue to ObjectTypeName.
    const auto& names = engine.Catalogue.TypeNames;
    if (type >= 0 && type < static_cast<int>(names.size())) return names[type];
    return ObjectTypeName(type);
}

// A missing entry reads as empty text, so an event header is still written with a blank name or no
// parameter lines.
std::string CatalogueEntry(const std::vector<std::string>& entries, int index)
{
    return index >= 0 && index < static_cast<int>(entries.size()) ? entries[index] : std::string();
}

// The type indexes a fixed array with no test here, so it must be a valid object type;
// NewObjectDefaults checks that before it asks for headers. The event number may be out of range
// and then gives empty text.
std::string CatalogueEventName(const RuntimeEngine& engine, int type, int event)
{
    return CatalogueEntry(engine.Catalogue.EventNames[type], event);
}

// The type must be valid here too. The result can hold several lines joined by "\n", which
// EventHeader splits.
std::string CatalogueEventDescription(const RuntimeEngine& engine, int type, int event)
{
    return CatalogueEntry(engine.Catalogue.EventDescriptions[type], event);
}

// One row of additions for a new object. The three style words are bits to be OR-ed in, so 0
// leaves a word as NewObjectRecord set it.
struct TypeDefaults {
    int type;
    uint32_t style;        // added to the style word
    uint32_t typeStyle1;   // added to the per-type style words
    uint32_t typeStyle2;
    const char* caption;   // null keeps "New Object"
    // Unused places are null and are skipped, so a row may give from none to four properties.
    const char* properties[4];
};

// A type without a row gets no additions. In a property, \xA4 stands between name and value. Where
// the value starts with a digit the literal is split, as in "Label\xA4" "1": a hex escape takes in
// all hex digits that follow, so "\xA41" would be read as one character code. "\xA4-1" needs no
// split, because the minus sign ends the escape.
const TypeDefaults typeDefaults[] = {
    {TypeDialog, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | 1, 0, 0, nullptr, {}},
    {TypeAnimation, WS_BORDER, 0, 0, nullptr, {"Transparent Color\xA4-1"}},
    {TypePicture, WS_BORDER, 0, 0, nullptr, {"Transparent Color\xA4-1"}},
    {TypePushButton, BS_CENTER | BS_VCENTER, 0, 0, nullptr, {}},
    {TypeComboBox, WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_SORT | CBS_DROPDOWN, 0, 0, nullptr, {}},
    {TypeDigitDisplay, 0, 0, 0, "None", {"Transparent Color\xA4-1"}},
    {TypeEditBox, WS_BORDER | ES_AUTOHSCROLL, 0, 0, nullptr, {}},
    {TypeGrid, WS_BORDER, 0, 0, nullptr, {}},
    {TypeToolbar, WS_BORDER, 0, 0, nullptr, {}},
    {TypeListView, WS_BORDER | 0x4 /* LVS_SINGLESEL */, 0x10, 0, nullptr, {}},
    {TypeThumbnailList, WS_BORDER, 0, 0, nullptr, {"Label\xA4" "1", "Selection\xA4" "1"}},
    {TypeListBox, WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_SORT, 0, 0, nullptr, {}},
    {TypeMdiClient, WS_BORDER | WS_HSCROLL, 0, 0, nullptr, {}},
    {TypeProgressBar, 0, 0, 0, nullptr,
     {"Back Color\xA4-1", "Value\xA4" "50", "Min Value\xA4" "0", "Max Value\xA4" "100"}},
    {TypeRichEdit, WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE,
     0, 0, nullptr, {}},
    {TypeFrame, 0, BDR_SUNKENOUTER | BDR_SUNKENINNER, BF_RECT, nullptr, {}},
    {TypeTreeView, WS_BORDER | 0x7 /* TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT */, 0, 0,
     nullptr, {}},
};

// Styles are OR-ed in and properties appended, so what the record already holds stays; the caption
// alone is replaced. Calling this twice on an object would append its properties twice.
void ApplyTypeDefaults(ObjectRecord& object)
{
    for (const TypeDefaults& d : typeDefaults) {
        if (d.type != object.m_type) continue;
        object.m_style |= d.style;
        object.m_typeStyle1 |= d.typeStyle1;
        object.m_typeStyle2 |= d.typeStyle2;
        if (d.caption) object.m_caption = d.caption;
        for (const char* property : d.properties)
            if (property) object.m_properties.push_back(property);
    }
}

// The comment lines an event starts with: what it belongs to and what its arguments are.
std::vector<std::string> EventHeader(const RuntimeEngine& engine, int type, int event)
{
    const auto& words = engine.Catalogue.EventHeaderWords;
    // These two lines are there even when the event has no name or description; words[0] and
    // words[1] introduce them and words[2] introduces the parameters.
    std::vector<std::string> lines = {
        "$" + words[0] + " " + CatalogueTypeName(engine, type),
        "$" + words[1] + " " + CatalogueEventName(engine, type, event),
    };
    std::string description = CatalogueEventDescription(engine, type, event);
    size_t start = 0;
    // Parameters are numbered from 0 in the order of the description. With the default words,
    // "X\nY" gives "$Parameter 0 : X" and "$Parameter 1 : Y"; an empty description gives no
    // parameter lines.
    for (int k = 0; start < description.size(); ++k) {
        size_t end = description.find('\n', start);
        std::string line = description.substr(start, end == std::string::npos ? end : end - start);
        // A blank line ends the parameters, so description text after it does not reach the
        // header.
        if (line.empty()) break;
        lines.push_back("$" + words[2] + " " + std::to_string(k) + " : " + line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// An empty line does not count as a comment, so ClearEventCode starts erasing at one.
bool IsComment(const std::string& line)
{
    return !line.empty() && line[0] == InstructionCodes::CommentMark;
}

}  // namespace

ObjectRecord* RuntimeEngine::FindObjectByWindowHandle(int dialogId, HWND window) const
{
    return FindObjectByWindowHandle(FindDialog(dialogId), window);
}

// The pointer leads into the object's own record: changes through it change the event, and it must
// not be kept once the object or its events may have gone.
std::vector<std::string>* RuntimeEngine::GetEventLines(int dialogId, int objectId, int event)
{
    ObjectRecord* object = FindObjectInDialog(dialogId, objectId);
    if (!object || event < 0 || event >= object->EventCount()) return nullptr;
    return &object->m_events[event].lines;
}

int RuntimeEngine::FindDialogId(const std::string& name) const
{
    DialogRecord* dialog = FindDialogByName(name);
    return dialog ? dialog->m_id : -1;
}

// Names are compared byte for byte, so case matters, and the first of several equal names wins. An
// unknown dialog and an unknown name both give -1.
int RuntimeEngine::FindObjectIdInDialog(int dialogId, const std::string& name) const
{
    if (const DialogRecord* dialog = FindDialog(dialogId))
        for (const auto& object : dialog->m_objects)
            if (object->m_name == name) return object->m_id;
    return -1;
}

// Keeps the unbroken run of comments at the top of each event, which is where EventHeader's lines
// stand, and erases the rest. With comment, comment, code, comment, the first two lines remain: a
// comment after the first code line goes with the code.
bool RuntimeEngine::ClearEventCode(int dialogId, int objectId)
{
    ObjectRecord* object = FindObjectInDialog(dialogId, objectId);
    if (!object) return false;
    for (EventRecord& event : object->m_events) {
        auto code = std::find_if(event.lines.begin(), event.lines.end(),
                                 [](const std::string& line) { return !IsComment(line); });
        // When all lines are comments, code equals end() and the erase removes nothing.
        event.lines.erase(code, event.lines.end());
    }
    return true;
}

// Takes the lowest free number from 0 up, so gaps are filled: with Name0 and Name2 present the
// answer is Name1.
std::string RuntimeEngine::MakeUniqueObjectName(int dialogId, int type) const
{
    std::string base = CatalogueTypeName(*this, type);
    for (int n = 0;; ++n) {
        std::string candidate = base + std::to_string(n);
        if (FindObjectIdByName(dialogId, candidate) < 0) return candidate;   // -3: no such name
    }
}

ObjectRecord* RuntimeEngine::NewObjectDefaults(int dialogId, int type)
{
    // Both tests come before the record is made, so a refusal leaves no half-made object in the
    // dialog. The type test also protects the catalogue arrays that EventHeader indexes by type.
    if (!FindDialog(dialogId) || !IsValidObjectType(type)) return nullptr;
    // The name is settled before NewObjectRecord adds the object, so the search for a free name
    // cannot meet the new record itself. Types below BuiltInObjectCount take the plain type name
    // without a number.
    std::string name = type < BuiltInObjectCount ? CatalogueTypeName(*this, type)
                                                 : MakeUniqueObjectName(dialogId, type);
    ObjectRecord* object = NewObjectRecord(dialogId, type);
    object->m_name = name;
    for (int i = 0; i < object->EventCount(); ++i) {
        EventRecord& event = object->m_events[i];
        event.debugFlag = 0;
        // The events of TypeFunctions get no header and keep the lines NewObjectRecord gave them.
        if (type != TypeFunctions) event.lines = EventHeader(*this, type, i);
    }
    ApplyTypeDefaults(*object);
    return object;
}

bool RuntimeEngine::ReadSubApplicationData(CFieldSource& in, const std::string& itemName)
{
    // The sub-application is added first because the reader is handed what AddSubApplication
    // returns; the answer is that of the reading alone.
    return ReadProjectData(in, AddSubApplication(itemName, 0), 0, ItemReading::AtOnce);
}
#endif
