// Typed instruction text to encoded lines and back, the wizard's builder, and reference scans.
#include "authoring/project/instruction_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "authoring/project/instruction_builder.h"
#include "authoring/project/instruction_catalogue.h"
#include "framework/message_box.h"
#include "runtime/engine/call_token.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/support/test_support.h"

namespace {

// Encoded lines written readably: # CallStart, : ObjectMark, . ActionMark, < ParamsStart,
// , ParamEnd, > CallEnd, + - * / & the operators; a backslash takes the next character as it is.
std::string Tok(const char* readable)
{
    // The two arrays are read in parallel, so a sign and its code must keep the same index: "#" is
    // 1, "<" is 4, "&" is 15. The codes of + - and * are also TAB, LF and CR, so an encoded line
    // may contain those bytes.
    static const char signs[] = "#:.<,>+-*/&";
    static const char codes[] = {1, 2, 3, 4, 5, 6, 9, 10, 13, 14, 15};
    std::string bytes;
    for (const char* p = readable; *p; ++p) {
        // The check of p[1] keeps a backslash at the very end as a plain character and stops the
        // step below from passing the terminator.
        if (*p == '\\' && p[1]) {
            bytes += *++p;
            continue;
        }
        // strchr would also find the terminating zero, but the loop ends before *p can be zero.
        const char* sign = strchr(signs, *p);
        bytes += sign ? codes[sign - signs] : *p;
    }
    return bytes;
}

struct ActionDef {
    // The position in the list given to Define becomes the action number, so SetSel, third for the
    // edit box, is encoded as ".2".
    const char* name;
    int params;
};

// Fills names and parameter counts together, since the encoder needs both under the same index.
// This replaces a parsed catalogue with the few actions the tests use.
void Define(RuntimeEngine& engine, int type, std::vector<ActionDef> actions)
{
    for (const ActionDef& a : actions) {
        engine.ActionNames[type].push_back(a.name);
        engine.Catalogue.ParamCounts[type].push_back(a.params);
    }
}

// Dialog 0: Edit1 (12), Text1 (13), Dll (14), Button1 (15) and the built-in Functions (2) and
// Math (7); dialog 1: Other (12).
class InstructionText : public ::testing::Test {
protected:
    void SetUp() override
    {
        Define(engine, TypeEditBox, {{"SetText", 1}, {"GetText", 0}, {"SetSel", 3}});
        Define(engine, TypeTextVar, {{"Set", 1}, {"Get", 0}});
        Define(engine, TypeFunctions, {{"CallFunction", 1}, {"CallSubApplicationFunction", 50}});
        Define(engine, TypeMath, {{"Add", 2}, {"Pi", 0}});
        Define(engine, TypeDllCall, {{"Load", 1}, {"Free", 0}, {"Call", 1}});
        Define(engine, TypePushButton, {{"Click", 0}});
        // A new dialog record already holds its built-in objects, reachable by type, so the first
        // object added gets id 12 and the next ones count up. The tokens below depend on this
        // order.
        DialogRecord* main = engine.NewDialogRecord();
        // The built-in objects are named by hand here because typed lines find objects by name.
        main->m_objects[TypeFunctions]->m_name = "Functions";
        main->m_objects[TypeMath]->m_name = "Math";
        engine.NewObjectRecord(0, TypeEditBox)->m_name = "Edit1";
        engine.NewObjectRecord(0, TypeTextVar)->m_name = "Text1";
        engine.NewObjectRecord(0, TypeDllCall)->m_name = "Dll";
        engine.NewObjectRecord(0, TypePushButton)->m_name = "Button1";
        engine.NewDialogRecord();
        // Ids start again in each dialog, so Other has id 12 just like Edit1; only the dialog
        // number tells them apart.
        engine.NewObjectRecord(1, TypeEditBox)->m_name = "Other";
    }

    bool Encode(const std::string& text, std::string& token, int dialogId = 0)
    {
        // Emptied first, so that a comparison cannot pass on what an earlier call left behind.
        token.clear();
        // Without a LineRest argument, whatever follows the closed call is ignored, as the garbage
        // case below relies on.
        return EncodeInstructionLine(engine, dialogId, text, token, true);
    }

