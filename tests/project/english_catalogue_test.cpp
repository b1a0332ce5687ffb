// The shipped English catalogue read through the real reader: every type, event and action in
// the place the runtime and the stored projects expect, and not one error box on the way.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/project/instruction_catalogue.h"
#include "framework/message_box.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/support/test_support.h"

using testing_support::SourcePath;

namespace {

// Parameter counts of the actions every type of a group shares, by action number.
const char* const ObjectsGroupCounts = "0 0";  // 0-1
// These are 29 counts for numbers 2 to 30, which is why the own actions of a control begin at 31.
// One count more or less here would shift the own actions of the dialog and of every control.
const char* const ControlsGroupCounts =       // 2-30
    "1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 2 2 2 1 1 1 1 1 1 1";

// Per type, in type order: the parameter counts of its own actions by action number, from 0 for
// the built-in types, from 2 for the other non-visual types and from 31 for the dialog and the
// window controls. Gaps are hidden entries without parameters; "..." counts 49.
struct OwnActions {
    // Not used to look a row up; it is compared with the runtime's name for the same index, which
    // catches a row in the wrong place.
    const char* typeName;
    // Separated by blanks, one count per action; empty for a type that has nothing beyond the
    // shared actions, such as PushButton.
    const char* paramCounts;
};
// Indexed by type number, so rows must follow the order of the types. A count of 50 is one fixed
// parameter plus the 49 of "...". A new action goes into the row at the position of its number,
// since all counts behind it move up by one.
const OwnActions Expected[ObjectTypeCount] = {
    {"IfBlock", "3 0 0"},
    {"WhileBlock", "3 0"},
    {"Functions", "2 50"},
    {"Dialog", "1 0 1 1 0 0 1 0 0 0 0 1 1 1 1 1 0 0 0 1 0 0 5 4 0 0 2 1 1 1 2 2 2 2 2 3 1 2"},
    {"FileSystem", "2 3 2 2 2 3 2 1 1 0 3 1 4 1 0 1 1 1 1 1 1 0 1 1 1 1 1 1 1 1 2 1"},
    {"Application", "0 0 0 50 0 0 0 0 1 1 1 0 1 0 0 1 1 1 1 1 0 1 2 1 3 1 1"},
    {"Keyboard", "1 1 1 1"},
    {"Math", "1 1 1 1 2 2 1 2 2 1 4 6 1 4 1 2 0 5 6 8 2 1 2 3 1 1 1 5 5"},
    {"MsgBox", "4"},
    {"Mouse", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 2 2 1"},
    {"System", "0 0 0 0 0 0 1 0 1 0 0 0 0 0 0 0 1 0 0 0 0 1 2"},
    {"Time", "1 0 0 0 0 0 0 0 0 0 6 2 1"},
    {"ByteArray", "1 0 0 1 1 1 2 1 1"},
    {"CdPlayer", "1 0 0 0 0 0 1 1 0 0 1 2 0 0"},
    {"Table", "1 1 3 0 1 1 0 2 2 2 0 2 1 2 2 2 3 0 0 2 2 2 3 3"},
    {"DllCall", "50 0 50 0 1 1 1 0"},
    {"File", "0 0 0 2 1 0 2 0 0 1 1 1 1 1 1 1"},
    {"Font", "2 0 0 0 0 0 0 0 3 1 1 1 1 1 1 0"},
    {"IniFile", "0 2 1 1 1 2 3"},
    {"LocalNumberVar", "1 0 1 0 0 1 1 1 0"},
    {"LocalTextVar", "1 1 1 0 1 0 2 1 1 2 5 2 0 0"},
    {"DataBuffer", "0 1 1 0 0 0 1 1 1 0 1 0 2 0 0 1 1 1 1 0 1 1 1 1 1"},
    {"MenuBar", "0 2 3 0 1 1 1 1 0 2 2 2"},
    {"PopupMenu", "2 3 0 1 1 1 1 0 2 2 2 2"},
    {"MidiPlayer", "0 0 0 0 0 1 1 1 0 0 0 0 1 1 1 0"},
    {"Internet", "2 2 0 4 1 6 6"},
    {"SocketClient", "2 0 1"},
    {"SocketServer", "0 0 1 1 1 1 1 2"},
    {"NumberVar", "1 0 1 0 0 1 1 1 0"},
    {"NumberList", "1 1 1 0 1 2 2 2 0 1 0 2 1 0 2"},
    {"Canvas", "1 8 8 5 5 5 5 5 4 5 3 6 4 4 6 6 5 6 2 1 1 0 4 4 4 2 4 3 5 4 7 2 1 1 1 3 1 1 1 0"},
    {"ObjectRef", "50 0 0 2"},
    {"ObjectList", "2 2 0 1 1 3 2 1 0 1 0 3 1 2"},
    {"Printer", "0 0 0 0 1 9 1 1 1 1 1 1"},
    {"Registry", "3 2 3 4"},
    {"CommonDialog", "1 1 1 0 1 1 1 3 4"},
    {"SerialPort", "0 0 0 0 0 0 1 2 0 0 0 0 1 1 0 0 2 1 1"},
    {"Sound", "0 1 1 1 1 0 0"},
    {"MediaPlayer", "0 0 0 0 0 1 0 0 1 0"},
    {"TextVar", "1 1 1 0 1 0 2 1 1 2 5 2 0 0"},
    {"StringList", "1 1 2 1 0 2 1 1 1 2 2 0 1 0 2 1 0 2"},
    {"Image", "2 0 0 0 0 0 0 1 1 1 5 1 1 1 1 1 2 2 1 1 1"},
    {"TrayIcon", "0 0 1 1 1"},
    {"ToolTip", "1 2 0 0 0 1 0 1 1 1 1 1 2 1"},
    {"DvdPlayer", "0 0 0 0 0 0 0 0 0 1 0 0 0"},
    {"Animation", "0 1 0 0 0 0 2 0 0 0 2 0 0 1 1 1 2 0 0 0 1 1 1 1 1 1 1 0"},
    {"PushButton", ""},
    {"ImageButton", "1 0 0 1 0 4 4 4 4 2 1 0 1 2"},
    {"CheckBox", "0 1"},
    {"ComboBox", "1 1 1 1 0 0 0 1 2 0 1 1 2"},
    {"DigitDisplay", "1 0 0 0 0 0 1 1 1 1 1 1 1 1"},
    {"EditBox", "0 0 0 0 0 0 1 0 1 0 1 1 1 1 0 1 1 1 1 2 0"},
    {"Extension", "50 0"},
    {"Grid", "1 1 0 0 2 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 1 0 2 2 1 0 1 1 1 3 1 2 1 1 1 1 2 1 2"},
    {"GroupBox", ""},
    {"ListView", "2 1 1 1 1 1 1 0 1 0 0 0 1 1 0 1 2 4 3 2 0 0 0 0 2 1 2 2 3 2"},
    {"Picture", "0 0 1 1 1 1 1 1 1 1 1"},
    {"ThumbnailList", "1 1 1 1 1 1 1 0 0 2 0 1 0 1 0 2 0 0 0 1 "
                      "0 0 3 3 3 2 1 0 1 1 2 2 2 1 1 1 1 1 0 2"},
    {"ListBox", "1 1 1 1 0 0 0 1 0 1 1 2 0 1 3 1 2 2"},
    {"MdiClient", "0 1 0 0 0 4 0 1 1 0 0"},
    {"PdfViewer", "1"},
    {"WebBrowser", "0 0 0 0 0 0 1 0 0 1 1 1 1 1 0"},
    {"FlashPlayer", "0 0 0 0 1 0 1 1 1 0"},
    {"ProgressBar", "1 0 0 0 0 1 1 1 1 1 2 1 1"},
    {"RadioButton", "1 0 0 1"},
    {"RichEdit", "0 0 0 4 1 0 0 0 1 0 1 1 0 1 0 0 0 0 1 2 2 2 0 0 1 2 2 1 1 1 1 2 2 6 0"},
    {"ScrollBar", "1 0 0 0 0 0 1 1 2 1 1"},
    {"Slider", "1 0 0 0 0 0 0 0 2 1 1"},
    {"Frame", "0 1"},
    {"TabControl", "1 1 0 1 3 0 0 1 1 2"},
    {"ScrollingText", "1 0 0 0 0 1 1 1 2 2 1 1"},
    {"Toolbar", "1 2 1 1 2 0 1 0 1 2"},
    {"TreeView", "2 1 4 1 2 2 1 0 0 1 1 2 2 2 1 1 1 1 1 5 1 1 1 1 3 0 0 0 2 2 2 1 2 3 2 1"},
    {"Video", "0 1 1 0 0 0 0 0 0 0 0 1 0 0 1 1 1 0"},
};

// Reading stops at the first thing that is not a number, and an empty text gives an empty list. A
// typing slip in the table therefore shortens the list, and the comparison with the catalogue
// fails on it.
std::vector<int> Numbers(const std::string& text)
{
    std::vector<int> numbers;
    std::istringstream in(text);
    for (int n; in >> n;) numbers.push_back(n);
    return numbers;
}

// Puts the full list of a type together so that the index in the result is the action number. For
// the dialog that is 2 shared object counts, 29 shared control counts and 38 of its own, 69 in
// all; its first own action, number 31, takes one parameter.
std::vector<int> ExpectedParamCounts(int type)
{
    std::string counts;
    // Relies on the order of the types: the built-in ones come before TypeByteArray and have no
    // shared actions, except the dialog, which has to be named separately. The blank at the end
    // keeps the last count of one group from running into the first of the next, "0 0" and "1 1"
    // into "0 01 1".
    if (type == TypeDialog || type >= TypeByteArray)
        counts += std::string(ObjectsGroupCounts) + " ";
    if (type == TypeDialog || type >= FirstControlType)
        counts += std::string(ControlsGroupCounts) + " ";
    return Numbers(counts + Expected[type].paramCounts);
}

// Each test gets its own engine with the catalogue parsed afresh, so nothing a test does to it can
// reach another one.
class EnglishCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must exist before parsing begins, so that the reader's error boxes are collected here
        // and can be reported as failures.
        CMessageBoxCapture boxes;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to index
        // the tables of a catalogue that was not read.
        ASSERT_TRUE(ParseCatalogue(engine, SourcePath("data/english.lan")));
        // Not fatal: every box is reported with its caption and text, and the test body still
        // runs.
        for (const auto& box : boxes.Boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    }

    RuntimeEngine engine;
};

}  // namespace

