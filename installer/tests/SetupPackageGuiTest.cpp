// The package the build makes, installed through the wizard's pages into a temporary home, and
// the installed korvdesk started from the finish page as a program of its own.
#include "Payload.h"

#include "installer/InstwizApp.h"
#include "installer/WizardPages.h"
#include "installer/resource.h"

#include "platform/afx/Script.h"
#include "platform/winbase/Registry.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/RunCommand.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>

using namespace instwiztest;
using kvafx::TestScript;

namespace
{
// A busy machine may need long to set up the private server and the new database's tables.
constexpr int kStartSeconds = 90;

int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The processes that show a window of that title; windows that go while they are looked at are
// passed over.
std::set<pid_t> windowOwners(const char* title)
{
    std::set<pid_t> owners;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return owners;
    XErrorHandler previous = XSetErrorHandler(ignoreXError);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    std::vector<Window> pending{DefaultRootWindow(display)};
    while (!pending.empty())
    {
        const Window window = pending.back();
        pending.pop_back();
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name)
        {
            Atom type;
            int format;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (std::strcmp(name, title) == 0 &&
                XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                                   &data) == Success &&
                data && count == 1 && format == 32)
                owners.insert(pid_t(*reinterpret_cast<unsigned long*>(data)));
            if (data)
                XFree(data);
            XFree(name);
        }
        Window root, parent, *children = nullptr;
        unsigned n = 0;
        if (XQueryTree(display, window, &root, &parent, &children, &n))
        {
            pending.insert(pending.end(), children, children + n);
            if (children)
                XFree(children);
        }
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return owners;
}

// The process of the program that this test process started, if it runs.
std::optional<pid_t> startedProgram(const fs::path& program)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec))
    {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string stat = readFile(entry.path() / "stat");
        const size_t end = stat.rfind(')');
        // After the name: the state, then the parent's id.
        if (end == std::string::npos || std::atoi(stat.c_str() + end + 4) != getpid())
            continue;
        if (fs::read_symlink(entry.path() / "exe", ec) == program)
            return pid_t(std::stoi(name));
    }
    return std::nullopt;
}

// Ends a started program when the test ends.
struct Ended
{
    std::optional<pid_t> pid;
    ~Ended()
    {
        if (!pid)
            return;
        kill(*pid, SIGKILL);
        waitpid(*pid, nullptr, 0);
    }
};

// A user's environment names no database server (as at a first start), and back at the end.
class NoServerNamed
{
  public:
    NoServerNamed()
    {
        for (const char* name : {"MYSQL_UNIX_PORT", "MYSQL_HOST"})
            if (const char* value = std::getenv(name))
                m_saved.emplace_back(name, value);
        unsetenv("MYSQL_UNIX_PORT");
        unsetenv("MYSQL_HOST");
    }
    ~NoServerNamed()
    {
        for (const auto& [name, value] : m_saved)
            setenv(name.c_str(), value.c_str(), 1);
    }

  private:
    std::vector<std::pair<std::string, std::string>> m_saved;
};

// Stops the private database server that the installed program started in the temporary home.
struct PrivateServerStopped
{
    fs::path script;
    ~PrivateServerStopped()
    {
        if (fs::exists(script))
            kvtest::runCommand("bash '" + script.string() + "' stop");
    }
};
} // namespace

// What a user gets from the built package: the program with its resources but without the test
// pictures, desktop entries with the program's icon, no uninstall entry without an uninstaller,
// and the program started from the finish page comes up with its main window and, with no
// server configured, starts its own database server in the user's data folder and asks for the
// first administrator.
TEST(SetupPackage, InstallsThroughThePagesAndStartsKorvdeskFromTheFinishPage)
{
    TempHome home;
    // The started program must not touch the test server.
    NoServerNamed noServer;
    const fs::path folder = InstallPlaces::DefaultInstallFolder("korvane").str();
    // Declared before the program, so the program ends first and then its server.
    PrivateServerStopped server{folder / "db-server.sh"};
    Ended started;
    {
        CInstwizApp app;
        app.m_strPackageFile = KV_SETUP;
        TestScript::OnDialog(IDD_WELCOME, [](CDialog& d) { TestScript::Click(d, IDOK); });
        TestScript::OnDialog(IDD_TARGETFOLDER, [](CDialog& d) { TestScript::Click(d, IDOK); });
        TestScript::OnDialog(IDD_COPYFILES, [](CDialog& d) { TestScript::Click(d, IDOK); });
        TestScript::OnDialog(IDD_FINISH, [](CDialog& d) {
            EXPECT_EQ(TestScript::Text(d, IDC_RUN), "korvane jetzt ausführen");
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_RUN), 1u);
            TestScript::Click(d, IDOK);
        });
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.ExitInstance(), 0);
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
        CDocManager::Get().RemoveAll();
    }
    KV_ASSERT_SOON((started.pid = startedProgram(folder / "korvdesk")))
        << "the finish page starts the installed korvdesk";
    // Without its tool bar the main window is never made.
    KV_EXPECT_SOON(windowOwners("korvane desk").count(*started.pid))
        << "the installed korvdesk shows its main window";
    // The first start sets up the database server's folder, which takes a while on a busy machine.
    EXPECT_TRUE(kvtest::waitFor([&] { return windowOwners("Ersten Administrator anlegen").count(*started.pid) > 0; },
                                kStartSeconds))
        << "the installed korvdesk reaches the login on its own database server";
    EXPECT_TRUE(fs::exists(home.root / "home/.local/share/korvane/mariadb/data/mysql"))
        << "the server's data lie in the user's data folder";
    EXPECT_TRUE(windowOwners("Verbindung zum Datenbankserver").empty()) << "nobody is asked for a server";

    EXPECT_EQ(access((folder / "korvdesk").c_str(), X_OK), 0);
    EXPECT_EQ(access((folder / "db-server.sh").c_str(), X_OK), 0) << "the server's script lies beside it";
    EXPECT_TRUE(fs::is_directory(folder / "resources/toolbars"));
    EXPECT_FALSE(fs::exists(folder / "resources/testpictures")) << "test data is not shipped";
    const fs::path icon = folder / "resources/icons/korvdesk.png";
    EXPECT_TRUE(fs::exists(icon));
    for (const fs::path& link : {home.desktop() / "korvane.desktop", home.applications() / "korvane.desktop"})
    {
        SCOPED_TRACE(link.string());
        EXPECT_NE(readFile(link).find("\nIcon=" + icon.string() + "\n"), std::string::npos) << readFile(link);
    }
    EXPECT_FALSE(kvwin::Registry::Get("Software\\Quillmark\\Uninstall\\korvane", "DisplayName"))
        << "the package brings no uninstaller";
}
