// SocketServer and SocketClient objects in generated programs: a server with three clients (two
// programs and a Python peer that writes frames in pieces, several at once and one of the
// longest length), a server whose second client fails while it sends to all, one program
// talking to itself, and a client whose dialog closes. The programs write what they hear into
// their captions, which the test reads.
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

const std::string Argument0 = "#Application.GetArgument<0>";
const std::string Argument1 = "#Application.GetArgument<1>";

// Event lines that leave in the TextVar named a text one byte longer than a frame can carry.
std::vector<std::string> MakeTooLong(const std::string& textVar)
{
    return {
        "#" + textVar + ".Set<\"x\">",
        "#WhileBlock.While<#" + textVar + ".GetLength<>, \"<\", 65536>",
        "#" + textVar + ".Set<#" + textVar + ".Get<> & #" + textVar + ".Get<>>",
        "#WhileBlock.EndWhile<>",
    };
}

bool WaitForCaptionPart(HWND window, const std::string& part, DWORD timeoutMs = 15000)
{
    return probe::WaitUntil([&] { return CaptionOf(window).find(part) != std::string::npos; }, timeoutMs);
}

// A program of its own folder, started, with its main dialog window.
class Program {
public:
    explicit Program(TestProject& project) : path_(project.Build(folder_.Path()))
    {
        EXPECT_TRUE(process.Start(path_));
        main = WaitForMainWindow(process);
        EXPECT_NE(main, nullptr);
    }
    ~Program() { Close(); }
    void Close()
    {
        if (IsWindow(main)) PostMessageA(main, WM_CLOSE, 0, 0);
        EXPECT_EQ(process.Wait(15000), 0u);
    }

    probe::Process process;
    HWND main = nullptr;

private:
    TempFolder folder_;
    std::string path_;
};

// MAIN with a hidden caption, so that whatever the program logs starts from nothing.
DialogRecord* AddMain(TestProject& project)
{
    DialogRecord* main = project.AddDialog("MAIN");
    main->DialogObject()->m_caption = "";
    return main;
}

// A client program: connects, sends the texts, logs every message it gets back and closes
// itself when one of them is closeOn.
void MakeClient(TestProject& project, int port, const std::vector<std::string>& texts, const std::string& closeOn = "<never>")
{
    DialogRecord* main = AddMain(project);
    ObjectRecord* client = project.AddObject(main, TypeSocketClient, "Client");
    std::vector<std::string> start = {Log("\"C\" & #Client.Connect<\"127.0.0.1\", " + std::to_string(port) + "> & \";\"")};
    for (const std::string& text : texts) start.push_back("#Client.Send<" + Quoted(text) + ">");
    project.SetEvent(main->DialogObject(), 16, start);
    project.SetEvent(client, 1, {
        Log("\"[\" & " + Argument0 + " & \"]\""),
        "#IfBlock.If<" + Argument0 + ", \"=\", " + Quoted(closeOn) + ">",
        "#Client.Close<>",
        "#IfBlock.EndIf<>",
    });
    project.SetEvent(client, 0, {Log("\"closed;\"")});
}

}  // namespace

