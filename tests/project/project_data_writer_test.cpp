// The writer of project data, trailers and packed file records, field by field.
#include "authoring/project/packed_file_records.h"
#include "authoring/project/project_data_writer.h"

#include "runtime/engine/field_source.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <sstream>

using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// Checks the bytes that the project writer and the packed record functions put into a stream or
// file. The project data tests build a RuntimeEngine in memory, write it, and let Fields undo the
// shift and split the result at the terminators, so that plain strings can be compared at known
// positions. Call builds the text of one call instruction for both the input and the expected
// output. The trailer and record tests work on files in a TempFolder and decode what was appended
// behind the bytes already there.
std::vector<std::string> Fields(const std::string& bytes)
{
    CFieldSource in(bytes);
    std::vector<std::string> fields;
    std::string field;
    while (ReadField(field, in, FieldTerminator, AppendedDataShift)) fields.push_back(field);
    return fields;
}

// Uses EXPECT because ASSERT returns without a value, which a function that returns a vector
// cannot do.
std::vector<std::string> Written(const RuntimeEngine& engine, bool executable)
{
    std::ostringstream out;
    EXPECT_TRUE(WriteProjectData(engine, out, executable));
    return Fields(out.str());
}

std::string Call(int dialogId, int objectId)
{
    std::string call = "\x01";
    call += std::to_string(dialogId);
    call += '\x02';
    call += std::to_string(objectId);
    // The literal is split because a hex escape takes in all the hex digits after it: \x030 would
    // be read as one escape.
    call += "\x03" "0\x04\x06";
    return call;
}

// In a fresh engine the ids follow the order of these calls, starting at 0. The tests rely on that
// when they pass plain numbers to Call.
DialogRecord* NamedDialog(RuntimeEngine& engine, const std::string& name)
{
    DialogRecord* dialog = engine.NewDialogRecord();
    dialog->DialogObject()->m_name = name;
    return dialog;
}

}  // namespace

TEST(ProjectDataWriter, ProjectWithoutDialogs)
{
    RuntimeEngine engine;
    engine.UnloadProject();
    std::vector<std::string> fields = Written(engine, true);
    // One signature, one closing mark for each of the 74 types, two names and the dialog count
    // make 78 fields. ASSERT ends the test here because the indexes below would run past a shorter
    // vector.
    ASSERT_EQ(fields.size(), 1u + 74 + 2 + 1);
    EXPECT_EQ(fields[0], "APPRUNTIME");
    for (int type = 0; type < 74; ++type) EXPECT_EQ(fields[1 + type], "&");
    EXPECT_EQ(fields[75], "ZTX Application");
    EXPECT_EQ(fields[76], "MyName");
    EXPECT_EQ(fields[77], "0");
}

TEST(ProjectDataWriter, ActionNamesEndEachTypesList)
{
    RuntimeEngine engine;
    engine.ActionNames[0] = {"Begin", "End"};
    engine.ActionNames[73] = {"Play"};
    std::vector<std::string> fields = Written(engine, true);
    EXPECT_EQ(std::vector<std::string>(fields.begin() + 1, fields.begin() + 4),
              (std::vector<std::string>{"Begin", "End", "&"}));
    // Type 0 takes fields 1 to 3 and types 1 to 72 have one mark each in fields 4 to 75, so the
    // name of type 73 is field 76 and its mark field 77.
    EXPECT_EQ(fields[3 + 73], "Play");
    EXPECT_EQ(fields[3 + 74], "&");
}

