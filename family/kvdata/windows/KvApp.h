#pragma once
// CKvApp: the application base of the data library. It opens the connection to the database
// server (from the profile, asking the user when that fails), a second ("foreign") server
// connection on request, and keeps the user who logged in with the agent id that belongs to
// that user. The user's rights are read from the user table each time they are asked for.
//
// The connection and login dialogs belong to the window layer above this library; it hands
// them in with SetKvAppDialogs.

#include "core/Datenbank.h"
#include "core/Verbindung.h"
#include "family/kvdata/windows/KvAppServer.h"
#include "platform/win/WinApp.h"

#include <functional>

class CWnd;

// The dialogs the window layer provides.
struct KvAppDialogs
{
    // The connection dialog on the given settings, with the reason why the last try failed
    // (empty when the user asked for the dialog). It connects before it closes: on OK it
    // returns the open connection and has saved the settings; null when cancelled.
    std::function<CVerbindung(CWnd* parent, KvServerProfile& profile, const CString& error)> connect;
    // The login dialog, pre-filled with name. It checks the password itself (and creates the
    // first administrator on an empty user table); 1 with the name of the user who logged in.
    std::function<int(CWnd* parent, CString& name)> login;
};
void SetKvAppDialogs(KvAppDialogs dialogs);
const KvAppDialogs& GetKvAppDialogs();

class CKvApp : public CWinApp
{
  public:
    explicit CKvApp(LPCTSTR appName = nullptr);
    ~CKvApp() override;

    // "korvdesk [database] [--host=NAME] [--port=N] [--socket=PATH]": the database takes
    // precedence over the profile's, the server options over the saved connection settings
    // for this run. Invalid names are ignored.
    void ParseCommandline(int argc, char** argv);
    void ParseCommandline(const CString& commandLine);

    // Opens the main server connection from the saved settings; when that fails, the
    // connection dialog asks until it works or the user cancels (null). The handle is kept in
    // m_pMySQL and closed by the destructor.
    MYSQL* ConnectToDataServer(CWnd* parent);
    // The connection dialog for the main server; IDOK when the user saved working settings.
    int OpenConnectDlg(CWnd* parent);
    // A second server connection: with showDialog 1 through the connection dialog, else from
    // the saved settings (null when they fail). direction only tells the caller's purpose. A
    // previous foreign connection is closed first.
    MYSQL* ConnectToForeignDataServer(CWnd* parent, int showDialog, int direction);
    void DisconnectFromForeignDataServer();

    // Makes the named user the current one: its id and agent id. FALSE (and nobody current)
    // for an empty name or one that names no user.
    static BOOL SetUser(const CString& name);
    static UINT GetCurrentUserID();
    static CString GetCurrentUser();
    // The current user's level as the user table holds it now; 0 when the user was deleted.
    static UINT GetUserRights();
    // 1 when a user is logged in and its rights equal the highest level of the user table now.
    static BOOL CurrentUserHasMaxRights();
    // The agent whose first name and name, joined by a blank, are the login name; 0 for none.
    static UINT GetCurrentVermittlerID();
    // The dialog a control belongs to: the template id of its parent dialog, 0 for other windows.
    static UINT GetDlgID(CWnd* control);
    static UINT GetDlgID(HWND control);

    // The login at start-up: the name of the last login (Main/LoginName) is filled in; the
    // password is always asked, Main/Quick Login too. 1 when a user logged in.
    int LoginUser(CWnd* parent);

    // Hooks of the program.
    virtual BOOL ConnectToForeignDatabase(CWnd*, const CString&, int, int) { return FALSE; }
    virtual void WhenCheckKvTables() {}
    virtual void WhenReorganizeTables() {}

    // The database name of the command line; empty when it named none.
    const CString& GetCommandlineDatabase() const { return m_strDatabase; }
    // The settings the next main connection uses (profile and command line).
    KvServerProfile GetServerProfile();

    MYSQL* m_pMySQL = nullptr;
    CDatenbank* m_pDatenstamm = nullptr;
    MYSQL* m_pForeignMySQL = nullptr;
    CDatenbank* m_pForeignDatenbank = nullptr;
    CString m_strDatabase;

  private:
    void CloseMain();
    CString m_strHostOverride;
    UINT m_nPortOverride = 0;
    CString m_strSocketOverride;
};

// The application object as the data library knows it.
void SetParentApp(CKvApp* app);
CKvApp* GetKvApp();
// The login dialog; on success the user becomes current and Main/LoginName is written.
int Login(HWND parent, CString& name);
// The connection dialog of the main server.
int ConnectDlg(HWND parent);
