// Mail handed to a stand-in sendmail program that keeps its arguments and its input.
#include "platform/mail/Mapi.h"
#include "platform/afxbase/Base64.h"
#include "platform/winbase/Registry.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
// A file that is missing reads as an empty string, so a mail that was never written shows up as a
// failed comparison and not as an exception.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Text that does not decode comes back inside a marker, so the failed comparison prints the
// offending text.
std::string decode64(const std::string& text)
{
    return DecodeBase64(text, "\r\n").value_or("<not base64: " + text + ">");
}

// The base64 block that follows the part header holding `marker`; its lines hold at most 76
// characters (RFC 2045).
std::string partAfter(const std::string& mail, const std::string& marker)
{
    size_t at = mail.find(marker);
    if (at == std::string::npos)
        return "<missing " + marker + ">";
    // The empty line ends the part's header; the 4 skips its two line ends, so the block begins
    // with the first base64 character.
    size_t start = mail.find("\r\n\r\n", at) + 4;
    // The standard base64 alphabet has no hyphen, so the first "--" after the header can only be
    // the boundary.
    size_t end = mail.find("--", start);
    const std::string block = mail.substr(start, end - start);
    for (size_t line = 0, next; (next = block.find("\r\n", line)) != std::string::npos; line = next + 2)
        EXPECT_LE(next - line, 76u) << marker;
    EXPECT_TRUE(block.size() >= 2 && block.compare(block.size() - 2, 2, "\r\n") == 0)
        << marker << ": the boundary begins a line of its own";
    return decode64(block);
}

// Gives the value up to the next line end only, so a header folded over several lines would come
// back cut. The first header of the mail has no line end before it and is therefore looked for
// separately; for the others the 2 steps over that line end.
std::string header(const std::string& mail, const std::string& name)
{
    size_t at = mail.find("\r\n" + name + ": ");
    if (mail.rfind(name + ": ", 0) == 0)
        at = 0;
    else if (at == std::string::npos)
        return "<missing>";
    else
        at += 2;
    at += name.size() + 2;
    return mail.substr(at, mail.find("\r\n", at) - at);
}

// Each test gets a directory of its own with a shell script as the mail program. Script and test
// talk through files there: "args" and "input" are written by the script, "code" and "kill" are
// laid down by a test to make it fail.
class MapiTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_dir = kvtest::uniqueTempDir("mapi");
        // Settings looked up through this variable land in the test's directory and not in the
        // user's own configuration.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_program = m_dir / "sendmail";
        // The script writes one argument per line and copies its whole input before it looks at
        // "kill" or "code", so the mail is kept even when the run fails. With "kill" present it
        // ends itself by signal 9; otherwise it exits with the number in "code", or 0 without that
        // file. The stream is a temporary, so the file is closed before it gets its execute
        // permission and is run.
        std::ofstream(m_program) << "#!/bin/sh\n"
                                    "printf '%s\\n' \"$@\" > '"
                                 << (m_dir / "args").string() << "'\ncat > '" << (m_dir / "input").string()
                                 << "'\n"
                                    "[ -f '"
                                 << (m_dir / "kill").string() << "' ] && kill -9 $$\nexit $(cat '"
                                 << (m_dir / "code").string() << "' 2>/dev/null || echo 0)\n";
        fs::permissions(m_program, fs::perms::owner_all);
        // The program stands on PATH too: it must be run by the absolute path all the same.
        setenv("PATH", (m_dir.string() + ":" + std::getenv("PATH")).c_str(), 1);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // The script creates "args" as its first act, so the file's existence proves a start even if
    // the run failed later.
    bool ran() const { return fs::exists(m_dir / "args"); }
    std::string mail() const { return readFile(m_dir / "input"); }

    fs::path m_dir;
    fs::path m_program;
};
} // namespace

