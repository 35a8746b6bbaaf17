#pragma once
// korvdesk's application object: the start-up in its fixed order (splash, profile, the
// module templates, the main window, the databases, the table check, the bookkeeping data
// set, the login, the start actions, the last module) and the end of the program.

#include "controls/KVCtrlActiveText.h" // g_bSchattenUnterdruecken, read at start-up
#include "platform/afx/Document.h"
#include "family/kvdata/windows/KvApp.h"

class CMainFrame;


class CKorvdeskApp : public CKvApp
{
  public:
    CKorvdeskApp();
    ~CKorvdeskApp() override;

    BOOL InitInstance() override;
    // Closes every document, then frees the foreign, main, post-code and data-set databases.
    int ExitInstance() override;
    void WhenCheckKvTables() override;
    void WhenReorganizeTables() override;

    // The main database (command line, else Main/Database) and "plz" on the main connection;
    // TRUE when both are open.
    BOOL OpenDatabases(CWnd* parent);
    // The bookkeeping data set of Aktienverwaltung/letzter Datenstamm as the current data-set
    // database, with its tables.
    void OpenLastDatenstamm(CWnd* parent);
    // A second server connection and the database named after the data set on it.
    BOOL ConnectForeignDatabase(CWnd* parent, const CString& datenstamm, int showDialog, int direction);
    BOOL ConnectToForeignDatabase(CWnd* parent, const CString& datenstamm, int showDialog, int direction) override
    {
        return ConnectForeignDatabase(parent, datenstamm, showDialog, direction);
    }
    // Creates every missing table and column of the program's table classes.
    void CheckTablesAfterUpdate();
    // Registers every table class of the program with the table registry (start-up does it).
    static void RegisterTables();
    // Whether the stored version text sorts before the current one (texts, not numbers).
    static bool IsNewerVersion(const CString& current, const CString& stored);
    static CString GetProductVersion();
    // The folder of the running program, with "/" separators and no trailing one.
    CString GetProgramFolder();
    // The program folder followed by the name, in one buffer that the next call overwrites;
    // empty when the two do not fit into it.
    const char* GetProgramFilePath(const CString& name);
    BOOL IsAktienverwaltungActive();
    // The background picture by screen height, unless Main/Hintergrundbild names one.
    CString DefaultBackgroundPicture(int screenHeight);
    void LoadBackgroundPicture(const CString& file);
    void Navigate(const CString& url);
    // The HTML view's page setup (the browser key's "orientation", "header" and "footer"):
    // writes the orientation and returns the old one (empty when the key is not available);
    // the header and footer writer keeps the old texts, which the restorer writes back.
    CString SetPageSetupOrientation(const CString& orientation);
    void SetPageSetupHeaderFooter(const CString& header, const CString& footer);
    void RestorePageSetupHeaderFooter();
    // The one-time change of garage and parking-space prices to unit prices.
    void FixGarageUnitPrices();
    // Fetches the current updater, closes down and replaces the process by it.
    void StartUpdater();
    // The online clients' addresses, keys and accounts from the profile.
    void LoadOnlineSettings();
    // Start actions of the address module: the birthday list, then the follow-ups, each as
    // the user's settings ask.
    void showBirthdayListAtStart();
    void showFollowUpsAtStart();

    CMultiDocTemplate* m_pAdresseTemplate = nullptr;
    CMultiDocTemplate* m_pFibuTemplate = nullptr;
    CMultiDocTemplate* m_pRechnungTemplate = nullptr;
    CMultiDocTemplate* m_pHtmlTemplate = nullptr;
    CMultiDocTemplate* m_pImmoassTemplate = nullptr;
    CMultiDocTemplate* m_pTelefonmarketingTemplate = nullptr;
    CMultiDocTemplate* m_pThingsTemplate = nullptr;
    CMultiDocTemplate* m_pIMTemplate = nullptr;
    CString m_strPageSetupHeader;
    CString m_strPageSetupFooter;

  protected:
    void OnFileNew() {}
    DECLARE_MESSAGE_MAP()

  private:
    void installModuleHooks();
    void addTemplates();
    void selectMainDatabase();
    void parseProgramCommandline();
    BOOL startAfterMainWindow(CMainFrame* frame);
    static void waitUntilShown(CMainFrame& frame, int normalWidth, int normalHeight);

    char m_szProgramFilePath[260] = {};
};
