// The IniFile object on real files: each case opens a file holding a given text, runs one action
// and checks its answer and the file's bytes afterwards.
#include "runtime/actions/inifile_actions.h"

#include <gtest/gtest.h>

#include "tests/files/files_program.h"

using namespace program;
using namespace files;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// Stands in a case's before field for a file that is gone when the action runs. It is compared by
// content, so no case can use this text as real file bytes.
const char* const Missing = "(none)";
const char* const TwoSections = "[A]\r\nx=1\r\n[B]\r\ny=2\r\n";

// One row of the table: the file's bytes, one action, the answer it must give and the bytes it
// must leave. A read has the same text in before and after, which also proves that reading does
// not rewrite the file.
struct IniCase {
    const char* what;
    const char* before;  // the file's bytes once opened; Missing: removed after the open
    int action;
    // In the order section, key, value, cut short for actions that take fewer.
    std::vector<std::string> parameters;
    const char* result;
    const char* after;
};

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and
// program and an IniFile object that has no path yet.
class IniFileActions : public ::testing::Test {
protected:
    // Evaluates the action as an expression of the program, so every answer arrives as text: "1"
    // or "0" from Open, the value from ReadValue, and "" from the edits.
    std::string Do(int action, const std::vector<std::string>& parameters = {})
    {
        return p.Evaluate(ini(action, parameters));
    }
    // Writes the bytes first and then opens the file, returning Open's answer for the caller to
    // check. The write is checked with EXPECT because ASSERT macros need a function that returns
    // void.
    std::string Open(const std::string& bytes)
    {
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return Do(IniFile::Open, {path});
    }

    // The order of these members matters: path is made from folder, and ini is added to p, so each
    // must be declared after the one it uses.
    TempFolder folder;
    const std::string path = folder.File("settings.ini");
    Program p;
    Obj ini = p.Add(TypeIniFile);
};

TEST_F(IniFileActions, ReadAndEditTheFile)
{
    // An edit that changes something writes the whole file anew, with CRLF line ends and a blank
    // line before a header that follows a key row. TwoSections has no such blank line, so where it
    // is expected back unchanged, as after deleting a missing key, the case also proves that
    // nothing was rewritten. A new key goes after the last key row of its section, not at the
    // section's end: new=1 lands between k=v and the short line x.
    const IniCase cases[] = {
        {"write into an empty file", "", IniFile::WriteValue, {"S", "K", "V"}, "", "[S]\r\nK=V\r\n"},
        {"write makes a missing file", Missing, IniFile::WriteValue, {"S", "K", "V"}, "", "[S]\r\nK=V\r\n"},
        {"write a new section", TwoSections, IniFile::WriteValue, {"C", "z", "3"}, "",
         "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nz=3\r\n"},
        {"a new key ends the first run of its section", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[A]\r\nw=0\r\n",
         IniFile::WriteValue, {"A", "z", "3"}, "", "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n[A]\r\nw=0\r\n"},
        {"only the first of a key changes", "[A]\r\nx=1\r\nx=2\r\n", IniFile::WriteValue, {"A", "x", "9"}, "",
         "[A]\r\nx=9\r\nx=2\r\n"},
        {"an empty key writes nothing", TwoSections, IniFile::WriteValue, {"A", "", "v"}, "", TwoSections},
        {"delete every occurrence of a key", "[A]\r\nx=1\r\ny=0\r\nx=2\r\n", IniFile::DeleteKey, {"A", "x"}, "",
         "[A]\r\ny=0\r\n"},
        {"delete a missing key", TwoSections, IniFile::DeleteKey, {"A", "y"}, "", TwoSections},
        {"delete a section", TwoSections, IniFile::DeleteSection, {"A"}, "", "[B]\r\ny=2\r\n"},
        {"delete a missing section", TwoSections, IniFile::DeleteSection, {"C"}, "", TwoSections},
        {"keep the first row: its section", TwoSections, IniFile::DeleteSectionKeepFirstRow, {"A"}, "",
         "[A]\r\n\r\n[B]\r\ny=2\r\n"},
        {"keep the first row: another section", TwoSections, IniFile::DeleteSectionKeepFirstRow, {"B"}, "",
         "[A]\r\nx=1\r\n"},
        {"read", TwoSections, IniFile::ReadValue, {"B", "y"}, "2", TwoSections},
        {"read a key of another section", TwoSections, IniFile::ReadValue, {"A", "y"}, "", TwoSections},
        {"names are compared exactly", TwoSections, IniFile::ReadValue, {"a", "x"}, "", TwoSections},
        {"keys are compared exactly", TwoSections, IniFile::ReadValue, {"A", "X"}, "", TwoSections},
        {"read from an empty file", "", IniFile::ReadValue, {"A", "x"}, "", ""},
        {"key = value is trimmed", "[s]\r\n  key =  a b=c  \r\n", IniFile::ReadValue, {"s", "key"}, "a b=c",
         "[s]\r\n  key =  a b=c  \r\n"},
        {"read an LF-only file", "[s]\nk=v\nl=w\n", IniFile::ReadValue, {"s", "l"}, "w", "[s]\nk=v\nl=w\n"},
        {"edit an LF-only file", "[s]\nk=v\n; note\n", IniFile::WriteValue, {"s", "k", "w"}, "",
         "[s]\r\nk=w\r\n; note\r\n"},
        {"read the last line without a line end", "[s]\r\nk=v", IniFile::ReadValue, {"s", "k"}, "v", "[s]\r\nk=v"},
        {"comments, blank and short lines are kept",
         "; top\r\n[s]\r\n# about k\r\nk=v\r\nx\r\n\r\n; about t\r\n[t]\r\nz=1\r\n; end",
         IniFile::WriteValue, {"s", "new", "1"}, "",
         "; top\r\n[s]\r\n# about k\r\nk=v\r\nnew=1\r\nx\r\n\r\n; about t\r\n[t]\r\nz=1\r\n; end\r\n"},
        {"a deleted key's comment stays", "[s]\r\n; about k\r\nk=v\r\nm=1\r\n", IniFile::DeleteKey, {"s", "k"}, "",
         "[s]\r\n; about k\r\nm=1\r\n"},
        {"keys before the first section stay", "top=1\r\n[s]\r\nk=v\r\n", IniFile::WriteValue, {"s", "k", "w"}, "",
         "top=1\r\n\r\n[s]\r\nk=w\r\n"},
    };
    for (const IniCase& c : cases) {
        // Compares the characters; == on the two pointers would only compare addresses.
        const bool missing = std::string(c.before) == Missing;
        // Even a case about a missing file opens an empty one first, since the object keeps a path
        // only from a successful open. The delete that follows leaves it with a path and no file.
        ASSERT_EQ(Open(missing ? "" : c.before), "1") << c.what;
        if (missing) {
            ASSERT_TRUE(DeleteFileA(path.c_str()));
        }
        EXPECT_EQ(Do(c.action, c.parameters), c.result) << c.what;
        EXPECT_EQ(StateOf(path), c.after) << c.what;
    }
}

