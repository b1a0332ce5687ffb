// Mail over SMTP from a generated program to a real SMTP server on 127.0.0.1, which stores what
// it accepts; the test reads the stored messages.
#include <gtest/gtest.h>

#include <string>

#include "runtime/engine/object_type.h"
#include "runtime/services/smtp_client.h"
#include "tests/e2e/generated_program.h"
#include "tests/internet/host_peer.h"
#include "tests/support/test_support.h"

using namespace e2e;
using internet_test::HostPeer;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// The whole text of a file beside the program, read through a DataBuffer (a literal cannot
// hold a line break).
std::string TextOf(const std::string& name)
{
    return "#" + name + ".ReadText<#" + name + ".GetLength<>>";
}

}  // namespace

TEST(SmtpMail, TwoRecipientsGetOneMessageWithEveryLineIntactAndRefusalsAnswerZero)
{
    HostPeer smtp("smtp");
    ASSERT_NE(smtp.Port(), 0) << smtp.Log();
    const std::string server = Quoted("127.0.0.1:" + std::to_string(smtp.Port()));

    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeInternet, "Net");
    project.AddObject(main, TypeFile, "Log");
    project.AddObject(main, TypeDataBuffer, "Body");
    project.AddObject(main, TypeDataBuffer, "Evil");
    const auto send = [&](const std::string& sender, const std::string& to, const std::string& subject,
                          const std::string& body) {
        return "#Log.WriteLine<#Net.SendSmtpMail<" + server + ", \"Test Sender\", " + sender + ", " + to + ", " +
               subject + ", " + body + ">>";
    };
    const std::string from = Quoted("sender@example.test");
    project.SetEvent(main->DialogObject(), 16, {
        "#Log.Open<" + Beside("log.txt") + R"(, "WRITE">)",
        "#Body.LoadFile<" + Beside("body.txt") + ">",
        "#Evil.LoadFile<" + Beside("evil.txt") + ">",
        send(from, Quoted("a@example.test;b@example.test"), Quoted("Greetings"), TextOf("Body")),
        // Blanks around an address go, a trailing separator gives no recipient; an empty
        // subject and text go as one blank.
        send(from, Quoted("c@example.test, d@example.test ;"), Quoted(""), Quoted("")),
        send(from, Quoted("a@example.test;refused@example.test"), Quoted("Refused"), Quoted("x")),
        send(Quoted(""), Quoted("a@example.test"), Quoted("No sender"), Quoted("x")),
        send(from, Quoted("a@example.test"), TextOf("Evil"), Quoted("x")),
        send(from, TextOf("Evil"), Quoted("Injected recipient"), Quoted("x")),
        "#Log.WriteLine<#Net.SendSmtpMail<\"127.0.0.1:1\", \"n\", " + from + R"(, "a@example.test", "s", "t">>)",
        "#Log.Close<>",
        "#Application.EndApplication<>",
    });

    TempFolder folder;
    const std::string path = project.Build(folder.Path());
    // A lone "." would end the message early if it went out as it stands.
    ASSERT_TRUE(WriteFileBytes(folder.File("body.txt"), "First line\r\n.\r\n.hidden\r\nlast line"));
    ASSERT_TRUE(WriteFileBytes(folder.File("evil.txt"), "x@example.test>\r\nRCPT TO: <d@example.test>\r\nBcc: d@example.test"));
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    ASSERT_EQ(program.Wait(30000), 0u);

    EXPECT_EQ(ReadFileBytes(folder.File("log.txt")), "1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(ReadFileBytes(smtp.File("mail-1.env")),
              "MAIL FROM sender@example.test\nRCPT TO a@example.test\nRCPT TO b@example.test\n");
    const std::string first = ReadFileBytes(smtp.File("mail-1.eml"));
    const size_t bodyAt = first.find("\r\n\r\n");
    ASSERT_NE(bodyAt, std::string::npos) << first;
    const std::string header = first.substr(0, bodyAt + 2);
    EXPECT_NE(header.find("\r\nTo: <a@example.test>,<b@example.test>\r\n"), std::string::npos) << header;
    EXPECT_NE(header.find("\r\nFROM: \"Test Sender\"<sender@example.test>\r\n"), std::string::npos) << header;
    EXPECT_NE(header.find("\r\nSubject: Greetings\r\n"), std::string::npos) << header;
    EXPECT_NE(header.find("\r\nReply-To: sender@example.test\r\n"), std::string::npos) << header;
    EXPECT_EQ(first.substr(bodyAt + 4), "First line\r\n.\r\n.hidden\r\nlast line\r\n");

    EXPECT_EQ(ReadFileBytes(smtp.File("mail-2.env")),
              "MAIL FROM sender@example.test\nRCPT TO c@example.test\nRCPT TO d@example.test\n");
    const std::string second = ReadFileBytes(smtp.File("mail-2.eml"));
    EXPECT_NE(second.find("\r\nTo: <c@example.test>,<d@example.test>\r\n"), std::string::npos) << second;
    EXPECT_NE(second.find("\r\nSubject:  \r\n"), std::string::npos) << second;
    // Refused, without sender, or with a line break in a header or command text: nothing stored.
    EXPECT_EQ(GetFileAttributesA(smtp.File("mail-3.eml").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(SmtpMail, BodyLinesAreSentWithTransparencyAndCrlfLineEnds)
{
    struct Case {
        const char* body;
        const char* sent;
    };
    const Case cases[] = {
        {"", "\r\n.\r\n"},
        {".", "..\r\n.\r\n"},
        {"a\r\n.\r\nb", "a\r\n..\r\nb\r\n.\r\n"},
        {"a\n.b\rc", "a\r\n..b\r\nc\r\n.\r\n"},
        {"x.y\r\n", "x.y\r\n\r\n.\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(SmtpDataBlock(c.body), c.sent) << c.body;
}

TEST(SmtpMail, DateIsWrittenInTheMailFormat)
{
    SYSTEMTIME time{};
    time.wYear = 2026;
    time.wMonth = 12;
    time.wDayOfWeek = 4;
    time.wDay = 7;
    time.wHour = 8;
    time.wMinute = 5;
    time.wSecond = 9;
    EXPECT_EQ(SmtpDate(time), "Thu, 07 Dec 2026 08:05:09 +0000");
}

TEST(SmtpMail, HeaderNamesTheSenderOnlyWithANameAndNeedsARecipient)
{
    CSmtpClient client;
    client.SetSenderAddress("s@example.test");
    EXPECT_EQ(client.FormatHeader(), "");
    EXPECT_FALSE(client.IsSendable());
    EXPECT_FALSE(client.AddRecipient("", ""));
    ASSERT_TRUE(client.AddRecipient("a@example.test", ""));
    const std::string header = client.FormatHeader();
    EXPECT_EQ(header.rfind("DATE: ", 0), 0u) << header;
    EXPECT_EQ(header.find("FROM:"), std::string::npos) << header;
    EXPECT_NE(header.find("\r\nTo: <a@example.test>\r\nCc: \r\nMIME-Version: 1.0\r\n"
                          "Content-type: text/plain; charset=US-ASCII\r\n\r\n"), std::string::npos) << header;
    EXPECT_TRUE(client.IsSendable());
    client.SetSubject("Hi\r\nBcc: x@example.test");
    EXPECT_FALSE(client.IsSendable());
    EXPECT_FALSE(client.SendMail());   // refused before anything is sent (it is not even connected)
}
