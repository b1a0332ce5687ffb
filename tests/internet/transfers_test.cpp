// URL reading into DataBuffers and FTP uploads from them, by a generated program against real
// servers on 127.0.0.1; and the mail program's path on a system without one.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "framework/file.h"
#include "runtime/engine/object_type.h"
#include "runtime/services/ftp_upload.h"
#include "runtime/services/url_transfer.h"
#include "tests/e2e/generated_program.h"
#include "tests/internet/host_peer.h"
#include "tests/support/test_support.h"

using namespace e2e;
using internet_test::HostPeer;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// Runs a program whose start event opens log.txt beside it, runs the lines and ends; the log.
std::string RunLogged(TestProject& project, DialogRecord* main, const std::vector<std::string>& lines,
                      const TempFolder& folder, const std::vector<std::pair<std::string, std::string>>& files = {},
                      const std::string& exeName = "program.exe")
{
    project.AddObject(main, TypeFile, "Log");
    std::vector<std::string> event = {"#Log.Open<" + Beside("log.txt") + R"(, "WRITE">)"};
    event.insert(event.end(), lines.begin(), lines.end());
    event.push_back("#Log.Close<>");
    event.push_back("#Application.EndApplication<>");
    project.SetEvent(main->DialogObject(), 16, event);
    const std::string path = project.Build(folder.Path(), exeName);
    for (const auto& [name, bytes] : files) EXPECT_TRUE(WriteFileBytes(folder.File(name), bytes));
    probe::Process program;
    if (!program.Start(path)) return "not started";
    EXPECT_EQ(program.Wait(30000), 0u);
    return ReadFileBytes(folder.File("log.txt"));
}

}  // namespace

TEST(UrlReading, FillsTheBufferFromTheServerAndNeverFromALocalFile)
{
    HostPeer http("http");
    ASSERT_NE(http.Port(), 0) << http.Log();
    const std::string served = Pattern(300000);
    ASSERT_TRUE(WriteFileBytes(http.File("www\\data.bin"), served));
    const std::string url = "http://127.0.0.1:" + std::to_string(http.Port()) + "/";

    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeInternet, "Net");
    const ObjectRecord* buffer = project.AddObject(main, TypeDataBuffer, "Buf");
    const ObjectRecord* notBuffer = project.AddObject(main, TypeNumberVar, "Number");
    const std::string id = Quoted(std::to_string(buffer->m_id));
    const auto read = [&](const std::string& source, const std::string& into) {
        return "#Log.WriteLine<#Net.ReadUrlToBuffer<" + source + ", " + into + "> & \" \" & #Buf.GetLength<> & \" \" & "
               "#Buf.GetPosition<>>";
    };
    TempFolder folder;
    const std::string log = RunLogged(project, main, {
        read(Quoted(url + "files/data.bin"), id),
        "#Log.WriteLine<#Buf.SaveFile<" + Beside("first.bin") + ">>",
        read(Quoted(url + "files/data.bin"), Quoted(std::to_string(notBuffer->m_id))),   // leaves Buf alone
        read(Quoted(url + "nolength/data.bin"), id),
        "#Log.WriteLine<#Buf.SaveFile<" + Beside("second.bin") + ">>",
        read(Quoted(url + "short/data.bin"), id),   // the connection ends halfway
        read(Quoted(url + "files/missing.bin"), id),
        read(Beside("local.txt"), id),   // a path on this machine is no URL
    }, folder, {{"local.txt", "local text"}});

    EXPECT_EQ(log, "1 300000 0\r\n1\r\n0 300000 0\r\n1 300000 0\r\n1\r\n0 150000 0\r\n0 0 0\r\n0 0 0\r\n");
    EXPECT_TRUE(ReadFileBytes(folder.File("first.bin")) == served);
    EXPECT_TRUE(ReadFileBytes(folder.File("second.bin")) == served);
}

