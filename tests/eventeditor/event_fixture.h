// A project engine with the English catalogue and one dialog holding a few objects, and an
// event editor showing one event of it, as the editor's own tests need them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/eventeditor/event_editor.h"
#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/support/test_support.h"

// Encoded lines of the dialog the fixture makes (id 0); objects 0 and 1 are the condition and
// loop objects of every dialog.
inline std::string Call(int object, int action, const std::string& parameters = "")
{
    return "\x01" "0\x02" + std::to_string(object) + "\x03" + std::to_string(action) + "\x04" +
           parameters + "\x06";
}
inline std::string If() { return Call(0, 0, "a\x05=\x05" "b\x05"); }
inline std::string Else() { return Call(0, 1); }
inline std::string EndIf() { return Call(0, 2); }
inline std::string Loop() { return Call(1, 0, "a\x05<\x05" "b\x05"); }
inline std::string EndLoop() { return Call(1, 1); }
inline std::string Comment(const std::string& text) { return "$" + text; }

// Texts of a dialog with an edit box named Label1 and a text variable named Text1.
class EventEditorTest : public ::testing::Test {
protected:
    EventEditorTest()
    {
        ParseCatalogue(engine, testing_support::SourcePath("data/english.lan"));
        DialogRecord* dialog = engine.NewDialogRecord();
        dialog->DialogObject()->m_name = "MAIN";
        label = engine.NewObjectDefaults(dialog->m_id, TypeEditBox);
        label->m_name = "Label1";
        text = engine.NewObjectDefaults(dialog->m_id, TypeTextVar);
        text->m_name = "Text1";
        editor.m_pProject = &engine;
        editor.m_bShown = 1;
        editor.m_nEventDialog = dialog->m_id;
        editor.m_nEventObject = label->m_id;
        editor.m_nEventIndex = 0;
        Lines().clear();
    }

    EventLines& Lines() { return label->m_events[0].lines; }
    void SetLines(const std::vector<std::string>& lines) { Lines() = lines; }
    // A line typed as authors type it, encoded for the dialog.
    std::string Encoded(const std::string& typed)
    {
        std::string line;
        EXPECT_TRUE(EncodeInstructionLine(engine, 0, typed, line, true)) << typed;
        return line;
    }

    RuntimeEngine engine;
    ObjectRecord* label = nullptr;
    ObjectRecord* text = nullptr;
    CEventEditor editor;
};
