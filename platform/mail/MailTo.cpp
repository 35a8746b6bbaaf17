/*
 * Checks an address, turns it into a link and hands that to the desktop; StartMail runs the steps
 * in this order and stops at the first that fails.
 */
#include "platform/mail/MailTo.h"

#include "platform/winbase/DesktopOpen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

bool IsMailAddress(const std::string& address)
{
    const size_t at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == address.size() || address.find('@', at + 1) != std::string::npos)
        return false;
    // The unsigned type keeps bytes from 0x80 on above the blank, so UTF-8 letters pass.
    return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

std::string MailtoLink(const std::string& address)
{
    std::string link = "mailto:";
    for (unsigned char c : address)
    {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '@')
            link += char(c);
        else
        {
            // Room for the percent sign, two digits and the terminator: a plus becomes %2B.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            link += hex;
        }
    }
    return link;
}

MailResult StartMail(const std::string& address)
{
    if (address.empty())
        return MailResult::Empty;
    if (!IsMailAddress(address))
        return MailResult::Invalid;
    return OpenWithDesktop(MailtoLink(address)) ? MailResult::Started : MailResult::NoProgram;
}
