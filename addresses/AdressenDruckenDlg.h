#pragma once
// "Adressen drucken": the user's address selection as one of three HTML lists, with the
// options each user keeps. Ends with OK once a list was made, so its caller closes too.

#include "addresses/AdressenListe.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/Vorgang.h"
#include "shell/BkDialog.h"

class CAdressenDruckenDlg : public CBkDialog
{
  public:
    explicit CAdressenDruckenDlg(CWnd* parent = nullptr);
    ~CAdressenDruckenDlg() override;

    CAdressenListeOptionen m_Optionen;
    CComboBoxBasis m_ctrlTitel;
    // The file of the last list made; empty before.
    CString m_strDatei;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPrinter();
    void OnSchliessen();

    DECLARE_MESSAGE_MAP()

  private:
    CVorgangStandard m_VorgangStandard;
    unsigned m_idUser = 0;
};
