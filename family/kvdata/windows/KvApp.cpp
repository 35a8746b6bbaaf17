/*
 * Holds the main and the foreign MySQL connection and the logged-in user, and reaches the connect
 * and login dialogs through callbacks set from outside. A connection is built from the stored
 * profile; for the main server, command line values override it and the connect dialog steps in
 * when the attempt fails. Login ends in SetUser, which fills one record for the whole process that
 * the static getters read. Rights are not part of that record but are queried by user id at each
 * request.
 */
#include "family/kvdata/windows/KvApp.h"

#include "core/Escape.h"
#include "platform/afx/Dialog.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
struct CurrentUser
{
    UINT id = 0;
    CString name;
    UINT vermittler = 0;
};

CurrentUser& current()
{
    // A static inside the function is created at first use, so the order in which source files are
    // initialised does not matter. The two functions below work the same way.
    static CurrentUser user;
    return user;
}

KvAppDialogs& dialogs()
{
    static KvAppDialogs d;
    return d;
}

CKvApp*& parentApp()
{
    static CKvApp* app = nullptr;
    return app;
}

// Closed as an owned connection, so the database layer forgets the connection's state.
void closeConnection(MYSQL*& connection)
{
    CVerbindung(connection).Schliessen();
    // Cleared through the reference, so the caller's member does not keep pointing to a closed
    // connection.
    connection = nullptr;
}
} // namespace

void SetKvAppDialogs(KvAppDialogs d)
{
    dialogs() = std::move(d);
}

const KvAppDialogs& GetKvAppDialogs()
{
    return dialogs();
}

void SetParentApp(CKvApp* app)
{
    parentApp() = app;
}

CKvApp* GetKvApp()
{
    // An app set explicitly goes before the running one, which may not be a CKvApp at all; then
    // the cast gives null.
    if (parentApp())
        return parentApp();
    return dynamic_cast<CKvApp*>(AfxGetApp());
}

CKvApp::CKvApp(LPCTSTR appName) : CWinApp(appName) {}

CKvApp::~CKvApp()
{
    DisconnectFromForeignDataServer();
    CloseMain();
    // Otherwise GetKvApp would go on returning a destroyed object.
    if (parentApp() == this)
        parentApp() = nullptr;
}

void CKvApp::CloseMain()
{
    closeConnection(m_pMySQL);
}

void CKvApp::ParseCommandline(int argc, char** argv)
{
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i)
        if (argv[i])
            words.emplace_back(argv[i]);
    m_strDatabase.Empty();
    for (const std::string& w : words)
    {
        // Returns what follows the option, "3307" for "--port=3307", or null when the word does
        // not start with it.
        auto value = [&w](const char* option) -> const char* {
            size_t n = std::strlen(option);
            return w.compare(0, n, option) == 0 ? w.c_str() + n : nullptr;
        };
        // The first word without a leading "-" that is a valid SQL name becomes the database;
        // further words and unknown options are passed over. A port that is no number reads as 0,
        // which GetServerProfile takes as not given.
        if (const char* v = value("--host="))
            m_strHostOverride = v;
        else if (const char* v = value("--port="))
            m_nPortOverride = UINT(std::strtoul(v, nullptr, 10));
        else if (const char* v = value("--socket="))
            m_strSocketOverride = v;
        else if (w.rfind("-", 0) != 0 && m_strDatabase.IsEmpty() && IsValidSqlName(w))
            m_strDatabase = w;
    }
}

void CKvApp::ParseCommandline(const CString& commandLine)
{
    // Stands in for the program name, because the other overload starts reading at index 1.
    std::vector<std::string> words{"korvdesk"};
    std::string text = commandLine.str();
    size_t pos = 0;
    while (pos < text.size())
    {
        // Splits at blanks and tabs alone; quotation marks have no special meaning.
        size_t start = text.find_first_not_of(" \t", pos);
        if (start == std::string::npos)
            break;
        size_t end = text.find_first_of(" \t", start);
        words.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        pos = end == std::string::npos ? text.size() : end;
    }
    // The pointers are taken once the list is complete, since adding words could move the strings
    // they point into.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    ParseCommandline(int(argv.size()), argv.data());
}

KvServerProfile CKvApp::GetServerProfile()
{
    // The overrides go into this copy and leave the stored profile as it is.
    KvServerProfile p = LoadServerProfile(*this, KvServerKind::Main);
    if (!m_strHostOverride.IsEmpty())
        p.host = m_strHostOverride;
    if (m_nPortOverride)
        p.port = m_nPortOverride;
    if (!m_strSocketOverride.IsEmpty())
        p.socket = m_strSocketOverride;
    if (!m_strDatabase.IsEmpty())
        p.database = m_strDatabase;
    return p;
}

