#pragma once
// CAdresseView: the card index of the address module. One address at a time with its blocks,
// its contact persons, related addresses and property texts; the links below open what belongs
// to the address. The address the user last moved to is kept in the profile (Adressen, Letzte ID).

#include "addresses/AdresseKarte.h"
#include "controls/XFormView.h"
#include "controls/XWnd.h"

class CAdresseView : public CXFormView, public CAdresseKarte
{
    DECLARE_DYNCREATE(CAdresseView)

  public:
    CAdresseView();
    ~CAdresseView() override;

    // Loads and shows the address and stores it as the one to open on next time.
    void ShowAdresse(int idAdr);
    // Shows the address in every part of the form; the profile stays as it is.
    void DisplayAdresse(int idAdr) override;

    CXWnd m_ctrlTitel;
    CXWnd m_ctrlKundennummer;

    void OnInitialUpdate() override;
    void OnTimer(UINT_PTR id);

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    CWnd* KartenFenster() override { return this; }
    LRESULT OnDisplayAdresseMessage(WPARAM, LPARAM idAdr);

    DECLARE_MESSAGE_MAP()
};