TEST(ProjectDataWriter, SubApplicationLeavesMainOutAndRenumbersItsCalls)
{
    RuntimeEngine engine;
    // The four export lists run in parallel: index 0 describes Run, index 1 describes Stop, which
    // has no parameters.
    engine.ExportNames = {"Run", "Stop"};
    engine.ExportTargets = {"A:Run", "B:Stop"};
    engine.ExportReturnKinds = {"None", "String"};
    engine.ExportParameters = {{"x\xA4" "1", "y\xA4" "3"}, {}};
    NamedDialog(engine, "A");
    NamedDialog(engine, "MAIN");
    DialogRecord* b = NamedDialog(engine, "B");
    ObjectRecord* button = engine.NewObjectRecord(b->m_id, 46);
    // A has id 0, MAIN 1 and B 2, so the three calls name A, B itself and the dialog that is left
    // out.
    button->m_events[0].lines = {Call(0, 12) + Call(2, 3) + Call(1, 3), "$comment"};

    std::vector<std::string> fields = Written(engine, false);
    EXPECT_EQ(fields[0], "APPRUNTIME");
    EXPECT_EQ(fields[1], "Run\x01Stop\x01");
    EXPECT_EQ(fields[2], "A:Run\x01" "B:Stop\x01");
    EXPECT_EQ(fields[3], "None\x01String\x01");
    // Names, targets and return kinds each share one field for both exports, but parameters get a
    // field per export. Stop's is empty and still present, which puts the dialog count at index 6.
    EXPECT_EQ(fields[4], "x\xA4" "1\x01y\xA4" "3\x01");
    EXPECT_EQ(fields[5], "");
    EXPECT_EQ(fields[6], "2");

    // B is the file's second dialog (position 1); "MAIN" is not in the file at all, so a call
    // to it names no dialog of the file.
    std::vector<std::string> code;
    // The search starts behind the export fields, since those contain \x01 as well.
    for (size_t i = 6; i < fields.size(); ++i)
        if (fields[i].find('\x01') != std::string::npos) code.push_back(fields[i]);
    EXPECT_EQ(code, std::vector<std::string>{Call(0, 12) + Call(1, 3) + Call(-1, 3)});

    // Read back as a sub-application, the calls reach A and B wherever they land.
    RuntimeEngine host;
    NamedDialog(host, "MAIN");
    std::ostringstream out;
    ASSERT_TRUE(WriteProjectData(engine, out, false));
    // In a complete file the packed file count follows the project data. Here it is added by hand
    // as a shifted "0" with its terminator, meaning no files.
    const std::string data = out.str() +
                             std::string(1, static_cast<char>(ShiftByte('0', AppendedDataShift))) +
                             std::string(1, static_cast<char>(AppendedDataShift));
    CFieldSource in(data);
    ASSERT_TRUE(host.ReadProjectData(in, false));
    ASSERT_EQ(host.DialogCount(), 3);
    EXPECT_EQ(host.DialogAt(1)->DialogObject()->m_name, "A");
    // The host's MAIN has id 0, so A lands at 1 and B at 2. Position 0 becomes 1, position 1
    // becomes 2, and -1 becomes the calling dialog, which is B again. The list has a single line,
    // so the comment did not come through.
    EXPECT_EQ(host.DialogAt(2)->Slot(12)->m_events[0].lines,
              std::vector<std::string>{Call(1, 12) + Call(2, 3) + Call(2, 3)});
}

TEST(ProjectDataWriter, SubApplicationOfOnlyMainHasNoDialog)
{
    RuntimeEngine engine;
    NamedDialog(engine, "MAIN");
    std::vector<std::string> fields = Written(engine, false);
    // Without exports there are no parameter fields: the signature, three empty export lists and
    // the dialog count are left.
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[4], "0");
}