TEST_F(MapiTest, SendsOneMimeMessageWithRecipientsUmlautSubjectBodyAndAttachments)
{
    // All 256 byte values, among them NUL, CR and LF, show that an attachment passes unchanged and
    // not as text.
    std::string binary;
    for (int i = 0; i < 256; ++i)
        binary += char(i);
    const fs::path eins = m_dir / "eins.bin", zwei = m_dir / "zwei.txt";
    std::ofstream(eins, std::ios::binary) << binary;
    std::ofstream(zwei, std::ios::binary) << "Zweite Anlage: Straße 😀\n";

    CMapi mapi(m_program.string());
    ASSERT_TRUE(mapi.IsInstalled());
    ASSERT_TRUE(mapi.Logon());
    EXPECT_TRUE(mapi.IsLoggedOn());
    CMapiNachricht n;
    n.m_To = {"anna@example.org", "Bernd Beispiel <bernd@example.org>"};
    n.m_CC = {"carla@example.org"};
    n.m_BCC = {"dora@example.org"};
    n.m_Subject = "Grüße aus Köln";
    n.m_Text = "Sehr geehrte Frau Ähre,\nanbei 100% 😀.\n";
    n.m_Attachments = {eins.string(), zwei.string()};
    n.m_AttachmentTitles = {"Angebot.bin", "Notiz.txt"};
    ASSERT_TRUE(mapi.SendMail(n));
    EXPECT_EQ(mapi.GetLastMapiError(), 0);

    // The comparison is exact: the recipients must not appear as arguments, since "-t" has the
    // program take them from the header.
    EXPECT_EQ(readFile(m_dir / "args"), "-t\n-oi\n");
    const std::string m = mail();
    EXPECT_EQ(header(m, "To"), "anna@example.org, Bernd Beispiel <bernd@example.org>");
    EXPECT_EQ(header(m, "Cc"), "carla@example.org");
    EXPECT_EQ(header(m, "Bcc"), "dora@example.org");
    const std::string subject = header(m, "Subject");
    ASSERT_EQ(subject.rfind("=?UTF-8?B?", 0), 0u) << subject;
    // The prefix "=?UTF-8?B?" takes 10 characters and the closing "?=" 2, hence size minus 12. The
    // subject has 17 bytes in UTF-8, which gives 24 base64 characters and a header value of 36, so
    // substr(10, 24) is the payload.
    EXPECT_EQ(decode64(subject.substr(10, subject.size() - 12)), n.m_Subject);
    EXPECT_EQ(partAfter(m, "charset=UTF-8"), n.m_Text);
    EXPECT_EQ(partAfter(m, "filename=\"Angebot.bin\""), binary);
    EXPECT_EQ(partAfter(m, "filename=\"Notiz.txt\""), "Zweite Anlage: Straße 😀\n");
}

TEST_F(MapiTest, ALineBreakOrAnUnreadableAttachmentRefusesTheMessageBeforeAnythingRuns)
{
    const fs::path anlage = m_dir / "anlage.txt";
    std::ofstream(anlage) << "x";
    // Each change spoils one thing in a message that is otherwise complete, so the expected code
    // can be put down to that change alone. The lambdas capture nothing, which lets them convert
    // to plain function pointers.
    struct Case
    {
        const char* name;
        void (*change)(CMapiNachricht&);
        int error;
    } cases[] = {
        {"To", [](CMapiNachricht& n) { n.m_To[0] = "a@example.org\r\nBcc: b@example.org"; }, 2},
        {"Cc", [](CMapiNachricht& n) { n.m_CC = {"c@example.org\nX: y"}; }, 2},
        {"Bcc", [](CMapiNachricht& n) { n.m_BCC = {"\rd@example.org"}; }, 2},
        {"Subject", [](CMapiNachricht& n) { n.m_Subject = "Hallo\nBcc: e@example.org"; }, 2},
        {"title", [](CMapiNachricht& n) { n.m_AttachmentTitles = {"a\r\n.txt"}; }, 2},
        {"no recipient", [](CMapiNachricht& n) { n.m_To.clear(); }, 2},
        {"unreadable", [](CMapiNachricht& n) { n.m_Attachments = {"/nicht/da.txt"}; }, CMapi::kAttachmentError},
    };
    for (const Case& c : cases)
    {
        // A new object for each row keeps the error of one case from passing as the result of the
        // next.
        CMapi mapi(m_program.string());
        ASSERT_TRUE(mapi.Logon());
        CMapiNachricht n;
        n.m_To = {"a@example.org"};
        n.m_Subject = "Betreff";
        n.m_Attachments = {anlage.string()};
        c.change(n);
        EXPECT_FALSE(mapi.SendMail(n)) << c.name;
        EXPECT_EQ(mapi.GetLastMapiError(), c.error) << c.name;
        // All rows share one directory and "args" is not removed between them, so after a first
        // unwanted start the later rows fail too.
        EXPECT_FALSE(ran()) << c.name << ": nothing may run";
    }
}

