#pragma once
// The person picker ("Person wählen"): lists the persons of an address (m_nIDAdr). Whenever a
// row's state changes, that row is loaded into the list's person; after IDOK (OK or a double
// click) it is the picked person, whose ID m_nIDPerson repeats.

#include "lists/ListePersonen.h"
#include "platform/afx/Dialog.h"

class CPersonWaehlenDlg : public CDialog
{
  public:
    explicit CPersonWaehlenDlg(CWnd* parent = nullptr);

    int m_nIDAdr = 0;
    int m_nIDPerson = 0;
    CListePersonen m_Liste;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};
