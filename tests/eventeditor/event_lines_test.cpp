// The block structure of lines: heads, ends, hidden Else lines and the rows they take.
#include <gtest/gtest.h>

#include "authoring/eventeditor/event_lines.h"
#include "tests/eventeditor/event_fixture.h"

namespace {

const std::string X = Call(12, 0);   // an ordinary instruction
const std::string C = Comment("note");

TEST(EventLines, KindsFollowObjectAndAction)
{
    struct Case {
        std::string line;
        LineKind kind;
    };
    const Case cases[] = {
        {C, LineKind::Comment},          {"$", LineKind::Comment},       {If(), LineKind::If},
        {Else(), LineKind::Else},        {EndIf(), LineKind::EndIf},     {Loop(), LineKind::LoopHead},
        {EndLoop(), LineKind::LoopEnd},  {X, LineKind::Instruction},     {Call(0, 7), LineKind::Instruction},
        {Call(1, 2), LineKind::Instruction}, {"garbage", LineKind::Instruction}, {"", LineKind::Instruction},
    };
    for (const Case& c : cases) EXPECT_EQ(KindOfLine(c.line), c.kind) << c.line;
}

// Each row: lines, then per line BlockHead(i, false), BlockHead(i, true), BlockEnd(i).
struct BlockCase {
    const char* name;
    EventLines lines;
    std::vector<int> head, headSkippingElse, end;
};

TEST(EventLines, HeadsAndEndsOfBlocks)
{
    const BlockCase cases[] = {
        {"flat", {X, C, X}, {-1, -1, -1}, {-1, -1, -1}, {0, 1, 2}},
        {"if else end", {If(), X, Else(), X, EndIf()}, {-1, 0, 0, 2, 2}, {-1, 0, 0, 0, 0}, {4, 1, 4, 3, 4}},
        {"nested", {If(), Loop(), X, EndLoop(), EndIf()}, {-1, 0, 1, 1, 0}, {-1, 0, 1, 1, 0}, {4, 3, 2, 3, 4}},
        {"comment inside", {Loop(), C, X, EndLoop(), X}, {-1, 0, 0, 0, -1}, {-1, 0, 0, 0, -1}, {3, 1, 2, 3, 4}},
        {"else of an inner if", {If(), If(), Else(), EndIf(), Else(), X, EndIf()},
         {-1, 0, 1, 2, 0, 4, 4}, {-1, 0, 1, 1, 0, 0, 0}, {6, 3, 3, 3, 6, 5, 6}},
        {"head without its end", {If(), X}, {-1, 0}, {-1, 0}, {-1, 1}},
    };
    for (const BlockCase& c : cases) {
        for (int i = 0; i < static_cast<int>(c.lines.size()); ++i) {
            EXPECT_EQ(BlockHead(c.lines, i, false), c.head[i]) << c.name << " line " << i;
            EXPECT_EQ(BlockHead(c.lines, i, true), c.headSkippingElse[i]) << c.name << " line " << i;
            EXPECT_EQ(BlockEnd(c.lines, i), c.end[i]) << c.name << " line " << i;
        }
        EXPECT_EQ(BlockHead(c.lines, -1, false), -1) << c.name;
        EXPECT_EQ(BlockEnd(c.lines, static_cast<int>(c.lines.size())), -1) << c.name;
    }
}

// Rows of lines and lines of rows, with the rows scrolled by firstRow.
struct RowCase {
    const char* name;
    EventLines lines;
    int firstRow;
    std::vector<int> lineOfRow;    // LineFromRow(0), (1) ...
    std::vector<int> rowOfLine;    // RowFromLine(0), (1) ...
};

TEST(EventLines, RowsAndLines)
{
    const RowCase cases[] = {
        {"flat", {X, X, X}, 0, {0, 1, 2}, {0, 1, 2}},
        // The Else right before its End If takes no row: the End If's row gives the Else's index.
        {"hidden else", {If(), Else(), EndIf()}, 0, {0, 1}, {0, 1, 1}},
        {"else with a body", {If(), Else(), X, EndIf()}, 0, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"comment keeps the else", {If(), Else(), C, EndIf()}, 0, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"after a hidden else", {If(), Else(), EndIf(), X}, 0, {0, 1, 3}, {0, 1, 1, 2}},
        {"scrolled", {X, If(), Else(), EndIf(), X}, 1, {1, 2, 4}, {-1, 0, 1, 1, 2}},
    };
    for (const RowCase& c : cases) {
        for (size_t r = 0; r < c.lineOfRow.size(); ++r)
            EXPECT_EQ(LineFromRow(c.lines, static_cast<int>(r), c.firstRow), c.lineOfRow[r])
                << c.name << " row " << r;
        for (size_t i = 0; i < c.rowOfLine.size(); ++i)
            EXPECT_EQ(RowFromLine(c.lines, static_cast<int>(i), c.firstRow), c.rowOfLine[i])
                << c.name << " line " << i;
        EXPECT_EQ(LineFromRow(c.lines, -1, c.firstRow), -1);
        EXPECT_EQ(RowFromLine(c.lines, -1, c.firstRow), -1);
    }
}

TEST(EventLines, OnlyAnElseRightBeforeItsEndIfIsHidden)
{
    const EventLines lines = {If(), Else(), EndIf(), If(), Else(), C, EndIf()};
    const bool hidden[] = {false, true, false, false, false, false, false};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(IsHiddenLine(lines, i), hidden[i]) << i;
    EXPECT_FALSE(IsHiddenLine(lines, -1));
    EXPECT_FALSE(IsHiddenLine(lines, 7));
}

TEST(EventLines, DepthsOfDrawing)
{
    // Depth a line is drawn at, and the depth after it, from depth 1.
    struct Case {
        LineKind kind;
        int drawn, next;
    };
    const Case cases[] = {
        {LineKind::Instruction, 1, 1}, {LineKind::Comment, 1, 1}, {LineKind::If, 1, 2},
        {LineKind::LoopHead, 1, 2},    {LineKind::Else, 0, 1},    {LineKind::EndIf, 0, 0},
        {LineKind::LoopEnd, 0, 0},
    };
    for (const Case& c : cases) {
        const LineDepth depth = DepthOfLine(c.kind, 1);
        EXPECT_EQ(depth.drawn, c.drawn);
        EXPECT_EQ(depth.next, c.next);
    }
    // A closer a hand-made file left without its head never draws left of the margin.
    EXPECT_EQ(DepthOfLine(LineKind::EndIf, 0).drawn, 0);
    EXPECT_EQ(DepthOfLine(LineKind::EndIf, 0).next, 0);
}

}  // namespace
