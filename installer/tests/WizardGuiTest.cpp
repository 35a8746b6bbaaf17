// The wizard's pages as the user meets them, the program object in this process, and the packed
// installer started as a program of its own.
#include "Payload.h"

#include "installer/DatabaseServerCheck.h"
#include "installer/FinishDlg.h"
#include "installer/InstwizApp.h"
#include "installer/TargetFolderDlg.h"
#include "installer/WelcomeDlg.h"
#include "installer/WizardPages.h"
#include "installer/resource.h"

#include "platform/afx/FileDialog.h"
#include "platform/afx/Script.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/RunCommand.h"

#include <gtest/gtest.h>

#include <wx/stattext.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

using namespace instwiztest;
using kvafx::TestScript;

namespace
{
// The time written for packed files. The write-protection test dates its existing file 1000
// seconds after the start of 1970, so that file is far older than the packed one.
const char* const kTime = "2024;4;2;11;46;40";
const char* const kTitle = "Quillmark - Installer - korvane Update";

// gtest builds a new fixture for each test, so each test begins with a fresh home and no stored
// target folder. Cases looped over inside one test share that home and must clear what an earlier
// case left there.
class WizardGuiTest : public ::testing::Test
{
  protected:
    // Writes a complete installer file into the temporary home and makes it the package that
    // ThePackage() returns, which the pages then read. A call in a later case overwrites the same
    // file. A version of one blank means that the package has none.
    void open(const std::string& table, const std::vector<std::string>& contents, const std::string& version = "5.0.8.3",
              const std::string& product = "korvane")
    {
        writeFile(home.root / "setup",
                  programWith(payloadBytes(table, contents,
                                           {product, "korvane", version, " ", "C:\\s.exe", kTitle, " "})));
        ASSERT_TRUE(ThePackage().Open((home.root / "setup").string()));
    }

    static CString labelText(CDialog& d, int id)
    {
        // The cast gives null both for a missing control and for one of another type. The
        // substitute text then fails the caller's comparison with a readable message instead of a
        // crash.
        auto* label = dynamic_cast<CAutoSizeLabel*>(d.GetDlgItem(id));
        return label ? label->GetText() : CString("(kein Etikett)");
    }
    // Whether a static text of the page reads so (line breaks of the layout read as blanks).
    static bool showsText(CDialog& d, const std::string& text)
    {
        // Only direct children of the page are looked at, and the whole text must match, not a
        // part of it.
        for (wxWindow* child : d.GetWx()->GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(child))
            {
                std::string shown = label->GetLabelText().ToStdString(wxConvUTF8);
                for (char& c : shown)
                    if (c == '\n')
                        c = ' ';
                if (shown == text)
                    return true;
            }
        return false;
    }