TEST(SocketPrograms, ServerHearsThreeClientsWholeAndInPiecesEchoesThemAndSeesThemLeave)
{
    const int port = FreePort();
    TestProject serverProject;
    DialogRecord* main = AddMain(serverProject);
    ObjectRecord* server = serverProject.AddObject(main, TypeSocketServer, "Server");
    serverProject.AddObject(main, TypeTextVar, "Text");
    serverProject.SetEvent(main->DialogObject(), 16, {Log("\"L\" & #Server.Listen<" + std::to_string(port) + "> & \";\"")});
    serverProject.SetEvent(server, 1, {
        Log("\"+\" & " + Argument0 + " & \"@\" & #Server.GetClientAddress<" + Argument0 + "> & \";\""),
    });
    serverProject.SetEvent(server, 2, {
        "#Text.Set<" + Argument0 + ">",
        "#IfBlock.If<#Text.GetLength<>, \">\", 100>",
        Log(Argument1 + " & \":long\" & #Text.GetLength<> & \";\""),
        "#IfBlock.Else<>",
        Log(Argument1 + " & \":\" & #Text.Get<> & \";\""),
        "#IfBlock.EndIf<>",
        "#Server.Send<#Text.Get<>, " + Argument1 + ">",
    });
    serverProject.SetEvent(server, 0, {Log("\"-\" & " + Argument0 + " & \";\"")});
    Program serverProgram(serverProject);
    HWND shown = serverProgram.main;
    ASSERT_TRUE(WaitForCaption(shown, "L1;"));

    // Two programs, one after the other, so that their client numbers are known.
    TestProject firstProject;
    MakeClient(firstProject, port, {"alpha", ""});
    Program first(firstProject);
    EXPECT_TRUE(WaitForCaption(first.main, "C1;[alpha][]"));
    std::string expected = "L1;+0@127.0.0.1;0:alpha;0:;";
    EXPECT_TRUE(WaitForCaption(shown, expected)) << CaptionOf(shown);

    TestProject secondProject;
    MakeClient(secondProject, port, {"beta", "bye"}, "bye");
    Program second(secondProject);
    EXPECT_TRUE(WaitForCaption(second.main, "C1;[beta][bye]"));
    expected += "+1@127.0.0.1;1:beta;1:bye;-1;";
    EXPECT_TRUE(WaitForCaption(shown, expected)) << CaptionOf(shown);

    // The peer writes a frame in three pieces, two frames in one write, and the longest frame
    // in two pieces; each comes back whole.
    FarEnd peer;
    ASSERT_TRUE(peer.Ready());
    std::string third = peer.Connect(port);
    ASSERT_FALSE(third.empty());
    EXPECT_TRUE(WaitForCaptionPart(shown, "+2@127.0.0.1;"));
    std::string gamma = FrameOf("gamma");
    for (const std::string& piece : {gamma.substr(0, 2), gamma.substr(2, 3), gamma.substr(5)}) {
        EXPECT_TRUE(peer.Send(third, piece));
        Sleep(50);  // apart on the wire, so that the server reads each alone
    }
    EXPECT_TRUE(peer.Send(third, FrameOf("one") + FrameOf("two")));
    const std::string longest(65535, 'x');
    std::string longFrame = FrameOf(longest);
    EXPECT_EQ(longFrame.substr(0, 4), "FFFF");
    EXPECT_TRUE(peer.Send(third, longFrame.substr(0, 30000)));
    Sleep(50);
    EXPECT_TRUE(peer.Send(third, longFrame.substr(30000)));
    EXPECT_EQ(peer.Frame(third), "gamma");
    EXPECT_EQ(peer.Frame(third), "one");
    EXPECT_EQ(peer.Frame(third), "two");
    EXPECT_EQ(peer.Frame(third), longest);
    expected += "+2@127.0.0.1;2:gamma;2:one;2:two;2:long65535;";
    EXPECT_TRUE(WaitForCaption(shown, expected)) << CaptionOf(shown);

    // A last frame and the goodbye right behind it: the frame is heard before the leaving.
    EXPECT_TRUE(peer.Send(third, FrameOf("last")));
    EXPECT_EQ(peer.Ask("close " + third), "ok");
    expected += "2:last;-2;";
    EXPECT_TRUE(WaitForCaption(shown, expected)) << CaptionOf(shown);
    first.Close();
    expected += "-0;";
    EXPECT_TRUE(WaitForCaption(shown, expected)) << CaptionOf(shown);
}

