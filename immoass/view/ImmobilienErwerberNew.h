#pragma once
// CImmobilienErwerberNew: confirms an address as a further buyer of the user's consultation and
// asks for his share in percent. A share must be above 0 and at most 100; anything else is
// refused and the dialog stays open, so the caller never gets a share it cannot use.

#include "core/Money.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvimmoass/windows/ShowAdresse.h"

class CImmobilienErwerberNew : public CDialog
{
  public:
    explicit CImmobilienErwerberNew(CWnd* parent = nullptr);

    // Set by the caller before the modal run.
    int m_nIDAdr = 0;
    // Read by the caller after IDOK.
    CMoney m_Anteil{50.0};
    CString m_strAnteil = "50,00";

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnKillfocusAnteil();

    CEditMoney m_editAnteil;
    CShowAdresse m_ctrlAdresse;

    DECLARE_MESSAGE_MAP()
};
