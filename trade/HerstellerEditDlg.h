#pragma once
// CHerstellerEditDlg: edits one manufacturer (name, short name, purchase currency and factor)
// and the address it is linked to. Changes are written at once; OK keeps them, Cancel takes
// them back, the address link included.

#include "family/kvdata/windows/DialogWithFields.h"
#include "family/kvhandel/records/Hersteller.h"
#include "family/kvimmoass/windows/ShowAdresse.h"

class CHerstellerEditDlg : public CDialogWithFields
{
  public:
    explicit CHerstellerEditDlg(CWnd* parent = nullptr);

    CHersteller Hersteller;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnAdresse();

    DECLARE_MESSAGE_MAP()

  private:
    CEditFeld m_ctrlHersteller, m_ctrlKuerzel, m_ctrlWaehrung, m_ctrlFaktor;
    CShowAdresse m_ctrlAdresse;
    CKvButton m_btnAdresse;
};