TEST(FtpUpload, StoresTheWholeBufferAndKeepsItsPosition)
{
    HostPeer ftp("ftp");
    ASSERT_NE(ftp.Port(), 0) << ftp.Log();
    const std::string data = Pattern(200000);

    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeInternet, "Net");
    const ObjectRecord* full = project.AddObject(main, TypeDataBuffer, "Full");
    const ObjectRecord* empty = project.AddObject(main, TypeDataBuffer, "Empty");
    const ObjectRecord* notBuffer = project.AddObject(main, TypeNumberVar, "Number");
    const std::string port = Quoted(std::to_string(ftp.Port()));
    const auto upload = [&](const std::string& password, const std::string& name, const ObjectRecord* buffer,
                            const std::string& portText) {
        return "#Log.WriteLine<#Net.FtpUpload<\"127.0.0.1\", " + portText + ", \"tester\", " + Quoted(password) +
               ", " + Quoted(name) + ", " + Quoted(std::to_string(buffer->m_id)) + ">>";
    };
    TempFolder folder;
    const std::string log = RunLogged(project, main, {
        "#Full.LoadFile<" + Beside("data.bin") + ">",
        R"(#Full.Seek<"5">)",
        upload("secret", "up.bin", full, port),
        "#Log.WriteLine<#Full.GetPosition<>>",
        upload("secret", "empty.bin", empty, port),
        upload("wrong", "refused.bin", full, port),
        upload("secret", "other.bin", notBuffer, port),
        upload("secret", "badport.bin", full, "\"70000\""),
    }, folder, {{"data.bin", data}});

    EXPECT_EQ(log, "1\r\n5\r\n1\r\n0\r\n0\r\n0\r\n");
    EXPECT_TRUE(ReadFileBytes(ftp.File("ftp\\up.bin")) == data);
    EXPECT_EQ(GetFileAttributesA(ftp.File("ftp\\empty.bin").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(ReadFileBytes(ftp.File("ftp\\empty.bin")), "");
    EXPECT_EQ(GetFileAttributesA(ftp.File("ftp\\refused.bin").c_str()), INVALID_FILE_ATTRIBUTES);
}

// WinINet writes the server, user, password and remote name into its commands as they stand: a
// line break or NUL in one would let the rest through as a command of the project's making
// ("DELE victim.txt" after the "STOR" or the "PASS"). Such an upload answers 0 and no connection
// is made; the clean upload among them shows that the server was there to hear one.
TEST(FtpUpload, ALineBreakOrNulInAnyCommandTextAnswersZeroAndNothingReachesTheServer)
{
    HostPeer ftp("ftp");
    ASSERT_NE(ftp.Port(), 0) << ftp.Log();
    ASSERT_TRUE(WriteFileBytes(ftp.File("ftp\\victim.txt"), "keep me"));
    const std::string injected = "DELE victim.txt";
    struct Case {
        const char* field;
        std::string text;
    };
    const Case cases[] = {
        {"server", "127.0.0.1\r\n" + injected},
        {"user", "tester\r\n" + injected},
        {"password", "secret\r\n" + injected},
        {"password", "secret\n" + injected},
        {"name", "a.txt\r\n" + injected},
        {"name", "a.txt\r"},
    };

    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeInternet, "Net");
    project.AddObject(main, TypeDataBuffer, "Text");
    const ObjectRecord* data = project.AddObject(main, TypeDataBuffer, "Data");
    const auto upload = [&](const std::string& server, const std::string& user, const std::string& password,
                            const std::string& name) {
        return "#Log.WriteLine<#Net.FtpUpload<" + server + ", " + Quoted(std::to_string(ftp.Port())) + ", " + user +
               ", " + password + ", " + name + ", " + Quoted(std::to_string(data->m_id)) + ">>";
    };
    const std::string text = "#Text.ReadText<-1>";   // a literal cannot hold a line break
    std::vector<std::string> lines = {"#Data.Reset<>", R"(#Data.WriteText<"uploaded">)"};
    std::vector<std::pair<std::string, std::string>> files;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string file = "text" + std::to_string(i) + ".txt";
        files.emplace_back(file, c.text);
        const std::string field = c.field;
        lines.push_back("#Text.LoadFile<" + Beside(file) + ">");
        lines.push_back(upload(field == "server" ? text : Quoted("127.0.0.1"), field == "user" ? text : Quoted("tester"),
                               field == "password" ? text : Quoted("secret"), field == "name" ? text : Quoted("a.txt")));
    }
    lines.push_back(upload(Quoted("127.0.0.1"), Quoted("tester"), Quoted("secret"), Quoted("good.txt")));
    TempFolder folder;
    const std::string log = RunLogged(project, main, lines, folder, files);

    std::string expected;
    for (size_t i = 0; i < std::size(cases); ++i) expected += "0\r\n";
    EXPECT_EQ(log, expected + "1\r\n");
    EXPECT_EQ(ReadFileBytes(ftp.File("ftp\\victim.txt")), "keep me");
    EXPECT_EQ(GetFileAttributesA(ftp.File("ftp\\a.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadFileBytes(ftp.File("ftp\\good.txt")), "uploaded");

    // A project's texts end at a NUL, so one reaches the upload only from elsewhere; it ends a
    // command line as early.
    const FtpTarget clean{"127.0.0.1", ftp.Port(), "tester", "secret", "b.txt"};
    const std::string nul("\0DELE victim.txt", 16);
    for (std::string FtpTarget::*field :
         {&FtpTarget::server, &FtpTarget::user, &FtpTarget::password, &FtpTarget::remoteName}) {
        FtpTarget target = clean;
        target.*field += nul;
        CMemoryFile stream;
        EXPECT_FALSE(UploadStreamToFtp(target, stream)) << target.*field;
    }
    EXPECT_EQ(ReadFileBytes(ftp.File("ftp\\victim.txt")), "keep me");
    EXPECT_EQ(GetFileAttributesA(ftp.File("ftp\\b.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadFileBytes(ftp.File("ftp-connections")), "connected\n");
}

// WinINet writes a URL's user, password and path into its FTP commands as they stand, so a line
// break in one would run a command of the project's making ("DELE" of a file of the server).
// Reading or downloading such a URL answers 0 before the server hears anything: each case has a
// file of the server to delete, and the one clean read among them is the only connection.
TEST(UrlReading, ALineBreakOrNulInAUrlAnswersZeroAndNothingReachesTheServer)
{
    HostPeer ftp("ftp");
    ASSERT_NE(ftp.Port(), 0) << ftp.Log();
    ASSERT_TRUE(WriteFileBytes(ftp.File("ftp\\good.txt"), "good text"));
    const std::string at = "@127.0.0.1:" + std::to_string(ftp.Port()) + "/";
    struct Case {
        const char* part;
        std::string user, password, path;   // "%" stands for the injected command
    };
    const Case cases[] = {
        {"user", "tester\r\nPASS secret\r\n%", "secret", "good.txt"},
        {"password", "tester", "secret\r\n%", "good.txt"},
        {"password", "tester", "secret\n%", "good.txt"},
        {"path", "tester", "secret", "good.txt\r\n%"},
        {"path", "tester", "secret", "good.txt\n%"},
    };
    const char* const actions[] = {"read", "download"};
    const auto victim = [](size_t i, size_t action) {
        return "victim" + std::to_string(i) + "-" + std::to_string(action) + ".txt";
    };
    const auto injected = [](std::string text, const std::string& file) {
        const size_t mark = text.find('%');
        return mark == std::string::npos ? text : text.replace(mark, 1, "DELE " + file);
    };

    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeInternet, "Net");
    project.AddObject(main, TypeDataBuffer, "Url");
    const ObjectRecord* buffer = project.AddObject(main, TypeDataBuffer, "Buf");
    const std::string url = "#Url.ReadText<-1>";   // a literal cannot hold a line break
    const std::string into = Quoted(std::to_string(buffer->m_id));
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> files;
    for (size_t i = 0; i < std::size(cases); ++i) {
        for (size_t action = 0; action < std::size(actions); ++action) {
            const Case& c = cases[i];
            const std::string file = victim(i, action);
            ASSERT_TRUE(WriteFileBytes(ftp.File("ftp\\" + file), "keep me"));
            const std::string name = "url" + std::to_string(i) + "-" + std::to_string(action) + ".txt";
            files.emplace_back(name, "ftp://" + injected(c.user, file) + ":" + injected(c.password, file) + at +
                                         injected(c.path, file));
            lines.push_back("#Url.LoadFile<" + Beside(name) + ">");
            lines.push_back(action == 0 ? "#Log.WriteLine<#Net.ReadUrlToBuffer<" + url + ", " + into + ">>"
                                        : "#Log.WriteLine<#Net.Download<" + url + ", " + Beside(name + ".got") + ">>");
        }
    }
    lines.push_back("#Log.WriteLine<#Net.ReadUrlToBuffer<" + Quoted("ftp://tester:secret" + at + "good.txt") + ", " +
                    into + "> & \" \" & #Buf.ReadText<-1>>");
    TempFolder folder;
    const std::string log = RunLogged(project, main, lines, folder, files);

    std::string expected;
    for (size_t i = 0; i < std::size(cases) * std::size(actions); ++i) expected += "0\r\n";
    EXPECT_EQ(log, expected + "1 good text\r\n");
    for (size_t i = 0; i < std::size(cases); ++i) {
        for (size_t action = 0; action < std::size(actions); ++action) {
            EXPECT_EQ(ReadFileBytes(ftp.File("ftp\\" + victim(i, action))), "keep me")
                << cases[i].part << " " << actions[action];
            EXPECT_EQ(GetFileAttributesA(folder.File("url" + std::to_string(i) + "-" + std::to_string(action) +
                                                     ".txt.got").c_str()),
                      INVALID_FILE_ATTRIBUTES);
        }
    }

    // A project's texts end at a NUL, so one reaches these only from elsewhere; it would cut the
    // URL short, and what WinINet then fetched would not be what was asked for.
    const std::string cut = "ftp://tester:secret" + at + "good.txt" + std::string("\0.bak", 5);
    CMemoryFile stream;
    EXPECT_FALSE(ReadUrlToStream(cut, &stream));
    EXPECT_FALSE(DownloadUrlToFile(GetDesktopWindow(), cut, folder.File("cut.txt")));
    EXPECT_EQ(GetFileAttributesA(folder.File("cut.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadFileBytes(ftp.File("ftp-connections")), "connected\n");
}

TEST(FtpUpload, HoldingEscapeStopsItWithZeroAndTheBufferKeepsItsPosition)
{
    HostPeer ftp("ftp");
    ASSERT_NE(ftp.Port(), 0) << ftp.Log();
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeInternet, "Net");
    const ObjectRecord* full = project.AddObject(main, TypeDataBuffer, "Full");
    project.AddObject(main, TypeFile, "Log");
    project.SetEvent(main->DialogObject(), 16, {
        "#Log.Open<" + Beside("log.txt") + R"(, "WRITE">)",
        "#Full.LoadFile<" + Beside("data.bin") + ">",
        R"(#Full.Seek<"7">)",
        "#Log.WriteLine<#Net.FtpUpload<\"127.0.0.1\", \"" + std::to_string(ftp.Port()) +
            "\", \"tester\", \"secret\", \"up.bin\", \"" + std::to_string(full->m_id) + "\"> & \" \" & #Full.GetPosition<>>",
        "#Log.Close<>",
        "#Application.EndApplication<>",
    });
    TempFolder folder;
    const std::string path = project.Build(folder.Path());
    ASSERT_TRUE(WriteFileBytes(folder.File("data.bin"), Pattern(4000000)));

    // Held as a keyboard holds a key, repeating: Wine's X11 driver lets go of a synthesised
    // key whenever it takes the keyboard's state from the display.
    const auto escape = [](bool down) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_ESCAPE;
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        SendInput(1, &input, sizeof input);
    };
    escape(true);
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    const bool ended = probe::WaitUntil([&] {
        escape(true);
        return program.Wait(0) != STILL_ACTIVE;
    }, 30000);
    escape(false);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ReadFileBytes(folder.File("log.txt")), "0 7\r\n");
    EXPECT_LT(ReadFileBytes(ftp.File("ftp\\up.bin")).size(), 4000000u);
}

// Opening hands the target to the shell, which runs it (here another program, which leaves a
// file) and answers nothing; the connection test answers 0 or 1.
TEST(ShellOpen, RunsWhatTheTargetNames)
{
    TempFolder folder;
    TestProject opened;
    DialogRecord* other = opened.AddDialog("MAIN");
    opened.AddObject(other, TypeFile, "Mark");
    opened.SetEvent(other->DialogObject(), 16, {
        "#Mark.Open<" + Beside("opened.txt") + R"(, "WRITE">)",
        R"(#Mark.WriteLine<"opened">)",
        "#Mark.Close<>",
        "#Application.EndApplication<>",
    });
    opened.Build(folder.Path(), "opened.exe");

    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeInternet, "Net");
    const std::string log = RunLogged(project, main, {
        "#Log.WriteLine<\"[\" & #Net.OpenUrl<" + Beside("opened.exe") + "> & \"]\">",
        "#Log.WriteLine<#Net.IsConnected<>>",
    }, folder);
    EXPECT_TRUE(log == "[]\r\n0\r\n" || log == "[]\r\n1\r\n") << log;
    EXPECT_TRUE(probe::WaitUntil([&] { return ReadFileBytes(folder.File("opened.txt")) == "opened\r\n"; }, 15000));
    // The program it ran has ended once its file can go.
    EXPECT_TRUE(probe::WaitUntil([&] { return DeleteFileA(folder.File("opened.exe").c_str()) != FALSE; }, 10000));
}

// This system has no mail program: the system's MAPI library is kept from loading for this
// program, as it is where none is installed, and the mail is not sent.
TEST(MapiMail, WithoutAMailProgramAnswersZero)
{
    const char* const overrides = "Software\\Wine\\AppDefaults\\nomail.exe\\DllOverrides";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, overrides, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "mapi32", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    RegCloseKey(key);
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeInternet, "Net");
    TempFolder folder;
    const std::string log = RunLogged(project, main, {
        R"(#Log.WriteLine<#Net.SendMapiMail<"a@example.test", "Subject", "Text", "">>)",
    }, folder, {}, "nomail.exe");
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\nomail.exe");
    EXPECT_EQ(log, "0\r\n");
}