    // With display true this gives the text as an author types it; with false the clipboard form,
    // whose marks are instruction bytes.
    std::string Format(const std::string& token, bool display = true)
    {
        std::string text;
        FormatInstruction(engine, token, text, true, true, display);
        return text;
    }

    RuntimeEngine engine;
};

}  // namespace

// Each parameter ends with ParamEnd, the last one too, and a call without any still gets one:
// Get<> becomes "<,>". In the expected tokens an escaped sign is literal text, a bare one an
// instruction byte.
TEST_F(InstructionText, EncodesTypedLines)
{
    struct Case {
        const char* text;
        std::string token;
    };
    // A minus is an operator even in front: <-5> becomes an empty operand, the minus code and "5".
    // A point inside a number stays a character, so it is escaped in Tok.
    const Case cases[] = {
        {"#Edit1.SetText<\"abc\">", Tok("#0:12.0<abc,>")},
        {" # Edit1 . Set Text < \"a b\" > ", Tok("#0:12.0<a b,>")},   // blanks outside quotes
        {"#Edit1.SetText<1.5>", Tok("#0:12.0<1\\.5,>")},              // a decimal point
        {"#Edit1.SetText<-0.5*.2>", Tok("#0:12.0<-0\\.5*\\.2,>")},
        {"#Math.Add<#Text1.Get<>, 2.5>", Tok("#0:7.0<#0:13.1<,>,2\\.5,>")},
        {"#Edit1.SetText<\"1.5\">", Tok("#0:12.0<1\\.5,>")},
        {"#Edit1.SetText<\"#.<,>+-*/&\">", Tok("#0:12.0<\\#\\.\\<\\,\\>\\+\\-\\*\\/\\&,>")},
        {"#Edit1.SetText<#Text1.Get<>>", Tok("#0:12.0<#0:13.1<,>,>")},
        {"#Edit1.SetText<\"a\" & #Text1.Get<> + 2 * \"3\" / x - y>",
         Tok("#0:12.0<a&#0:13.1<,>+2*3/x-y,>")},
        {"#Edit1.SetText<-5>", Tok("#0:12.0<-5,>")},
        {"#Edit1.SetText<\"a\"&\"b\">", Tok("#0:12.0<a&b,>")},
        {"#Edit1.SetText<\"say \"\"hi\"\"\">", Tok("#0:12.0<say \"hi\",>")},  // doubled quote
        {"#Edit1.SetText<\"\">", Tok("#0:12.0<,>")},
        {"#Edit1.SetText<>", Tok("#0:12.0<,>")},
        {"#Edit1.SetText<\"a\">garbage>>\"", Tok("#0:12.0<a,>")},        // rest ignored
        {"#Text1.Get<>", Tok("#0:13.1<,>")},
        // missing trailing parameters are added empty, also in nested calls
        {"#Edit1.SetSel<x>", Tok("#0:12.2<x,,,>")},
        {"#Edit1.SetText<#Edit1.SetSel<1>>", Tok("#0:12.0<#0:12.2<1,,,>,>")},
        {"#Math.Add<#Edit1.SetSel<>>", Tok("#0:7.0<#0:12.2<,,,>,,>")},
        // variable and open-ended actions
        {"#Functions.CallSubApplicationFunction<x>", Tok("#0:2.1<x,>")},
        {"#Functions.CallFunction<\"f\", 1, 2>", Tok("#0:2.0<f,1,2,>")},
        {"#Dll.Call<a, b, c>", Tok("#0:14.2<a,b,c,>")},
        {"$ #Edit1.SetText<unchecked", "$ #Edit1.SetText<unchecked"},
    };
    for (const Case& c : cases) {
        std::string token;
        EXPECT_TRUE(Encode(c.text, token)) << c.text;
        EXPECT_EQ(token, c.token) << c.text;
    }
}