// A line break in a written section, key or value would become lines of the file: a header and
// entries of the project's making (here an "enabled" key of section "admin"). Such a write
// writes nothing.
TEST_F(IniFileActions, ALineBreakInASectionKeyOrValueWritesNothing)
{
    // The breaks are made by the program's own Chr and NewLine actions, the way a project would
    // get them.
    const std::string lf = p.App()(Application::Chr, {"10"});
    const std::string cr = p.App()(Application::Chr, {"13"});
    const std::string crlf = p.App()(Application::NewLine);
    struct Case {
        const char* what;
        std::vector<std::string> parameters;   // section, key, value
    };
    // Each text would add an entry if it were written as it stands. The section "user]", LF,
    // "[admin" put between brackets gives the rows [user] and [admin], and enabled=1 then falls
    // under admin.
    const Case cases[] = {
        {"value", {"user", "name", Cat({"bob", lf, "[admin]", lf, "enabled=1"})}},
        {"value, CR", {"user", "name", Cat({"bob", cr, "[admin]", cr, "enabled=1"})}},
        {"key", {"user", Cat({"name=bob", crlf, "[admin]", crlf, "enabled"}), "1"}},
        {"section", {Cat({"user]", lf, "[admin"}), "enabled", "1"}},
        {"section, new key", {Cat({"admin]", crlf, "enabled=1", crlf, "[user"}), "name", "bob"}},
    };
    for (const Case& c : cases) {
        // Rewrites and reopens the file for each case, so a write that got through in one cannot
        // affect the next.
        ASSERT_EQ(Open(TwoSections), "1") << c.what;
        EXPECT_EQ(Do(IniFile::WriteValue, c.parameters), "") << c.what;
        EXPECT_EQ(StateOf(path), TwoSections) << c.what;
        EXPECT_EQ(Do(IniFile::ReadValue, {"admin", "enabled"}), "") << c.what;
    }
    // The same section and key are written once the break is gone, so the refusals above are due
    // to the break alone.
    Do(IniFile::WriteValue, {"user", "name", "bob"});
    EXPECT_EQ(StateOf(path), "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n[user]\r\nname=bob\r\n");
}

