/*
 * Turns an object record into the titled rows of the property bar and writes edited rows back into
 * the record. One table of row specs serves both directions: RowsOf puts the rows of the object's
 * type after the common ones, ShownValue reads a spec's text from the record, and WriteValue
 * stores text through the same spec. BuildPropertyRows produces the rows to show. ApplyChangedRows
 * later rebuilds the specs and pairs them with those rows by position, so the row order for a type
 * must be the same on both calls. Names are checked before anything is written.
 */
#include "authoring/dialogeditor/property_rows.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "authoring/shell/color_text.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/object_type.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"

// The record stores the index into this array, so the order is part of the data: four vertical
// names for each horizontal one. "Center/Bottom" is 1 * 4 + 2 = 6.
const std::array<const char*, 16> AnchorNames = {
    "Left/Top",     "Left/Middle",     "Left/Bottom",     "Left/Resize",
    "Center/Top",   "Center/Middle",   "Center/Bottom",   "Center/Resize",
    "Right/Top",    "Right/Middle",    "Right/Bottom",    "Right/Resize",
    "Resize/Top",   "Resize/Middle",   "Resize/Bottom",   "Resize/Resize",
};

namespace {

// Row values are compared with these exact spellings; WriteValue takes any text other than "TRUE"
// as false.
const char* const True = "TRUE";
const char* const False = "FALSE";

// What a row stands for in the record.
enum class Field {
    // These are read from and written to members of the record itself, not its property list.
    Type, Name, Caption, X, Y, Width, Height, Anchor, Font,
    Bit,          // a bit of a style word; inverted: shown TRUE when clear
    Mapped,       // a group of bits of a style word, shown as one of a list
    Color,        // the back (word 0) or text (word 1) colour
    TextProp, FlagProp, ColorProp, NumberProp,   // entries of the property list
};

// Unscoped so that a value converts to the plain int held in RowSpec::word.
enum Word { StyleWord, ExStyleWord, TypeWord1, TypeWord2 };

// Where a choice row takes its choices from.
enum class Source { None, Fixed, Files, ObjectRefTargets, ToolTipControls };

// A group of bits shown as names: the first rule whose masked bits equal its value names the
// group, else the fallback; a name is written as its bits, after the whole group is cleared.
struct MappedChoice {
    // Matched as text when a row is written, so it must be spelled the same here, in the rules and
    // in the fallback.
    const char* name;
    uint32_t bits;
};
struct MappedRule {
    // The value must lie inside the mask, or the rule can never match.
    uint32_t mask, value;
    const char* name;
};
struct BitGroup {
    // In the order of the drop-down list.
    std::vector<MappedChoice> choices;
    // Tried from first to last, so where two rules can both match, the one that should win must
    // stand first.
    std::vector<MappedRule> rules;
    const char* fallback;

    // Every bit the group may set or test. Writing clears all of them first, so a new choice never
    // mixes with the bits of the old one.
    uint32_t Mask() const
    {
        uint32_t mask = 0;
        for (const MappedChoice& choice : choices) mask |= choice.bits;
        for (const MappedRule& rule : rules) mask |= rule.mask;
        return mask;
    }
};

// Describes one row for reading, writing and listing its choices. The constructor takes only what
// the brace lists in the tables need; the helpers below fill in the remaining members.
struct RowSpec {
    RowSpec(std::string title, int kind, Field field, int word = StyleWord, uint32_t bit = 0)
        : title(std::move(title)), kind(kind), field(field), word(word), bit(bit)
    {
    }