MYSQL* CKvApp::ConnectToDataServer(CWnd* parent)
{
    // The old connection closes before the new attempt, so a pointer returned earlier must not be
    // used after this call, even if the attempt fails.
    CloseMain();
    KvServerProfile profile = GetServerProfile();
    std::string error;
    m_pMySQL = ConnectWithProfile(profile, &error);
    // The dialog gets the error text of the failed attempt. Abgeben releases the connection from
    // its temporary owner, which would otherwise close it at the end of the statement.
    if (!m_pMySQL && dialogs().connect)
        m_pMySQL = dialogs().connect(parent, profile, CString(error)).Abgeben();
    return m_pMySQL;
}

int CKvApp::OpenConnectDlg(CWnd* parent)
{
    if (!dialogs().connect)
        return IDCANCEL;
    KvServerProfile profile = GetServerProfile();
    // The settings are saved; the running program keeps the connection it has, and the new one
    // closes here.
    return dialogs().connect(parent, profile, CString()) ? IDOK : IDCANCEL;
}

MYSQL* CKvApp::ConnectToForeignDataServer(CWnd* parent, int showDialog, int /*direction*/)
{
    DisconnectFromForeignDataServer();
    KvServerProfile profile = LoadServerProfile(*this, KvServerKind::Foreign);
    if (showDialog)
        m_pForeignMySQL =
            dialogs().connect ? dialogs().connect(parent, profile, CString()).Abgeben() : nullptr;
    else
        // Without the dialog a failure only ends the caller's step; its settings button asks.
        m_pForeignMySQL = ConnectWithProfile(profile, nullptr);
    return m_pForeignMySQL;
}

void CKvApp::DisconnectFromForeignDataServer()
{
    // Deleted while the foreign connection is still open; only then is that closed.
    delete m_pForeignDatenbank;
    m_pForeignDatenbank = nullptr;
    closeConnection(m_pForeignMySQL);
}

BOOL CKvApp::SetUser(const CString& name)
{
    // Reset first, so a failed lookup leaves nobody logged in rather than the previous user.
    current() = CurrentUser();
    if (name.IsEmpty())
        return FALSE;
    CUser user;
    if (!user.GetUserID(name))
        return FALSE;
    current().id = user.ID;
    // Keeps the name as the user record has it, not as it was typed.
    current().name = user.Name;
    CVermittler vermittler;
    current().vermittler = vermittler.GetByName(user.Name);
    return TRUE;
}

UINT CKvApp::GetCurrentUserID()
{
    return current().id;
}

CString CKvApp::GetCurrentUser()
{
    return current().name;
}

namespace
{
// Read when a command asks, not kept from the login: a level an administrator changed on another
// desk counts at this user's next command, and a deleted user has none.
std::optional<CUser::Rechte> currentRights()
{
    // Nobody logged in has no rights, even when the user table is empty.
    if (current().id == 0)
        return std::nullopt;
    return CUser().GetRightsNow(current().id);
}
} // namespace

UINT CKvApp::GetUserRights()
{
    const std::optional<CUser::Rechte> rechte = currentRights();
    // No user or no record gives level 0.
    return rechte ? rechte->eigene : 0;
}

BOOL CKvApp::CurrentUserHasMaxRights()
{
    const std::optional<CUser::Rechte> rechte = currentRights();
    // The user's own level is compared with the highest one from the same query, so no fixed
    // number stands for the maximum.
    return rechte && rechte->eigene == rechte->hoechste ? 1 : 0;
}

UINT CKvApp::GetCurrentVermittlerID()
{
    return current().vermittler;
}

UINT CKvApp::GetDlgID(CWnd* control)
{
    if (!control)
        return 0;
    // Looks at the direct parent only; a control nested in another window gives 0.
    auto* dialog = dynamic_cast<CDialog*>(control->GetParent());
    return dialog ? dialog->GetTemplateId() : 0;
}

UINT CKvApp::GetDlgID(HWND control)
{
    return control ? GetDlgID(CWnd::FromHandle(control)) : 0;
}

int CKvApp::LoginUser(CWnd* parent)
{
    // The name of the last login is filled in; the password is always typed.
    CString name = GetProfileString("Main", "LoginName", "");
    return Login(parent ? parent->GetSafeHwnd() : nullptr, name);
}

int Login(HWND parent, CString& name)
{
    if (!dialogs().login)
        return 0;
    CWnd* parentWnd = parent ? CWnd::FromHandle(parent) : nullptr;
    // The dialog works on a copy, so the caller's name stays as it was when the login is cancelled
    // or fails.
    CString entered = name;
    if (dialogs().login(parentWnd, entered) != 1)
        return 0;
    // Reached only after the dialog returned 1, so a cancelled login keeps the user who was logged
    // in before.
    if (!CKvApp::SetUser(entered))
        return 0;
    name = CKvApp::GetCurrentUser();
    // Remembered after success only, so a mistyped name is not offered at the next login.
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString("Main", "LoginName", name);
    return 1;
}

int ConnectDlg(HWND parent)
{
    CKvApp* app = GetKvApp();
    return app ? app->OpenConnectDlg(parent ? CWnd::FromHandle(parent) : nullptr) : IDCANCEL;
}
