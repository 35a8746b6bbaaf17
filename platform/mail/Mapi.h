#pragma once
// Mail without a dialog: complete messages go to the local mail transfer agent, the sendmail
// program (/usr/sbin/sendmail, or the path in the profile value Mail/Sendmail). It is run by its
// absolute path with "-t -oi", without a shell, and reads the recipients from the message.
// Results follow the old mail interface: FALSE on failure with a code kept as the last error
// (the program's exit status when it ran and failed).

#include <string>
#include <vector>

typedef int BOOL;

struct CMapiNachricht
{
    std::vector<std::string> m_To;
    std::vector<std::string> m_CC;
    std::vector<std::string> m_BCC;
    std::string m_Subject;
    std::string m_Text;
    std::vector<std::string> m_Attachments;
    std::vector<std::string> m_AttachmentTitles; // empty, or one per attachment
};

class CMapi
{
  public:
    // The sendmail program of the profile (section "Mail", value "Sendmail") or /usr/sbin/sendmail.
    CMapi();
    // The program given; for callers that know their own.
    explicit CMapi(const std::string& sendmail);
    ~CMapi();
    CMapi(const CMapi&) = delete;
    CMapi& operator=(const CMapi&) = delete;

    enum : int
    {
        kFailure = 2,         // a message that cannot be sent as it stands
        kNotInstalled = 3,    // no program to hand it to
        kAttachmentError = 11 // an attachment that cannot be read
    };

    BOOL IsInstalled() const;
    BOOL IsLoggedOn() const { return m_nSession != 0; }
    int GetLastMapiError() const { return m_nLastError; }

    BOOL Logon(const std::string& profile = "", const std::string& password = "");
    void Logoff();
    // A valid address, or "Name <address>"; the display name is the name, else the address.
    BOOL ResolveName(const std::string& name, std::string* displayName);
    BOOL SendMail(CMapiNachricht& message);

    // The whole message as it goes to the program (for its tests and the trace).
    static std::string BuildMessage(const CMapiNachricht& message, const std::vector<std::string>& attachmentData);

  private:
    std::string m_strSendmail;
    unsigned m_nSession = 0;
    int m_nLastError = 0;
};