// Each line must be refused as a whole, whether the fault is in the syntax, the names, the
// parameter count or the bytes. The nesting limit is tried from both sides.
TEST_F(InstructionText, RejectsWhatItCannotEncode)
{
    std::string deep = "#Edit1.SetText<";
    // Together with the call above this makes 65 nested calls, one more than the encoder takes.
    for (int i = 0; i < 64; ++i) deep += "#Edit1.SetText<";
    deep += std::string(65, '>');
    const char* cases[] = {
        "",
        "#Edit1.SetText<\"a\"",            // call not closed
        "a>#Edit1.SetText<\"a\">",         // ">" before any call
        "#Edit1.SetText<\"a\" \"b\">",     // two quoted operands without an operator
        "#Edit1.SetText<x\"b\">",          // a quote inside plain text
        "x#Edit1.SetText<>",               // a call inside plain text
        "#Edit1.SetText>",                 // no parameter list
        "#Edit1.SetText<1, 2>",            // too many parameters
        "#Text1.Get<1, 2>",
        "#Other.SetText<>",                // an object of another dialog
        "#edit1.SetText<>",                // names are case-sensitive
        "#Edit1.settext<>",
        "#Edit1.Nothing<>",
        "#Edit-1.SetText<>",
        "#Edit1.SetText<#Text1.Get<>x>",   // text straight after a nested call
        "#Edit1.SetText<\"a\x01\">",       // instruction bytes cannot be typed in
        "#Edit1.SetText<\"a\x06\">",
        "\x01" "Edit1\x03SetText\x04\"a\x01\"\x06",   // nor stand in a literal of the name form
        "#Edit1.SetText<\"a\x05\">",
        "#Edit1.SetText<\"a\x07\">",
        "\"#Edit1.SetText<>\"",
        "Edit1.SetText<>",
    };
    for (const char* text : cases) {
        std::string token;
        EXPECT_FALSE(Encode(text, token)) << text;
    }
    std::string token;
    EXPECT_FALSE(Encode(deep, token));
    // Takes away one opening call and one ">", which leaves 64 balanced levels.
    deep.erase(0, strlen("#Edit1.SetText<"));
    deep.pop_back();
    EXPECT_TRUE(Encode(deep, token));  // 64 levels are fine
    // The name refused for dialog 0 is found once the line is encoded for dialog 1, and the token
    // then starts with dialog number 1.
    EXPECT_TRUE(Encode("#Other.SetText<>", token, 1));
    EXPECT_EQ(token, Tok("#1:12.0<,>"));
}

// Runs each line in both modes. With the rest refused, only blanks may follow the outermost call;
// a second call, a stray ">" or a "$" makes the line fail.
TEST_F(InstructionText, TextAfterTheCallIsRefusedWhereTheRestWouldBeLost)
{
    struct Case {
        const char* text;
        bool taken;   // with the rest refused; ignored, every one is taken
    };
    const Case cases[] = {
        {"#Edit1.SetText<\"a\">", true},
        {"#Edit1.SetText<\"a\">   ", true},
        {"#Edit1.SetText<\"a\">#Edit1.SetText<\"b\">", false},
        {"#Edit1.SetText<\"x\">>", false},
        {"#Edit1.SetText<\"a\"> $", false},
        {"#Edit1.SetText<#Text1.Get<>> x", false},
    };
    for (const Case& c : cases) {
        std::string token;
        EXPECT_EQ(EncodeInstructionLine(engine, 0, c.text, token, true, LineRest::Refused), c.taken)
            << c.text;
        // The encoder is called directly here, without the helper that empties the token.
        token.clear();
        EXPECT_TRUE(EncodeInstructionLine(engine, 0, c.text, token, true, LineRest::Ignored)) << c.text;
    }
}

