/*
 * Sends mail by handing a complete message to a sendmail program. The default constructor takes
 * the program's path from the profile, or else the standard one. SendMail checks the message,
 * reads the attachments, lets BuildMessage put the text together and pipes it to a child process,
 * whose exit decides the result. Failures are kept in m_nLastError, where 0 means success. Logon
 * and Logoff set and clear a session mark, which SendMail does not ask for.
 */
#include "platform/mail/Mapi.h"
#include "platform/afxbase/Base64.h"
#include "platform/winbase/Registry.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const char* const kStandardSendmail = "/usr/sbin/sendmail";

// The program the profile names: Software\Quillmark\korvane desk\Mail, value Sendmail.
std::string profileSendmail()
{
    auto value = kvwin::Registry::Get("Software\\Quillmark\\korvane desk\\Mail", "Sendmail");
    return value && !value->isDword ? value->text.str() : std::string();
}

bool hasLineBreak(const std::string& s)
{
    return s.find_first_of("\r\n") != std::string::npos;
}

// Mail bodies break base64 into lines of 76 characters (RFC 2045).
std::string base64(const std::string& data, bool wrap)
{
    const std::string text = EncodeBase64(data);
    if (!wrap)
        return text;
    std::string out;
    // 80 characters give one line of 76 and one of 4, each ended by CRLF; empty data gives no line
    // at all.
    for (size_t at = 0; at < text.size(); at += 76)
        out += text.substr(at, 76) + "\r\n";
    return out;
}

