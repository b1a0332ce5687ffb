/*
 * Turns an indented outline into per-type tables of events, actions and parameters. ParseCatalogue
 * feeds each line with its TAB count to a CatalogueParser, which classifies it by depth and by
 * whether the event list of the section has ended, then appends to the tables of the current type
 * or, in a group section, of several types. The tables run parallel: one index means the same
 * action in ActionNames, ReturnKinds and the Param tables. Finish reports where they disagree,
 * fills gaps and derives the parameter counts, so it must run after the last line.
 */
#include "authoring/project/instruction_catalogue.h"

#include <climits>
#include <vector>

#include "authoring/shell/language_table.h"
#include "framework/file.h"
#include "framework/message_box.h"
#include "runtime/engine/runtime_engine.h"

namespace {

constexpr int OptionalParameterCount = 49;  // what a "..." parameter line adds
// Catalogues are read byte by byte, which from the disk costs a system call a byte: files up to
// this size are read into memory first.
constexpr int64_t MemoryReadLimit = 16 << 20;

struct Keyword {
    const char* word;
    int value;
};

const Keyword ReturnKindWords[] = {
    {"VALUE", ReturnValue}, {"STRING", ReturnString}, {"NONE", ReturnNone}, {"USER", ReturnUser},
};

// The values here and in EditorKindWords are digit characters, not numbers, because AddParameter
// stores them as one character per parameter in a string.
const Keyword ValueTypeWords[] = {{"VALUE", '0'}, {"STRING", '1'}};

const Keyword EditorKindWords[] = {
    {"EDIT", '0'}, {"LIST", '1'}, {"COLOR", '2'}, {"LIST_RESOURCE", '3'},
    {"LIST_DIALOGNAMES", '4'}, {"LIST_SUBAPPFUNC", '5'}, {"LIST_FONTNAMES", '6'},
    {"LIST_FUNCNAMES", '7'}, {"LIST_POINTERFUNCNAMES", '8'}, {"LIST_EXTFUNCNAMES", '9'},
};

// The keyword's value, or -1.
template <size_t N>
int LookUp(const Keyword (&table)[N], const std::string& word)
{
    for (const Keyword& k : table)
        if (word == k.word) return k.value;
    return -1;
}

enum class LineClass {
    Type, Event, EventDescription, Action, ActionDetail, Parameter, Choice, Ignored,
};

// By depth 0-6; deeper lines are ignored. Without events, depth 3 is a choice line while
// parameters are being read.
const LineClass WithEvents[] = {
    LineClass::Type, LineClass::Event, LineClass::EventDescription, LineClass::Action,
    LineClass::ActionDetail, LineClass::Parameter, LineClass::Choice,
};
const LineClass WithoutEvents[] = {
    LineClass::Type, LineClass::Action, LineClass::ActionDetail, LineClass::Parameter,
    LineClass::ActionDetail, LineClass::Parameter, LineClass::Choice,
};

class CatalogueParser {
public:
    explicit CatalogueParser(RuntimeEngine& engine)
        : actions_(engine.ActionNames), tables_(engine.Catalogue) {}

    void TakeLine(int depth, const std::string& text);
    void Finish();

private:
    LineClass Classify(int depth) const;
    bool HasType() const { return type_ >= 0 && type_ < ObjectTypeCount; }
    std::vector<int> Targets() const;
    std::vector<int> TargetsWithAction() const;
    void Report(const char* title) const;

    void TypeLine(const std::string& text);
    void EventLine(const std::string& text);
    void EventDescriptionLine(const std::string& text);
    void ActionLine(const std::string& text);
    void ActionDetailLine(const std::string& text);
    void ParameterLine(const std::string& text);
    void ChoiceLine(const std::string& text);
    void AddParameter(int type, char valueDigit, char editorDigit);

