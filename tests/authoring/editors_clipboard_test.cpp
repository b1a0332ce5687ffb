// The editors' clipboard without windows: the text lines travel in, and what a paste does to the
// target dialog (names bound, missing objects created, clashing ones replaced).
#include <gtest/gtest.h>

#include "authoring/project/instruction_text.h"
#include "authoring/shell/editors_clipboard.h"
#include "runtime/engine/object_type.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/support/test_support.h"

using testing_support::TempFolder;

namespace {

// MAIN holds a push button, an edit box and a text variable whose lines are copied; ABOUT holds
// only a push button named like MAIN's edit box.
class EditorsClipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = project.AddDialog("MAIN", "Main");
        // The order matters: the header test expects m_Button as the first object after the
        // built-in ones, with m_Edit and m_Text following it.
        button = project.AddObject(main, TypePushButton, "m_Button");
        project.AddObject(main, TypeEditBox, "m_Edit");
        project.AddObject(main, TypeTextVar, "m_Text");
        about = project.AddDialog("ABOUT", "About");
        project.AddObject(about, TypePushButton, "m_Edit");
    }

    // The lines as the copy of MAIN's event puts them on the clipboard.
    std::string Copied(const std::vector<std::string>& typed)
    {
        // The lines are stored in the button's first event and stay there, so a test can still
        // read their stored form after the copy.
        project.SetEvent(main, button, 0, typed);
        return EventClipboardText(engine, *main, button->m_events[0].lines);
    }

    // Turns stored lines back into the form a user types, so expectations can be written with the
    // names the objects bear after a paste.
    std::vector<std::string> Shown(const std::vector<std::string>& lines)
    {
        std::vector<std::string> shown;
        for (const std::string& line : lines) {
            shown.emplace_back();
            FormatInstruction(engine, line, shown.back());
        }
        return shown;
    }

    // Goes from the name to an id within ABOUT and from there to the record; MAIN's object of the
    // same name is never found this way.
    const ObjectRecord* AboutObject(const std::string& name)
    {
        return engine.FindObjectInDialog(about->m_id, engine.FindObjectIdInDialog(about->m_id, name));
    }

    // Declaration order counts here: the project is built from the folder's path and destroyed
    // before the folder is, and the engine reference needs the project to exist.
    TempFolder temp;
    ProjectOnDisk project{temp.Path(), "clip"};
    RuntimeEngine& engine = project.engine;
    DialogRecord* main = nullptr;
    DialogRecord* about = nullptr;
    ObjectRecord* button = nullptr;
};

TEST_F(EditorsClipboard, TextListsTheObjectsThenTheLinesInTheirNameForm)
{
    const std::string text = Copied({"#m_Text.Set<\"x\">", "$a note"});
    // The header is a run of "name,type;" entries and ends at the first dot; the lines come after
    // it.
    const std::string header = text.substr(0, text.find('.') + 1);
    EXPECT_NE(header.find("m_Button,46;m_Edit,51;m_Text,"), std::string::npos) << header;
    EXPECT_NE(header.find("MAIN,3;"), std::string::npos) << header;
    EXPECT_EQ(text.substr(text.size() - 8), "$a note\x15");

    ClipboardHeader parsed;
    std::vector<std::string> lines;
    ASSERT_TRUE(ParseEventClipboardText(text, parsed, lines));
    // The header lists each object of MAIN, the built-in ones included, so the dialog's own
    // objects come first and m_Button stands at index BuiltInObjectCount.
    EXPECT_EQ(parsed.names.size(), static_cast<size_t>(main->ObjectCount()));
    EXPECT_EQ(parsed.names[BuiltInObjectCount], "m_Button");
    EXPECT_EQ(parsed.types[BuiltInObjectCount], TypePushButton);
    // In the name form bytes 1, 3, 4 and 6 stand where the typed line has "#", ".", "<" and ">".
    // Names replace ids, because ids from MAIN would mean nothing in another dialog. A comment
    // line travels unchanged.
    EXPECT_EQ(lines, (std::vector<std::string>{"\x01m_Text\x03Set\x04\"x\"\x06", "$a note"}));
}

TEST_F(EditorsClipboard, LinesFromMainBindToAboutAndCreateWhatItLacks)
{
    // MAIN's own object must bind to the target's dialog object although the names differ, whereas
    // m_Text has no counterpart in ABOUT and has to be created, which is what sets objectsChanged.
    const std::string text = Copied({"#MAIN.SetText<\"hello\">", "#m_Text.Set<\"x\">", "$kept as it is"});
    std::vector<std::string> target;
    const PastedLines pasted = PasteEventLines(engine, about->m_id, target, 0, text);
    ASSERT_TRUE(pasted.valid);
    EXPECT_EQ(pasted.inserted, 3);
    EXPECT_TRUE(pasted.objectsChanged);
    EXPECT_EQ(Shown(target), (std::vector<std::string>{"#ABOUT.SetText<\"hello\">", "#m_Text.Set<\"x\">",
                                                       "$kept as it is"}));
    ASSERT_NE(AboutObject("m_Text"), nullptr);
    EXPECT_EQ(AboutObject("m_Text")->m_type, TypeTextVar);
}

