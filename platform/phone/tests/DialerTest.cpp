// The dialling form of stored numbers and what reaches the desktop.
#include "platform/phone/Dialer.h"
#include "platform/winbase/DesktopOpen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Dialer, NumbersReachTheDesktopAsDigitsOnly)
{
    struct Case
    {
        const char* stored;
        const char* link; // "" when nothing is started
    };
    // A plus counts only as the first character that is not a space or tab: " +49 211/1234" keeps
    // it, while "0211 12+34" loses it and gives 02111234.
    const Case cases[] = {
        {"(0211) 12-34 5", "tel:021112345"},
        {"+49 (211) 12 34", "tel:+492111234"},
        {" +49 211/1234", "tel:+492111234"},
        {"0211 12+34", "tel:02111234"},
        {"", ""},
        {"   ", ""},
        {"+", ""},
        {"; rm -rf ~", ""},
        {"0211;reboot", "tel:0211"},
    };
    std::vector<std::string> opened;
    DesktopOpenHandler previous = SetDesktopOpenHandler([&](const std::string& link) {
        opened.push_back(link);
        return true;
    });
    for (const Case& c : cases)
    {
        // Emptied for each row, so that a link from the row before cannot satisfy or spoil the
        // check.
        opened.clear();
        const DialResult r = Dial(c.stored);
        if (*c.link)
        {
            EXPECT_EQ(r, DialResult::Started) << c.stored;
            EXPECT_EQ(opened, std::vector<std::string>{c.link}) << c.stored;
        }
        else
        {
            EXPECT_EQ(r, DialResult::Empty) << c.stored;
            EXPECT_TRUE(opened.empty()) << c.stored;
        }
    }
    // This handler refuses every link; the number has digits, so the answer must be NoProgram and
    // not Empty.
    SetDesktopOpenHandler([](const std::string&) { return false; });
    EXPECT_EQ(Dial("0211 1234"), DialResult::NoProgram);
    // The handler is shared by the whole process, so later tests need the former one back.
    SetDesktopOpenHandler(previous);
}
