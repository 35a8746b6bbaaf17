#pragma once
// CGewinnVerlustDlg asks for the period of the profit and loss statement, kept in the data
// set's registry row; CZinsberechnungDlg for the rate and the account of the interest
// calculation, kept company-wide.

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

class CZinsberechnungDlg : public CDialog
{
  public:
    explicit CZinsberechnungDlg(CWnd* parent = nullptr);
    ~CZinsberechnungDlg() override;

    void WriteZinsberechnung();

    CEditMoney m_ctrlZinssatz;
    CEditKonto m_ctrlKonto;
    CString m_strZinssatz;
    CString m_strKonto;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
};