    std::array<std::vector<std::string>, ObjectTypeCount>& actions_;
    CatalogueTables& tables_;
    // Index of the type being read, -1 until the first type line.
    int type_ = -1;
    // True until the first depth-0 line that names no group; it never becomes true again, so group
    // sections count only ahead of the types.
    bool groupMode_ = true;
    std::string group_;         // the last depth-0 line
    // True from a depth-0 line until its "#END#"; it selects the depth table that Classify uses.
    bool events_ = true;
    int event_ = -1;
    // Set by each action line and used up by the first detail line, which is the return kind; the
    // later ones are parameter names.
    bool expectReturnKind_ = true;
    // True once the type line of the current parameter has been read, or after "..."; a depth-3
    // line is then a choice.
    bool parameters_ = false;
    bool tooManyTypes_ = false;  // a 75th type line: the rest of the file has no place
};

LineClass CatalogueParser::Classify(int depth) const
{
    if (depth < 0 || depth > 6) return LineClass::Ignored;
    if (events_) return WithEvents[depth];
    // Depth 3 has two meanings after the events. Behind the name of a parameter, "STRING LIST" is
    // its type line and sets parameters_, so "a,b," at the same depth is a choice; the next name
    // at depth 2 clears the flag again.
    if (depth == 3 && parameters_) return LineClass::Choice;
    return WithoutEvents[depth];
}

// The types a type's own line goes to: the current type, or in group mode every type of the
// group. Lines before the first group header or type line have none.
std::vector<int> CatalogueParser::Targets() const
{
    std::vector<int> types;
    if (!groupMode_) {
        if (HasType()) types.push_back(type_);
        return types;
    }
    if (group_.empty()) return types;
    // The dialog type lies below both ranges and is added by itself. The "_Objects" range includes
    // the "_Controls" one, so controls receive both groups: with 5 actions in the first and 3 in
    // the second, a control type's own first action is number 8.
    types.push_back(TypeDialog);
    int first = group_ == "_Objects" ? BuiltInObjectCount : FirstControlType;
    for (int t = first; t < ObjectTypeCount; ++t) types.push_back(t);
    return types;
}

// Guards the back() calls of the detail and parameter lines. ActionLine extends all five tables
// together, so a type that has an action has a last entry in each.
std::vector<int> CatalogueParser::TargetsWithAction() const
{
    std::vector<int> types;
    for (int t : Targets())
        if (!actions_[t].empty()) types.push_back(t);
    return types;
}

void CatalogueParser::Report(const char* title) const
{
    // In a group section the group's name stands for the type.
    std::string name = HasType() ? tables_.TypeNames[type_] : group_;
    // The dialog type is in both groups, so its action list stands for the group's when the last
    // action number is shown.
    int reference = HasType() ? type_ : (group_.empty() ? -1 : TypeDialog);
    int lastAction = reference >= 0 ? static_cast<int>(actions_[reference].size()) - 1 : -1;
    ShowMessageBox(nullptr, "Object #" + name + "\nMethod #" + std::to_string(lastAction), title,
                   MB_ICONERROR);
}

void CatalogueParser::TakeLine(int depth, const std::string& text)
{
    if (tooManyTypes_) return;
    // The report does not end the handling: an empty line is still taken by its depth, so at depth
    // 0 it is a type with an empty name.
    if (text.empty()) Report("Error : Empty Line");
    switch (Classify(depth)) {
    case LineClass::Type: TypeLine(text); break;
    case LineClass::Event: EventLine(text); break;
    case LineClass::EventDescription: EventDescriptionLine(text); break;
    case LineClass::Action: ActionLine(text); break;
    case LineClass::ActionDetail: ActionDetailLine(text); break;
    case LineClass::Parameter: ParameterLine(text); break;
    case LineClass::Choice: ChoiceLine(text); break;
    case LineClass::Ignored: break;
    }
}

void CatalogueParser::TypeLine(const std::string& text)
{
    group_ = text;
    // Every section opens with its own event list, so the state goes back even for a group header;
    // without its "#END#", actions would be taken for events.
    events_ = true;
    event_ = -1;
    if (groupMode_ && (text == "_Objects" || text == "_Controls")) return;
    groupMode_ = false;
    // Refused before anything is stored, so type_ stays a valid index. TakeLine drops all later
    // lines, which would otherwise be added to the last type.
    if (type_ + 1 >= ObjectTypeCount) {
        ShowMessageBox(nullptr, "Object #" + text + "\nMore than 74 object types",
                       "Error : Object", MB_ICONERROR);
        tooManyTypes_ = true;
        return;
    }
    tables_.TypeNames.push_back(text);
    ++type_;
}

void CatalogueParser::EventLine(const std::string& text)
{
    if (text == "#END#") {
        events_ = false;
        return;
    }
    if (!HasType()) return;  // events of a group, or before the first type
    tables_.EventNames[type_].push_back(text);
    // Names and descriptions grow together, which lets event_ index both.
    tables_.EventDescriptions[type_].emplace_back();
    ++event_;
}

void CatalogueParser::EventDescriptionLine(const std::string& text)
{
    if (!HasType() || event_ < 0 || event_ >= static_cast<int>(tables_.EventNames[type_].size()))
        return;
    std::string& description = tables_.EventDescriptions[type_][event_];
    description = description.empty() ? text : description + "\n" + text;
}

void CatalogueParser::ActionLine(const std::string& text)
{
    for (int t : Targets()) {
        actions_[t].push_back(text);
        tables_.ReturnKinds[t].push_back(ReturnNone);
        tables_.ParamNames[t].emplace_back();
        tables_.ParamValueTypes[t].emplace_back();
        // The entry starts as a single space, the divider between the editor digits on its left
        // and the choice lists on its right.
        tables_.ParamKinds[t].emplace_back(" ");
    }
    expectReturnKind_ = true;
}

void CatalogueParser::ActionDetailLine(const std::string& text)
{
    std::vector<int> types = TargetsWithAction();
    if (types.empty()) return;  // no action to describe
    if (expectReturnKind_) {
        expectReturnKind_ = false;
        int kind = LookUp(ReturnKindWords, text);
        if (kind < 0) {
            // An unknown word is still used up as the return kind. Were it taken for a name, all
            // the names after it would shift by one.
            Report("Error : Return Value");
            kind = ReturnNone;
        }
        for (int t : types) tables_.ReturnKinds[t].back() = kind;
    } else {
        for (int t : types) {
            std::string& names = tables_.ParamNames[t].back();
            names = names.empty() ? text : names + "\n" + text;
        }
    }
    // After "..." the parameters are made here rather than by type lines, so a depth-3 line that
    // follows is read as a choice.
    parameters_ = text == "...";
    if (parameters_ && !groupMode_) {
        for (int i = 0; i < OptionalParameterCount; ++i) {
            std::string& names = tables_.ParamNames[type_].back();
            names = names.empty() ? "..." : names + "\n...";
            // '1' and '0' are the digits of STRING and EDIT.
            AddParameter(type_, '1', '0');
        }
    }
}

void CatalogueParser::ParameterLine(const std::string& text)
{
    std::vector<int> types = TargetsWithAction();
    if (types.empty()) return;
    char valueDigit = '0', editorDigit = '0';
    // Splits at the first space: "STRING LIST" gives '1' and '1'. A line without a space is taken
    // as VALUE EDIT with no report; unknown words are reported and get the same digits. A
    // parameter is added in each case, so those after it keep their positions.
    size_t space = text.find(' ');
    if (space != std::string::npos) {
        int value = LookUp(ValueTypeWords, text.substr(0, space));
        int editor = LookUp(EditorKindWords, text.substr(space + 1));
        if (value < 0 || editor < 0) {
            Report("Error : Parameter");
        } else {
            valueDigit = static_cast<char>(value);
            editorDigit = static_cast<char>(editor);
        }
    }
    for (int t : types) AddParameter(t, valueDigit, editorDigit);
    parameters_ = true;
}

// Digits go in front of the space and each parameter adds one ';' at the end. Starting from " ",
// an EDIT parameter gives "0 ;" and a LIST after it "01 ;;". The first space is always the
// divider, since only digits precede it, so spaces within choices do no harm.
void CatalogueParser::AddParameter(int type, char valueDigit, char editorDigit)
{
    tables_.ParamValueTypes[type].back() += valueDigit;
    std::string& kinds = tables_.ParamKinds[type].back();
    size_t space = kinds.find(' ');
    if (space == std::string::npos) {  // cannot happen: every action starts with " "
        space = kinds.size();
        kinds += ' ';
    }
    kinds.insert(space, 1, editorDigit);
    kinds += ';';
}

void CatalogueParser::ChoiceLine(const std::string& text)
{
    // Choices belong to the last parameter of a type's own action; without one (a group, or
    // an action without parameters) there is no item to extend.
    if (groupMode_ || !HasType() || actions_[type_].empty()) return;
    std::string& kinds = tables_.ParamKinds[type_].back();
    // An entry that does not end in ';' has no parameter yet.
    if (kinds.empty() || kinds.back() != ';') return;
    kinds.pop_back();
    // The text goes in before the last ';': "01 ;;" with "a,b," becomes "01 ;a,b,;". A second
    // choice line is joined on directly, so each line has to bring its own closing comma.
    kinds += text + ";";
}

void CatalogueParser::Finish()
{
    auto mismatch = [](const char* code, int type) {
        ShowMessageBox(nullptr, std::string(code) + std::to_string(type), "ZTX", MB_OK);
    };
    for (int t = 0; t < ObjectTypeCount; ++t) {
        size_t events = EventCountByType[t];
        // The mismatch boxes only report; nothing is cut or refused. The functions type is exempt
        // from the event count.
        if (t != TypeFunctions && tables_.EventNames[t].size() != events) mismatch("eRRor0 : ", t);
        if (actions_[t].size() != tables_.ParamKinds[t].size()) mismatch("eRRor1 : ", t);
        if (tables_.ParamKinds[t].size() != tables_.ParamValueTypes[t].size())
            mismatch("eRRor2 : ", t);
        if (tables_.ParamValueTypes[t].size() != tables_.ParamNames[t].size())
            mismatch("eRRor3 : ", t);
        if (tables_.ParamNames[t].size() != tables_.ReturnKinds[t].size())
            mismatch("eRRor4 : ", t);

        // Whatever the file lacked, readers may index every type and every event of it.
        if (static_cast<int>(tables_.TypeNames.size()) <= t) tables_.TypeNames.emplace_back();
        // Only ever grows: events beyond the expected number are kept.
        if (tables_.EventNames[t].size() < events) tables_.EventNames[t].resize(events);
        if (tables_.EventDescriptions[t].size() < events) tables_.EventDescriptions[t].resize(events);

        // ParamValueTypes has one character per parameter, so "011" counts as 3.
        std::vector<int>& counts = tables_.ParamCounts[t];
        counts.clear();
        for (size_t a = 0; a < tables_.ParamKinds[t].size(); ++a)
            counts.push_back(a < tables_.ParamValueTypes[t].size()
                                 ? static_cast<int>(tables_.ParamValueTypes[t][a].size())
                                 : 0);
    }
}

void FillEmptyCatalogue(RuntimeEngine& engine)
{
    engine.Catalogue.Clear();
    for (int t = 0; t < ObjectTypeCount; ++t) {
        engine.ActionNames[t].clear();
        engine.Catalogue.TypeNames.emplace_back();
        engine.Catalogue.EventNames[t].resize(EventCountByType[t]);
        engine.Catalogue.EventDescriptions[t].resize(EventCountByType[t]);
    }
}

bool CopyToMemory(CDiskFile& file, CMemoryFile& memory)
{
    char buffer[64 * 1024];
    size_t got;
    while ((got = file.Read(buffer, sizeof buffer)) > 0)
        if (!memory.Write(buffer, got)) return false;
    memory.SeekToBegin();
    // A read that stops early also ends the loop, so the lengths are compared; on false the caller
    // parses from the disk instead.
    return memory.GetLength() == file.GetLength();
}

}  // namespace

