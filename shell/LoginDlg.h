#pragma once
// The login dialog. It checks name and password against the user table and lets the user try
// again after a mistake; while the table has no user it asks for the first administrator
// instead (name and password twice).

#include "shell/BkDialog.h"

class CLoginDlg : public CBkDialog
{
  public:
    // name: filled in when the dialog opens (the remembered login name).
    CLoginDlg(const CString& name, CWnd* parent);

    // The user who logged in, after IDOK.
    const CString& GetName() const { return m_strName; }
    bool IsFirstAdministrator() const { return m_bFirstAdmin; }

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // Escape gives up like "Abbrechen": nothing here is stored before the OK button runs.
    void OnCancel() override { CDialog::OnCancel(); }

  private:
    // First administrator or normal login, as the user table asks.
    void ShowMode();
    void Refuse(const char* text, int focusId);

    CString m_strName;
    CString m_strPassword;
    CString m_strRepeat;
    bool m_bFirstAdmin = false;
};

// Hands the connection and login dialogs to the data library's application base.
void InstallKvAppDialogs();