TEST(SocketPrograms, SendAllWhoseSecondClientFailsStillReachesTheFirstAndThird)
{
    const int port = FreePort();
    TestProject project;
    DialogRecord* main = AddMain(project);
    ObjectRecord* server = project.AddObject(main, TypeSocketServer, "Server");
    project.SetEvent(main->DialogObject(), 16, {Log("\"L\" & #Server.Listen<" + std::to_string(port) + "> & \";\"")});
    project.SetEvent(server, 1, {Log("\"+\" & " + Argument0 + " & \";\"")});
    project.AddObject(main, TypeTextVar, "Long");
    // A text too long for a frame goes to nobody and costs nobody its place. Then, while the
    // server waits without looking at its messages, the second client is reset.
    std::vector<std::string> received = {Log(Argument1 + " & \":\" & " + Argument0 + " & \";\"")};
    for (const std::string& line : MakeTooLong("Long")) received.push_back(line);
    received.push_back("#Server.SendAll<#Long.Get<>>");
    received.push_back(Log("\"t\" & #Server.GetClientCount<> & \";\""));
    received.push_back("#Application.Wait<2000>");
    received.push_back("#Server.SendAll<\"all\">");
    received.push_back(Log("\"n=\" & #Server.GetClientCount<> & \";\""));
    project.SetEvent(server, 2, received);
    project.SetEvent(server, 0, {Log("\"-\" & " + Argument0 + " & \";\"")});
    Program program(project);
    ASSERT_TRUE(WaitForCaption(program.main, "L1;"));

    FarEnd peer;
    ASSERT_TRUE(peer.Ready());
    std::string clients[3];
    std::string expected = "L1;";
    for (int i = 0; i < 3; ++i) {
        clients[i] = peer.Connect(port);
        ASSERT_FALSE(clients[i].empty());
        expected += "+" + std::to_string(i) + ";";
        ASSERT_TRUE(WaitForCaption(program.main, expected)) << CaptionOf(program.main);
    }
    EXPECT_TRUE(peer.Send(clients[2], FrameOf("go")));
    expected += "2:go;t3;";
    ASSERT_TRUE(WaitForCaption(program.main, expected)) << CaptionOf(program.main);
    EXPECT_EQ(peer.Ask("reset " + clients[1]), "ok");

    EXPECT_EQ(peer.Frame(clients[0]), "all");
    EXPECT_EQ(peer.Frame(clients[2]), "all");
    expected += "n=2;";
    EXPECT_TRUE(WaitForCaption(program.main, expected)) << CaptionOf(program.main);
    // The failed client left without an event: the next one heard of is the first leaving.
    EXPECT_EQ(peer.Ask("close " + clients[0]), "ok");
    expected += "-0;";
    EXPECT_TRUE(WaitForCaption(program.main, expected)) << CaptionOf(program.main);
}

