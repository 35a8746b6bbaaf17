/*
 * Checks which targets desktopMayOpen lets the desktop open, and that createUniqueReportFile
 * returns -1 when it has no existing folder to write to.
 */
#include "controls/HtmlReportFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(ReportDesktopTarget, OnlyWebAddressesAndLocalPagesGoToTheDesktop)
{
    // Web addresses need http or https, files an absolute path or file address ending in .htm or
    // .html, both in any letter case. A line break rules out even an https address.
    struct Case
    {
        const char* target;
        bool handedOn;
    } cases[] = {
        {"/tmp/korvane-ab12/~kv123456.html", true},
        {"/home/x/GewinnVerlust.HTM", true},
        {"file:///tmp/Liste.htm", true},
        {"https://www.example.org/", true},
        {"HTTP://example.org/a?b=c", true},
        {"/tmp/Bericht.pdf", false},
        {"/usr/bin/xterm", false},
        {"GewinnVerlust.htm", false}, // relative: could be read as an option or resolve elsewhere
        {"--help.html", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/a.html", false},
        {"https://example.org/\nx", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktopMayOpen(c.target), c.handedOn) << c.target;
}

TEST(ReportFileCreation, FailsWithoutAFolder)
{
    fs::path dir = fs::temp_directory_path() / ("kv-reportfile-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string path;
    EXPECT_EQ(createUniqueReportFile("", "~kv", ".html", path), -1);
    // The parent exists but "fehlt" does not: the function must not create the folder itself.
    EXPECT_EQ(createUniqueReportFile((dir / "fehlt").string(), "~kv", ".html", path), -1);
    fs::remove_all(dir);
}