TEST(ProjectDataWriter, CommentsAndDebugMarksStayOut)
{
    RuntimeEngine engine;
    DialogRecord* dialog = NamedDialog(engine, "MAIN");
    ObjectRecord* box = engine.NewObjectRecord(dialog->m_id, 51);   // an edit box, 5 events
    // Three of the six lines start with $. The empty line between the calls is not a comment and
    // has to stay.
    box->m_events[1].lines = {"$a", Call(0, 12), "$b", "", Call(0, 3), "$c"};
    box->m_events[1].debugFlag = 1;
    box->m_events[2].lines = {"$only comments"};

    std::vector<std::string> fields = Written(engine, true);
    auto at = std::find(fields.begin(), fields.end(), box->m_name) - fields.begin();
    // The sixteen fields from the name on have fixed places. The property list behind them varies
    // in length, so its end has to be searched for.
    size_t position = static_cast<size_t>(at) + 16;
    // The increment also happens on the end mark itself, which leaves position on the event count.
    while (fields[position++] != PropertyListEnd) {}
    EXPECT_EQ(fields[position], "5");
    // Each event gives its line count and then its lines: 0 for event 0, 3 with the two calls and
    // the empty line for event 1, 0 for events 2 and 3. Counting comments would give 6 and 1 for
    // events 1 and 2, and a field for the debug mark would move everything after it.
    EXPECT_EQ(std::vector<std::string>(fields.begin() + static_cast<long>(position) + 1,
                                       fields.begin() + static_cast<long>(position) + 8),
              (std::vector<std::string>{"0", "3", Call(0, 12), "", Call(0, 3), "0", "0"}));
}

TEST(ProjectDataWriter, StyleWordsWithTheTopBitAreWrittenSigned)
{
    RuntimeEngine engine;
    ObjectRecord* object = engine.NewObjectRecord(NamedDialog(engine, "MAIN")->m_id, 45);
    // The same 32 bits are expected as signed text: 0x80000000 becomes -2147483648 and 0xFFFFFFFF
    // becomes -1.
    object->m_style = 0x80000000u;
    object->m_exStyle = 0xFFFFFFFFu;
    std::vector<std::string> fields = Written(engine, true);
    auto at = static_cast<size_t>(std::find(fields.begin(), fields.end(), object->m_name) - fields.begin());
    EXPECT_EQ(fields[at + 7], "-2147483648");
    EXPECT_EQ(fields[at + 8], "-1");
}

TEST(ProjectDataWriter, FailuresAreReported)
{
    RuntimeEngine engine;
    NamedDialog(engine, "MAIN");
    TempFolder temp;
    EXPECT_FALSE(WriteProjectData(engine, "", true));
    EXPECT_FALSE(WriteProjectData(engine, temp.Path(), true));   // a folder
    std::ostringstream broken;
    // The stream is bad before the first write, so the failure has to be taken from the stream's
    // state and not from opening a file.
    broken.setstate(std::ios::badbit);
    EXPECT_FALSE(WriteProjectData(engine, broken, true));

    std::string app = temp.File("x.app");
    ASSERT_TRUE(WriteFileBytes(app, "image"));
    EXPECT_TRUE(WriteProjectData(engine, app, true));
    EXPECT_EQ(ReadFileBytes(app).substr(0, 5), "image");   // appended, not replaced
}

TEST(ProjectDataWriter, OffsetTrailer)
{
    TempFolder temp;
    std::string path = temp.File("t.exe");
    ASSERT_TRUE(WriteFileBytes(path, "xy"));
    EXPECT_TRUE(AppendOffsetTrailer(path, 123456));
    std::string bytes = ReadFileBytes(path);
    // A trailer is eight digits, padded with zeros in front, and a terminator, each byte shifted.
    ASSERT_EQ(bytes.size(), 2u + 9);
    std::string digits;
    for (char c : bytes.substr(2)) digits.push_back(static_cast<char>(UnshiftByte(static_cast<unsigned char>(c), AppendedDataShift)));
    // The length is passed because a plain C string would end before the zero byte.
    EXPECT_EQ(digits, std::string("00123456\0", 9));

    // 99999999 is the largest offset that fits eight digits. A larger or negative one is refused
    // without writing, as the final size shows: 2 bytes plus two trailers of 9.
    EXPECT_TRUE(AppendOffsetTrailer(path, 99999999));
    EXPECT_FALSE(AppendOffsetTrailer(path, 100000000));
    EXPECT_FALSE(AppendOffsetTrailer(path, -1));
    EXPECT_EQ(ReadFileBytes(path).size(), 2u + 18);
}