    // Also the key of the entry in the property list for the four Prop fields, so changing a title
    // there cuts the row off from values already stored.
    std::string title;
    int kind = RowReadOnly;
    Field field = Field::Type;
    // A Word for Bit and Mapped rows, but 0 or 1 for Color rows, where ColorOf uses it to pick the
    // colour. The other fields ignore it.
    int word = StyleWord;
    uint32_t bit = 0;
    bool inverted = false;
    // Not owned: it points at one of the constant groups below and is copied along with the spec.
    // Set for Mapped rows only, which use it without a null check.
    const BitGroup* group = nullptr;
    Source source = Source::None;
    std::vector<std::string> fixed;   // Source::Fixed
    std::string mask;                 // Source::Files
};

RowSpec Bit(const std::string& title, uint32_t bit, int word = StyleWord)
{
    return {title, RowTrueFalse, Field::Bit, word, bit};
}
// For bits that switch something off: "Enable" stands on WS_DISABLED, so a set bit shows FALSE and
// choosing FALSE sets it.
RowSpec InvertedBit(const std::string& title, uint32_t bit, int word = StyleWord)
{
    RowSpec row = Bit(title, bit, word);
    row.inverted = true;
    return row;
}
// Keeps the address of the group, so the argument must outlive the row; a temporary would leave
// the pointer dangling.
RowSpec Mapped(const std::string& title, const BitGroup& group, int word = StyleWord)
{
    RowSpec row{title, RowChoice, Field::Mapped, word};
    row.group = &group;
    return row;
}
// The last argument is a colour index for ColorOf, not a style word.
RowSpec BackColor() { return {"Back Color", RowColor, Field::Color, 0}; }
RowSpec TextColor() { return {"Text Color", RowColor, Field::Color, 1}; }
RowSpec Text(const std::string& title) { return {title, RowEdit, Field::TextProp}; }
RowSpec Flag(const std::string& title) { return {title, RowTrueFalse, Field::FlagProp}; }
RowSpec ColorProp(const std::string& title) { return {title, RowColor, Field::ColorProp}; }
// Stored exactly as Text stores it; the difference is in reading, where the text is reduced to its
// number.
RowSpec Number(const std::string& title) { return {title, RowEdit, Field::NumberProp}; }
// The first choice acts as the default, because BuildPropertyRows shows it when the stored value
// is not in the list.
RowSpec Fixed(const std::string& title, std::vector<std::string> choices)
{
    RowSpec row{title, RowChoice, Field::TextProp};
    row.source = Source::Fixed;
    row.fixed = std::move(choices);
    return row;
}
// The mask is relative to the project folder and is also the key under which ChoicesOf keeps the
// listing.
RowSpec Files(const std::string& title, const std::string& mask)
{
    RowSpec row{title, RowChoice, Field::TextProp};
    row.source = Source::Files;
    row.mask = mask;
    return row;
}
RowSpec Image(const std::string& title = "Image") { return Files(title, "Image\\*.*"); }

using Rows = std::vector<RowSpec>;

// Takes the left side by value, so joining rows never alters a shared constant such as Borders.
// The order of the operands is the order on screen.
Rows operator+(Rows a, const Rows& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Rows Borders = {Bit("Border", WS_BORDER), Bit("Client Border", WS_EX_CLIENTEDGE, ExStyleWord),
                      Bit("Static Border", WS_EX_STATICEDGE, ExStyleWord)};

// With several bits set the highest one wins: 0x3 fails the 0x4 rule, matches 0x2 and shows
// "Border and Caption". Choosing a style clears all three bits before setting one.
const BitGroup DialogStyle{{{"Resizing Window", 0x1}, {"Border and Caption", 0x2},
                            {"Only Border", 0x4}, {"No Border", 0}},
                           {{0x4, 0x4, "Only Border"}, {0x2, 0x2, "Border and Caption"},
                            {0x1, 0x1, "Resizing Window"}},
                           "No Border"};
// Both 0 and 0x300 fall through to "Center", but choosing "Center" writes 0x300.
const BitGroup ButtonAlign{{{"Left", 0x100}, {"Center", 0x300}, {"Right", 0x200}},
                           {{0x300, 0x100, "Left"}, {0x300, 0x200, "Right"}}, "Center"};
const BitGroup ButtonVAlign{{{"Top", 0x400}, {"Center", 0xC00}, {"Bottom", 0x800}},
                            {{0xC00, 0x400, "Top"}, {0xC00, 0x800, "Bottom"}}, "Center"};
// The first rule tests for a clear bit: without 0x2 the style is "Simple", whatever 0x1 is. Of the
// rest, 0x3 is "DropDown List" and 0x2 is left to the fallback.
const BitGroup ComboStyle{{{"Simple", 0x1}, {"DropDown", 0x2}, {"DropDown List", 0x3}},
                          {{0x2, 0, "Simple"}, {0x1, 0x1, "DropDown List"}}, "DropDown"};
// Edit boxes, rich edits and the scrolling text's third word share the text alignment bits.
const BitGroup TextAlign{{{"Left", 0}, {"Center", 0x1}, {"Right", 0x2}},
                         {{0x2, 0x2, "Right"}, {0x1, 0x1, "Center"}}, "Left"};
// "Center" must be tested before "Right", since 0x300 contains 0x200 and would otherwise show as
// "Right". 0x100 alone matches neither and shows "Left".
const BitGroup GroupAlign{{{"Left", 0}, {"Center", 0x300}, {"Right", 0x200}},
                          {{0x300, 0x300, "Center"}, {0x200, 0x200, "Right"}}, "Left"};
// The mask covers both bits in each rule, so the rules exclude one another and only 3 reaches the
// fallback.
const BitGroup ListViewStyle{{{"Icon", 0}, {"Small Icon", 2}, {"List", 3}, {"Report View", 1}},
                             {{3, 0, "Icon"}, {3, 1, "Report View"}, {3, 2, "Small Icon"}},
                             "List"};
// A style with both bits, 0x808, shows "Extended" because that rule comes first.
const BitGroup ListBoxStyle{{{"Single", 0}, {"Multiple", 0x8}, {"Extended", 0x800}},
                            {{0x800, 0x800, "Extended"}, {0x8, 0x8, "Multiple"}}, "Single"};
// Each edge is a pair of bits that must both be set. 0x9 has only one bit of each tested pair, so
// it reaches the fallback, as does 0.
const BitGroup FrameEdge{{{"Bump Edge", 0x9}, {"Etched Edge", 0x6}, {"Raised Edge", 0x5},
                          {"Sunken Edge", 0xA}},
                         {{0xA, 0xA, "Sunken Edge"}, {0x5, 0x5, "Raised Edge"},
                          {0x6, 0x6, "Etched Edge"}},
                         "Bump Edge"};
// Used on the same word as TextAlign by the scrolling text. This group clears 0xC and TextAlign
// clears 0x3, so writing one leaves the other alone.
const BitGroup TextVAlign{{{"Top", 0}, {"Center", 0x4}, {"Bottom", 0x8}},
                          {{0x8, 0x8, "Bottom"}, {0x4, 0x4, "Center"}}, "Top"};

const std::vector<std::string> HorizontalChoices = {"Left", "Center", "Right"};

// Counts from 0 and adds no space of its own, so the title has to end in one: "Tab " with a count
// of 8 gives "Tab 0" to "Tab 7".
Rows Numbered(const std::string& title, int count, RowSpec (*make)(const std::string&))
{
    Rows rows;
    for (int i = 0; i < count; ++i) rows.push_back(make(title + std::to_string(i)));
    return rows;
}

// Sixteen pairs, a control and its text, tied together only by the number in their titles.
Rows ToolTipRows()
{
    Rows rows;
    for (int i = 0; i < 16; ++i) {
        RowSpec control{"Control " + std::to_string(i), RowChoice, Field::TextProp};
        control.source = Source::ToolTipControls;
        rows.push_back(control);
        rows.push_back(Text("Text " + std::to_string(i)));
    }
    return rows;
}

// Three rows for each of sixteen buttons, 48 in all. The image rows share one mask, so the folder
// is listed once for all of them.
Rows ToolbarButtonRows()
{
    Rows rows;
    for (int i = 0; i < 16; ++i) {
        const std::string n = std::to_string(i);
        rows.push_back(Image("Button Image " + n));
        rows.push_back(Flag("Button Separator " + n));
        rows.push_back(Text("Button ToolTip " + n));
    }
    return rows;
}

RowSpec ObjectRefTarget()
{
    RowSpec row{"Object", RowChoice, Field::TextProp};
    row.source = Source::ObjectRefTargets;
    return row;
}

// The rows each type shows after the common ones.
const std::map<int, Rows>& TypeRows()
{
    // Built on the first call and constant afterwards. It copies Borders and HorizontalChoices and
    // keeps the addresses of the bit groups, so the first call must come after this file's
    // constants are constructed.
    static const std::map<int, Rows> table = {
        {TypeDialog,
         Rows{BackColor(), Bit("Client Border", WS_EX_CLIENTEDGE, ExStyleWord),
              Bit("Static Border", WS_EX_STATICEDGE, ExStyleWord), Number("Clone Count"),
              Bit("Disable Close Box", 0x1, TypeWord1), Bit("Maximize Box", WS_MAXIMIZEBOX),
              Bit("Minimize Box", WS_MINIMIZEBOX), Bit("Show Boxes", WS_SYSMENU),
              Bit("Tool Title Bar", WS_EX_TOOLWINDOW, ExStyleWord),
              Bit("Top Most", WS_EX_TOPMOST, ExStyleWord), Mapped("Style", DialogStyle), Image(),
              Fixed("Image Mode", {"Normal", "Stretch", "Tile"})}},
        {TypeObjectRef, Rows{ObjectRefTarget()}},
        {TypeToolTip, ToolTipRows()},
        {TypeAnimation, Rows{BackColor()} + Borders +
                            Rows{Files("Image", "Anim\\*.anim"), ColorProp("Transparent Color"),
                                 Flag("Auto Play")}},
        {TypePushButton, Borders + Rows{Bit("Default Button", BS_DEFPUSHBUTTON),
                                        Bit("Multiline", BS_MULTILINE), Bit("Tab Stop", WS_TABSTOP),
                                        Mapped("Align", ButtonAlign),
                                        Mapped("Vertical Align", ButtonVAlign)}},
        {TypeImageButton, Rows{BackColor(), TextColor()} + Borders +
                              Rows{Bit("Check Box", 0x2), Image(), Image("Image Over"),
                                   Fixed("Image Align", {"Left", "Right", "Top"})}},
        {TypeCheckBox, Borders},
        {TypeComboBox, Borders + Rows{Bit("Auto HScroll", CBS_AUTOHSCROLL),
                                      Bit("Disable No Scroll", CBS_DISABLENOSCROLL),
                                      Bit("Horizontal Scroll", WS_HSCROLL),
                                      Bit("No Integral Height", CBS_NOINTEGRALHEIGHT),
                                      Bit("Sort", CBS_SORT), Bit("Vertical Scroll", WS_VSCROLL),
                                      Mapped("Style", ComboStyle), Text("Content")}},
        {TypeDigitDisplay, Borders + Rows{Image(), ColorProp("Transparent Color")}},
        {TypeEditBox,
         Borders + Rows{Bit("Auto HScroll", ES_AUTOHSCROLL), Bit("Auto VScroll", ES_AUTOVSCROLL),
                        Bit("Horizontal Scroll", WS_HSCROLL), Bit("Lower Case", ES_LOWERCASE),
                        Bit("Multiline", ES_MULTILINE), Bit("No Hide Selection", ES_NOHIDESEL),
                        Bit("Number", ES_NUMBER), Bit("Password", ES_PASSWORD),
                        Bit("Read Only", ES_READONLY), Bit("Tab Stop", WS_TABSTOP),
                        Bit("Upper Case", ES_UPPERCASE), Bit("Vertical Scroll", WS_VSCROLL),
                        Mapped("Align", TextAlign)}},
        {TypeExtension, Borders + Rows{Files("Extension", "Extension\\*.ext")}},
        {TypeGrid, Borders},
        {TypeGroupBox, Rows{Mapped("Align", GroupAlign)}},
        {TypeListView,
         Borders + Rows{Bit("Auto Arrange", LVS_AUTOARRANGE),
                        InvertedBit("Drag and Drop", 0x10, TypeWord1),
                        Bit("Edit Labels", LVS_EDITLABELS), Bit("Full Row Select", 0x20, TypeWord2),
                        Bit("Grid Lines", 0x1, TypeWord2), InvertedBit("Multi Selection", LVS_SINGLESEL),
                        Bit("No Label Wrap", LVS_NOLABELWRAP), Bit("No Scroll", LVS_NOSCROLL),
                        Bit("Show Selection Always", LVS_SHOWSELALWAYS),
                        Bit("Sort Ascending", LVS_SORTASCENDING),
                        Bit("Sort Descending", LVS_SORTDESCENDING), Mapped("Style", ListViewStyle)}},
        {TypePicture, Rows{BackColor(), Image(), Flag("Stretch Mode"), ColorProp("Transparent Color"),
                           Flag("Auto Resize"), Fixed("Horizontal Align", HorizontalChoices),
                           Fixed("Vertical Align", {"Top", "Center", "Bottom"})}},
        {TypeThumbnailList, Rows{BackColor()} + Borders +
                                Rows{Flag("Label"), Flag("Drag and Drop"), Flag("Selection"),
                                     Flag("Ex Selection"), Flag("Sort")}},
        {TypeListBox, Borders + Rows{Bit("Disable No Scroll", LBS_DISABLENOSCROLL),
                                     Bit("No Integral Height", LBS_NOINTEGRALHEIGHT),
                                     Bit("Sort", LBS_SORT), Bit("Vertical Scroll", WS_VSCROLL),
                                     Mapped("Style", ListBoxStyle), Text("Content")}},
        {TypeMdiClient, Borders + Rows{Bit("Scrolling", WS_HSCROLL)}},
        {TypeProgressBar, Rows{BackColor()} + Borders +
                              Rows{Bit("Smooth", 0x1), Bit("Vertical", 0x4), Image(),
                                   Text("Value"), Text("Min Value"), Text("Max Value")}},
        {TypeRadioButton, Borders + Rows{Number("Group")}},
        {TypeRichEdit,
         Borders + Rows{Bit("Auto HScroll", ES_AUTOHSCROLL), Bit("Auto VScroll", ES_AUTOVSCROLL),
                        Bit("Horizontal Scroll", WS_HSCROLL), Bit("Multiline", ES_MULTILINE),
                        Bit("No Hide Selection", ES_NOHIDESEL), Bit("Read Only", ES_READONLY),
                        Bit("Vertical Scroll", WS_VSCROLL), Mapped("Align", TextAlign)}},
        {TypeScrollBar, Rows{Bit("Vertical", 0x1)}},
        {TypeSlider, Borders + Rows{Bit("Vertical", 0x2)}},
        {TypeFrame, Rows{BackColor(), Mapped("Edge", FrameEdge, TypeWord1),
                         Bit("Left Border", BF_LEFT, TypeWord2), Bit("Right Border", BF_RIGHT, TypeWord2),
                         Bit("Top Border", BF_TOP, TypeWord2), Bit("Bottom Border", BF_BOTTOM, TypeWord2)}},
        {TypeTabControl, Rows{Bit("Button Appearance", 0x100), Bit("Multiline", 0x200),
                              Bit("No Input Focus", 0x8000)} +
                             Numbered("Tab ", 8, Text)},
        {TypeScrollingText,
         Rows{BackColor(), TextColor(), Bit("Word Break", DT_WORDBREAK, TypeWord1),
              Mapped("Align", TextAlign, TypeWord1), Mapped("Vertical Align", TextVAlign, TypeWord1),
              Image(), Flag("Transparency"), Flag("Stretch Mode")}},
        {TypeToolbar, Rows{BackColor()} + Borders + Rows{Flag("Tool Tip")} + ToolbarButtonRows()},
        {TypeTreeView, Rows{BackColor(), TextColor()} + Borders +
                           Rows{Bit("Edit Labels", TVS_EDITLABELS), Bit("Has Buttons", TVS_HASBUTTONS),
                                Bit("Has Lines", TVS_HASLINES), Bit("Lines At Root", TVS_LINESATROOT),
                                InvertedBit("Drag and Drop", TVS_DISABLEDRAGDROP),
                                Bit("Show Selection Always", TVS_SHOWSELALWAYS)}},
    };
    return table;
}

// The rows every type shares, those of its kind only.
Rows CommonRows(int type)
{
    const bool dialog = type == TypeDialog;
    const bool control = type >= FirstControlType;
    Rows rows{{"TYPE", RowReadOnly, Field::Type}, {"Name", RowEdit, Field::Name}};
    // A type that is neither the dialog nor a control has nothing more in common than its type and
    // name.
    if (!dialog && !control) return rows;
    rows.push_back({"Caption", RowEdit, Field::Caption});
    rows.push_back(Bit("Visible", WS_VISIBLE));
    rows.push_back(InvertedBit("Enable", WS_DISABLED));
    // A dialog gets a size but no position or alignment rows.
    if (control) {
        rows.push_back({"Alignment", RowChoice, Field::Anchor});
        rows.push_back({"Left", RowEdit, Field::X});
        rows.push_back({"Top", RowEdit, Field::Y});
    }
    rows.push_back({"Width", RowEdit, Field::Width});
    rows.push_back({"Height", RowEdit, Field::Height});
    if (dialog) rows.push_back({"Font", RowFont, Field::Font});
    return rows;
}

// Depends on the type alone, so two calls for the same type give the same rows in the same order.
// A type without a table entry shows just the common rows.
Rows RowsOf(int type)
{
    const auto found = TypeRows().find(type);
    return found == TypeRows().end() ? CommonRows(type) : CommonRows(type) + found->second;
}

// One accessor for reading and writing: Record is ObjectRecord or const ObjectRecord.
template <class Record>
auto& WordOf(Record& object, int word)
{
    // StyleWord goes through the default, as would any number outside the enum. The return type
    // keeps the constness of the record, so a const record yields a word that cannot be written.
    switch (word) {
    case ExStyleWord: return object.m_exStyle;
    case TypeWord1: return object.m_typeStyle1;
    case TypeWord2: return object.m_typeStyle2;
    default: return object.m_style;
    }
}

template <class Record>
auto& ColorOf(Record& object, int word)
{
    return word == 0 ? object.m_color1 : object.m_color2;
}

// Reads leading digits and stops at the first other character: "12px" gives 12, and empty or
// non-numeric text gives 0. A cleared "Width" is therefore stored as 0.
int Decimal(const std::string& text) { return std::atoi(text.c_str()); }

const char* TrueFalse(bool value) { return value ? True : False; }

// The catalogue's name is preferred; a type outside its list, or one with an empty name there,
// falls back to the built-in name.
std::string TypeName(const RuntimeEngine& engine, int type)
{
    const std::vector<std::string>& names = engine.Catalogue.TypeNames;
    if (type >= 0 && type < static_cast<int>(names.size()) && !names[type].empty()) return names[type];
    return ObjectTypeName(type);
}

// The Dialog object's font text (face, 0xA4, size) as the row shows it: "face, size".
std::string FontRowText(const std::string& text)
{
    const size_t mark = text.find(PropertySeparator);
    // Text without the separator holds no font and shows as an empty row.
    if (mark == std::string::npos) return "";
    return text.substr(0, mark) + ", " + IntToText(Decimal(text.substr(mark + 1)));
}

// The reverse of FontRowText: "Arial, 10" is split at the comma, and the space before the 10 is
// skipped by the number conversion. A row without a comma, such as a cleared one, stores an empty
// text.
std::string FontFromRow(const std::string& row)
{
    const size_t comma = row.find(',');
    if (comma == std::string::npos) return "";
    return row.substr(0, comma) + PropertySeparator + IntToText(Decimal(row.substr(comma + 1)));
}

// Replaces the first entry of this name or appends one. An empty value keeps its entry instead of
// removing it.
void SetProperty(PropertyList& list, const std::string& name, const std::string& value)
{
    const std::string entry = name + PropertySeparator + value;
    // The separator is part of the prefix, so setting "Image" cannot overwrite "Image Mode", nor
    // "Tab 1" a longer name that starts alike.
    const std::string prefix = name + PropertySeparator;
    for (std::string& existing : list) {
        if (existing.compare(0, prefix.size(), prefix) == 0) {
            existing = entry;
            return;
        }
    }
    list.push_back(entry);
}

// The reading half of the pair with WriteValue; a new Field needs a case in both. It may return
// text that is not among a row's choices, which BuildPropertyRows then settles.
std::string ShownValue(const RowSpec& entry, const RuntimeEngine& engine, const ObjectRecord& object)
{
    const std::string property = GetPropertyValue(object.m_properties, entry.title);
    switch (entry.field) {
    case Field::Type: return TypeName(engine, object.m_type);
    case Field::Name: return object.m_name;
    case Field::Caption: return object.m_caption;
    case Field::X: return IntToText(object.m_x);
    case Field::Y: return IntToText(object.m_y);
    case Field::Width: return IntToText(object.m_width);
    case Field::Height: return IntToText(object.m_height);
    case Field::Anchor:
        // An anchor outside 0 to 15 gives "" here instead of reading past the array.
        return object.m_anchor >= 0 && object.m_anchor < 16 ? AnchorNames[object.m_anchor] : "";
    case Field::Font: return FontRowText(object.m_text);
    // Comparing with inverted flips the result for inverted rows: a set WS_DISABLED gives true !=
    // true, so "Enable" shows FALSE.
    case Field::Bit: return TrueFalse(((WordOf(object, entry.word) & entry.bit) != 0) != entry.inverted);
    case Field::Mapped: {
        const uint32_t word = WordOf(object, entry.word);
        for (const MappedRule& rule : entry.group->rules)
            if ((word & rule.mask) == rule.value) return rule.name;
        return entry.group->fallback;
    }
    case Field::Color: return FormatColorTriple(static_cast<COLORREF>(ColorOf(object, entry.word)));
    case Field::TextProp: return property;
    case Field::FlagProp: return TrueFalse(Decimal(property) != 0);
    case Field::ColorProp: return FormatColorTriple(static_cast<COLORREF>(Decimal(property)));
    // Going through the number tidies what is shown: a stored "007" appears as 7, while the stored
    // text stays as it is until the row is changed.
    case Field::NumberProp: return IntToText(Decimal(property));
    }
    return "";
}

// Converts the row text back into the form ShownValue reads. It checks nothing itself; the name
// has to pass CheckObjectName beforehand.
void WriteValue(const RowSpec& entry, const std::string& value, ObjectRecord& object)
{
    switch (entry.field) {
    case Field::Type: break;
    case Field::Name: object.m_name = value; break;
    case Field::Caption: object.m_caption = value; break;
    case Field::X: object.m_x = Decimal(value); break;
    case Field::Y: object.m_y = Decimal(value); break;
    case Field::Width: object.m_width = Decimal(value); break;
    case Field::Height: object.m_height = Decimal(value); break;
    case Field::Anchor: {
        const auto found = std::find(AnchorNames.begin(), AnchorNames.end(), value);
        // An unknown name becomes 0, "Left/Top".
        object.m_anchor = found == AnchorNames.end() ? 0 : static_cast<int>(found - AnchorNames.begin());
        break;
    }
    case Field::Font: object.m_text = FontFromRow(value); break;
    case Field::Bit: {
        uint32_t& word = WordOf(object, entry.word);
        // The mirror of the reading side: "Enable" set to FALSE gives false != true, so
        // WS_DISABLED is set. Other bits of the word are kept.
        if ((value == True) != entry.inverted) word |= entry.bit;
        else word &= ~entry.bit;
        break;
    }
    case Field::Mapped: {
        uint32_t& word = WordOf(object, entry.word);
        // Without this, going from "Right" (0x200) to "Left" (0x100) in ButtonAlign would leave
        // 0x300, which is "Center". Text that matches no choice leaves the whole group cleared.
        word &= ~entry.group->Mask();
        for (const MappedChoice& choice : entry.group->choices)
            if (value == choice.name) word |= choice.bits;
        break;
    }
    case Field::Color: ColorOf(object, entry.word) = static_cast<int>(ParseColorText(value)); break;
    case Field::TextProp:
    case Field::NumberProp: SetProperty(object.m_properties, entry.title, value); break;
    case Field::FlagProp: SetProperty(object.m_properties, entry.title, value == True ? "1" : "0"); break;
    case Field::ColorProp:
        // Stored as a decimal number, because ShownValue reads it back with Decimal.
        SetProperty(object.m_properties, entry.title, IntToText(static_cast<int>(ParseColorText(value))));
        break;
    }
}

// Each target is written "dialog:object", and a dialog itself is its name twice, so a dialog Main
// with a button Ok gives "Main:Main" and "Main:Ok".
std::vector<std::string> ObjectRefTargets(const RuntimeEngine& engine)
{
    std::vector<std::string> choices{"None"};
    for (int i = 0; i < engine.DialogCount(); ++i) {
        const DialogRecord* dialog = engine.DialogAt(i);
        // A dialog without its own object is listed with an empty name, which leaves only the part
        // after the colon.
        const std::string d = dialog->DialogObject() ? dialog->DialogObject()->m_name : "";
        choices.push_back(d + ":" + d);
        // The built-in slots come first and are passed over.
        for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot)
            choices.push_back(d + ":" + dialog->Slot(slot)->m_name);
    }
    return choices;
}

// Offers only the controls of the given dialog; objects of lower types are left out. An unknown
// dialog yields just "None".
std::vector<std::string> ToolTipControls(const RuntimeEngine& engine, int dialogId)
{
    std::vector<std::string> choices{"None"};
    const DialogRecord* dialog = engine.FindDialog(dialogId);
    for (int slot = BuiltInObjectCount; dialog && slot < dialog->ObjectCount(); ++slot)
        if (dialog->Slot(slot)->m_type >= FirstControlType) choices.push_back(dialog->Slot(slot)->m_name);
    return choices;
}

// The files map belongs to the caller and is filled here on first use of each mask, so it should
// live only as long as one build of the rows, or new files would not appear.
std::vector<std::string> ChoicesOf(const RowSpec& entry, const RuntimeEngine& engine, int dialogId,
                                   std::map<std::string, std::vector<std::string>>& files)
{
    // Anchor and Mapped rows have their source left at None, so they must be answered before the
    // switch below.
    if (entry.field == Field::Anchor) return {AnchorNames.begin(), AnchorNames.end()};
    if (entry.field == Field::Mapped) {
        std::vector<std::string> names;
        // The names come from the choices, not the rules, as only a choice has bits to write.
        for (const MappedChoice& choice : entry.group->choices) names.push_back(choice.name);
        return names;
    }
    switch (entry.source) {
    case Source::Fixed: return entry.fixed;
    case Source::Files: {
        auto found = files.find(entry.mask);
        if (found == files.end())
            found = files.emplace(entry.mask, ListProjectFiles(engine.ProjectFolder, entry.mask)).first;
        return found->second;
    }
    case Source::ObjectRefTargets: return ObjectRefTargets(engine);
    case Source::ToolTipControls: return ToolTipControls(engine, dialogId);
    // No choices at all; BuildPropertyRows then leaves the row's value untouched.
    case Source::None: break;
    }
    return {};
}

}  // namespace