// Goes from token to text and back in both forms. The text may differ from what was typed, as
// literals are shown in quotes and parameters parted by comma and blank, but it must encode to the
// same token.
TEST_F(InstructionText, FormatsAndEncodesBackToTheSameLine)
{
    struct Case {
        std::string token;
        const char* text;
    };
    // "-5" shows why an empty operand is written out: it appears as \"\"-\"5\", which again
    // encodes to nothing, minus, 5. In "1.5" the unescaped point is the ActionMark byte inside a
    // literal; the expected string is split there so that the 5 is not read as part of the hex
    // escape.
    const Case cases[] = {
        {Tok("#0:12.0<abc,>"), "#Edit1.SetText<\"abc\">"},
        {Tok("#0:12.0<a&#0:13.1<,>+2*3/x-y,>"),
         "#Edit1.SetText<\"a\"&#Text1.Get<>+\"2\"*\"3\"/\"x\"-\"y\">"},
        {Tok("#0:12.2<x,,,>"), "#Edit1.SetSel<\"x\", \"\", \"\">"},
        {Tok("#0:13.1<,>"), "#Text1.Get<>"},
        {Tok("#0:13.1<x,>"), "#Text1.Get<\"x\">"},  // kept, so it encodes back
        {Tok("#0:12.0<-5,>"), "#Edit1.SetText<\"\"-\"5\">"},
        {Tok("#0:12.0<#0:12.2<1,,,>,>"), "#Edit1.SetText<#Edit1.SetSel<\"1\", \"\", \"\">>"},
        {Tok("#0:7.0<#0:13.1<,>,2,>"), "#Math.Add<#Text1.Get<>, \"2\">"},
        {Tok("#0:7.0<1,#0:13.1<,>,>"), "#Math.Add<\"1\", #Text1.Get<>>"},
        {Tok("#0:7.0<#0:7.0<#0:13.1<,>,x,>,y,>"),
         "#Math.Add<#Math.Add<#Text1.Get<>, \"x\">, \"y\">"},
        {Tok("#0:12.0<say \"hi\",>"), "#Edit1.SetText<\"say \"\"hi\"\"\">"},
        {Tok("#0:12.0<\\#\\.\\<\\,\\> \\+\\-\\*\\/\\&,>"), "#Edit1.SetText<\"#.<,> +-*/&\">"},
        {Tok("#0:12.0<1.5,>"), "#Edit1.SetText<\"1\x03" "5\">"},
        {Tok("#0:2.1<x,y,>"), "#Functions.CallSubApplicationFunction<\"x\", \"y\">"},
        {"$ a comment", "$ a comment"},
    };
    for (const Case& c : cases) {
        std::string text = Format(c.token);
        EXPECT_EQ(text, c.text);
        std::string token;
        EXPECT_TRUE(Encode(text, token)) << text;
        EXPECT_EQ(token, c.token) << text;
        // The clipboard's name form encodes back the same way, as pasting needs.
        std::string clipboard = Format(c.token, false);
        // Encode empties token first, so this second comparison does not rest on the first.
        EXPECT_TRUE(Encode(clipboard, token)) << clipboard;
        EXPECT_EQ(token, c.token) << clipboard;
    }
}

TEST_F(InstructionText, ClipboardFormUsesInstructionBytes)
{
    // The call marks are bytes in this form, but the comma and blank between parameters remain
    // plain characters and the literal keeps its quotes.
    EXPECT_EQ(Format(Tok("#0:7.0<#0:13.1<,>,2,>"), false),
              Tok("#Math.Add<#Text1.Get<>\\,\\ \"2\">"));
}

// An object that cannot be found leaves both names empty, an unknown action only its own, while
// marks and parameters are still written. Such text can be shown but does not encode back.
TEST_F(InstructionText, TokenOfAMissingObjectFormatsWithoutNames)
{
    std::string text = Format(Tok("#0:40.0<a,>"));
    EXPECT_EQ(text, "#.<\"a\">");
    std::string token;
    EXPECT_FALSE(Encode(text, token));
    EXPECT_EQ(Format(Tok("#0:12.9<a,>")), "#Edit1.<\"a\">");
}

