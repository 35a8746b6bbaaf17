#pragma once
// "Zusatzinformationen": the free additional text of an address in a small resizable window
// beside its owner. Made once per owner, bound to whichever address record the owner shows,
// hidden and shown again; only "OK" writes the text.

#include "controls/XEdit.h"
#include "family/kvimmoass/records/Adresse.h"
#include "shell/BkDialog.h"

#include <string>

class CAdressZusatzinformationEditDlg : public CBkDialog
{
  public:
    // With a parent the window is made at once, hidden; without one only the object.
    explicit CAdressZusatzinformationEditDlg(CWnd* parent = nullptr);
    ~CAdressZusatzinformationEditDlg() override;

    // Binds the record (kept alive by the caller) and shows its text; the caller shows the window.
    void AttachRecord(CAdresse* adresse);

    CXEdit m_ctrlText;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

  private:
    CAdresse* m_pAdresse = nullptr;
    // The text as the record held it when it was bound.
    std::string m_strZusatzinformation;
};
