#pragma once
// CImmobilienZinssaetzeDlg: the rate periods of one loan, its interest rates (mode 0) or its
// repayment rates (mode 1), each lasting a number of years. Every edit is written at once;
// OK keeps the changes, Cancel takes them all back.

#include "immoass/financingdialogs/GridZinssatz.h"
#include "family/kvdata/windows/DialogWithFields.h"

class CImmobilienZinssaetzeDlg : public CDialogWithFields
{
  public:
    explicit CImmobilienZinssaetzeDlg(CWnd* parent = nullptr);

    UINT IDDarlehen = 0;
    int m_nMode = 0;
    CGridZinssatz m_Grid;

    void UpdateElements() override;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnHinzufuegen();
    void OnLoeschen();

    DECLARE_MESSAGE_MAP()
};

// Runs the dialog for a loan's periods; true when the user kept the changes with OK.
bool RunZinssaetzeDlg(CWnd* parent, UINT idDarlehen, int mode);
