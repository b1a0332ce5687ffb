// Programs as their authors write them: objects by name, lines typed as instruction text and
// encoded through the English catalogue, events run by the runtime's interpreter.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "runtime/engine/event_runner.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/engine/program_builder.h"
#include "tests/support/test_support.h"

namespace authored {

class Program {
public:
    static constexpr int StartEvent = 16;  // of the Dialog object
    static constexpr int CloseEvent = 0;

    Program()
    {
        EXPECT_TRUE(ParseCatalogue(engine, testing_support::SourcePath("data/english.lan")));
        main = AddDialog("MAIN");
    }

    DialogRecord* AddDialog(const std::string& name)
    {
        DialogRecord* dialog = engine.NewDialogRecord();
        dialog->DialogObject()->m_name = name;
        return dialog;
    }

    // A new object of the dialog (MAIN when none is given).
    ObjectRecord* Add(int type, const std::string& name, DialogRecord* dialog = nullptr)
    {
        dialog = dialog ? dialog : main;
        ObjectRecord* object = engine.NewObjectDefaults(dialog->m_id, type);
        object->m_name = name;
        if (type == TypeLocalNumberVar) ++dialog->m_localNumberCount;
        if (type == TypeLocalTextVar) ++dialog->m_localTextCount;
        return object;
    }

    // The lines encoded for the dialog; a line that does not encode fails the test.
    std::vector<std::string> Encode(const DialogRecord* dialog,
                                    const std::vector<std::string>& lines)
    {
        std::vector<std::string> encoded;
        for (const std::string& line : lines) {
            std::string token;
            EXPECT_TRUE(EncodeInstructionLine(engine, dialog->m_id, line, token, true)) << line;
            encoded.push_back(token);
        }
        return encoded;
    }

    void SetEvent(ObjectRecord* object, int event, const std::vector<std::string>& lines,
                  const DialogRecord* dialog = nullptr)
    {
        object->m_events[static_cast<size_t>(event)].lines = Encode(dialog ? dialog : main, lines);
    }

    void SetFunction(DialogRecord* dialog, int slot, const std::string& name,
                     const std::vector<std::string>& lines)
    {
        dialog->m_functionNames[static_cast<size_t>(slot)] = name;
        SetEvent(dialog->Slot(TypeFunctions), slot, lines, dialog);
    }

    void PrepareAll()
    {
        for (auto& dialog : engine.m_dialogs)
            for (auto& object : dialog->m_objects) PrepareEvents(engine, *object);
    }

    // Runs the lines as MAIN's start event and answers its result.
    std::string Run(const std::vector<std::string>& lines, const CallerValue& caller = {})
    {
        SetEvent(main->DialogObject(), StartEvent, lines);
        PrepareAll();
        return RunEvent(engine, main, main->DialogObject(), StartEvent, caller);
    }

    // What a parameter evaluates to, as typed.
    std::string Evaluate(const std::string& parameter)
    {
        return Run({"#Application.Return<" + parameter + ">"});
    }

    // The value of a NumberVar or TextVar of MAIN, read by a program.
    std::string Value(const std::string& variable) { return Evaluate("#" + variable + ".Get<>"); }

    RuntimeEngine engine;
    DialogRecord* main = nullptr;
};

}  // namespace authored
