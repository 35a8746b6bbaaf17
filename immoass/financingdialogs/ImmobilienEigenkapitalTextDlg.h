#pragma once
// Edits the free equity text of one buyer of a property offer: a row that opening makes and
// Cancel takes back.

#include "immoass/property/ImmoErwerberText.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CAdresse;
class CImmobilie;

class CImmobilienEigenkapitalTextDlg : public CDialog
{
  public:
    explicit CImmobilienEigenkapitalTextDlg(CWnd* parent = nullptr);

    CAdresse* m_pErwerber = nullptr;
    CImmobilie* m_pImmobilie = nullptr;
    CImmoErwerberText m_Text;
    CEditStandard m_editText;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
};
