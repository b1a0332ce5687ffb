// The Font object: making fonts, reading and changing their attributes, private font files, and
// the rule that a window given a font keeps it for as long as the window lives.
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/graphics/live_program.h"

using graphics::LiveProgram;

namespace {

class FontActions : public LiveProgram {
protected:
    // The call goes to the object named "Font", so a test has to add one under that name first.
    std::string Ask(const std::string& call) { return Evaluate("#Font." + call); }
};

// GetObjectType returns 0 for a handle that has been deleted, which lets the tests see whether a
// font still exists.
bool IsFont(HFONT font)
{
    return font && GetObjectType(font) == OBJ_FONT;
}

}  // namespace

TEST_F(FontActions, EveryQuestionAndChangeFailsBeforeAFontIsMade)
{
    Add(TypeFont, "Font");
    struct Case { const char* call; const char* answer; };
    // Questions for a text answer with an empty string, the others and the changes with 0.
    // RemoveFontFile answers with an empty string after a removal as well, so its answer tells
    // nothing about success.
    const Case cases[] = {
        {"GetFaceName<>", ""}, {"GetQuality<>", ""}, {"GetSize<>", "0"}, {"IsBold<>", "0"},
        {"IsItalic<>", "0"}, {"IsStrikeOut<>", "0"}, {"IsUnderline<>", "0"},
        {"SetBold<1>", "0"}, {"SetItalic<1>", "0"}, {"SetQuality<ANTIALIAS>", "0"},
        {"SetSize<12>", "0"}, {"SetStrikeOut<1>", "0"}, {"SetUnderline<1>", "0"},
        {"RemoveFontFile<>", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Ask(c.call), c.answer) << c.call;
}

TEST_F(FontActions, AttributesChangeOneAtATimeAndOnlyMinusOneToggles)
{
    Add(TypeFont, "Font");
    ASSERT_EQ(Ask("Create<\"Tahoma\", 12>"), "1");
    EXPECT_EQ(Ask("GetFaceName<>"), "Tahoma");
    EXPECT_EQ(Ask("GetSize<>"), "12");
    EXPECT_EQ(Ask("GetQuality<>"), "DEFAULT");
    struct Case { const char* change; const char* question; const char* answer; };
    // The rows build on each other: each starts from the state the previous one left, so their
    // order matters. Any number other than 0 and -1 switches on, as -2 and 5 show. Quality names
    // are case-sensitive, and an unknown one succeeds but sets DEFAULT.
    const Case cases[] = {
        {"SetBold<-2>", "IsBold<>", "1"},       // only -1 toggles
        {"SetBold<-1>", "IsBold<>", "0"},
        {"SetBold<-1>", "IsBold<>", "1"},       // weight 400 toggles to 700
        {"SetBold<0>", "IsBold<>", "0"},
        {"SetItalic<5>", "IsItalic<>", "1"},
        {"SetItalic<-1>", "IsItalic<>", "0"},
        {"SetUnderline<1>", "IsUnderline<>", "1"},
        {"SetUnderline<-1>", "IsUnderline<>", "0"},
        {"SetStrikeOut<-1>", "IsStrikeOut<>", "1"},
        {"SetStrikeOut<0>", "IsStrikeOut<>", "0"},
        {"SetQuality<ANTIALIAS>", "GetQuality<>", "ANTIALIAS"},
        {"SetQuality<NONANTIALIAS>", "GetQuality<>", "NONANTIALIAS"},
        {"SetQuality<antialias>", "GetQuality<>", "DEFAULT"},
        {"SetSize<20>", "GetSize<>", "20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ask(c.change), "1") << c.change;
        EXPECT_EQ(Ask(c.question), c.answer) << c.change;
    }
    // Each change kept everything else.
    EXPECT_EQ(Ask("GetFaceName<>"), "Tahoma");
    // Italic was last toggled off, and the underline, strike-out, quality and size changes since
    // then must not have brought it back.
    EXPECT_EQ(Ask("IsItalic<>"), "0");
}

TEST_F(FontActions, ToggledBoldTurnsEveryOtherWeightNormalAndOnlySevenHundredIsBold)
{
    ObjectRecord* font = Add(TypeFont, "Font");
    ASSERT_EQ(Ask("Create<\"Tahoma\", 10>"), "1");
    // Puts a weight into the font directly, past the script's own actions, by copying the
    // description and building a new font from it. The object gets a new shared handle instead of
    // a change to the old one.
    auto setWeight = [&](LONG weight) {
        LOGFONTA description;
        GetObjectA(font->m_pFont->Get(), sizeof description, &description);
        description.lfWeight = weight;
        font->m_pFont = std::make_shared<CFontHandle>(CreateFontIndirectA(&description));
    };
    setWeight(800);
    EXPECT_EQ(Ask("IsBold<>"), "0");
    // Weight 600 is not 700, yet the first toggle goes to normal and not to bold. Only the second
    // toggle, from normal, reaches 700.
    setWeight(600);
    EXPECT_EQ(Ask("SetBold<-1>"), "1");
    EXPECT_EQ(Ask("IsBold<>"), "0");
    EXPECT_EQ(Ask("SetBold<-1>"), "1");
    EXPECT_EQ(Ask("IsBold<>"), "1");
}

// A window keeps the font it was given however often its Font object replaces its own, and the
// font goes once the last window that used it has gone.
TEST_F(FontActions, AWindowKeepsItsFontUntilTheWindowGoes)
{
    ObjectRecord* font = Add(TypeFont, "Font");
    ObjectRecord* edit = Add(TypeEditBox, "Edit", {10, 10, 200, 40});
    HWND window = Open();
    ASSERT_TRUE(window);
    ASSERT_EQ(Evaluate("#Font.Create<\"Tahoma\", 14>"), "1");
    Run({"#Edit.SetFont<" + Id(font) + ">"});
    // The window returns the very handle it was given, so it can be compared with the one the Font
    // object holds.
    auto given = reinterpret_cast<HFONT>(SendMessageA(edit->GetHwnd(), WM_GETFONT, 0, 0));
    ASSERT_EQ(given, font->m_pFont->Get());

    // Each of the two calls replaces the object's font, and their answers "1" and "1" are joined
    // to "11".
    EXPECT_EQ(Run({"#Application.Return<#Font.SetBold<1> & #Font.Create<\"Tahoma\", 9>>"}), "11");
    // The old font still exists at this point, so the new one cannot have been given the same
    // handle value.
    EXPECT_NE(font->m_pFont->Get(), given);
    EXPECT_TRUE(IsFont(given)) << "the edit box still draws with it";
    // The repaint happens at once, within this call, so the edit box really draws with the old
    // font after the object has dropped it.
    RedrawWindow(edit->GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    // The Font object already holds another font, so the window was the last user of this one.
    DestroyWindow(window);
    EXPECT_FALSE(IsFont(given)) << "nothing uses it any more";
}

// The dialog's own font given to its controls goes with the dialog, after its controls.
TEST_F(FontActions, ControlsKeepTheDialogFontWhileTheDialogCloses)
{
    // The dialog's font is described as face name and size in one text, and has to be set before
    // the window is opened.
    main->DialogObject()->m_text = std::string("Tahoma") + PropertySeparator + "11";
    ObjectRecord* edit = Add(TypeEditBox, "Edit", {10, 10, 200, 40});
    HWND window = Open();
    auto dialogFont = reinterpret_cast<HFONT>(SendMessageA(edit->GetHwnd(), WM_GETFONT, 0, 0));
    ASSERT_TRUE(IsFont(dialogFont));
    // Only the dialog's own share is dropped here; the font must live on until the edit box is
    // gone too.
    main->DialogObject()->m_pFont.reset();   // as the dialog's release does first
    EXPECT_TRUE(IsFont(dialogFont));
    DestroyWindow(window);
    EXPECT_FALSE(IsFont(dialogFont));
}

// Each object keeps one private font file: a second load removes the first file, and so does
// the object's release with the last.
TEST_F(FontActions, APrivateFontFileIsAddedOnceAndRemovedWithItsObject)
{
    ObjectRecord* font = Add(TypeFont, "Font");
    testing_support::TempFolder folder;
    const std::string first = folder.File("first.ttf"), second = folder.File("second.ttf");
    // Two copies of one font under different paths: the face name stays the same, so only the path
    // tells which file is loaded.
    ASSERT_TRUE(CopyFileA("C:\\windows\\Fonts\\tahoma.ttf", first.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA("C:\\windows\\Fonts\\tahoma.ttf", second.c_str(), FALSE));

    EXPECT_EQ(Ask("RemoveFontFile<>"), "") << "nothing added: nothing happens";
    EXPECT_EQ(Ask("LoadFontFile<\"" + first + "\", \"Tahoma\", 10>"), "1");
    EXPECT_EQ(Ask("GetFaceName<>"), "Tahoma");
    EXPECT_EQ(Ask("LoadFontFile<\"" + second + "\", \"Tahoma\", 10>"), "1");
    EXPECT_FALSE(RemoveFontResourceA(first.c_str())) << "the second load removed the first file";
    // The second path took the place of the first instead of being added behind it.
    ASSERT_EQ(font->m_texts.size(), 1u);
    EXPECT_EQ(font->m_texts[0], second);

    // The ids are read while the record still exists; the font pointer must not be used after this
    // call.
    EXPECT_TRUE(engine.RemoveObject(main->m_id, font->m_id));
    EXPECT_FALSE(RemoveFontResourceA(second.c_str())) << "the release removed the second";
}

TEST_F(FontActions, RemovingTheFontFileKeepsTheFont)
{
    ObjectRecord* font = Add(TypeFont, "Font");
    testing_support::TempFolder folder;
    const std::string path = folder.File("private.ttf");
    ASSERT_TRUE(CopyFileA("C:\\windows\\Fonts\\tahoma.ttf", path.c_str(), FALSE));
    EXPECT_EQ(Ask("LoadFontFile<\"" + path + "\", \"Tahoma\", 10>"), "1");
    EXPECT_EQ(Ask("RemoveFontFile<>"), "");
    // The entry is emptied but stays in the list, so index 0 is still valid after the removal.
    EXPECT_EQ(font->m_texts[0], "");
    EXPECT_FALSE(RemoveFontResourceA(path.c_str()));
    // The font object made from the file is separate from the file's registration, so it still
    // answers with its size of 10.
    EXPECT_EQ(Ask("GetSize<>"), "10");
}
