/*
 * Checks how a report is collected from standard output: opening a report file redirects what the
 * process prints, and closing it puts the text in place and gives standard output back. Text can
 * come from printf, from std::cout or through ReportWrite. Failures reach the user through the
 * message box handler, which the tests replace with one that collects the texts. Handler and
 * database pointers are process-wide, so each test that changes them restores them before it ends.
 */
#include "family/kvimmoass/records/ReportOutput.h"
#include "core/Escape.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/pdf/tests/PdfProbe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(ReportOutput, PagesPrintedBetweenOpenAndCloseFormOneFile)
{
    // mkdtemp writes the chosen name over the six X characters, so this must be a writable array
    // and not a pointer to a literal.
    char tmpl[] = "/tmp/kvreport.XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string path = dir + "/Tabellen.html";
    {
        std::FILE* old = std::fopen(path.c_str(), "w");
        std::fputs("alter Inhalt, der verschwinden muss", old);
        std::fclose(old);
    }
    int handle = OpenOutpuFile(path.c_str());
    ASSERT_NE(handle, 0);
    std::printf("<html><body>\n<p>Seite %d</p>\n", 1);
    // Printed text arrives byte for byte, umlauts included, unlike text given to ReportWrite,
    // which the last test finds converted.
    std::cout << "<p>Seite 2 mit Größe 5 m²</p>\n";
    std::printf("</body></html>\n");
    EXPECT_EQ(CloseOutpuFile(handle), 1);
    // Standard output is the process's own again.
    std::printf("nach dem Bericht\n");
    // Without the flush the line could still sit in the stdio buffer, and the comparison below
    // would not notice if it were bound for the report.
    std::fflush(stdout);

    EXPECT_EQ(kvtest::ReadFile(path),
              "<html><body>\n<p>Seite 1</p>\n<p>Seite 2 mit Größe 5 m²</p>\n</body></html>\n");
    EXPECT_EQ(CloseOutpuFile(handle), 1) << "a second close does nothing";
    EXPECT_EQ(CloseOutpuFile(0), 1);

    // A new report file is the user's alone.
    std::string neu = dir + "/Neu.html";
    // Nothing is printed between open and close, and the empty report must still exist as a file.
    EXPECT_EQ(CloseOutpuFile(OpenOutpuFile(neu.c_str())), 1);
    // The keyword struct is needed because a function of the same name hides the type.
    struct stat st
    {
    };
    ASSERT_EQ(stat(neu.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    fs::remove_all(dir);
}

TEST(ReportOutput, AFileThatCannotBeOpenedIsReported)
{
    std::vector<std::string> messages;
    auto previous = SetMessageBoxHandler([&messages](HWND, const CString& text, const CString&, UINT) {
        messages.push_back(text.str());
        return IDOK;
    });
    EXPECT_EQ(OpenOutpuFile("/nonexistent-folder/Tabellen.html"), 0);
    // The handler refers to the local vector, so it is taken out before an ASSERT can leave the
    // test.
    SetMessageBoxHandler(previous);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("/nonexistent-folder/Tabellen.html"), std::string::npos);
}

TEST(ReportOutput, ReportsReadThroughTheCallersDatabases)
{
    CDatenbank* oldMain = GetDefaultDatabase();
    CDatenbank* oldPlz = GetPlzDatabase();
    CDatenbank main, plz;
    EXPECT_EQ(SetDatabasePointers(nullptr, &main, &plz), 1);
    EXPECT_EQ(GetDefaultDatabase(), &main);
    EXPECT_EQ(GetPlzDatabase(), &plz);
    // The two databases are locals; leaving them set would give later tests dangling pointers.
    SetDatabasePointer(oldMain, oldPlz);
}

TEST(ReportOutput, AWriteThatFailsIsShownWhenTheFileIsClosed)
{
    std::vector<std::string> messages;
    auto previous = SetMessageBoxHandler([&messages](HWND, const CString& text, const CString&, UINT) {
        messages.push_back(text.str());
        return IDOK;
    });
    // A full disk: the device takes the file but no byte of it.
    int handle = OpenOutpuFile("/dev/full");
    ASSERT_NE(handle, 0);
    EXPECT_TRUE(ReportFileOpen());
    // The write still returns true although the device takes nothing. The loss comes out at
    // closing, as one message, and CloseOutpuFile returns 1 even then.
    EXPECT_TRUE(ReportWrite(std::string(100000, 'x')));
    EXPECT_EQ(CloseOutpuFile(handle), 1);
    EXPECT_FALSE(ReportFileOpen());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Der Bericht konnte nicht vollständig in die Datei \"/dev/full\" geschrieben werden.");

    // A report that was written whole says nothing.
    messages.clear();
    const fs::path dir = fs::temp_directory_path() / ("kvreport-ok-" + std::to_string(getpid()));
    fs::create_directories(dir);
    handle = OpenOutpuFile((dir / "ok.html").c_str());
    EXPECT_TRUE(ReportWrite("<p>Grüße</p>"));
    CloseOutpuFile(handle);
    SetMessageBoxHandler(previous);
    EXPECT_TRUE(messages.empty());
    // ReportWrite turns the UTF-8 text into single-byte characters. The literal is split because
    // "\xDFe" would be read as one hex escape that swallows the "e".
    EXPECT_EQ(kvtest::ReadFile((dir / "ok.html").string()), "<p>Gr\xFC\xDF"
                                                             "e</p>");
    fs::remove_all(dir);
}