TEST_F(EnglishCatalogue, NamesEveryTypeInTypeOrder)
{
    // Has to be fatal, because the loop indexes the names up to ObjectTypeCount and would read
    // past the end of a shorter list.
    ASSERT_EQ(engine.Catalogue.TypeNames.size(), static_cast<size_t>(ObjectTypeCount));
    for (int t = 0; t < ObjectTypeCount; ++t) {
        // Together with the next check this ties three orders to one another: that of the
        // catalogue, that of the runtime and that of the table above.
        EXPECT_EQ(engine.Catalogue.TypeNames[t], ObjectTypeName(t)) << t;
        EXPECT_STREQ(Expected[t].typeName, ObjectTypeName(t)) << t;
    }
}

TEST_F(EnglishCatalogue, HasTheEventsOfEveryType)
{
    for (int t = 0; t < ObjectTypeCount; ++t) {
        if (t == TypeFunctions) continue;  // its events are the dialog's named function slots
        const auto& names = engine.Catalogue.EventNames[t];
        EXPECT_EQ(names.size(), EventCountByType[t]) << ObjectTypeName(t);
        // Names and descriptions are parallel lists, so the same index has to lead to the text
        // that belongs to the name.
        for (size_t e = 0; e < names.size(); ++e) {
            EXPECT_TRUE(IsIdentifier(names[e])) << ObjectTypeName(t) << " event " << e;
            EXPECT_FALSE(engine.Catalogue.EventDescriptions[t][e].empty())
                << ObjectTypeName(t) << " event " << e;
        }
    }
}

