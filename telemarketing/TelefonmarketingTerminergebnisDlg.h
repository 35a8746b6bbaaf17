#pragma once
// CTelefonmarketingTerminergebnisDlg: edits the result code of one appointment (0 to 8, see
// CPotentiellerKunde::TerminErgebnisText) and whether the prospect bought. The caller loads
// the appointment first; OK writes the appointment's code and the prospect's bought flag, and
// nothing else (the prospect's own result and history stay).

#include "controls/XEdit.h"
#include "shell/BkDialog.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/TLTermin.h"

class CTelefonmarketingTerminergebnisDlg : public CBkDialog
{
  public:
    explicit CTelefonmarketingTerminergebnisDlg(CWnd* parent = nullptr);

    CTLTermin m_Termin;
    CPotentiellerKunde m_PK;
    int m_nErgebnis = 0;
    CXEdit m_editErgebnis;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
