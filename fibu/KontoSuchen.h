#pragma once
// CKontoSuchen: finds a bookkeeping account by the beginning of its name.

#include "platform/afx/Controls.h"
#include "family/kvimmoass/records/Konto.h"
#include "shell/BkDialog.h"
#include "fibu/EditSuchtext.h"

class CKontoSuchen : public CBkDialog
{
  public:
    explicit CKontoSuchen(CWnd* parent = nullptr);
    ~CKontoSuchen() override;

    void Fill();
    void UpdateKonto();

    CKonto m_Konto;
    // The chosen account; a single blank while nothing is selected.
    CString m_strKonto;
    CString m_strSuchtext;
    BOOL m_bNurBebuchte = TRUE;

    CListBox m_ctrlListe;
    CEditSuchtext m_ctrlSuchtext;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnChangeSuchtext();
    void OnNurBebuchte();
    void OnSelchangeListe();
    void OnDblclkListe();

    DECLARE_MESSAGE_MAP()
};
