#pragma once
// CKassenstatistikDlg ("Kassenstatistik"): the till's takings, cost of goods, gross profit,
// mark-up, kilograms, customers and takings per customer, per day, month or year; a double
// click on a row opens the same figures per article for that day.

#include "core/Datum.h"
#include "lists/MyList.h"
#include "platform/afx/Dialog.h"
#include "trade/records/Kassenbeleg.h"
#include "trade/records/Kassenposition.h"

#include <string>

class CKassenstatistikDlg : public CDialog
{
  public:
    explicit CKassenstatistikDlg(CWnd* parent = nullptr);

    CMyList m_Liste;
    CComboBox m_ctrlZeitraum;
    CDatum m_Tag;
    CKassenbeleg m_Beleg;
    CKassenposition m_Position;
    int m_nZeitraum = -1;
    // 0: per day, month or year; 1: per article of m_Tag.
    int m_nAnsicht = 0;

    void LoadData();
    // The statement LoadData sets for the current view and period, after its first format pass.
    std::string Abfrage();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    void OnSelchangeZeitraum();

    DECLARE_MESSAGE_MAP()
};
