/*
 * Checks which addresses IsDesktopBrowsable accepts by running a table of web, file and command
 * strings against pages and a script created in a temporary folder.
 */
#include "shell/MainFrame.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(DesktopBrowsable, OnlyWebPagesAndLocalHtmlFilesGoToTheDesktop)
{
    std::filesystem::path dir = kvtest::uniqueTempDir("kv-browsable");
    // With an empty path, the files below would land in the working directory, so the test stops
    // here.
    ASSERT_FALSE(dir.empty());
    std::ofstream(dir / "Bericht.HTML") << "<html></html>";
    std::ofstream(dir / "alt.htm") << "<html></html>";
    // The script really exists, so its refusal can't be put down to a missing file.
    std::ofstream(dir / "start.sh") << "#!/bin/sh\n";
    struct Case
    {
        const char* name;
        std::string address;
        bool allowed;
    };
    const Case cases[] = {
        {"a web page", "https://example.org/", true},
        {"plain http, any case", "HTTP://example.org/a?b=c", true},
        {"a local report", (dir / "Bericht.HTML").string(), true},
        {"an old-style page", (dir / "alt.htm").string(), true},
        {"a local report as file URL", "file://" + (dir / "alt.htm").string(), true},
        {"a script", (dir / "start.sh").string(), false},
        {"a missing page", (dir / "fehlt.html").string(), false},
        {"another scheme", "ftp://example.org/x.html", false},
        {"a command line", "xterm -e sh", false},
        {"a folder named like a page", dir.string() + ".html", false},
    };
    // EXPECT_EQ carries on after a mismatch, so the remaining cases and the folder's removal still
    // run.
    for (const Case& c : cases)
        EXPECT_EQ(IsDesktopBrowsable(CString(c.address)), c.allowed) << c.name;
    std::filesystem::remove_all(dir);
}