TEST_F(EditorsClipboard, ANameTakenByAnotherTypeGivesOneFreshObjectForTheWholePaste)
{
    // Three references to m_Edit, one of them nested in a parameter, need an edit box where ABOUT
    // has a push button. All three must share one new object, hence the count of before + 1.
    const std::string text = Copied({"#m_Edit.Clear<>", "#m_Edit.ReplaceSel<#m_Edit.GetLine<\"0\">>"});
    std::vector<std::string> copied = Shown(button->m_events[0].lines);
    std::vector<std::string> target{"$first", "$last"};
    const int before = about->ObjectCount();
    const PastedLines pasted = PasteEventLines(engine, about->m_id, target, 1, text);
    EXPECT_EQ(pasted.inserted, 2);
    ASSERT_EQ(about->ObjectCount(), before + 1);
    // New objects go at the end, so the old count is the slot of the fresh one.
    const ObjectRecord* fresh = about->Slot(before);
    EXPECT_EQ(fresh->m_type, TypeEditBox);
    EXPECT_NE(fresh->m_name, "m_Edit");
    EXPECT_EQ(AboutObject("m_Edit")->m_type, TypePushButton);
    // Puts the fresh name into the lines as MAIN showed them. The search goes on behind the
    // inserted name; if that name contained "m_Edit" itself, searching from the same place would
    // never end.
    for (std::string& line : copied)
        for (size_t at = line.find("m_Edit"); at != std::string::npos;
             at = line.find("m_Edit", at + fresh->m_name.size()))
            line.replace(at, 6, fresh->m_name);
    EXPECT_EQ(Shown(target), (std::vector<std::string>{"$first", copied[0], copied[1], "$last"}));
}

TEST_F(EditorsClipboard, ALineThatDoesNotEncodeIsDroppedAndTheOthersStayTogether)
{
    std::string text = Copied({"$one", "#m_Text.Set<\"x\">", "$three"});
    // The middle line names an action its object does not have.
    text.replace(text.find("Set"), 3, "Nope");
    std::vector<std::string> target{"$a", "$b"};
    // Pasting back into MAIN means that m_Text is found, so the unknown action alone makes the
    // line fail. The count covers just the inserted lines, and "$three" moves up behind "$one"
    // without a gap.
    const PastedLines pasted = PasteEventLines(engine, main->m_id, target, 1, text);
    EXPECT_EQ(pasted.inserted, 2);
    EXPECT_EQ(target, (std::vector<std::string>{"$a", "$one", "$three", "$b"}));
}

TEST_F(EditorsClipboard, TextsThatAreNoCopiedLinesChangeNothing)
{
    const std::string good = Copied({"$one"});
    const std::string malformed[] = {
        "",
        ".$one\x15",                      // no header entry
        "MAIN,3.$one\x15",                // an entry without its ";"
        "MAIN;.$one\x15",                 // an entry without its ","
        "MAIN,three;.$one\x15",           // a type that is no number
        good.substr(0, good.size() - 1),  // the last line without its end
        "plain text from elsewhere",
    };
    for (const std::string& text : malformed) {
        std::vector<std::string> target{"$kept"};
        // A rejected text must leave both the lines and the objects as they were, so the whole
        // text has to be checked before the first object is created.
        const int objects = about->ObjectCount();
        const PastedLines pasted = PasteEventLines(engine, about->m_id, target, 0, text);
        EXPECT_FALSE(pasted.valid) << text;
        EXPECT_EQ(target, std::vector<std::string>{"$kept"}) << text;
        EXPECT_EQ(about->ObjectCount(), objects) << text;
    }
}

// The text is well formed, so the paste is valid, yet none of its lines can bind and nothing is
// inserted. The literal is split after "\x01" because a hex escape swallows each hex digit that
// follows, and the "C" of Clock and the "a" of "a b" are such digits.
TEST_F(EditorsClipboard, AHeaderFromElsewhereCreatesNoBuiltInOrUnknownObject)
{
    // A second dialog object, a type no catalogue has, and a name that is no identifier.
    const std::string text = "Other,3;Clock,5;Weird,999;a b,51;.\x01" "Clock\x03" "X\x04\x06\x15"
                             "\x01Weird\x03X\x04\x06\x15\x01" "a b\x03X\x04\x06\x15";
    std::vector<std::string> target;
    const int objects = about->ObjectCount();
    const PastedLines pasted = PasteEventLines(engine, about->m_id, target, 0, text);
    EXPECT_TRUE(pasted.valid);
    EXPECT_EQ(pasted.inserted, 0);
    EXPECT_EQ(about->ObjectCount(), objects);
}

}  // namespace
