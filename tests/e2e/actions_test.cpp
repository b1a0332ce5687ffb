// The Dialog object's actions and the common window actions, answering from a running program.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/generated_program.h"
#include "tests/engine/program_builder.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;

namespace {

// A question in the typed form, or a call written directly (of an object of another dialog).
struct Question {
    // The two string constructors are implicit, so that a question list can be written as plain
    // strings in braces.
    Question(const char* typed) : text(typed) {}
    Question(std::string typed) : text(std::move(typed)) {}
    // The text stays the quoted "@" here; the call itself travels beside it and is handed to
    // Encode with the line.
    explicit Question(int dialogId, int objectId, int action) : call(program::Call(dialogId, objectId, action)) {}
    std::string text = "\"@\"";
    std::string call;
};

// Runs a program whose MAIN start event writes each answer into a TextVar, joined by "|", and
// the whole into MAIN's caption; returns that caption.
std::string Answers(TestProject& project, DialogRecord* main, const std::vector<std::string>& before,
                    const std::vector<Question>& questions)
{
    project.AddObject(main, TypeTextVar, "Out");
    std::vector<std::string> lines = before;
    // Out is emptied first and shown last; the question lines go between these two.
    lines.push_back(R"(#Out.Set<"">)");
    lines.push_back("#MAIN.SetText<#Out.Get<>>");
    project.SetEvent(main->DialogObject(), 16, lines);
    // The question lines are added to the stored event after SetEvent, because each may carry its
    // own call for Encode.
    auto& encoded = main->DialogObject()->m_events[16].lines;
    // Inserting before the last line keeps the questions in order and SetText at the end: two
    // questions give Set, Add, Add, SetText.
    for (const Question& question : questions)
        encoded.insert(encoded.end() - 1,
                       project.Encode(main, "#Out.Add<" + question.text + R"( & "|">)", question.call));
    TempFolder folder;
    probe::Process program;
    if (!program.Start(project.Build(folder.Path()))) return "not started";
    HWND window = probe::WaitForWindow("ZENTRIX", "", 10000, program.Id());
    std::string caption;
    // Each answer is followed by "|", so the first "|" in the caption shows that the start event
    // has written it. On a timeout the last caption read is returned, and the caller's comparison
    // fails with it.
    probe::WaitUntil([&] { caption = probe::TextOf(window); return caption.find('|') != std::string::npos; }, 5000);
    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
    return caption;
}

}  // namespace

// The settings are made first and read back by the questions. The last three questions are calls
// to CLOSED, which is never opened.
TEST(Actions, DialogQuestions)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 320, 240);
    main->DialogObject()->m_color1 = 0x123456;
    // A variable is no control: the count stays 2, and index 2 is already past the end and gives
    // -1.
    project.AddObject(main, TypeNumberVar, "NotAControl");
    ObjectRecord* first = project.AddObject(main, TypePushButton, "First");
    project.AddObject(main, TypeEditBox, "Second");
    DialogRecord* closed = project.AddDialog("CLOSED");
    std::string answers = Answers(project, main,
        {R"(#MAIN.SetMinSize<"150", "100">)", R"(#MAIN.SetScrollLineStep<"horz", "7">)",
         R"(#MAIN.SetScrollRange<"HORZ", "5", "50">)", R"(#MAIN.SetScrollPos<"HORZ", "12">)"},
        {"#MAIN.GetControlCount<>", R"(#MAIN.GetControlId<"0">)", R"(#MAIN.GetControlId<"2">)",
         "#MAIN.GetBackColor<>", "#MAIN.GetMinWidth<>", "#MAIN.GetMinHeight<>", "#MAIN.GetMaxWidth<>",
         R"(#MAIN.GetScrollLineStep<"VERT">)", R"(#MAIN.GetScrollLineStep<"HORZ">)",
         R"(#MAIN.GetScrollPageStep<"HORZ">)", R"(#MAIN.GetScrollMin<"HORZ">)", R"(#MAIN.GetScrollMax<"HORZ">)",
         R"(#MAIN.GetScrollPos<"HORZ">)", R"(#MAIN.IsOpen<"MAIN">)", R"(#MAIN.IsOpen<"CLOSED">)",
         R"(#MAIN.IsOpen<"NOSUCH">)", "#MAIN.IsMaximized<>", "#MAIN.IsMinimized<>",
         Question(closed->m_id, 3, 36), Question(closed->m_id, 3, 41), Question(closed->m_id, 3, 32)});
    // The line step set for lower-case "horz" comes back under "VERT" as 7, while "HORZ" still
    // gives 1. The maximum width, which nothing sets, reads -1, and the calls to the closed dialog
    // give 0, -1 and 0.
    EXPECT_EQ(answers, "2|" + std::to_string(first->m_id) + "|-1|" + std::to_string(0x123456) +
                           "|150|100|-1|7|1|10|5|50|12|1|0|0|0|0|0|-1|0|");
}

TEST(Actions, WindowQuestionsAndSettings)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 300, 200);
    // The rectangle is left, top, right, bottom, so the box starts out 100 by 25. SetSize makes it
    // 120 by 30 and leaves its position at 10, 20.
    ObjectRecord* edit = project.AddObject(main, TypeEditBox, "Edit1", {10, 20, 110, 45});
    edit->m_caption = "typed";
    ObjectRecord* hidden = project.AddObject(main, TypePushButton, "Hidden", {10, 60, 90, 80}, WS_CHILD);
    (void)hidden;
    // The ClientToScreenX question takes the window positions and border offsets off again, so it
    // gives the box's left edge, 10, wherever MAIN stands on the screen.
    std::string answers = Answers(project, main,
        {R"(#Edit1.SetUserValue<"42">)", R"(#Edit1.SetEnabled<"0">)", R"(#Hidden.SetVisible<"-1">)",
         R"(#Edit1.SetSize<"120", "30">)"},
        {"#Edit1.GetText<>", "#Edit1.GetUserValue<>", "#Edit1.IsEnabled<>", "#Edit1.GetX<>",
         "#Edit1.GetY<>", "#Edit1.GetWidth<>", "#Edit1.GetHeight<>", "#MAIN.GetClientWidth<>",
         "#MAIN.GetClientHeight<>", "#Hidden.IsVisible<>", "#MAIN.IsVisible<>",
         R"(#Edit1.ClientToScreenX<"0"> - #Edit1.GetClientOffsetX<> - #MAIN.GetX<> - #MAIN.GetClientOffsetX<>)",
         "#Edit1.HasFocus<>"});
    // The start event runs before "MAIN" is shown: MAIN itself is not visible yet, and so is no
    // control in it.
    EXPECT_EQ(answers, "typed|42|0|10|20|120|30|300|200|0|0|10|0|");
}