// Whole lists are compared, so an action that is missing, added or moved fails here even if the
// other counts are right. The names must be equally many, since names and counts share the action
// number as index.
TEST_F(EnglishCatalogue, NumbersEveryActionWithTheParametersItsHandlerReads)
{
    for (int t = 0; t < ObjectTypeCount; ++t) {
        std::vector<int> expected = ExpectedParamCounts(t);
        EXPECT_EQ(engine.Catalogue.ParamCounts[t], expected) << ObjectTypeName(t);
        EXPECT_EQ(engine.ActionNames[t].size(), expected.size()) << ObjectTypeName(t);
    }
}

TEST_F(EnglishCatalogue, GivesEachActionOneIdentifierThatTheEncoderCanFind)
{
    for (int t = 0; t < ObjectTypeCount; ++t) {
        // Begun anew for each type, because a name has to be unique within its type only; GetMin,
        // for one, occurs in several.
        std::set<std::string> seen;
        for (const auto& name : engine.ActionNames[t]) {
            // Holds for the hidden gap entries as well, which is why they carry names such as
            // _Reserved32: a blank or a repeated placeholder would fail here.
            EXPECT_TRUE(IsIdentifier(name)) << ObjectTypeName(t) << " " << name;
            EXPECT_TRUE(seen.insert(name).second) << ObjectTypeName(t) << " repeats " << name;
        }
    }
}