TEST_F(MapiTest, AFailingOrKilledProgramIsNoSuccessAndItsStatusIsTheError)
{
    CMapiNachricht n;
    n.m_To = {"a@example.org"};
    n.m_Subject = "Betreff";
    std::ofstream(m_dir / "code") << "75";
    CMapi mapi(m_program.string());
    // Sent without a Logon before it: a session is not a condition for SendMail.
    EXPECT_FALSE(mapi.SendMail(n));
    EXPECT_EQ(mapi.GetLastMapiError(), 75);

    fs::remove(m_dir / "code");
    std::ofstream(m_dir / "kill") << "";
    EXPECT_FALSE(mapi.SendMail(n));
    // A program killed by a signal has no exit status of its own, so only a code other than 0 is
    // asked for.
    EXPECT_NE(mapi.GetLastMapiError(), 0);

    fs::remove(m_dir / "kill");
    // The same object sends again, which shows that a success sets the error of the earlier
    // failures back to 0.
    EXPECT_TRUE(mapi.SendMail(n));
    EXPECT_EQ(mapi.GetLastMapiError(), 0);
}

TEST_F(MapiTest, AMissingProgramLeavesAUsableObject)
{
    CMapi mapi((m_dir / "fehlt").string());
    EXPECT_FALSE(mapi.IsInstalled());
    EXPECT_FALSE(mapi.Logon());
    CMapiNachricht n;
    n.m_To = {"a@example.org"};
    EXPECT_FALSE(mapi.SendMail(n));
    EXPECT_EQ(mapi.GetLastMapiError(), CMapi::kNotInstalled);
    std::string name;
    // Resolving a name only examines the text, so it works without a mail program.
    EXPECT_TRUE(mapi.ResolveName("a@example.org", &name));

    // A relative path is not run either: no search along PATH.
    EXPECT_FALSE(CMapi("sendmail").IsInstalled());
}

TEST_F(MapiTest, TheProfileNamesTheProgram)
{
    // The value has to be stored before the object is made, because the default constructor is the
    // one that takes the program from the profile.
    ASSERT_TRUE(kvwin::Registry::SetString("Software\\Quillmark\\korvane desk\\Mail", "Sendmail",
                                           m_program.string().c_str()));
    CMapi mapi;
    EXPECT_TRUE(mapi.IsInstalled());
    CMapiNachricht n;
    n.m_To = {"a@example.org"};
    EXPECT_TRUE(mapi.SendMail(n));
    EXPECT_TRUE(ran());
}

// Needs no fixture: the program path does not exist and nothing is sent. A line break after a
// valid named address must make the whole text fail, not just be cut off.
TEST(MapiResolve, AddressesAndNamedAddressesResolveToTheirDisplayName)
{
    struct Case
    {
        const char* name;
        bool ok;
        const char* display;
    } cases[] = {
        {"anna@example.org", true, "anna@example.org"},
        {"Anna Ähre <anna@example.org>", true, "Anna Ähre"},
        {"<anna@example.org>", true, "anna@example.org"},
        {"Anna Ähre", false, ""},
        {"anna@", false, ""},
        {"Anna <anna@example.org>\r\nBcc: x@example.org", false, ""},
        {"", false, ""},
    };
    CMapi mapi("/nicht/da");
    for (const Case& c : cases)
    {
        std::string display;
        // ResolveName returns an int, so it is turned into a bool before the comparison. The
        // display name is checked for successes only.
        EXPECT_EQ(mapi.ResolveName(c.name, &display) != 0, c.ok) << c.name;
        if (c.ok)
        {
            EXPECT_EQ(display, c.display) << c.name;
        }
    }
}