std::vector<std::string> ListProjectFiles(const std::string& projectFolder, const std::string& mask)
{
    std::vector<std::string> found;
    // The folder and mask are joined as they are, so the folder must end in a separator. An empty
    // folder is not searched, since the mask alone would refer to the current directory.
    if (!projectFolder.empty()) ListFolderRecursive(projectFolder + mask, found, false, false, true);
    std::vector<std::string> names;
    for (const std::string& path : found) {
        // Cutting off the project folder needs a path longer than it; anything else has no
        // relative name.
        if (path.size() <= projectFolder.size()) continue;
        std::string name = path.substr(projectFolder.size());
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char above 127 can have.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
        const size_t slash = name.find('\\');
        // Only the first backslash is turned: "Image\Sub\A.png" becomes "image/sub\a.png". A
        // stored value must have this exact form to be found among the choices.
        if (slash != std::string::npos) name[slash] = '/';
        names.push_back(name);
    }
    SortStringsNoCase(names);
    // Added after sorting so that it stays first, where BuildPropertyRows takes its substitute
    // value from.
    names.insert(names.begin(), "None");
    return names;
}

// Leaves the record alone: the corrections made below affect the shown text only.
std::vector<PropertyRow> BuildPropertyRows(const RuntimeEngine& engine, int dialogId,
                                           const ObjectRecord& object)
{
    std::map<std::string, std::vector<std::string>> files;   // each folder listed once
    std::vector<PropertyRow> rows;
    for (const RowSpec& entry : RowsOf(object.m_type)) {
        PropertyRow row{entry.title, ShownValue(entry, engine, object), entry.kind, {}};
        if (row.kind == RowTrueFalse && row.value != True && row.value != False) row.value = False;
        if (row.kind == RowChoice) {
            row.choices = ChoicesOf(entry, engine, dialogId, files);
            // A value not in the list, such as the name of a deleted image, is shown as the first
            // choice. The record keeps the old value until the user picks another one, because
            // ApplyChangedRows compares with what was shown.
            if (!row.choices.empty() &&
                std::find(row.choices.begin(), row.choices.end(), row.value) == row.choices.end())
                row.value = row.choices.front();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Returns "" when the name may be used, otherwise the message to show. Names are compared with
// their case, so Ok and OK can stand side by side.
std::string CheckObjectName(const RuntimeEngine& engine, int dialogId, const ObjectRecord& object,
                            const std::string& name)
{
    if (name.empty()) return "Please enter an ID for this control.";
    // Letters, digits and underscores only, and a digit may come first. The unsigned char keeps
    // the classification calls within their valid range.
    for (unsigned char c : name)
        if (!std::isdigit(c) && !std::isalpha(c) && c != '_') return "Choose another ID, it's not valid.";
    const char* const used = "Choose another ID, it's already used.";
    const DialogRecord* dialog = engine.FindDialog(dialogId);
    // Starts at slot 0, so the built-in objects' names are taken too. An unknown dialog skips the
    // test.
    for (int slot = 0; dialog && slot < dialog->ObjectCount(); ++slot) {
        const ObjectRecord* other = dialog->Slot(slot);
        // Compared by id, not by address, so an object keeping its own name passes even when the
        // caller hands in a copy.
        if (other->m_id != object.m_id && other->m_name == name) return used;
    }
    // A dialog is named by its own object: two dialogs of one name could not be told apart.
    if (object.m_type == TypeDialog) {
        // The dialog's own slots were covered above, so it is skipped here; dialogs without an
        // object of their own have no name to clash with.
        for (int i = 0; i < engine.DialogCount(); ++i) {
            const DialogRecord* other = engine.DialogAt(i);
            if (other != dialog && other->DialogObject() && other->DialogObject()->m_name == name)
                return used;
        }
    }
    return "";
}

// Expects values in the order of the shown rows. Returns "" on success or the refusal from
// CheckObjectName, in which case the object has not been touched.
std::string ApplyChangedRows(const RuntimeEngine& engine, int dialogId, ObjectRecord& object,
                             const std::vector<PropertyRow>& shown,
                             const std::vector<std::string>& values)
{
    const Rows specs = RowsOf(object.m_type);
    // A row beyond the end of values counts as unchanged.
    const auto changed = [&](size_t i) { return i < values.size() && values[i] != shown[i].value; };
    // A separate pass before any writing: were the name checked in the loop below, a refusal could
    // come after other rows had been stored.
    for (size_t i = 0; i < specs.size() && i < shown.size(); ++i) {
        if (specs[i].field != Field::Name || !changed(i)) continue;
        const std::string refusal = CheckObjectName(engine, dialogId, object, values[i]);
        if (!refusal.empty()) return refusal;
    }
    // Writing only changed rows preserves values the list cannot show: an anchor of 20 appears as
    // "Left/Top" and stays 20 unless the row is altered. The title test skips positions where the
    // shown rows were built for a different type.
    for (size_t i = 0; i < specs.size() && i < shown.size(); ++i)
        if (changed(i) && specs[i].title == shown[i].title) WriteValue(specs[i], values[i], object);
    return "";
}
