// Edit boxes and rich edit controls through their actions: editing, selection, lines, formats
// and fonts, and the text loaded from and saved to files, data buffers and embedded items.
#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include "framework/file.h"
#include "framework/window.h"
#include "runtime/actions/richedit_streams.h"
#include "runtime/engine/font_utils.h"
#include "tests/controls/live_controls.h"
#include "tests/support/test_support.h"

using namespace controls;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

namespace eb {
// Drives edit boxes and rich edits by action number and compares the answers, and the text in the
// real windows, with fixed values. Objects are added first and get their windows from Open; what
// runs before Open shows how a control answers without one. The fixture reads and writes windows
// and buffers directly, so that an action is checked against something other than another action.
// Text, selection and buffer contents carry over from step to step within a test.
enum Action : int {
    Clear = 31, Copy, Cut, GetSelEnd, GetFirstVisibleLine, GetLimitText, GetLine, GetLineCount,
    GetLineLength, GetSelStart, ScrollLines, LoadFile, LoadFromBuffer, LoadEmbedded, Paste,
    ReplaceSel, SaveFile, SaveToBuffer, SetLimitText, SetSel, Undo,
};
}
namespace re {
// A name shared with the edit box list can have another number: Undo is 65 here and 51 there.
// Inserting an entry shifts all that follow.
enum Action : int {
    Clear = 31, Copy, Cut, FindText, LineIndex, GetSelEnd, GetFirstVisibleLine, GetLimitText,
    GetLine, GetLineCount, LineFromChar, GetLineLength, GetModify, GetSelFont, GetSelText,
    GetSelLength, GetSelStart, GetTextLength, ScrollLines, LoadFile, LoadFromBuffer, LoadEmbedded,
    Paste, Redo, ReplaceSel, SaveFile, SaveToBuffer, SetBackColor, SetLimitText, SetModify,
    SetReadOnly, SetSel, SetSelFont, SetCharFormat, Undo,
};
}

// ES_MULTILINE has to be there when the window is made; an edit control cannot be switched to it
// later.
const DWORD MultiLine = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;

