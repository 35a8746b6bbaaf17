#pragma once
// CImportFromKvDlg: takes over the rents of the saved offers of another installation (another
// server or another database) into the matching saved offers of this one. Server, user and
// database are kept in the profile section "KV-Import", the password there too, sealed as every
// secret the program must read back.

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "shell/BkDialog.h"

class CWinApp;

class CImportFromKvDlg : public CBkDialog
{
  public:
    // With a parent the window is created at once (modeless); without one, run DoModal.
    explicit CImportFromKvDlg(CWnd* parent = nullptr);
    ~CImportFromKvDlg() override;

    // The other server's TCP port (3306); tests point it at a server of their own.
    static unsigned& ServerPort();
    // The file in which older versions kept the password in the clear; read once and removed.
    static std::string PlainPasswordFile();

    CXLink m_linkAbbrechen;
    CXLink m_linkImportieren;
    CXWnd m_wndDatenbank;
    CXWnd m_wndKennwort;
    CXWnd m_wndBenutzername;
    CXWnd m_wndComputername;
    CXEdit m_editTitel;
    CXEdit m_editHost;
    CXEdit m_editUser;
    CXEdit m_editPassword;
    CXEdit m_editDatabase;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnImportieren();

    DECLARE_MESSAGE_MAP()

  private:
    // The stored password; a plain file of an older version becomes the sealed form first.
    std::string storedPassword(CWinApp& app);
    void saveSettings();
    // False when no connection to the other database could be made; nothing was imported then.
    bool importiere();
};

// Main-menu command 30006 runs the dialog modally.
void InstallImportFromKvOpener();
void RemoveImportFromKvOpener();