bool plainAscii(const std::string& s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

// RFC 2047: non-ASCII header text as a UTF-8 encoded word.
std::string encodeHeader(const std::string& text)
{
    return plainAscii(text) ? text : "=?UTF-8?B?" + base64(text, false) + "?=";
}

std::string join(const std::vector<std::string>& list)
{
    std::string out;
    for (const std::string& s : list)
        out += (out.empty() ? "" : ", ") + s;
    return out;
}

std::string fileName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

CMapi::CMapi()
{
    const std::string profile = profileSendmail();
    m_strSendmail = profile.empty() ? kStandardSendmail : profile;
}

CMapi::CMapi(const std::string& sendmail) : m_strSendmail(sendmail) {}

CMapi::~CMapi()
{
    Logoff();
}

BOOL CMapi::IsInstalled() const
{
    // The path must be absolute because execv does not search PATH.
    return !m_strSendmail.empty() && m_strSendmail[0] == '/' && access(m_strSendmail.c_str(), X_OK) == 0;
}

BOOL CMapi::Logon(const std::string&, const std::string&)
{
    // An earlier session ends first, so a refused logon leaves none behind.
    Logoff();
    if (!IsInstalled())
    {
        m_nLastError = kNotInstalled;
        return 0;
    }
    m_nSession = 1;
    m_nLastError = 0;
    return 1;
}

void CMapi::Logoff()
{
    m_nSession = 0;
}

BOOL CMapi::ResolveName(const std::string& name, std::string* displayName)
{
    // The domain needs at least one dot, so a bare host name after the @ is refused.
    static const std::regex address(R"([A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)+)");
    // The lazy name group leaves the blanks before the bracket outside the display name.
    static const std::regex named(R"(\s*(.*?)\s*<([^<>]+)>\s*)");
    std::smatch m;
    std::string display;
    bool ok = false;
    if (!hasLineBreak(name))
    {
        if (std::regex_match(name, address))
            ok = true, display = name;
        else if (std::regex_match(name, m, named) && std::regex_match(m[2].str(), address))
            ok = true, display = m[1].str().empty() ? m[2].str() : m[1].str();
    }
    if (!ok)
    {
        m_nLastError = kFailure;
        return 0;
    }
    if (displayName)
        *displayName = display;
    m_nLastError = 0;
    return 1;
}

std::string CMapi::BuildMessage(const CMapiNachricht& message, const std::vector<std::string>& attachmentData)
{
    std::ostringstream out;
    if (!message.m_To.empty())
        out << "To: " << join(message.m_To) << "\r\n";
    if (!message.m_CC.empty())
        out << "Cc: " << join(message.m_CC) << "\r\n";
    // The program takes its recipients from the headers, so blind copies have to be named here
    // too.
    if (!message.m_BCC.empty())
        out << "Bcc: " << join(message.m_BCC) << "\r\n";
    out << "Subject: " << encodeHeader(message.m_Subject) << "\r\nMIME-Version: 1.0\r\n";
    // The underscore is no base64 character, and the body of each part is sent as base64, so the
    // boundary cannot turn up inside one.
    const std::string boundary = "=_korvane_" + std::to_string(getpid()) + "_" + std::to_string(time(nullptr));
    const std::string text = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                             base64(message.m_Text, true);
    if (message.m_Attachments.empty())
    {
        out << text;
        return out.str();
    }
    out << "Content-Type: multipart/mixed; boundary=\"" << boundary << "\"\r\n\r\n";
    out << "--" << boundary << "\r\n" << text;
    for (size_t i = 0; i < message.m_Attachments.size(); ++i)
    {
        const std::string title = i < message.m_AttachmentTitles.size() ? message.m_AttachmentTitles[i]
                                                                        : fileName(message.m_Attachments[i]);
        const std::string name = encodeHeader(title);
        out << "--" << boundary << "\r\nContent-Type: application/octet-stream; name=\"" << name
            << "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" << name
            << "\"\r\n\r\n"
            << base64(i < attachmentData.size() ? attachmentData[i] : std::string(), true);
    }
    out << "--" << boundary << "--\r\n";
    return out.str();
}

BOOL CMapi::SendMail(CMapiNachricht& message)
{
    // A line break in a header would let the text add headers or recipients of its own; a quote
    // would end the file name early.
    bool unsafe = hasLineBreak(message.m_Subject);
    for (const auto* list : {&message.m_To, &message.m_CC, &message.m_BCC})
        for (const std::string& s : *list)
            unsafe = unsafe || hasLineBreak(s);
    for (const std::string& s : message.m_AttachmentTitles)
        unsafe = unsafe || hasLineBreak(s) || s.find('"') != std::string::npos;
    // Titles may be left out altogether; otherwise there is one for each attachment, because they
    // are matched by index.
    if (unsafe || message.m_To.size() + message.m_CC.size() + message.m_BCC.size() == 0 ||
        (!message.m_AttachmentTitles.empty() && message.m_AttachmentTitles.size() != message.m_Attachments.size()))
    {
        m_nLastError = kFailure;
        return 0;
    }
    // The files are read before a process is started, so one that cannot be opened stops the mail
    // as a whole.
    std::vector<std::string> data;
    for (const std::string& path : message.m_Attachments)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
        {
            m_nLastError = kAttachmentError;
            return 0;
        }
        data.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!IsInstalled())
    {
        m_nLastError = kNotInstalled;
        return 0;
    }
    const std::string mail = BuildMessage(message, data);

    int pipeFd[2];
    // Close-on-exec keeps the write end out of the started program, which would otherwise hold its
    // own input open and never see its end.
    if (pipe2(pipeFd, O_CLOEXEC) != 0)
    {
        m_nLastError = kFailure;
        return 0;
    }
    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2(pipeFd[0], STDIN_FILENO);
        // -t reads the recipients from the message, and -oi keeps a line with a single dot from
        // ending it.
        char* const argv[] = {const_cast<char*>(m_strSendmail.c_str()), const_cast<char*>("-t"),
                              const_cast<char*>("-oi"), nullptr};
        execv(m_strSendmail.c_str(), argv);
        // Reached only when execv fails; _exit leaves the parent's buffered output and exit
        // handlers alone.
        _exit(127);
    }
    // With the parent's read end closed, a write fails once the child is gone instead of blocking
    // on a full pipe.
    close(pipeFd[0]);
    bool written = pid > 0;
    // A program that stops reading must not kill us with SIGPIPE.
    struct sigaction ignore{}, previous{};
    // Set after the fork, so the child does not inherit it; it holds for the whole process until
    // restored below.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    for (size_t done = 0; written && done < mail.size();)
    {
        const ssize_t n = write(pipeFd[1], mail.data() + done, mail.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            written = false;
        else
            done += size_t(n);
    }
    // The child sees the end of its input only now, so this must come before the wait.
    close(pipeFd[1]);
    sigaction(SIGPIPE, &previous, nullptr);
    int status = 0;
    if (pid > 0)
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
    // An exit code is passed on as the error, 75 staying 75; a signal is added to 128, so 9 gives
    // 137. An exit of 0 after an incomplete write still counts as a failure.
    if (pid <= 0)
        m_nLastError = kFailure;
    else if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && written)
        m_nLastError = 0;
    else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        m_nLastError = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        m_nLastError = 128 + WTERMSIG(status);
    else
        m_nLastError = kFailure;
    return m_nLastError == 0;
}
