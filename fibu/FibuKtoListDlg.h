#pragma once
// CFibuKtoListDlg: the debit and credit totals of every posted account of the current data
// set; a double click opens the account's statement.

#include "lists/MyList.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvimmoass/records/Konto.h"
#include "shell/BkDialog.h"

class CFibuKtoListDlg : public CBkDialog
{
  public:
    explicit CFibuKtoListDlg(CWnd* parent = nullptr);
    ~CFibuKtoListDlg() override;

    CMyList m_Liste;
    CBuchung m_Buchung;
    CKonto m_Konto;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};
