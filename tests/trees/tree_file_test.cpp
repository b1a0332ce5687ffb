// The tree file: how lines become items (depths, numbers, odd endings) and how a tree read
// from a file writes back.
#include "runtime/services/tree_file.h"

#include <gtest/gtest.h>

#include "framework/file.h"
#include "runtime/services/directory_tree.h"
#include "tests/trees/tree_program.h"

namespace {

// Items as "depth text data" joined by "|", depth counted through the parents.
std::string Shape(const std::vector<TreeFileEntry>& entries)
{
    std::string shape;
    for (const TreeFileEntry& entry : entries) {
        int depth = 0;
        for (size_t parent = entry.parent; parent != TreeFileEntry::NoParent; parent = entries[parent].parent)
            ++depth;
        if (!shape.empty()) shape += "|";
        shape += std::to_string(depth) + " " + entry.text + " " + std::to_string(entry.data);
    }
    return shape;
}

// Each line one level deeper than the one before, then one at the top: line ends as given.
std::string Deep(int levels, const char* ending)
{
    std::string file;
    for (int level = 0; level < levels; ++level)
        file += std::string(static_cast<size_t>(level), '\t') + "L" + ending;
    return file + "Top" + ending;
}

std::string DeepShape(int levels)
{
    std::string shape;
    for (int level = 0; level < levels; ++level) shape += std::to_string(level) + " L 0|";
    return shape + "0 Top 0";
}

struct Case {
    std::string file;
    std::string shape;
    std::string written;  // what the tree writes back with its data
    bool readsBack = true;  // ... and reads again into the same
};

const Case Cases[] = {
    {"A\t1\r\n\tB\t2\r\nC\t0\r\n", "0 A 1|1 B 2|0 C 0", "A\t1\r\n\tB\t2\r\nC\t0\r\n"},
    {"A\r\n\t\tB\r\n", "0 A 0|1 B 0", "A\t0\r\n\tB\t0\r\n"},      // two levels deeper: a child
    {"A\r\n\tB", "0 A 0|1 B 0", "A\t0\r\n\tB\t0\r\n"},             // the last line lacks CR LF
    {"X\t-5\r\nY\t12abc\r\nZ\t\r\nW\t 7\r\n", "0 X -5|0 Y 12|0 Z 0|0 W 7",
     "X\t-5\r\nY\t12\r\nZ\t0\r\nW\t7\r\n"},
    {"X\t99999999999\r\n", "0 X 2147483647", "X\t2147483647\r\n"},
    {"A\r\n\t\tB\r\n\tC\r\n", "0 A 0|1 B 0|0 C 0", "A\t0\r\n\tB\t0\r\nC\t0\r\n"},  // level 2 never had a parent
    {"A\r\n\tB\r\n\t\tC\r\n\tD\r\nE\r\n", "0 A 0|1 B 0|2 C 0|1 D 0|0 E 0",
     "A\t0\r\n\tB\t0\r\n\t\tC\t0\r\n\tD\t0\r\nE\t0\r\n"},
    {"A\rB\r", "0 A 0|0 B 0", "A\t0\r\nB\t0\r\n"},                // CR alone ends a line too
    {std::string("A\r\n\0B\r\n", 7), "0 A 0", "A\t0\r\n"},             // nothing after a NUL
    {"", "", ""},
    // An empty line is an empty item; written with its data, the TAB before the data reads as
    // indentation.
    {"\r\n", "0  0", "\t0\r\n", false},
    {Deep(20, "\r\n"), DeepShape(20), Deep(20, "\t0\r\n")},            // deeper than any fixed table
    {std::string(40, '\t') + "Far\r\nNear\r\n", "0 Far 0|0 Near 0", "Far\t0\r\nNear\t0\r\n"},
};

std::string Contents(const CMemoryFile& file)
{
    return std::string(reinterpret_cast<const char*>(file.Data()), static_cast<size_t>(file.GetLength()));
}

class TreeFileWindow : public trees::ControlProgram {};

}  // namespace

TEST(TreeFile, LinesBecomeItems)
{
    for (const Case& c : Cases) EXPECT_EQ(Shape(ParseTreeFile(c.file)), c.shape) << c.file;
}

TEST(TreeFile, LinesAreWritten)
{
    EXPECT_EQ(FormatTreeLine(0, "A", 1, true), "A\t1\r\n");
    EXPECT_EQ(FormatTreeLine(2, "B", -2, true), "\t\tB\t-2\r\n");
    EXPECT_EQ(FormatTreeLine(1, "C", 5, false), "\tC\r\n");
}

TEST_F(TreeFileWindow, TreesReadFromFilesWriteBackTheSameShape)
{
    program::Obj object = AddControl(TypeTreeView);
    auto& tree = dynamic_cast<CDirectoryTree&>(*p.Object(object)->m_pWindow);
    for (const Case& c : Cases) {
        SendMessageA(tree.GetHwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        CMemoryFile source;
        source.Write(c.file.data(), c.file.size());
        source.Seek(1, CStreamFile::FromBegin);
        ASSERT_TRUE(tree.ReadTree(source));
        EXPECT_EQ(source.GetPosition(), 1);
        CMemoryFile written;
        EXPECT_TRUE(tree.WriteTree(written, true));
        EXPECT_EQ(written.GetPosition(), 0);
        EXPECT_EQ(Contents(written), c.written) << c.file;
        if (!c.readsBack) continue;
        // And what was written reads back into the same.
        SendMessageA(tree.GetHwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        ASSERT_TRUE(tree.ReadTree(written));
        CMemoryFile again;
        tree.WriteTree(again, true);
        EXPECT_EQ(Contents(again), c.written) << c.file;
    }
}