TEST(SocketPrograms, ProgramTalksToItselfAndClosesEitherSide)
{
    const int port = FreePort();
    const int closedPort = FreePort();
    TestProject project;
    DialogRecord* main = AddMain(project);
    ObjectRecord* server = project.AddObject(main, TypeSocketServer, "Server");
    ObjectRecord* client = project.AddObject(main, TypeSocketClient, "Client");
    project.AddObject(main, TypeTextVar, "Answers");
    project.AddObject(main, TypeTextVar, "Long");
    const std::string at = "\"127.0.0.1\", ";
    std::vector<std::string> start = {
        Log("\"n\" & #Server.GetClientCount<> & #Client.Send<\"early\"> & \";\""),
        // No port is 0 or beyond 65535; listening again starts afresh; a refused connection
        // leaves the object without one.
        Log("\"L\" & #Server.Listen<0> & #Server.Listen<" + std::to_string(port + 65536) + "> & #Server.Listen<" +
            std::to_string(port) + "> & #Server.Listen<" + std::to_string(port) + "> & \";\""),
        Log("\"C\" & #Client.Connect<" + at + std::to_string(port + 65536) + "> & #Client.Connect<" + at +
            std::to_string(closedPort) + "> & #Client.Connect<" + at + std::to_string(port) + "> & \";\""),
    };
    for (const std::string& line : MakeTooLong("Long")) start.push_back(line);
    start.push_back(Log("\"t\" & #Client.Send<#Long.Get<>> & \";\""));  // refused; the connection stays in step
    start.push_back("#Client.Send<\"ping\">");
    start.push_back("#Client.Send<\"\">");
    project.SetEvent(main->DialogObject(), 16, start);
    project.SetEvent(server, 1, {Log("\"+\" & " + Argument0 + " & \";\"")});
    project.SetEvent(server, 2, {
        Log(Argument1 + " & \":\" & " + Argument0 + " & \";\""),
        "#IfBlock.If<" + Argument0 + ", \"=\", \"ping\">",
        "#Server.Send<\"pong\", " + Argument1 + ">",
        "#IfBlock.EndIf<>",
    });
    project.SetEvent(server, 0, {Log("\"-\" & " + Argument0 + " & \";\"")});
    project.SetEvent(server, 3, {Log("\"down;\"")});
    project.SetEvent(client, 1, {
        Log("\"c:\" & " + Argument0 + " & \";\""),
        Log("\"#\" & #Server.GetClientCount<> & #Server.GetClientNumber<0> & #Server.GetClientNumber<1> & \";\""),
        // Apart from the logging: the close runs the server's event, which logs too.
        "#Answers.Set<#Server.CloseClient<0>>",
        "#Answers.Add<#Server.CloseClient<0>>",
        Log("\"x\" & #Answers.Get<> & \";\""),
    });
    project.SetEvent(client, 0, {
        Log("\"closed\" & #Client.Send<\"late\"> & \";\""),
        "#Server.Close<>",
        Log("\"n\" & #Server.GetClientCount<> & \";\""),
    });
    Program program(project);
    const std::string expected = "n00;L0011;C001;t0;+0;0:ping;0:;c:pong;#10-1;-0;x10;closed0;down;n0;";
    EXPECT_TRUE(WaitForCaption(program.main, expected)) << CaptionOf(program.main);
}

TEST(SocketPrograms, ClosingItsDialogClosesAClientsConnection)
{
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);

    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.SetEvent(main->DialogObject(), 16, {R"(#MAIN.Open<"SUB", "0", "0", "OUT", "">)"});
    DialogRecord* sub = project.AddDialog("SUB", 100, 60);
    project.AddObject(sub, TypeSocketClient, "Client");
    project.SetEvent(sub->DialogObject(), 16, {
        "#Client.Connect<\"127.0.0.1\", " + std::to_string(ntohs(address.sin_port)) + ">",
        "#Client.Send<\"hi\">",
    });
    Program program(project);
    program.main = WaitForDialog(program.process, "MAIN caption");  // both dialogs are of one class
    HWND subWindow = WaitForDialog(program.process, "SUB caption");
    ASSERT_NE(subWindow, nullptr);

    // What the connection brings, until it ends or the time runs out.
    auto readUntilClosed = [](SOCKET connection) {
        std::string bytes;
        char chunk[256];
        DWORD start = GetTickCount();
        while (GetTickCount() - start < 10000) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(connection, &readable);
            timeval wait{0, 100000};
            if (select(0, &readable, nullptr, nullptr, &wait) != 1) continue;
            int n = recv(connection, chunk, sizeof chunk, 0);
            if (n <= 0) return bytes + "<closed>";
            bytes.append(chunk, static_cast<size_t>(n));
        }
        return bytes;
    };
    fd_set pending;
    FD_ZERO(&pending);
    FD_SET(listener, &pending);
    timeval wait{10, 0};
    ASSERT_EQ(select(0, &pending, nullptr, nullptr, &wait), 1);
    SOCKET connection = accept(listener, nullptr, nullptr);
    closesocket(listener);
    probe::Send(subWindow, WM_CLOSE);
    EXPECT_EQ(readUntilClosed(connection), FrameOf("hi") + "<closed>");
    closesocket(connection);
    EXPECT_TRUE(IsWindow(program.main));  // the program runs on
}
