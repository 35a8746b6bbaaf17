#pragma once
// CGewinnVerlustDlg asks for the period of the profit and loss statement, kept in the data
// set's registry row.

#include "core/Datenstamm.h"
#include "fibu/EditKonto.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CGewinnVerlustDlg : public CDialog
{
  public:
    explicit CGewinnVerlustDlg(CWnd* parent = nullptr);
    ~CGewinnVerlustDlg() override;

    // The page into the private temporary folder (a bare name when there is none).
    void WriteHtml();

    CEditDatum m_ctrlVon;
    CEditDatum m_ctrlBis;
    CString m_strVon;
    CString m_strBis;
    CDatenstamm m_Datenstamm;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
};
