// Addresses handed to the desktop's mail program: checked, then percent-encoded.
#include "platform/mail/MailTo.h"
#include "platform/winbase/DesktopOpen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each row feeds StartMail one address and checks its result and the exact link that reaches a
// handler put in place of the desktop's.
TEST(MailTo, OnlyCheckedAddressesReachTheDesktopEncoded)
{
    struct Case
    {
        const char* address;
        MailResult result;
        const char* link;
    };
    // In the encoded rows ? becomes %3F and & becomes %26, so "?subject=x&body=y" stays part of
    // the address and cannot add fields to the link. The ü goes out as its two UTF-8 bytes,
    // %C3%BC.
    const Case cases[] = {
        {"anna@example.de", MailResult::Started, "mailto:anna@example.de"},
        {"o'brien+tm@example.de", MailResult::Started, "mailto:o%27brien%2Btm@example.de"},
        {"a@b.de?cc=chef@b.de", MailResult::Invalid, ""},
        {"a@b.de?subject=x&body=y", MailResult::Started, "mailto:a@b.de%3Fsubject%3Dx%26body%3Dy"},
        {"a@b.de\nBcc: x@y.de", MailResult::Invalid, ""},
        {"a b@c.de", MailResult::Invalid, ""},
        {"keinat.de", MailResult::Invalid, ""},
        {"@c.de", MailResult::Invalid, ""},
        {"a@", MailResult::Invalid, ""},
        {"", MailResult::Empty, ""},
        {"m\xC3\xBCller@b.de", MailResult::Started, "mailto:m%C3%BCller@b.de"},
    };
    std::vector<std::string> opened;
    // The handler refers to the local vector, so the previous one must be back before this test
    // returns.
    DesktopOpenHandler previous = SetDesktopOpenHandler([&](const std::string& link) {
        opened.push_back(link);
        return true;
    });
    for (const Case& c : cases)
    {
        opened.clear();
        EXPECT_EQ(StartMail(c.address), c.result) << c.address;
        // An empty link means that the handler must not have been called at all.
        if (*c.link)
            EXPECT_EQ(opened, std::vector<std::string>{c.link}) << c.address;
        else
            EXPECT_TRUE(opened.empty()) << c.address;
    }
    // A valid address whose handler reports failure must give NoProgram, not Invalid.
    SetDesktopOpenHandler([](const std::string&) { return false; });
    EXPECT_EQ(StartMail("anna@example.de"), MailResult::NoProgram);
    SetDesktopOpenHandler(previous);
}
