#pragma once
// Starting a new message in the desktop's mail program: a checked address becomes a
// percent-encoded "mailto:" link, started without a shell.

#include <string>

// One "@" with text on both sides, no blank and no control character.
bool IsMailAddress(const std::string& address);
// "mailto:" and the address with every character outside the unreserved ones (and "@")
// percent-encoded, so nothing in it is read as a header or a second recipient.
std::string MailtoLink(const std::string& address);

enum class MailResult
{
    Empty,     // no address: nothing started
    Invalid,   // not an address: nothing started
    Started,   // the desktop took the link
    NoProgram, // no program could be started
};
MailResult StartMail(const std::string& address);