class EditTest : public LiveControls {
protected:
    static std::string TextOf(const ObjectRecord* object) { return GetWindowTextString(object->GetHwnd()); }
    static void SetText(const ObjectRecord* object, const std::string& text)
    {
        SetWindowTextA(object->GetHwnd(), text.c_str());
    }
    // Replaces the buffer's file with one holding these bytes and leaves its position where asked,
    // so that a test can see whether a load reads from the start and puts the position back.
    static void Fill(ObjectRecord* buffer, const std::string& bytes, int64_t position)
    {
        buffer->m_pMemFile = std::make_unique<CMemoryFile>();
        buffer->m_pMemFile->Write(bytes.data(), bytes.size());
        buffer->m_pMemFile->Seek(position, CStreamFile::FromBegin);
    }
    // Takes the whole file whatever its position, and does not move it. The buffer must already
    // own a file.
    static std::string Contents(const ObjectRecord* buffer)
    {
        const CMemoryFile& file = *buffer->m_pMemFile;
        return std::string(reinterpret_cast<const char*>(file.Data()), static_cast<size_t>(file.GetLength()));
    }
    // The message needs cbSize filled in beforehand, because it tells the control which version of
    // the structure it is given.
    static CHARFORMATA SelectionFormat(const ObjectRecord* rich)
    {
        CHARFORMATA format{};
        format.cbSize = sizeof(format);
        SendMessageA(rich->GetHwnd(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        return format;
    }
};

}  // namespace

// Open is not called, so neither object has a window. Positions and counts answer -1, which cannot
// be mistaken for a real 0, while lengths answer 0 and texts are empty.
TEST_F(EditTest, WithoutAWindowTheQuestionsGiveTheirFailureAnswers)
{
    ObjectRecord* edit = Add(TypeEditBox);
    ObjectRecord* rich = Add(TypeRichEdit);
    Run(edit, {{eb::GetSelEnd, {}, "-1"}, {eb::GetFirstVisibleLine, {}, "-1"}, {eb::GetLimitText, {}, "-1"},
               {eb::GetLine, {"0"}, ""}, {eb::GetLineCount, {}, "-1"}, {eb::GetLineLength, {"0"}, "0"},
               {eb::GetSelStart, {}, "-1"}});
    Run(rich, {{re::FindText, {"a", "0", "-1", "1"}, "-1"}, {re::LineIndex, {"0"}, "-1"}, {re::GetSelEnd, {}, "-1"},
               {re::GetLine, {"0"}, ""}, {re::LineFromChar, {"0"}, "-1"}, {re::GetLineLength, {"0"}, "0"},
               {re::GetModify, {}, "0"}, {re::GetSelFont, {"0"}, "-1"}, {re::GetSelText, {}, ""},
               {re::GetSelLength, {}, "0"}, {re::GetSelStart, {}, "-1"}, {re::GetTextLength, {}, "0"},
               {re::SetSelFont, {"0", "0"}, "0"}, {re::SetCharFormat, {"0", "", "10", "1", "0", "0"}, "0"}});
}

TEST_F(EditTest, EditBoxLinesSelectionAndEditing)
{
    ObjectRecord* edit = Add(TypeEditBox, {10, 10, 200, 60}, MultiLine);
    Open();
    // Each line break takes two positions here: "one" is 0 to 2 and the break 3 and 4, so "two"
    // starts at 5 and a selection from 5 to 8 covers it exactly.
    SetText(edit, "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven");
    Run(edit, {
        {eb::GetLineCount, {}, "7"}, {eb::GetLine, {"1"}, "two"}, {eb::GetLine, {"9"}, ""},
        {eb::GetLineLength, {"2"}, "5"},
        // A selection made from right to left still answers the lower position first.
        {eb::SetSel, {"7", "5"}, ""}, {eb::GetSelStart, {}, "5"}, {eb::GetSelEnd, {}, "7"},
        {eb::SetSel, {"3", "3"}, ""}, {eb::GetSelStart, {}, "3"}, {eb::GetSelEnd, {}, "3"},
        {eb::SetSel, {"5", "8"}, ""}, {eb::ReplaceSel, {"TWO"}, ""}, {eb::GetLine, {"1"}, "TWO"},
        {eb::SetLimitText, {"500"}, ""}, {eb::GetLimitText, {}, "500"},
        {eb::ScrollLines, {"3"}, ""}, {eb::GetFirstVisibleLine, {}, "3"},
        {eb::ScrollLines, {"-2"}, ""}, {eb::GetFirstVisibleLine, {}, "1"},
    });
    // Cut, undo and paste through the clipboard.
    Run(edit, {{eb::SetSel, {"0", "3"}, ""}, {eb::Cut, {}, ""}, {eb::GetLine, {"0"}, ""}, {eb::Undo, {}, ""},
               {eb::GetLine, {"0"}, "one"}, {eb::SetSel, {"0", "3"}, ""}, {eb::Copy, {}, ""}, {eb::SetSel, {"5", "8"}, ""},
               {eb::Paste, {}, ""}, {eb::GetLine, {"1"}, "one"}, {eb::SetSel, {"0", "-1"}, ""}, {eb::Clear, {}, ""},
               {eb::GetLineCount, {}, "1"}});
    EXPECT_EQ(TextOf(edit), "");
}

TEST_F(EditTest, EditBoxTextFromAndToFilesBuffersAndEmbeddedItems)
{
    TempFolder folder;
    // The explicit length, 6 + 1 + 5 = 12, keeps the bytes after the zero; built from the literal
    // alone, the string would end at "before".
    ASSERT_TRUE(WriteFileBytes(folder.File("zero.txt"), std::string("before\0after", 12)));
    ASSERT_TRUE(WriteFileBytes(folder.File("empty.txt"), ""));
    Embed(engine, "text/notes.txt", std::string("embedded\0hidden", 15));
    ObjectRecord* edit = Add(TypeEditBox, {10, 10, 200, 60}, MultiLine);
    ObjectRecord* closed = Add(TypeEditBox);
    ObjectRecord* buffer = Add(TypeDataBuffer);
    ObjectRecord* number = Add(TypeNumberVar);
    // Must run before Open, while this edit box has no window. Contents needs a file to read, so
    // the save has to leave one even with no text to put into it.
    Do(closed, eb::SaveToBuffer, {Id(buffer)});
    EXPECT_EQ(Contents(buffer), "");  // emptied by an edit box without a window
    Open();

    Do(edit, eb::LoadFile, {folder.File("zero.txt")});
    EXPECT_EQ(TextOf(edit), "before");
    Do(edit, eb::LoadFile, {folder.File("empty.txt")});
    EXPECT_EQ(TextOf(edit), "");
    // Text goes in first, so that the missing file can be seen to empty the box. A missing
    // embedded item further down leaves the text alone instead.
    SetText(edit, "kept");
    Do(edit, eb::LoadFile, {folder.File("missing.txt")});
    EXPECT_EQ(TextOf(edit), "");

    // The position is 4, yet the whole text has to arrive and not just " the buffer"; afterwards
    // the position is 4 again.
    Fill(buffer, "from the buffer", 4);
    Do(edit, eb::LoadFromBuffer, {Id(buffer)});
    EXPECT_EQ(TextOf(edit), "from the buffer");
    EXPECT_EQ(buffer->m_pMemFile->GetPosition(), 4);
    Do(edit, eb::LoadFromBuffer, {Id(number)});
    EXPECT_EQ(TextOf(edit), "from the buffer");
    Do(edit, eb::LoadEmbedded, {"text/notes.txt"});
    EXPECT_EQ(TextOf(edit), "embedded");
    Do(edit, eb::LoadEmbedded, {"text/none.txt"});
    EXPECT_EQ(TextOf(edit), "embedded");

    SetText(edit, "line 1\r\nline 2");
    Do(edit, eb::SaveFile, {folder.File("saved.txt")});
    EXPECT_EQ(ReadFileBytes(folder.File("saved.txt")), "line 1\r\nline 2");
    Do(edit, eb::SaveFile, {folder.File("no folder\\saved.txt")});
    // These 14 bytes replace the 15 from before, so a save that merely overwrote would leave a
    // stray last letter. The position ends at 0, whereas a load keeps it.
    Do(edit, eb::SaveToBuffer, {Id(buffer)});
    EXPECT_EQ(Contents(buffer), "line 1\r\nline 2");
    EXPECT_EQ(buffer->m_pMemFile->GetPosition(), 0);
    Do(edit, eb::SaveToBuffer, {Id(number)});
    EXPECT_FALSE(number->m_pMemFile);
}

TEST_F(EditTest, RichEditSearchLinesSelectionAndFlags)
{
    ObjectRecord* rich = Add(TypeRichEdit, {10, 10, 300, 150}, MultiLine);
    Open();
    SetText(rich, "Hello hello HELLO\r\nsecond line\r\nthird");
    // With "1" the search heeds case and finds "hello" at 6; with "2" it takes "Hello" at 0. An
    // end of 5 stops short of the match at 6, and -1 searches to the end of the text. SetModify
    // sets with 1, clears with 0 and flips with -1, so the two flips give 0 and then 1.
    Run(rich, {
        {re::FindText, {"hello", "0", "-1", "1"}, "6"}, {re::FindText, {"HELLO", "0", "-1", "1"}, "12"},
        {re::FindText, {"hello", "0", "-1", "2"}, "0"}, {re::FindText, {"hello", "1", "-1", ""}, "6"},
        {re::FindText, {"hello", "0", "5", "1"}, "-1"}, {re::FindText, {"absent", "0", "-1", "0"}, "-1"},
        {re::GetLineCount, {}, "3"}, {re::LineIndex, {"1"}, "18"}, {re::LineFromChar, {"20"}, "1"},
        {re::GetLine, {"1"}, "second line"}, {re::GetLine, {"2"}, "third"}, {re::GetLine, {"7"}, ""},
        {re::GetLineLength, {"1"}, "11"}, {re::GetTextLength, {}, "35"},
        {re::SetSel, {"6", "11"}, ""}, {re::GetSelStart, {}, "6"}, {re::GetSelEnd, {}, "11"},
        {re::GetSelText, {}, "hello"}, {re::GetSelLength, {}, "5"},
        {re::ReplaceSel, {"there"}, ""}, {re::GetLine, {"0"}, "Hello there HELLO"},
        {re::SetLimitText, {"1000"}, ""}, {re::GetLimitText, {}, "1000"},
        {re::SetModify, {"1"}, ""}, {re::GetModify, {}, "1"}, {re::SetModify, {"-1"}, ""},
        {re::GetModify, {}, "0"}, {re::SetModify, {"-1"}, ""}, {re::GetModify, {}, "1"},
        {re::SetModify, {"0"}, ""}, {re::GetModify, {}, "0"},
    });
    EXPECT_FALSE(GetWindowLongPtrA(rich->GetHwnd(), GWL_STYLE) & ES_READONLY);
    Do(rich, re::SetReadOnly, {"-1"});
    EXPECT_TRUE(GetWindowLongPtrA(rich->GetHwnd(), GWL_STYLE) & ES_READONLY);
    // The second flip makes the control writable again, which the cut below depends on.
    Do(rich, re::SetReadOnly, {"-1"});
    EXPECT_FALSE(GetWindowLongPtrA(rich->GetHwnd(), GWL_STYLE) & ES_READONLY);

    // Cut, undo, redo.
    Run(rich, {{re::SetSel, {"0", "5"}, ""}, {re::Cut, {}, ""}, {re::GetLine, {"0"}, " there HELLO"},
               {re::Undo, {}, ""}, {re::GetLine, {"0"}, "Hello there HELLO"}, {re::Redo, {}, ""},
               {re::GetLine, {"0"}, " there HELLO"}});
}

TEST_F(EditTest, RichEditCharacterFormatsAndFonts)
{
    ObjectRecord* rich = Add(TypeRichEdit, {10, 10, 300, 150}, MultiLine);
    ObjectRecord* font = Add(TypeFont);
    ObjectRecord* user = Add(TypeEditBox, {10, 160, 200, 180});
    ObjectRecord* number = Add(TypeNumberVar);
    Open();
    SetText(rich, "Some formatted text");
    Do(rich, re::SetSel, {"0", "4"});

    // Colour, face, size in points, then bold, italic and underline. The colour 255 is pure red,
    // since a COLORREF keeps red in its lowest byte.
    EXPECT_EQ(Do(rich, re::SetCharFormat, {"255", "Tahoma", "12", "1", "0", "1"}), "1");
    CHARFORMATA format = SelectionFormat(rich);
    EXPECT_EQ(format.yHeight, 240);  // twelve points in twips
    EXPECT_EQ(format.crTextColor, 255u);
    EXPECT_STREQ(format.szFaceName, "Tahoma");
    EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE), static_cast<DWORD>(CFE_BOLD | CFE_UNDERLINE));
    // Only the effects change; the other three keep what the selection has.
    EXPECT_EQ(Do(rich, re::SetCharFormat, {"-1", "", "-1", "0", "1", "x"}), "1");
    // The "x" counts as off: the underline from the first call is gone and italic alone is left.
    format = SelectionFormat(rich);
    EXPECT_EQ(format.yHeight, 240);
    EXPECT_EQ(format.crTextColor, 255u);
    EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE), static_cast<DWORD>(CFE_ITALIC));

    // The selection's format becomes the Font object's font; a window that uses the old one
    // keeps it.
    font->m_pFont = std::make_shared<CFontHandle>(CreateFontEx("Tahoma", 9, FW_NORMAL, false, false, false, true));
    GiveFontToWindow(*user, font->m_pFont);
    HFONT old = font->m_pFont->Get();
    EXPECT_EQ(Do(rich, re::GetSelFont, {Id(font)}), "255");
    ASSERT_TRUE(font->m_pFont && *font->m_pFont);
    EXPECT_NE(font->m_pFont->Get(), old);
    LOGFONTA description;
    ASSERT_EQ(GetObjectA(font->m_pFont->Get(), sizeof(description), &description), static_cast<int>(sizeof(description)));
    EXPECT_STREQ(description.lfFaceName, "Tahoma");
    EXPECT_TRUE(description.lfItalic);
    EXPECT_EQ(description.lfWeight, FW_NORMAL);
    LOGFONTA kept;
    // GetObjectA fails on a deleted font, so the full size proves that the old one still exists.
    EXPECT_EQ(GetObjectA(old, sizeof(kept), &kept), static_cast<int>(sizeof(kept)));
    EXPECT_EQ(Do(rich, re::GetSelFont, {Id(number)}), "-1");

    // A Font object's font on the next words, with a colour and without.
    font->m_pFont = std::make_shared<CFontHandle>(CreateFontEx("Tahoma", 14, FW_BOLD, false, true, false, true));
    Do(rich, re::SetSel, {"5", "14"});
    EXPECT_EQ(Do(rich, re::SetSelFont, {"-1", Id(font)}), "1");
    format = SelectionFormat(rich);
    EXPECT_EQ(format.yHeight, 14 * 20);
    EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_STRIKEOUT | CFE_ITALIC), static_cast<DWORD>(CFE_BOLD | CFE_STRIKEOUT));
    // With no Font object to take a font from, only the colour changes: 65280 is pure green, the
    // height stays at 280 twips, and the answer is still 1.
    EXPECT_EQ(Do(rich, re::SetSelFont, {"65280", Id(number)}), "1");
    format = SelectionFormat(rich);
    EXPECT_EQ(format.crTextColor, 65280u);
    EXPECT_EQ(format.yHeight, 14 * 20);
    Do(rich, re::SetBackColor, {"255"});
}

