#include "controls/HtmlReportFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(DesktopOpen, HandsOnlyWebAddressesAndLocalPagesToTheDesktop)
{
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
    std::vector<std::string> opened;
    DesktopOpener previous = SetDesktopOpener([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    for (const auto& c : cases)
    {
        opened.clear();
        EXPECT_EQ(desktopMayOpen(c.target), c.handedOn) << c.target;
        EXPECT_EQ(openWithDesktop(c.target), c.handedOn) << c.target;
        EXPECT_EQ(opened.size(), c.handedOn ? 1u : 0u) << c.target;
    }
    SetDesktopOpener(previous);
}

TEST(ReportFileCreation, RefusesWhatItCannotReplace)
{
    fs::path dir = fs::temp_directory_path() / ("kv-reportfile-" + std::to_string(getpid()));
    fs::create_directories(dir / "Ordner.htm");
    EXPECT_EQ(createReportFileAt((dir / "Ordner.htm").string()), -1);
    EXPECT_TRUE(fs::is_directory(dir / "Ordner.htm"));
    EXPECT_EQ(createReportFileAt(""), -1);
    std::string path;
    EXPECT_EQ(createUniqueReportFile("", "~kv", ".html", path), -1);
    EXPECT_EQ(createUniqueReportFile((dir / "fehlt").string(), "~kv", ".html", path), -1);
    fs::remove_all(dir);
}
