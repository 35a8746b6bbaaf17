// Installing into a temporary home: files, times, ini files, desktop entries, the user unit, the
// uninstall list and entry, and the user's answers on newer, read-only and unwritable files.
#include "Payload.h"

#include "installer/InstallProgress.h"
#include "installer/ShellShortcut.h"

#include "platform/winbase/Registry.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

using namespace instwiztest;

namespace
{
// The same moment as entryTime() builds, so a test can make a file older than its entry, equal or
// newer; change both together.
const char* const kTime = "2024;4;2;11;46;40";

// Installs into a temporary home with scripted answers to the message boxes. A question adds its
// text to boxes.texts and takes the next of boxes.answers, so the number of texts is the number of
// questions since the list was last cleared.
class InstallTest : public ::testing::Test
{
  protected:
    // The blanks in the path make the quoting of Exec, ExecStart and UninstallString matter. The
    // folder does not exist yet, so Install has to create it.
    void SetUp() override { prefix = home.root / "Programme mit Leerzeichen/korvane"; }

    // Opens a program file made of a hand-written table and its contents.
    void openPayload(const std::string& table, const std::vector<std::string>& contents)
    {
        writeFile(home.root / "setup", programWith(payloadBytes(table, contents)));
        ASSERT_TRUE(package.Open((home.root / "setup").string()));
    }

    bool install() { return package.Install(prefix.string(), &progress, nullptr); }

    // kTime as mktime wants it: years from 1900 and months from 0, so 2024 and April are 124 and
    // 3, with summer time left to the library.
    std::time_t entryTime()
    {
        std::tm tm{};
        tm.tm_year = 124, tm.tm_mon = 3, tm.tm_mday = 2, tm.tm_hour = 11, tm.tm_min = 46, tm.tm_sec = 40;
        tm.tm_isdst = -1;
        return std::mktime(&tm);
    }

    static std::time_t mtime(const fs::path& path)
    {
        struct stat st;
        return stat(path.c_str(), &st) == 0 ? st.st_mtime : -1;
    }