int ReadCatalogueLine(CStreamFile& file, std::string& text)
{
    text.clear();
    int tabs = 0;
    unsigned char c = 0;
    while (file.Read(&c, 1) == 1) {
        if (c == '\t') {
            // Stops at INT_MAX because a signed overflow would be undefined.
            if (tabs < INT_MAX) ++tabs;
        } else if (c == '\r') {
            // Takes the LF of a CR LF pair, so that it does not become the first character of the
            // next line: "\t\tNONE\r\n" gives depth 2 and "NONE".
            file.Read(&c, 1);
            break;
        } else {
            text += static_cast<char>(c);
        }
    }
    return tabs;
}

bool ParseCatalogue(RuntimeEngine& engine, const std::string& path)
{
    if (path.empty()) {
        FillEmptyCatalogue(engine);
        return true;
    }
    CDiskFile file;
    if (!file.Open(path, CDiskFile::ModeRead)) return false;

    int64_t length = file.GetLength();
    // Sized to the file only when its length is within the limit; a zero, negative or larger
    // length asks for a single byte.
    CMemoryFile memory(length > 0 && length <= MemoryReadLimit ? static_cast<size_t>(length) : 1);
    CStreamFile* source = &file;
    if (length <= MemoryReadLimit && CopyToMemory(file, memory))
        source = &memory;
    else
        file.SeekToBegin();

    // Cleared only after the file has opened, so a failed open keeps the earlier catalogue.
    // ActionNames lies outside Catalogue and needs its own clearing.
    engine.Catalogue.Clear();
    for (auto& names : engine.ActionNames) names.clear();
    CatalogueParser parser(engine);
    std::string text;
    // The end is found by position, not by an empty line, since an empty line may stand in the
    // middle of the file.
    while (source->GetPosition() < source->GetLength()) {
        int depth = ReadCatalogueLine(*source, text);
        parser.TakeLine(depth, text);
    }
    parser.Finish();
    // The catalogue and the interface file are always of one language: the words of the lines
    // that head a new event come from the latter.
    constexpr const char* HeaderKeys[] = {"OBJECT_TYPE", "EVENT_NAME", "PARAMETER"};
    for (size_t i = 0; i < std::size(HeaderKeys); ++i)
        if (std::string word = LanguageLookup("EVENT_HEADER", HeaderKeys[i]); !word.empty())
            engine.Catalogue.EventHeaderWords[i] = word;
    return true;
}

std::unique_ptr<RuntimeEngine> EngineWithCatalogueOf(const RuntimeEngine& like)
{
    auto engine = std::make_unique<RuntimeEngine>();
    // The two belong together: positions in ActionNames are the action numbers that index the
    // tables in Catalogue.
    engine->ActionNames = like.ActionNames;
    engine->Catalogue = like.Catalogue;
    return engine;
}
