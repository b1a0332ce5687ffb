// The page of the Print and Save Event dialog: the event's lines as a table between the page's
// prefix and suffix, saved byte for byte, and a save that fails says so.
#include <gtest/gtest.h>

#include "authoring/eventeditor/event_dialogs.h"
#include "framework/message_box.h"
#include "tests/eventeditor/event_fixture.h"

namespace {

using EventPage = EventEditorTest;

TEST_F(EventPage, TheSavedPageIsPrefixTableAndSuffix)
{
    SetLines({Encoded("#Label1.Clear<>"), Encoded("#Text1.Set<\"<b>\">"), Comment("note")});
    editor.m_nSelFirst = 0;
    editor.m_nSelEnd = 3;
    std::string table;
    editor.SelectionToHtml(&table);
    ASSERT_FALSE(table.empty());

    CPrintEventDlg dialog(engine, editor.m_nEventDialog, label->m_id, 0);
    testing_support::TempFolder folder;
    const std::string path = folder.File("event.htm");
    ASSERT_TRUE(testing_support::WriteFileBytes(path, "an older page, longer than nothing"));
    ASSERT_TRUE(dialog.SaveTo(path));
    EXPECT_EQ(testing_support::ReadFileBytes(path), "<HTML><BODY>\r\n" + table + "</BODY></HTML>");
    EXPECT_EQ(dialog.Page(), testing_support::ReadFileBytes(path));
    EXPECT_EQ(table.find("<b>"), std::string::npos) << "a literal is shown as text";
}

TEST_F(EventPage, ASaveThatFailsSaysSoAndLeavesNothing)
{
    SetLines({Encoded("#Label1.Clear<>")});
    CPrintEventDlg dialog(engine, editor.m_nEventDialog, label->m_id, 0);
    testing_support::TempFolder folder;
    CMessageBoxCapture boxes;
    EXPECT_FALSE(dialog.SaveTo(folder.File("missing\\event.htm")));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "ZTX");
    EXPECT_EQ(GetFileAttributesA(folder.File("missing\\event.htm").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