    static void setMtime(const fs::path& path, std::time_t time)
    {
        // The first value is the access time, set to now; the second is the modification time with
        // no fraction of a second, so that comparing whole seconds is exact.
        const timespec times[2] = {{0, UTIME_NOW}, {time, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }

    bool hasStatus(const std::string& line) const
    {
        for (const CString& l : progress.StatusLines())
        {
            if (l.str() == line)
                return true;
        }
        return false;
    }

    // Started programs run on their own, so tests look for the files they leave. The wait gives up
    // after 500 rounds of 20 ms, about 10 seconds, and asks done() once more at the end so that a
    // result from the last pause counts.
    template <class Done> static bool waitFor(Done done)
    {
        for (int i = 0; i < 500 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return done();
    }

    // Declared first and so destroyed last: the temporary home is still there while the package
    // and the progress are torn down.
    TempHome home;
    ScriptedBoxes boxes;
    fs::path prefix;
    CInstallPackage package;
    CInstallProgress progress;
};

// The exit code of a shell command, or -1 when it did not end by exiting, for example through a
// signal.
int run(const std::string& command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

// Goes the whole way from a manifest to the installed files; the four entries cover the main
// program, a picture, an ini file and a service.
TEST_F(InstallTest, InstallsKorvdeskWithItsFilesLinksServiceAndUninstallEntry)
{
    const fs::path source = home.root / "source";
    writeFile(source / "korvane.ini", "[Pfade]\r\nDaten=%MAINDIR%\\daten\r\n");
    writeFile(source / "kvtestsvc", "#!/bin/sh\nexit 0\n");
    writeFile(source / "setup.manifest", std::string("product=korvane\nfolder=korvane\nversion=1.0\ntitle=T\n") +
                                             KV_KORVDESK + ";\\korvdesk; ;90\n" + KV_SOURCE_DIR +
                                             "/resources/installer/tile.jpg;\\pictures\\tile.jpg; ;0\n"
                                             "korvane.ini;\\korvane.ini; ;0\n"
                                             "kvtestsvc;\\kvtestsvc;kvtestsvc;16\n");
    std::string error;
    ASSERT_TRUE(PackFromManifest(KV_INSTWIZ, (source / "setup.manifest").string(), (home.root / "setup").string(),
                                 error))
        << error;
    ASSERT_TRUE(package.Open((home.root / "setup").string()));
    ASSERT_TRUE(install());
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();

    EXPECT_EQ(readFile(prefix / "korvdesk"), readFile(KV_KORVDESK));
    EXPECT_EQ(access((prefix / "korvdesk").c_str(), X_OK), 0);
    EXPECT_EQ(readFile(prefix / "pictures/tile.jpg"), readFile(fs::path(KV_SOURCE_DIR) / "resources/installer/tile.jpg"));
    EXPECT_NE(access((prefix / "pictures/tile.jpg").c_str(), X_OK), 0) << "a picture is no program";
    EXPECT_EQ(mtime(prefix / "korvdesk"), mtime(KV_KORVDESK));
    EXPECT_EQ(mtime(prefix / "pictures/tile.jpg"), mtime(fs::path(KV_SOURCE_DIR) / "resources/installer/tile.jpg"));

    // %MAINDIR%\daten becomes the install folder followed by /daten: the placeholder is replaced
    // and the backslash turned.
    EXPECT_EQ(readFile(home.config() / "korvane.ini"), "[Pfade]\r\nDaten=" + prefix.string() + "/daten\r\n")
        << "ini files go to the configuration folder with the install folder in place";
    EXPECT_FALSE(fs::exists(prefix / "korvane.ini"));

    CInstallPackage list;
    std::ifstream uis(prefix / "korvane.uis", std::ios::binary);
    ASSERT_TRUE(list.ReadHeader(uis));
    EXPECT_EQ(list.GetEntryCount(), 4);
    EXPECT_EQ(list.m_strHeader[6], prefix.string());

    // Of the main program's flags 90, 2 asks for the desktop entry and 8 for the one in the menu;
    // none asks for a start at login.
    for (const fs::path& link : {home.desktop() / "korvane.desktop", home.applications() / "korvane.desktop"})
    {
        ASSERT_TRUE(fs::exists(link)) << link;
        EXPECT_EQ(run("desktop-file-validate '" + link.string() + "'"), 0) << readFile(link);
        EXPECT_NE(readFile(link).find("Exec=\"" + (prefix / "korvdesk").string() + "\""), std::string::npos)
            << readFile(link);
    }
    EXPECT_FALSE(fs::exists(home.autostart() / "korvane.desktop"));

    const std::string unit = readFile(home.units() / "kvtestsvc.service");
    EXPECT_NE(unit.find("ExecStart=\"" + (prefix / "kvtestsvc").string() + "\""), std::string::npos) << unit;
    EXPECT_NE(unit.find("WantedBy=default.target"), std::string::npos);
    // Without a user service manager the unit cannot be enabled, and the user is told.
    EXPECT_TRUE(hasStatus("Fehler: Der Dienst kvtestsvc konnte nicht eingerichtet werden."));
    // The failed service counts as an error but does not stop the installation: Install returned
    // true above.
    EXPECT_TRUE(package.HadErrors());

    EXPECT_FALSE(kvwin::Registry::Get("Software\\Quillmark\\Uninstall\\korvane", "DisplayName"))
        << "no uninstaller, so no entry that offers a removal";
    EXPECT_FALSE(package.IsOpen()) << "the payload is closed after the installation";
}

// The entry names the uninstaller the package brings, or the one an earlier installation left in
// the data folder; without one there is no entry.
TEST_F(InstallTest, UninstallEntryOnlyWithAnUninstaller)
{
    const fs::path uninstallers = home.root / "home/.local/share/Quillmark";
    struct Case
    {
        const char* what;
        std::string table;
        std::vector<std::string> contents;
        const char* earlier; // an uninstaller already in the data folder, "" for none
        const char* named;   // the uninstaller the entry names, "" for no entry
        const char* icon;    // relative to the install folder
    } cases[] = {
        {"in the package, no main program", entryBytes("\\QMUNINST.EXE", 0, kTime) + entryBytes("\\a.txt", 0, kTime),
         {"uninst", "a"}, "", "QMUNINST.EXE", ""},
        {"from an earlier installation", entryBytes("\\korvdesk", 64, kTime), {"K"}, "qmUninst", "qmUninst",
         "korvdesk"},
        {"none", entryBytes("\\korvdesk", 64, kTime), {"K"}, "", "", ""},
    };
    const CString key = "Software\\Quillmark\\Uninstall\\korvane";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both are cleared because the first case leaves QMUNINST.EXE in the data folder; the last
        // case would find it and get an entry after all.
        fs::remove_all(uninstallers);
        kvwin::Registry::DeleteKey(key);
        if (*c.earlier)
            writeFile(uninstallers / c.earlier, "#!/bin/sh\n");
        // A package of its own per case, since an installation closes the payload of the package
        // it ran on.
        CInstallPackage p;
        writeFile(home.root / "setup", programWith(payloadBytes(c.table, c.contents)));
        ASSERT_TRUE(p.Open((home.root / "setup").string()));
        ASSERT_TRUE(p.Install(prefix.string(), nullptr, nullptr));
        EXPECT_FALSE(p.HadErrors());
        if (!*c.named)
        {
            EXPECT_FALSE(kvwin::Registry::Get(key, "DisplayName"));
            continue;
        }
        EXPECT_TRUE(fs::exists(uninstallers / c.named)) << "the uninstaller lies in the data folder";
        ASSERT_TRUE(kvwin::Registry::Get(key, "DisplayName"));
        EXPECT_EQ(kvwin::Registry::Get(key, "DisplayName")->text, "korvane");
        // The icon is the entry with flag 64; a package without one gets an empty value, not a
        // missing one.
        EXPECT_EQ(kvwin::Registry::Get(key, "DisplayIcon")->text, *c.icon ? (prefix / c.icon).string() : "");
        // Two quoted paths, the uninstaller and the list it is to work from; the blanks in the
        // install folder would split them without the quotes.
        EXPECT_EQ(kvwin::Registry::Get(key, "UninstallString")->text,
                  "\"" + (uninstallers / c.named).string() + "\" \"" + (prefix / "korvane.uis").string() + "\"");
    }
}

TEST_F(InstallTest, NewerAndSameTimeFiles)
{
    openPayload(entryBytes("\\prog", 2, kTime), {"new"});
    writeFile(prefix / "prog", "mine");
    // 100 seconds newer than the entry, which is what brings the question.
    setMtime(prefix / "prog", entryTime() + 100);
    boxes.answers = {IDYES};
    ASSERT_TRUE(install());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("ist neuer als die, die Sie installieren wollen."), std::string::npos);
    EXPECT_EQ(readFile(prefix / "prog"), "mine") << "Yes skips the file";
    EXPECT_EQ(mtime(prefix / "prog"), entryTime() + 100);
    EXPECT_TRUE(fs::exists(home.desktop() / "korvane.desktop")) << "a skipped file still gets its shortcuts";

    CInstallPackage again;
    ASSERT_TRUE(again.Open((home.root / "setup").string()));
    // Exactly the entry's time: not newer, so the file is replaced without a question, and the
    // count stays at the one from the first run.
    setMtime(prefix / "prog", entryTime());
    ASSERT_TRUE(again.Install(prefix.string(), nullptr, nullptr));
    EXPECT_EQ(boxes.texts.size(), 1u) << "the same time asks nothing";
    EXPECT_EQ(readFile(prefix / "prog"), "new");
}

TEST_F(InstallTest, ReadOnlyCancelStopsAtZeroAndTheNextRunStartsAtTheFirstFile)
{
    openPayload(entryBytes("\\a", 0, kTime) + entryBytes("\\b", 0, kTime), {"A", "B"});
    writeFile(prefix / "b", "old");
    // Older than its entry, so the question about newer files stays away and only the read-only
    // one comes.
    setMtime(prefix / "b", entryTime() - 100);
    fs::permissions(prefix / "b", fs::perms::owner_read | fs::perms::group_read);
    boxes.answers = {IDCANCEL};
    EXPECT_FALSE(install());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("ist schreibgeschützt."), std::string::npos);
    // The question concerns the second file, yet both bars stand at 0 after the stop.
    EXPECT_EQ(progress.OverallPos(), 0);
    EXPECT_EQ(progress.StepPos(), 0);
    EXPECT_EQ(readFile(prefix / "b"), "old");
    EXPECT_FALSE(fs::exists(prefix / "korvane.uis")) << "a stopped installation writes no list";
    EXPECT_FALSE(kvwin::Registry::Get("Software\\Quillmark\\Uninstall\\korvane", "DisplayName"));

    // Status lines of both runs pile up in one list, so this count is the index of the second
    // run's first line.
    const size_t before = progress.StatusLines().size();
    boxes.answers = {IDYES};
    // The stopped run left the payload open, so the same package can install again without Open.
    ASSERT_TRUE(install());
    ASSERT_GT(progress.StatusLines().size(), before);
    EXPECT_EQ(progress.StatusLines()[before], (prefix / "a").string()) << "the next run starts at the first file";
    EXPECT_EQ(readFile(prefix / "b"), "B");
    EXPECT_EQ(mtime(prefix / "b"), entryTime());
    EXPECT_TRUE(fs::exists(prefix / "korvane.uis"));
}

// An old menu entry is laid out first, then the package is installed over it. The first answer
// decides whether to go on in another folder, the second whether to keep the old entry's
// arguments; for the same folder neither is asked.
TEST_F(InstallTest, ExistingShortcuts)
{
    struct Case
    {
        const char* what;
        const char* oldFolder; // relative to the temporary home, empty: the new folder
        std::deque<int> answers;
        size_t questions;
        bool installs;
        bool keepsArguments;
    } cases[] = {
        {"another folder, go on, keep -x", "andere", {IDYES, IDYES}, 2, true, true},
        {"another folder, go on, drop -x", "andere", {IDYES, IDNO}, 2, true, false},
        {"another folder, stop", "andere", {IDNO}, 1, false, true},
        {"the same folder", "", {}, 0, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(prefix);
        const fs::path oldFolder = *c.oldFolder ? home.root / c.oldFolder : prefix;
        fs::create_directories(oldFolder);
        CShortcut old;
        old.SetCmdArguments("-x");
        // Folder code 2 is the applications menu, where flag 8 of the package's entry makes its
        // own shortcut under the same name.
        ASSERT_TRUE(old.CreateShortCut((oldFolder / "korvdesk").string(), "korvane", oldFolder.string(), 2, "", "", 0));
        const std::string before = readFile(home.applications() / "korvane.desktop");

        CInstallPackage p;
        writeFile(home.root / "setup", programWith(payloadBytes(entryBytes("\\korvdesk", 8, kTime), {"K"})));
        ASSERT_TRUE(p.Open((home.root / "setup").string()));
        boxes.texts.clear();
        boxes.answers = c.answers;
        EXPECT_EQ(p.Install(prefix.string(), nullptr, nullptr), c.installs);
        EXPECT_EQ(boxes.texts.size(), c.questions);
        if (c.questions > 0)
        {
            EXPECT_EQ(boxes.texts[0].find("Im Menü Programme existiert bereits eine Verknüpfung für korvane"), 0u);
        }
        if (c.questions > 1)
        {
            EXPECT_NE(boxes.texts[1].find("Bisher wurde korvane mit folgenden Paremetern aufgerufen:\n\n-x"),
                      std::string::npos);
        }
        EXPECT_EQ(fs::exists(prefix / "korvdesk"), c.installs);
        const std::string after = readFile(home.applications() / "korvane.desktop");
        // A stop and an entry already pointing to the install folder both leave the file untouched
        // byte for byte, so there is nothing to resolve.
        if (!c.installs || !*c.oldFolder)
        {
            EXPECT_EQ(after, before) << "the shortcut stays as it was";
            continue;
        }
        CShortcut link;
        CString target, arguments, description;
        ASSERT_EQ(link.ResolveShortCut("korvane", 2, nullptr, target, arguments, description), 0);
        EXPECT_EQ(target, (prefix / "korvdesk").string());
        EXPECT_EQ(arguments, c.keepsArguments ? "-x" : "");
    }
}

TEST_F(InstallTest, ProgramsStartOnceAndNotAgainWhenTheyExistedBefore)
{
    // "once" counts its starts; "onlynew" runs only on a first installation; "late" ends the
    // wait once every earlier start has had its chance.
    const std::string once = "#!/bin/sh\necho x >> once.count\n";
    const std::string onlyNew = "#!/bin/sh\necho x > onlynew.started\n";
    const std::string late = "#!/bin/sh\nsleep 1\necho x > late.started\n";
    // "once" carries both 1 and 16, so the start after installation and the tick both apply to it,
    // yet it must start once. The scripts write to relative names, which land in the install
    // folder because a program starts in its own folder.
    const std::string table = entryBytes("\\once", PE_RUN_AFTER_INSTALL | PE_RUN_IF_CHECKED, kTime) +
                              entryBytes("\\onlynew", PE_RUN_AFTER_INSTALL | PE_RUN_ONLY_IF_NEW, kTime) +
                              entryBytes("\\late", PE_RUN_IF_CHECKED, kTime);
    openPayload(table, {once, onlyNew, late});
    ASSERT_TRUE(install());
    package.RunPrograms(prefix.string(), true);
    ASSERT_TRUE(waitFor([&] { return fs::exists(prefix / "late.started"); }));
    EXPECT_EQ(readFile(prefix / "once.count"), "x\n") << "flags 1 and 16 start a program once";
    EXPECT_TRUE(fs::exists(prefix / "onlynew.started")) << "a first installation starts it";

    // The marks of the first round go, or the checks after the second would find them.
    for (const char* f : {"once.count", "onlynew.started", "late.started"})
        fs::remove(prefix / f);
    CInstallPackage again;
    ASSERT_TRUE(again.Open((home.root / "setup").string()));
    // All three files exist now, which is what keeps "onlynew" from starting this time.
    ASSERT_TRUE(again.Install(prefix.string(), nullptr, nullptr));
    again.RunPrograms(prefix.string(), true);
    ASSERT_TRUE(waitFor([&] { return fs::exists(prefix / "late.started"); }));
    EXPECT_FALSE(fs::exists(prefix / "onlynew.started")) << "it existed before";

    fs::remove(prefix / "late.started");
    fs::remove(prefix / "once.count");
    again.RunPrograms(prefix.string(), false);
    ASSERT_TRUE(waitFor([&] { return fs::exists(prefix / "once.count"); }));
    EXPECT_FALSE(fs::exists(prefix / "late.started")) << "without the tick only flag 1 starts";
}

// The installer unpacks its own pictures into a folder named by KV_RESOURCES, which goes when it
// ends: a program started from the finish page must not inherit it, and starts in its folder.
TEST_F(InstallTest, AStartedProgramDoesNotInheritTheInstallersPicturesAndStartsInItsFolder)
{
    // ${KV_RESOURCES-keine} gives "keine" only when the variable is unset; one that is set but
    // empty would print nothing there.
    const std::string probe = "#!/bin/sh\necho \"${KV_RESOURCES-keine} $(pwd)\" > started.txt\n";
    openPayload(entryBytes("\\probe", PE_RUN_IF_CHECKED, kTime), {probe});
    ASSERT_TRUE(install());
    const char* before = std::getenv("KV_RESOURCES");
    // Copied, since setenv may make the pointer from getenv invalid.
    const std::string saved = before ? before : "";
    setenv("KV_RESOURCES", "/tmp/instwiz-bilder", 1);
    package.RunPrograms(prefix.string(), true);
    // Puts the test process back as it was, with a variable that was not set removed rather than
    // left empty, so that later tests are not affected.
    if (before)
        setenv("KV_RESOURCES", saved.c_str(), 1);
    else
        unsetenv("KV_RESOURCES");
    // The shell creates the file before echo fills it, so waiting for its existence alone could
    // read it empty.
    ASSERT_TRUE(waitFor([&] { return fs::exists(prefix / "started.txt") && fs::file_size(prefix / "started.txt") > 0; }));
    EXPECT_EQ(readFile(prefix / "started.txt"), "keine " + fs::canonical(prefix).string() + "\n");
}

TEST_F(InstallTest, ATargetBehindALinkOutOfTheFolderRefusesTheWholeInstallation)
{
    // The harmless entry stands first: that it is not written shows that the targets are checked
    // before the first file goes out.
    openPayload(entryBytes("\\a", 0, kTime) + entryBytes("\\sub\\x", 0, kTime), {"A", "X"});
    fs::create_directories(prefix);
    fs::create_directories(home.root / "outside");
    // By its text sub\x lies inside the folder; only following the link leads outside.
    fs::create_directory_symlink(home.root / "outside", prefix / "sub");
    boxes.answers = {IDOK};
    EXPECT_FALSE(install());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], kDamagedPackage);
    EXPECT_FALSE(fs::exists(prefix / "a")) << "nothing is written";
    EXPECT_TRUE(fs::is_empty(home.root / "outside"));
}

TEST_F(InstallTest, AFileThatCannotBeWrittenAsksAndCancelStops)
{
    openPayload(entryBytes("\\a", 0, kTime) + entryBytes("\\b", 0, kTime), {"A", "B"});
    fs::create_directories(prefix / "b"); // a folder where the file must go
    // Older than the entry, so the question about a newer file does not come between.
    setMtime(prefix / "b", entryTime() - 100);
    // Retry runs into the same folder and asks again, which makes two questions; Cancel then ends
    // the installation.
    boxes.answers = {IDRETRY, IDCANCEL};
    EXPECT_FALSE(install());
    ASSERT_EQ(boxes.texts.size(), 2u);
    for (const std::string& text : boxes.texts)
        EXPECT_NE(text.find((prefix / "b").string() + "\n\nkann nicht zum Schreiben geöffnet werden."),
                  std::string::npos);
    EXPECT_EQ(readFile(prefix / "a"), "A") << "what was written stays";
    EXPECT_FALSE(fs::exists(prefix / "korvane.uis"));
    EXPECT_FALSE(kvwin::Registry::Get("Software\\Quillmark\\Uninstall\\korvane", "DisplayName"));
    // Lists the whole folder, since a temporary file could have any name.
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(prefix))
        names.insert(item.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"a", "b"})) << "no temporary file stays";
}

TEST_F(InstallTest, EmptyTableWritesOnlyTheList)
{
    openPayload("", {});
    ASSERT_TRUE(install());
    CInstallPackage list;
    std::ifstream uis(prefix / "korvane.uis", std::ios::binary);
    ASSERT_TRUE(list.ReadHeader(uis));
    EXPECT_EQ(list.GetEntryCount(), 0);
    EXPECT_EQ(fs::directory_iterator(prefix)->path().filename(), "korvane.uis");
}
