#pragma once
// CImmobilienBSVAnnuitaetDlg: works out the initial repayment rate of a building-society
// loan from the monthly debt service the buyer can pay, or the debt service from the rate.
// It works on the caller's loan object and saves nothing; the caller stores the loan.

#include "immoass/property/Darlehen.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CImmobilienBSVAnnuitaetDlg : public CDialog
{
  public:
    explicit CImmobilienBSVAnnuitaetDlg(CWnd* parent = nullptr);

    CDarlehen* m_pDarlehen = nullptr;
    CEditMoney m_editKapitaldienst;
    CEditMoney m_editTilgung;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnKillfocusKapitaldienst();
    void OnKillfocusTilgung();

    DECLARE_MESSAGE_MAP()

  private:
    void refresh();
};