// Both functions must look only at ParamEnd bytes outside nested calls: in the fourth case those
// after x and y belong to the inner call, so the string has two parameters and the first runs up
// to "+1".
TEST(ParameterString, CountAndTakeFirst)
{
    struct Case {
        std::string parameters;
        int count;
        std::string first, rest;
        bool call;
    };
    const Case cases[] = {
        {"", 0, "", "", false},
        {Tok(","), 1, "", "", false},
        {Tok("a,b,"), 2, "a", Tok("b,"), false},
        {Tok("#0:1.0<x,y,>+1,z,"), 2, Tok("#0:1.0<x,y,>+1"), Tok("z,"), true},
        {Tok("a,tail"), 2, "a", "tail", false},   // a tail without its ParamEnd counts too
        {"tail", 1, "tail", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountParameters(c.parameters), c.count);
        // The old content shows that first is overwritten even when there is no parameter to take.
        std::string rest = c.parameters, first = "stale";
        // Returns whether the parameter taken contains a call, and cuts it off rest together with
        // its ParamEnd: "a,b," leaves "b,".
        EXPECT_EQ(TakeFirstParameter(rest, first), c.call);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(rest, c.rest);
    }
}

TEST_F(InstructionText, BuilderWritesWhatTheEncoderWrites)
{
    ObjectRecord* button = engine.FindObjectInDialog(0, 15);
    // A reference into the record, so each later check sees what the builder has written there.
    std::vector<std::string>& lines = button->m_events[0].lines;
    lines = {"$ first"};

    // Line -1 without insertion appends a new line; the comment line already there stays first.
    ASSERT_TRUE(BeginInstructionEdit(engine, 0, 15, 0, -1, false));
    OpenInstructionCall(engine, 0, 7, 0);     // Math.Add<
    OpenInstructionCall(engine, 0, 13, 1);    //   Text1.Get<>
    // Closing a nested call also ends the parameter it stands in, which gives the "," after Get<>
    // in the line expected below. The literal that follows has to bring its own ParamEnd.
    CloseInstructionCall(engine);
    *InstructionBuilderLine(engine) += "2\x05";
    // The outermost call gets only its CallEnd, as no parameter is around it.
    CloseInstructionCall(engine);
    CloseInstructionCall(engine);             // nothing open: no effect
    ASSERT_EQ(lines.size(), 2u);
    // The builder leaves an empty call without the ParamEnd that the encoder writes for it; the
    // formatter shows both as Get<>.
    EXPECT_EQ(lines[1], Tok("#0:7.0<#0:13.1<>,2,>"));
    EXPECT_EQ(Format(lines[1]), "#Math.Add<#Text1.Get<>, \"2\">");

    // Moves the two existing lines down, so the Add line is at index 2 when it is replaced next.
    ASSERT_TRUE(BeginInstructionEdit(engine, 0, 15, 0, 0, true));   // insert before the first
    OpenInstructionCall(engine, 0, 13, 1);
    CloseInstructionCall(engine);
    // Replacing empties the line at once, before a call is opened; hence the "" at the end of the
    // list.
    ASSERT_TRUE(BeginInstructionEdit(engine, 0, 15, 0, 2, false));  // replace the Add line
    EXPECT_EQ(lines, (std::vector<std::string>{Tok("#0:13.1<>"), "$ first", ""}));

    // Targets that do not exist are refused and leave everything as it was.
    EXPECT_FALSE(BeginInstructionEdit(engine, 0, 15, 0, 3, false));
    // With three lines, index 4 is too far even for an insertion. The next two calls name an event
    // and an object that do not exist.
    EXPECT_FALSE(BeginInstructionEdit(engine, 0, 15, 0, 4, true));
    EXPECT_FALSE(BeginInstructionEdit(engine, 0, 15, 6, -1, false));
    EXPECT_FALSE(BeginInstructionEdit(engine, 0, 99, 0, -1, false));
    // After the refusals no line is being built, not even the one begun above, so the
    // OpenInstructionCall that follows has nowhere to write.
    EXPECT_EQ(InstructionBuilderLine(engine), nullptr);
    OpenInstructionCall(engine, 0, 13, 1);
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(InstructionText, FindsCallsOfAnObjectInOtherObjectsLines)
{
    // Calls in the object's own events do not count, so an object that only uses itself is
    // reported as unreferenced.
    engine.FindObjectInDialog(0, 12)->m_events[0].lines = {Tok("#0:12.0<a,>")};  // its own
    EXPECT_FALSE(IsObjectReferenced(engine, 0, 12));
    // The call to object 12 is inside a parameter of Math.Add, so looking only at the start of
    // each line would miss it.
    engine.FindObjectInDialog(0, 15)->m_events[2].lines = {
        "$ note", Tok("#0:7.0<#0:12.1<,>,2,>")};  // nested in another object's line
    EXPECT_TRUE(IsObjectReferenced(engine, 0, 12));
    EXPECT_FALSE(IsObjectReferenced(engine, 0, 13));
    EXPECT_FALSE(IsObjectReferenced(engine, 1, 12));  // same id, other dialog
    // A dialog number that does not exist gives false.
    EXPECT_FALSE(IsObjectReferenced(engine, 5, 12));
}

// Takes each action of the real catalogue through typed text, token, shown text and token again,
// which catches names or parameter counts the encoder and formatter treat differently.
TEST(InstructionTextCatalogue, EveryActionOfTheShippedCatalogueRoundTrips)
{
    RuntimeEngine engine;
    CMessageBoxCapture capture;
    ASSERT_TRUE(ParseCatalogue(engine, testing_support::SourcePath("data/english.lan")));
    DialogRecord* dialog = engine.NewDialogRecord();
    // Starts after the built-in objects, which the dialog record has already created; together
    // they give one object of each type.
    for (int t = BuiltInObjectCount; t < ObjectTypeCount; ++t) engine.NewObjectRecord(0, t);
    // Naming objects by type number keeps the names distinct, so a lookup by name cannot find the
    // wrong type.
    for (const auto& object : dialog->m_objects) object->m_name = "o" + std::to_string(object->m_type);

    int lines = 0;
    for (const auto& object : dialog->m_objects) {
        int t = object->m_type;
        const std::string name = "#" + object->m_name + ".";
        for (size_t a = 0; a < engine.ActionNames[t].size(); ++a) {
            // A quoted literal, an expression with a nested call and a plain number, as far as
            // the action takes parameters.
            const std::string terms[] = {
                "\"x, \"\"y\"\"\"",
                "\"a\" & " + name + engine.ActionNames[t][0] + "<> * 2",
                "-7",
            };
            // Capped at 3, the number of terms above. Parameters left out are filled in by the
            // encoder.
            int count = std::min(engine.Catalogue.ParamCounts[t][a], 3);
            std::string text = name + engine.ActionNames[t][a] + "<";
            for (int i = 0; i < count; ++i) text += (i ? ", " : "") + terms[i];
            text += ">";

            std::string token, shown, again, shownAgain;
            ASSERT_TRUE(EncodeInstructionLine(engine, 0, text, token, true)) << text;
            int dialogId, objectId, action;
            // ParseCallToken takes the string it works on by a name of its own, so token stays
            // whole for the comparison below.
            std::string parameters = token;
            ParseCallToken(parameters, dialogId, objectId, action);
            EXPECT_EQ(action, static_cast<int>(a)) << text;  // names are unique per type
            FormatInstruction(engine, token, shown);
            // Encodes the shown text and not the typed one: -7 is shown with an empty operand
            // before the minus, so the texts differ where the tokens must not.
            ASSERT_TRUE(EncodeInstructionLine(engine, 0, shown, again, true)) << shown;
            EXPECT_EQ(again, token) << shown;
            FormatInstruction(engine, again, shownAgain);
            EXPECT_EQ(shownAgain, shown);
            ++lines;
        }
    }
    // Guards against passing with nothing tested, for instance if the action lists came out nearly
    // empty.
    EXPECT_GT(lines, 1000);
    // The shipped file must also parse without a box, so its event counts agree with the engine's.
    EXPECT_TRUE(capture.Boxes().empty());
}
