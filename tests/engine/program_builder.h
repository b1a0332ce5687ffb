// Small programs for the interpreter's tests, written line by line in their encoded form: an
// object is addressed through an Obj, whose call operator writes one call of one of its actions.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/window.h"
#include "runtime/engine/event_runner.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/runtime_engine.h"

namespace program {

// Operators between the operands of one parameter.
inline const std::string Plus(1, InstructionCodes::Add);
inline const std::string Minus(1, InstructionCodes::Subtract);
inline const std::string Times(1, InstructionCodes::Multiply);
inline const std::string Over(1, InstructionCodes::Divide);
inline const std::string Amp(1, InstructionCodes::Concatenate);

// One call, as a line or as an operand of a parameter.
inline std::string Call(int dialog, int object, int action,
                        const std::vector<std::string>& parameters = {})
{
    std::string token;
    token += InstructionCodes::CallStart;
    token += std::to_string(dialog);
    token += InstructionCodes::ObjectMark;
    token += std::to_string(object);
    token += InstructionCodes::ActionMark;
    token += std::to_string(action);
    token += InstructionCodes::ParamsStart;
    for (const std::string& parameter : parameters) token += parameter + InstructionCodes::ParamEnd;
    token += InstructionCodes::CallEnd;
    return token;
}

// Operands joined by concatenation.
inline std::string Cat(const std::vector<std::string>& operands)
{
    std::string joined;
    for (size_t i = 0; i < operands.size(); ++i) joined += (i ? Amp : std::string()) + operands[i];
    return joined;
}

struct Obj {
    int dialog = 0;
    int id = 0;
    std::string operator()(int action, const std::vector<std::string>& parameters = {}) const
    {
        return Call(dialog, id, action, parameters);
    }
};

// Action numbers of the types the tests use.
enum IfAction { If = 0, Else = 1, EndIf = 2 };
enum WhileAction { While = 0, EndWhile = 1 };
enum FunctionsAction { CallFunctionAction = 0, CallExport = 1 };
namespace Application {
enum Action : int {
    Break = 0, Continue = 1, EndApplication = 2, Format = 3, GetAuthor = 4, GetExeFolder = 5,
    GetName = 6, GetExePath = 7, ToBinary = 8, GetBlue = 9, Chr = 10, NewLine = 11, Asc = 12,
    GetClipboardText = 13, GetCommandLine = 14, FromBinary = 15, FromHex = 16, GetGreen = 17,
    ToHex = 18, GetArgument = 19, GetArgumentCount = 20, GetRed = 21, WindowFromPoint = 22,
    Return = 23, Rgb = 24, SetClipboardText = 25, Wait = 26,
};
}
namespace NumberVar {
enum Action : int {
    Add = 2, AddOne, Divide, Get, GetInteger, Multiply, Set, Subtract, SubtractOne,
};
}
namespace TextVar {
enum Action : int {
    Add = 2, FindChar, FindString, Get, GetChar, GetLength, Replace, ReverseFindChar, Set, SetChar,
    Split, SubString, ToLower, ToUpper,
};
}

// A window standing in for a dialog's window: functions run only in open dialogs, and the runner
// closes "MAIN" through its window. onMessage may answer a message (a value) or leave it to the
// default handling (nullopt).
class TestWindow : public CWindow {
public:
    std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> onMessage;

    TestWindow()
    {
        RegisterWindowClass("ZtxInterpreterTestWindow");
        Create(0, "ZtxInterpreterTestWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, 0);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (onMessage)
            if (std::optional<LRESULT> answer = onMessage(message, wParam, lParam)) return *answer;
        return CWindow::WindowProc(message, wParam, lParam);
    }
};

// Gives the dialog a window (it is then open) and answers it.
inline TestWindow& Open(DialogRecord* dialog)
{
    auto window = std::make_unique<TestWindow>();
    TestWindow& reference = *window;
    dialog->DialogObject()->m_pWindow = std::move(window);
    return reference;
}

// An engine with the dialog "MAIN" (id 0) whose Dialog object's start event holds the program.
class Program {
public:
    static constexpr int StartEvent = 16;
    static constexpr int CloseEvent = 0;

    Program()
    {
        main = engine.NewDialogRecord();
        main->DialogObject()->m_name = "MAIN";
    }

    DialogRecord* AddDialog(const std::string& name)
    {
        DialogRecord* dialog = engine.NewDialogRecord();
        dialog->DialogObject()->m_name = name;
        return dialog;
    }

    // Built-in objects of a dialog: slot = type.
    static Obj BuiltIn(const DialogRecord* dialog, int type) { return Obj{dialog->m_id, type}; }
    Obj IfBlock() const { return BuiltIn(main, TypeIfBlock); }
    Obj Loop() const { return BuiltIn(main, TypeWhileBlock); }
    Obj Functions() const { return BuiltIn(main, TypeFunctions); }
    Obj App() const { return BuiltIn(main, TypeApplication); }
    Obj Math() const { return BuiltIn(main, TypeMath); }

    Obj Add(int type, DialogRecord* dialog = nullptr)
    {
        dialog = dialog ? dialog : main;
        ObjectRecord* object = engine.NewObjectRecord(dialog->m_id, type);
        if (type == TypeLocalNumberVar) ++dialog->m_localNumberCount;
        if (type == TypeLocalTextVar) ++dialog->m_localTextCount;
        return Obj{dialog->m_id, object->m_id};
    }
    ObjectRecord* Object(Obj obj) const { return engine.FindObjectInDialog(obj.dialog, obj.id); }

    // The lines of function slot of dialog.
    void SetFunction(DialogRecord* dialog, int slot, const std::string& name,
                     const std::vector<std::string>& lines)
    {
        dialog->m_functionNames[static_cast<size_t>(slot)] = name;
        dialog->Slot(TypeFunctions)->m_events[static_cast<size_t>(slot)].lines = lines;
    }

    void PrepareAll()
    {
        for (auto& dialog : engine.m_dialogs)
            for (auto& object : dialog->m_objects) PrepareEvents(engine, *object);
    }

    // Runs lines as the start event of MAIN's Dialog object and answers the event's result.
    std::string Run(const std::vector<std::string>& lines, const CallerValue& caller = {})
    {
        main->DialogObject()->m_events[StartEvent].lines = lines;
        PrepareAll();
        return RunEvent(engine, main, main->DialogObject(), StartEvent, caller);
    }

    // A line that ends the run with value.
    std::string Return(const std::string& value) const
    {
        return App()(Application::Return, {value});
    }
    // The value a parameter evaluates to.
    std::string Evaluate(const std::string& parameter) { return Run({Return(parameter)}); }

    RuntimeEngine engine;
    DialogRecord* main = nullptr;
};

}  // namespace program
