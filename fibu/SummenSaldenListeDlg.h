#pragma once
// CSummenSaldenListeDlg: asks for the period of the trial balance and writes it as a page, or
// as the two CSV files. The period is kept in the data set's registry row.

#include "core/Datenstamm.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CSummenSaldenListeDlg : public CDialog
{
  public:
    explicit CSummenSaldenListeDlg(CWnd* parent = nullptr);
    ~CSummenSaldenListeDlg() override;

    // The page into the private temporary folder (a bare name when there is none).
    void WriteHtml();
    // False when the file could not be written (told); true when written or not chosen.
    bool WriteJahresverkehrszahlen();
    void WriteEbJvzEn();

    CEditDatum m_ctrlVon;
    CEditDatum m_ctrlBis;
    CString m_strVon;
    CString m_strBis;
    int m_bCsv = 0;
    CDatenstamm m_Datenstamm;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Enter in a field moves on; only the OK button runs the report.
    void OnOK() override;
};
