// The project's HTML document: the page around the event editor's rendering of each event, and
// the Build menu's Generate Html Document in the real ztx.exe, driven with real keys.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "authoring/project/catalogue_names.h"
#include "authoring/project/working_dialog.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/object_type.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/authoring/ztx_program.h"
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using ztxtest::Patience;
using ztxtest::Quoted;
using ztxtest::Ztx;

namespace {

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class HtmlDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        project.engine.AppName = "Docs <&> App";
        main = project.AddDialog("MAIN", "Docs");
        other = project.AddDialog("Second", "Other");
        edit = project.AddObject(main, TypeEditBox, "m_Edit");
        idle = project.AddObject(main, TypePushButton, "m_Idle");
        project.SetEvent(main, edit, 0, {"$only a comment", "#m_Edit.SetText<\"<b>\">"});
        project.SetEvent(main, idle, 0, {"$comments alone are no code"});
    }

    TempFolder temp;
    ProjectOnDisk project{temp.Path(), "docs"};
    DialogRecord* main = nullptr;
    DialogRecord* other = nullptr;
    ObjectRecord* edit = nullptr;
    ObjectRecord* idle = nullptr;
};

TEST_F(HtmlDocument, HeadsOnlyWhatHoldsCodeAndCountsEveryEvent)
{
    int rendered = 0, done = 0;
    const std::string page = HtmlDocumentPage(
        project.engine,
        [&](int dialogId, int objectId, int event) {
            ++rendered;
            EXPECT_EQ(dialogId, main->m_id);
            EXPECT_EQ(objectId, edit->m_id);
            EXPECT_EQ(event, 0);
            return std::string("[lines]");
        },
        [&] { ++done; });
    EXPECT_EQ(rendered, 1);
    int events = 0;
    for (const DialogRecord* dialog : {main, other})
        for (const auto& object : dialog->m_objects) events += object->EventCount();
    EXPECT_EQ(done, events);
    EXPECT_EQ(Occurrences(page, "BGCOLOR=#CB6161"), 2u);   // both dialogs
    EXPECT_EQ(Occurrences(page, "BGCOLOR=#CCA15E"), 1u);   // m_Edit only
    EXPECT_EQ(Occurrences(page, "BGCOLOR=#BECC5E"), 1u);   // its one event with code
    EXPECT_NE(page.find(">m_Edit</FONT>"), std::string::npos);
    EXPECT_EQ(page.find("m_Idle"), std::string::npos);
    EXPECT_NE(page.find("<B>Docs &lt;&amp;&gt; App</B>"), std::string::npos);
    const std::string ending = "</TD></TR></TABLE>\r\n</BODY></HTML>";
    ASSERT_GE(page.size(), ending.size());
    EXPECT_EQ(page.substr(page.size() - ending.size()), ending);
}

TEST_F(HtmlDocument, GenerateHtmlDocumentWritesTheProjectWithLiteralsAsText)
{
    project.Save();
    Ztx ztx(Quoted(project.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    ASSERT_TRUE(ztx.Activate());
    probe::PressKey('B', {VK_MENU});
    probe::PressKey('H');
    // The name is set into the dialog's file name box once the dialog shows (its start would
    // empty a name set earlier), and set again while the dialog stays: under load the first
    // answer can come too early.
    const std::string target = temp.Path() + "\\docs page.htm";
    ASSERT_TRUE(probe::WaitUntil(
        [&] {
            if (FileExists(target)) return !probe::FindTopWindow("#32770", "", ztx.Process().Id());
            HWND save = probe::FindTopWindow("#32770", "", ztx.Process().Id());
            if (!save || !IsWindowVisible(save)) return false;
            HWND box = probe::FindChild(save, 1148);   // the file name, a combo box
            if (!box) box = probe::FindChild(save, 1152);   // or an edit box
            if (!box) return false;
            if (HWND edit = probe::FindChildByClass(box, "Edit")) box = edit;
            SendMessageTimeoutA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(target.c_str()),
                                SMTO_ABORTIFHUNG, 2000, nullptr);
            probe::Command(save, IDOK);
            Sleep(250);   // time for the dialog to take the answer before it is given again
            return false;
        },
        Patience));

    const std::string page = ReadFileBytes(target);
    EXPECT_NE(page.find(">MAIN</FONT>"), std::string::npos);
    EXPECT_NE(page.find(">Second</FONT>"), std::string::npos);
    EXPECT_NE(page.find(">m_Edit</FONT>"), std::string::npos);
    EXPECT_NE(page.find(">" + EventFileName(project.engine, *main, *edit, 0) + "</FONT>"),
              std::string::npos);
    EXPECT_EQ(page.find("m_Idle"), std::string::npos);
    EXPECT_NE(page.find("only a comment"), std::string::npos);
    // The literal is shown as text, never as markup.
    EXPECT_NE(page.find("&lt;b&gt;"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 14), "</BODY></HTML>");
}

}  // namespace