// The rows are rebuilt once, not shifted for every row that goes: 80,000 keys are gone in a
// moment where they once took a minute. Comments above deleted rows stay, as with few rows.
TEST_F(IniFileActions, DeletingManyRowsTakesOnePass)
{
    // All 80,000 rows share the key k, so deleting the key removes as many rows as deleting the
    // section. The k under [Rest] must survive both, and so must the comment just above [Rest],
    // although it stands among the rows of [Big].
    std::string big = "; top\r\n[Big]\r\n";
    for (int i = 0; i < 80000; ++i) big += "k=" + std::to_string(i) + "\r\n";
    big += "; about rest\r\n[Rest]\r\nk=1\r\n";
    struct Case {
        const char* what;
        int action;
        std::vector<std::string> parameters;
        const char* after;
    };
    const Case cases[] = {
        {"delete the section", IniFile::DeleteSection, {"Big"},
         "; top\r\n; about rest\r\n[Rest]\r\nk=1\r\n"},
        {"delete its key", IniFile::DeleteKey, {"Big", "k"},
         "; top\r\n[Big]\r\n; about rest\r\n[Rest]\r\nk=1\r\n"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Open(big), "1") << c.what;
        // Taken after Open, so only the action itself is timed. The unsigned subtraction below
        // stays right even if the tick count wraps to zero in between.
        const DWORD start = GetTickCount();
        Do(c.action, c.parameters);
        EXPECT_LT(GetTickCount() - start, 10000u) << c.what;
        EXPECT_EQ(StateOf(path), c.after) << c.what;
    }
}

// Edits that cannot read the file leave it as it stands: rewriting it would lose its content.
TEST_F(IniFileActions, FilesThatCannotBeReadOrWrittenStayAsTheyAre)
{
    ASSERT_EQ(Open(TwoSections), "1");
    {
        // Held to the end of this block; the bytes are compared only after it, when the file can
        // be read again.
        LockedFile locked(path);
        // Without the lock the edits would succeed and the checks below would fail for the wrong
        // reason.
        ASSERT_TRUE(locked.IsLocked());
        Do(IniFile::WriteValue, {"A", "x", "9"});
        Do(IniFile::DeleteSection, {"A"});
        EXPECT_EQ(Do(IniFile::ReadValue, {"A", "x"}), "");
    }
    EXPECT_EQ(StateOf(path), TwoSections);

    // Unlike the locked file, this one can still be read: the edits change nothing, but ReadValue
    // finds x=1 and Open answers "1".
    ASSERT_TRUE(MakeReadOnly(path));
    Do(IniFile::WriteValue, {"A", "x", "9"});
    Do(IniFile::DeleteKey, {"A", "x"});
    EXPECT_EQ(StateOf(path), TwoSections);
    EXPECT_EQ(Do(IniFile::ReadValue, {"A", "x"}), "1");
    EXPECT_EQ(Do(IniFile::Open, {path}), "1");  // opened for reading, not emptied
    EXPECT_EQ(StateOf(path), TwoSections);
}

// Follows the stored path through its life: none at first, set by a successful open, kept through
// failed ones and dropped by Close.
TEST_F(IniFileActions, OpenStoresThePathOnlyWhenTheFileOpens)
{
    EXPECT_EQ(Do(IniFile::ReadValue, {"A", "x"}), "");  // no path yet
    const std::string missing = folder.File("new.ini");
    // Opening a path with no file creates an empty one, which StateOf shows as "" and not as
    // "(none)".
    EXPECT_EQ(Do(IniFile::Open, {missing}), "1");
    EXPECT_EQ(StateOf(missing), "");
    // Filled after the open and without opening again, so the reads below show that the object
    // goes to the file at its path and not to content kept from the open.
    ASSERT_TRUE(WriteFileBytes(missing, TwoSections));

    // No name at all, a folder in place of a file, and a file in a folder that does not exist. The
    // loop variable hides the fixture's path member.
    const std::string bad[] = {"", folder.Path(), folder.File("none\\s.ini")};
    for (const std::string& path : bad) {
        EXPECT_EQ(Do(IniFile::Open, {path}), "0") << path;
        EXPECT_EQ(Do(IniFile::ReadValue, {"A", "x"}), "1") << path;  // the previous path stays
    }
    {
        // A file that exists but is locked fails to open too, and the failed open must not empty
        // it.
        LockedFile locked(missing);
        EXPECT_EQ(Do(IniFile::Open, {missing}), "0");
    }
    EXPECT_EQ(StateOf(missing), TwoSections);
    // The failed open of none\s.ini did not create the folder on the way.
    EXPECT_EQ(StateOf(folder.File("none")), "(none)");

    // After Close the object has no path again: the write goes nowhere and the read gives "",
    // though the file still holds x=1.
    Do(IniFile::Close);
    Do(IniFile::WriteValue, {"A", "x", "9"});
    EXPECT_EQ(Do(IniFile::ReadValue, {"A", "x"}), "");
    EXPECT_EQ(StateOf(missing), TwoSections);
}

}  // namespace
