// The SerialPort object in a generated program on COM5, which the test's Wine prefix maps to one
// end of a socat pty pair; the Python peer reads and writes the other end.
#include <gtest/gtest.h>

#include <string>

#include "tests/connections/far_end.h"
#include "tests/connections/logging_program.h"
#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace connections;
using namespace e2e;
using testing_support::TempFolder;

namespace {

// What arrived at the far end, waiting at most a few seconds for count bytes.
std::string FarRead(FarEnd& peer, size_t count)
{
    std::string answer = peer.Ask("ptyread " + std::to_string(count) + " 5000", 10000);
    return answer.rfind("bytes", 0) == 0 && answer.size() > 6 ? FromHex(answer.substr(6)) : "";
}

}  // namespace

TEST(SerialPortProgram, WritesReachTheFarEndAndFarWritesReachTheEventsWithoutBytesLost)
{
    FarEnd peer;
    ASSERT_TRUE(peer.Ready());
    ASSERT_EQ(peer.Ask("pty").rfind("ok ", 0), 0u);

    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    main->DialogObject()->m_caption = "";
    project.AddObject(main, TypeSerialPort, "Port");
    project.AddObject(main, TypeSerialPort, "Missing");
    project.AddObject(main, TypeDataBuffer, "Buf");
    project.AddObject(main, TypeTextVar, "Count");
    ObjectRecord* readBytes = project.AddObject(main, TypePushButton, "ReadBytes", {10, 10, 110, 40});
    ObjectRecord* readBuffer = project.AddObject(main, TypePushButton, "ReadBuffer", {10, 50, 110, 80});
    project.SetEvent(main->DialogObject(), 16, {
        // A port that does not exist leaves a closed port: every action gives its failure.
        "#Missing.Open<9>",
        "#Missing.SetDtr<>",
        Log("\"m\" & #Missing.GetBaudRate<> & #Missing.GetTimeouts<> & #Missing.WriteText<\"x\"> & \";\""),
        "#Port.Open<5>",
        "#Port.Open<5>",  // the first port closes before the second opens
        // The lines a pty may not have: a refusal ends that action only.
        "#Port.SetDtr<>", "#Port.ClearDtr<>", "#Port.SetRts<>", "#Port.ClearRts<>",
        "#Port.SetBreak<>", "#Port.ClearBreak<>", "#Port.SetXoff<>", "#Port.SetXon<>",
        Log("\"b\" & #Port.GetBaudRate<> & \"t\" & #Port.GetTimeouts<> & \";\""),
        "#Port.SetBaudRate<19200>",
        "#Port.SetTimeouts<300>",
        "#Port.SetTimeouts<-5>",
        Log("\"b\" & #Port.GetBaudRate<> & \"t\" & #Port.GetTimeouts<> & \";\""),
        Log("\"w\" & #Port.WriteText<\"hello\"> & #Port.WriteByte<255> & #Port.WriteByte<256> & "
            "#Port.WriteByte<-1> & \";\""),
    });
    project.SetEvent(readBytes, 0, {
        Log("\"r\" & #Port.ReadByte<> & \",\" & #Port.ReadByte<> & \",\" & #Port.ReadByte<> & \";\""),
    });
    project.SetEvent(readBuffer, 0, {
        "#Count.Set<#Port.ReadToBuffer<#Buf.GetId<>, 10>>",
        Log("\"n\" & #Count.Get<> & \":\" & #Buf.ReadText<-1> & \";\""),
        Log("\"s\" & #Port.WriteFromBuffer<#Buf.GetId<>, -1> & \"p\" & #Buf.GetPosition<> & \";\""),
        "#Port.Close<>",
        Log("\"c\" & #Port.GetBaudRate<> & #Port.ReadByte<> & \";\""),
    });

    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = WaitForMainWindow(program);
    ASSERT_NE(window, nullptr);
    std::string expected = "m0-10;b9600t3000;b19200t300;w5100;";
    EXPECT_TRUE(WaitForCaption(window, expected)) << CaptionOf(window);
    EXPECT_EQ(FarRead(peer, 6), "hello\xff");

    // Two bytes waiting: each read takes one, and the second is not thrown away by the first.
    EXPECT_EQ(peer.Ask("ptywrite " + ToHex("AB")), "ok");
    probe::Click(probe::FindChild(window, readBytes->m_id + 3000));
    expected += "r65,66,-1;";
    EXPECT_TRUE(WaitForCaption(window, expected)) << CaptionOf(window);

    EXPECT_EQ(peer.Ask("ptywrite " + ToHex("xyz")), "ok");
    probe::Click(probe::FindChild(window, readBuffer->m_id + 3000));
    expected += "n3:xyz;s3p3;c0-1;";
    EXPECT_TRUE(WaitForCaption(window, expected)) << CaptionOf(window);
    EXPECT_EQ(FarRead(peer, 3), "xyz");

    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}