    TempHome home;
};

// The titles of the display's windows, as the window system lists them.
std::string windowTitles()
{
    // xwininfo prints each title in double quotes, so a search that includes the quotes matches a
    // whole title and not a part of a longer one.
    return kvtest::runCommand("xwininfo -root -tree 2>/dev/null");
}

// Starts a program with the temporary home; its exit status is collected by finish().
pid_t start(const std::string& program)
{
    // The child inherits the environment that TempHome has set, so the started installer also
    // works in the temporary folders.
    pid_t pid = fork();
    if (pid == 0)
    {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit leaves out the exit handlers and buffered output
        // copied from the test process, and 127 is the shell's usual status for a command that
        // could not be run.
        _exit(127);
    }
    return pid;
}

// SIGTERM, then the status; a program that does not end is killed and reported as such.
int finish(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    // 300 tries with 50 ms between them give the program about 15 seconds to end by itself.
    for (int i = 0; i < 300; ++i)
    {
        // With WNOHANG the call returns 0 while the program still runs, and its id once it has
        // ended and its status is collected.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    // This wait may block, since SIGKILL cannot be ignored. The status then reports a signal, so
    // WIFEXITED is false and callers can tell it from a normal exit.
    waitpid(pid, &status, 0);
    return status;
}
} // namespace

TEST_F(WizardGuiTest, WelcomePageShowsTheProductAndTheVersionWhenThereIsOne)
{
    struct Case
    {
        const char* version;
        const char* product;
        bool versionShown;
    } cases[] = {{"5.0.8.3", "korvane", true},
                 {" ", "korvane Immobilienassistent mit Finanzierung und Verwaltung", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.product);
        open("", {}, c.version, c.product);
        CWelcomeDlg welcome;
        // The script has to be set before DoModal, which returns only after the script's click on
        // OK has ended the page.
        TestScript::OnDialog(IDD_WELCOME, [&](CDialog& d) {
            EXPECT_EQ(labelText(d, IDC_PRODUCT), c.product);
            EXPECT_EQ(d.GetDlgItem(IDC_VERSION)->IsWindowVisible(), c.versionShown ? TRUE : FALSE);
            if (c.versionShown)
            {
                EXPECT_EQ(labelText(d, IDC_VERSION), "Version: 5.0.8.3");
            }
            // MapDialogRect turns dialog units into pixels, so the limits follow the font in use.
            // The long name must come out wider than 200 units but no wider than the frame, which
            // runs from 96 to 314 and so measures 218.
            CRect label, place = d.MapDialogRect(CRect(0, 0, 200, 30));
            const CRect frame = d.MapDialogRect(CRect(96, 0, 314, 0));
            d.GetDlgItem(IDC_PRODUCT)->GetWindowRect(&label);
            if (!c.versionShown)
            {
                EXPECT_GT(label.Width(), place.Width()) << "a long label grows to its text";
                EXPECT_LE(label.Width(), frame.Width()) << "but is written smaller than run out of its frame";
            }
            else
            {
                EXPECT_GT(label.Height(), 32) << "the product is written 40 pixels high";
            }
            TestScript::Click(d, IDOK);
        });
        EXPECT_EQ(welcome.DoModal(), WIZ_TARGETFOLDER);
    }
}

TEST_F(WizardGuiTest, ChangedFolderStaysInTheProfileWhenTheWizardIsCancelled)
{
    open("", {});
    const std::string chosen = (home.root / "Mein Ordner").string();
    CTargetFolderDlg target;
    TestScript::OnDialog(IDD_TARGETFOLDER, [&](CDialog& d) {
        EXPECT_EQ(labelText(d, IDC_FOLDER), InstallPlaces::DefaultInstallFolder("korvane"));
        EXPECT_EQ(TestScript::Text(d, IDC_STORES_IN),
                  "Der Installationsmanager speichert korvane im unten angegebenen Ordner.");
        // Set before the click on the change button, because the file dialog opens and is answered
        // within that click.
        TestScript::OnFileDialog([&](CFileDialog& f) {
            EXPECT_EQ(f.GetPathName(), InstallPlaces::DefaultInstallFolder("korvane"));
            f.SetPathName(chosen.c_str());
            return int(IDOK);
        });
        TestScript::Click(d, IDC_CHANGE);
        EXPECT_EQ(labelText(d, IDC_FOLDER), chosen);
        TestScript::OnMessageBox(IDNO, "Soll die Installation wirklich abgebrochen werden?");
        TestScript::Click(d, IDCANCEL);
        EXPECT_FALSE(d.IsEnded()) << "No keeps the page open";
        TestScript::OnMessageBox(IDYES, "Soll die Installation wirklich abgebrochen werden?");
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(target.DoModal(), WIZ_END);
    // The folder was stored as soon as it was changed. Neither the cancelled wizard nor the
    // missing installation takes it back.
    EXPECT_EQ(LoadInstallFolder("korvane"), chosen);
}

// A package that brings the private database server's script: after the copy the wizard says
// when the system's MariaDB server is missing and how to install it; with it there, nothing.
TEST_F(WizardGuiTest, CopyPageTellsHowToInstallAMissingDatabaseServer)
{
    struct Case
    {
        const char* what;
        bool serverThere;
    } cases[] = {{"server missing", false}, {"server installed", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path bin = home.root / "sbin";
        // Both cases use the same folder, so it is emptied first and holds a server only if this
        // case puts one there.
        fs::remove_all(bin);
        fs::create_directories(bin);
        if (c.serverThere)
        {
            writeFile(bin / "mariadbd", "#!/bin/sh\n");
            fs::permissions(bin / "mariadbd", fs::perms::owner_all);
        }
        // Only this folder is searched, so the result does not depend on whether the machine
        // running the test has a MariaDB server.
        DatabaseServerCheck::SetSearchFolders(std::vector<std::string>{bin.string()});
        open(entryBytes("\\db-server.sh", 0, kTime), {"#!/bin/sh\n"});
        TestScript::OnDialog(IDD_WELCOME, [](CDialog& d) {
            EXPECT_TRUE(showsText(d, "Herzlich willkommen zur Installation von"));
            TestScript::Click(d, IDOK);
        });
        TestScript::OnDialog(IDD_TARGETFOLDER, [](CDialog& d) { TestScript::Click(d, IDOK); });
        TestScript::OnDialog(IDD_COPYFILES, [&](CDialog& d) {
            EXPECT_TRUE(showsText(d, "Der Installationsmanager ist nun bereit, die notwendigen Dateien zu kopieren."));
            // A box that nobody expects fails the test: with the server there, none comes.
            if (!c.serverThere)
                TestScript::OnMessageBox(IDOK, "Bitte installieren Sie ihn als Administrator, zum Beispiel im "
                                               "Terminal mit:\n\nsudo apt install mariadb-server");
            TestScript::Click(d, IDOK);
        });
        TestScript::OnDialog(IDD_FINISH, [](CDialog& d) { TestScript::Click(d, IDOK); });
        RunWizard(nullptr);
    }
    // The search folders are static and outlive the test. Left as they are, they would point later
    // tests to a temporary folder that is gone.
    DatabaseServerCheck::SetSearchFolders(std::nullopt);
}

TEST_F(WizardGuiTest, BackAfterAStoppedInstallationShowsTheFolderThatWasUsed)
{
    open(entryBytes("\\a", 0, kTime), {"A"});
    const fs::path folder = home.root / "ziel";
    // Written before the permissions change, since an ordinary user cannot open the file for
    // writing once it is read-only.
    writeFile(folder / "a", "old");
    fs::permissions(folder / "a", fs::perms::owner_read);
    // The first entry is the access time, the second the modification time: 1000 seconds after the
    // epoch.
    const timespec old[2] = {{0, UTIME_NOW}, {1000, 0}};
    utimensat(AT_FDCWD, (folder / "a").c_str(), old, 0);

    TestScript::OnDialog(IDD_WELCOME, [](CDialog& d) { TestScript::Click(d, IDOK); });
    TestScript::OnDialog(IDD_TARGETFOLDER, [&](CDialog& d) {
        TestScript::OnFileDialog([&](CFileDialog& f) {
            f.SetPathName(folder.c_str());
            return int(IDOK);
        });
        TestScript::Click(d, IDC_CHANGE);
        TestScript::Click(d, IDOK);
    });
    TestScript::OnDialog(IDD_COPYFILES, [&](CDialog& d) {
        // Cancel at the write-protection question stops the whole installation, not just this one
        // file.
        TestScript::OnMessageBox(IDCANCEL, "ist schreibgeschützt.");
        TestScript::Click(d, IDOK);
        EXPECT_FALSE(d.IsEnded()) << "a stopped installation keeps the page";
        const CString status = TestScript::Text(d, IDC_STATUS);
        // The status text grows as the copy proceeds: the ready line at position 0, then the start
        // line, then the path of the file.
        EXPECT_EQ(status.Find("Bereit zum Kopieren"), 0) << status.str();
        EXPECT_GT(status.Find("Starte Kopiervorgang"), 0);
        EXPECT_GT(status.Find((folder / "a").c_str()), 0);
        // The first ready line begins at 0, before "Starte", so a last 'B' behind "Starte" stands
        // for a ready line added after the stop.
        EXPECT_GT(status.ReverseFind('B'), status.Find("Starte")) << "ready again at the end";
        TestScript::Click(d, IDC_BACK);
    });
    // A second script for the same page, used for the visit that the Back button leads to. It must
    // find the folder chosen on the first visit, not the default.
    TestScript::OnDialog(IDD_TARGETFOLDER, [&](CDialog& d) {
        EXPECT_EQ(labelText(d, IDC_FOLDER), folder.string());
        TestScript::OnMessageBox(IDYES, "wirklich abgebrochen");
        TestScript::Click(d, IDCANCEL);
    });
    RunWizard(nullptr);
    EXPECT_EQ(readFile(folder / "a"), "old");
}

// A program marked to run after the installation needs only OK. One offered on the finish page
// needs the tick and OK, so leaving with Esc starts nothing although the box is ticked.
TEST_F(WizardGuiTest, FinishPageStartsProgramsOnlyOnOk)
{
    struct Case
    {
        const char* what;
        int flags;
        bool checkBox;
        int key; // 0: the OK button
        bool started;
    } cases[] = {{"no finish-page program, OK", PE_RUN_AFTER_INSTALL, false, 0, true},
                 {"a finish-page program, Esc", PE_RUN_IF_CHECKED, true, VK_ESCAPE, false},
                 {"a finish-page program, OK", PE_RUN_IF_CHECKED, true, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path folder = home.root / "ziel";
        // The first case leaves a file "started" behind, which would make the second case fail, as
        // that one expects none.
        fs::remove_all(folder);
        // The script writes to a relative path, so the file turns up where the test looks only if
        // the program is started with the target folder as its working directory.
        open(entryBytes("\\run", c.flags, kTime), {"#!/bin/sh\necho x > started\n"});
        // The folder page does not run here, so the test stores the folder itself before the
        // finish page is opened.
        SaveInstallFolder("korvane", folder.c_str());
        ASSERT_TRUE(ThePackage().Install(folder.c_str(), nullptr, nullptr));
        CFinishDlg finish;
        TestScript::OnDialog(IDD_FINISH, [&](CDialog& d) {
            EXPECT_EQ(labelText(d, IDC_RESULT2), "erfolgreich!");
            EXPECT_EQ(d.GetDlgItem(IDC_RUN)->IsWindowVisible(), c.checkBox ? TRUE : FALSE);
            if (c.checkBox)
            {
                EXPECT_EQ(TestScript::Text(d, IDC_RUN), "korvane jetzt ausführen");
                EXPECT_EQ(d.IsDlgButtonChecked(IDC_RUN), 1u) << "it starts ticked";
            }
            if (c.key)
                TestScript::PressKey(d, c.key);
            else
                TestScript::Click(d, IDOK);
        });
        EXPECT_EQ(finish.DoModal(), WIZ_END);
        if (c.started)
        {
            // The program runs as a process of its own and may write its file only after DoModal
            // has returned, hence the waiting.
            EXPECT_TRUE(kvtest::waitFor([&] { return fs::exists(folder / "started"); }));
        }
        else
        {
            // The program must not be started.
            kvtest::pumpEvents(kvtest::kQuietInterval);
            // Looking at once would prove nothing; the quiet interval gives a wrongly started
            // program time to write its file.
            EXPECT_FALSE(fs::exists(folder / "started"));
        }
    }
}

TEST_F(WizardGuiTest, ProgramObjectRefusesADamagedFileAndTitlesItsWindow)
{
    open("", {});
    std::string damaged = readFile(home.root / "setup");
    // The program part "PROGRAM-IMAGE" takes 13 bytes, so offset 20 is byte 7 of the payload, the
    // "\r" after "1002". One flipped bit there makes the payload differ from the SHA-256 in the
    // trailer.
    damaged[20] ^= 1;
    writeFile(home.root / "damaged", damaged);
    struct Case
    {
        fs::path file;
        int exitCode;
    } cases[] = {{home.root / "damaged", 1}, {home.root / "setup", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file.string());
        CInstwizApp app;
        app.m_strPackageFile = c.file.c_str();
        if (c.exitCode)
            TestScript::OnMessageBox(IDOK, "Diese Installationsdatei ist beschädigt.");
        else
            TestScript::OnDialog(IDD_WELCOME, [&](CDialog& d) {
                EXPECT_EQ(app.m_pMainWnd->GetWindowText(), kTitle);
                // Ends the wizard on its first page, so no scripts are needed for the pages after
                // it.
                d.EndDialog(WIZ_END);
            });
        // False in both cases: the wizard has already run inside InitInstance and no message loop
        // is to follow. Only the exit code tells a refused file from a normal end.
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.ExitInstance(), c.exitCode);
        // The main window may not exist, for example when the file was refused before one was
        // made.
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
        CDocManager::Get().RemoveAll();
    }
}

TEST_F(WizardGuiTest, PackedInstallerShowsItsWindowAndEndsOnSigterm)
{
    // A title of this test's own: other tests show windows on the same display.
    const char* const kRunTitle = "Quillmark - Installer - Lauftest";
    writeFile(home.root / "files/a.txt", "A");
    // The file is named relative to the manifest's folder, as the test never changes its working
    // directory.
    writeFile(home.root / "setup.manifest", std::string("product=korvane\nfolder=korvane\nversion=1.0\ntitle=") +
                                                kRunTitle + "\nfiles/a.txt;\\a.txt; ;0\n");
    std::string error;
    ASSERT_TRUE(PackFromManifest(KV_INSTWIZ, (home.root / "setup.manifest").string(),
                                 (home.root / "korvane-setup").string(), error))
        << error;
    // Started without setting permissions first, so the packer itself has to make its result
    // executable. The damaged copy further down is written by the test and needs the permission
    // added.
    pid_t pid = start((home.root / "korvane-setup").string());
    EXPECT_TRUE(kvtest::waitFor([&] { return windowTitles().find(kRunTitle) != std::string::npos; }, 30));
    int status = finish(pid);
    // The installer has to handle SIGTERM and leave with status 0; a program that the signal
    // simply kills does not count as exited.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    std::string damaged = readFile(home.root / "korvane-setup");
    // With a 128-byte trailer as programWith writes it, this byte lies 172 bytes ahead of the
    // trailer, which itself stays unchanged.
    damaged[damaged.size() - 300] ^= 1;
    writeFile(home.root / "damaged-setup", damaged);
    fs::permissions(home.root / "damaged-setup", fs::perms::owner_all);
    pid = start((home.root / "damaged-setup").string());
    // Its message box, titled with the file's name, comes up; the backdrop never gets the
    // installer's title, so no page runs.
    EXPECT_TRUE(kvtest::waitFor([] { return windowTitles().find("\"damaged-setup\"") != std::string::npos; }, 30))
        << windowTitles();
    // Checked only after the message box has appeared, so the program has already judged the file
    // and the missing title means something.
    EXPECT_EQ(windowTitles().find(kRunTitle), std::string::npos);
    status = finish(pid);
    // Being ended by the signal or leaving with an error code are both accepted here; only a
    // report of success is wrong.
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