TEST(PackedFileRecords, RecordLayout)
{
    TempFolder temp;
    std::string out = temp.File("out.bin");
    ASSERT_TRUE(WriteFileBytes(out, "head"));
    // The content runs through the values 0 to 199, zero included, so its end can only be found
    // from the stored size.
    std::string hundreds(200, '\0');
    for (size_t i = 0; i < hundreds.size(); ++i) hundreds[i] = static_cast<char>(i);
    std::string app = "already shifted \x01\xFF";
    ASSERT_TRUE(WriteFileBytes(temp.File("empty.bin"), ""));
    ASSERT_TRUE(WriteFileBytes(temp.File("two.bin"), hundreds));
    ASSERT_TRUE(WriteFileBytes(temp.File("sub.app"), app));
    // 7 characters and 248 more make a name of 255.
    std::string longName = "Binary/";
    longName.append(248, 'n');

    EXPECT_TRUE(AppendPackedFileCount(out, 3));
    EXPECT_TRUE(AppendPackedFile(out, temp.File("empty.bin"), "Binary/empty.bin", 0));
    EXPECT_TRUE(AppendPackedFile(out, temp.File("two.bin"), longName, 2));
    EXPECT_TRUE(AppendPackedFile(out, temp.File("sub.app"), "Application/sub.app", 3));

    const std::string data = ReadFileBytes(out).substr(4);
    CFieldSource in(data);
    auto field = [&in] {
        std::string text;
        EXPECT_TRUE(ReadField(text, in, FieldTerminator, AppendedDataShift));
        return text;
    };
    // File content is not a field and may hold terminator bytes, so exactly count bytes are taken
    // at the source's position and then skipped there. This works because the source reads from
    // the same string.
    auto raw = [&](size_t count) {
        const std::string bytes = data.substr(static_cast<size_t>(in.Position()), count);
        in.Skip(static_cast<int64_t>(count));
        return bytes;
    };
    EXPECT_EQ(field(), "3");
    EXPECT_EQ(field(), "0");
    EXPECT_EQ(field(), "Binary/empty.bin");
    // An empty file has size 0 and no content, so the next field is already the kind of the second
    // record.
    EXPECT_EQ(field(), "0");
    EXPECT_EQ(field(), "2");
    EXPECT_EQ(field(), longName);
    EXPECT_EQ(field(), "200");
    std::string stored = raw(200);
    for (size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(UnshiftByte(static_cast<unsigned char>(stored[i]), AppendedDataShift), static_cast<unsigned char>(i));
    EXPECT_EQ(field(), "3");
    EXPECT_EQ(field(), "Application/sub.app");
    EXPECT_EQ(field(), std::to_string(app.size()));
    // Kind 3 is stored byte for byte, unlike kind 2 above. A sub-application was shifted when it
    // was written, and a second shift would garble its fields.
    EXPECT_EQ(raw(app.size()), app);
    EXPECT_TRUE(in.AtEnd());
}

TEST(PackedFileRecords, NothingIsAppendedWhenAFileDoesNotOpen)
{
    TempFolder temp;
    std::string out = temp.File("out.bin");
    ASSERT_TRUE(WriteFileBytes(out, "head"));
    ASSERT_TRUE(WriteFileBytes(temp.File("a.bin"), "abc"));
    // A missing source and a folder must both fail before any part of the record is written, so
    // the target still holds just "head".
    EXPECT_FALSE(AppendPackedFile(out, temp.File("missing.bin"), "Binary/missing.bin", 0));
    EXPECT_FALSE(AppendPackedFile(out, temp.Path(), "Binary/folder", 0));
    EXPECT_EQ(ReadFileBytes(out), "head");
    // A target that does not exist is a failure too, and must not be created by the attempt.
    EXPECT_FALSE(AppendPackedFile(temp.File("none.exe"), temp.File("a.bin"), "Binary/a.bin", 0));
    EXPECT_EQ(GetFileAttributesA(temp.File("none.exe").c_str()), INVALID_FILE_ATTRIBUTES);
}
