#pragma once
// CKontoSuchen: finds a bookkeeping account by the beginning of its name. CEditSuchtext is its
// search field, which takes no blanks and moves the list's selection with the arrow keys.

#include "platform/afx/Controls.h"
#include "family/kvimmoass/records/Konto.h"
#include "shell/BkDialog.h"

class CKontoSuchen;

class CEditSuchtext : public CEdit
{
  public:
    CListBox* m_pListe = nullptr;
    CKontoSuchen* m_pDialog = nullptr;

    // Up and Down move the list's selection; true when the key was one of them.
    bool MoveSelection(bool down);

  protected:
    void BindControlEvents() override;
};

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