TEST_F(EnglishCatalogue, KeepsTheNamesThatSwappedNumbersDependOn)
{
    // Numbers whose handlers the routing once named the other way round: the name must follow
    // the behaviour, or stored projects would ask for the opposite of what they say.
    struct Case { int type; int action; const char* name; };
    // Where two numbers can be mistaken for each other, both are listed, so an exchange fails on
    // each of them. The dialog's 30 and 31 mark the border between the shared control actions and
    // its own.
    const Case cases[] = {
        {TypeEditBox, 34, "GetSelEnd"},       {TypeEditBox, 40, "GetSelStart"},
        {TypeRichEdit, 36, "GetSelEnd"},      {TypeRichEdit, 47, "GetSelStart"},
        {TypeMediaPlayer, 5, "IsPaused"},     {TypeMediaPlayer, 6, "IsPlaying"},
        {TypeMidiPlayer, 5, "IsPaused"},      {TypeMidiPlayer, 6, "IsPlaying"},
        {TypeVideo, 40, "IsPaused"},          {TypeVideo, 41, "IsPlaying"},
        {TypeProgressBar, 34, "GetMin"},      {TypeScrollBar, 34, "GetMin"},
        {TypeSlider, 34, "GetMin"},           {TypeSlider, 32, "_Reserved32"},
        {TypeGrid, 46, "GetSelectionMaxColumn"}, {TypeGrid, 49, "GetSelectionMinRow"},
        {TypeCommonDialog, 6, "GetFileExtension"}, {TypeCommonDialog, 8, "GetFilePath"},
        {TypeApplication, 23, "Return"},      {TypeDialog, 0, "GetId"},
        {TypeDialog, 30, "ScreenToClientY"},  {TypeDialog, 31, "Center"},
    };
    for (const auto& c : cases) {
        // Fatal, since the next check indexes the list with this number; a list that is too short
        // ends the test here instead of being read past its end.
        ASSERT_LT(static_cast<size_t>(c.action), engine.ActionNames[c.type].size()) << c.name;
        EXPECT_EQ(engine.ActionNames[c.type][c.action], c.name)
            << ObjectTypeName(c.type) << " " << c.action;
    }
}