TEST_F(EditTest, RichTextFromAndToFilesBuffersAndEmbeddedItems)
{
    // The space after a control word only ends it and is not text, so this reads as "bold plain",
    // with the one space that follows the inner group.
    const std::string rtf = "{\\rtf1\\ansi {\\b bold} plain}";
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder.File("doc.rtf"), rtf));
    Embed(engine, "text/doc.rtf", rtf);
    ObjectRecord* rich = Add(TypeRichEdit, {10, 10, 300, 150}, MultiLine);
    ObjectRecord* closed = Add(TypeRichEdit);
    ObjectRecord* buffer = Add(TypeDataBuffer);
    Fill(buffer, "x", 0);
    // Before Open there is no text to save, and the "x" put in above has to disappear all the
    // same.
    Do(closed, re::SaveToBuffer, {Id(buffer), "1"});
    EXPECT_EQ(buffer->m_pMemFile->GetLength(), 0);
    Open();

    Do(rich, re::LoadFile, {folder.File("doc.rtf"), "1"});
    EXPECT_EQ(TextOf(rich), "bold plain");
    Do(rich, re::SetSel, {"0", "4"});
    EXPECT_TRUE(SelectionFormat(rich).dwEffects & CFE_BOLD);
    Do(rich, re::LoadFile, {folder.File("doc.rtf"), "0"});
    EXPECT_EQ(TextOf(rich), rtf);
    Do(rich, re::LoadFile, {folder.File("missing.rtf"), "1"});
    EXPECT_EQ(TextOf(rich), "");

    Fill(buffer, rtf, 5);
    Do(rich, re::LoadFromBuffer, {Id(buffer), "1"});
    EXPECT_EQ(TextOf(rich), "bold plain");
    EXPECT_EQ(buffer->m_pMemFile->GetPosition(), 5);
    Do(rich, re::LoadEmbedded, {"text/doc.rtf", "0"});
    EXPECT_EQ(TextOf(rich), rtf);
    // Unlike the edit box, the rich edit is emptied by an embedded item that does not exist, hence
    // the fresh load that follows.
    Do(rich, re::LoadEmbedded, {"text/none.rtf", "0"});
    EXPECT_EQ(TextOf(rich), "");

    Do(rich, re::LoadFile, {folder.File("doc.rtf"), "1"});
    Do(rich, re::SaveFile, {folder.File("plain.txt"), "0"});
    EXPECT_EQ(ReadFileBytes(folder.File("plain.txt")), "bold plain");
    Do(rich, re::SaveToBuffer, {Id(buffer), "1"});
    EXPECT_EQ(buffer->m_pMemFile->GetPosition(), 0);
    // The control writes its own header and layout, so the bytes cannot be compared with the
    // source; the bold mark is looked for instead.
    EXPECT_NE(Contents(buffer).find("\\b"), std::string::npos) << Contents(buffer);
    SetText(rich, "");
    Do(rich, re::LoadFromBuffer, {Id(buffer), "1"});
    EXPECT_EQ(TextOf(rich), "bold plain");
}

// A write that fails stops the transfer and says so, where it once answered success.
TEST_F(EditTest, AFailingWriteEndsTheRichEditsStream)
{
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder.File("read only.txt"), "old"));
    // Open for reading only, which makes a write to it fail.
    CDiskFile file;
    ASSERT_TRUE(file.Open(folder.File("read only.txt"), CDiskFile::ModeRead));
    BYTE bytes[] = {'a', 'b'};
    LONG written = -1;
    // A nonzero result is how a stream callback tells the rich edit to stop. The cast to the base
    // class comes first so that the integer holds the address of the CStreamFile part.
    EXPECT_NE(RichEditStreamOut(reinterpret_cast<DWORD_PTR>(static_cast<CStreamFile*>(&file)), bytes, 2, &written), 0u);
    EXPECT_EQ(written, 0);

    ObjectRecord* rich = Add(TypeRichEdit);
    Open();
    SetText(rich, "some text");
    EXPECT_FALSE(StreamRichEditIntoFile(rich->GetHwnd(), file, SF_TEXT));
    CMemoryFile memory;
    EXPECT_TRUE(StreamRichEditIntoFile(rich->GetHwnd(), memory, SF_TEXT));
    EXPECT_EQ(memory.GetLength(), 9);
}
