#pragma once
// CSqlScriptDlg: keeps the login of a database server and a script between sessions. The
// password is stored only sealed; a sealed text that cannot be opened any more (the key file
// is gone or damaged) leaves the field empty and asks for the password again.

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "shell/BkDialog.h"

class CSqlScriptDlg : public CBkDialog
{
  public:
    explicit CSqlScriptDlg(CWnd* parent = nullptr);
    ~CSqlScriptDlg() override;

    CXEdit m_editTitle;
    CXWnd m_labelHost;
    CXWnd m_labelUser;
    CXWnd m_labelPassword;
    CXEdit m_editHost;
    CXEdit m_editUser;
    CXEdit m_editPassword;
    CXEdit m_editScript;
    CXLink m_linkAusfuehren;
    CXLink m_linkSpeichern;
    CXLink m_linkAbbrechen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnAusfuehren();
    void OnSpeichern();
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

  private:
    void save();
};
