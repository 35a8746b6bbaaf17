#pragma once
// The address search that the administration opens.
// The address editor lives with the address module; the shell reaches it through
// SetAddressEditor (AddressLink.h).

#include "lists/ListeAdresse.h"
#include "lists/ListePersonen.h"
#include "platform/afx/CommonControls.h"
#include "platform/afx/Dialog.h"
#include "family/kvimmoass/records/Adresse.h"

// Picks one address, optionally narrowed by a text of its search term. Position
// m_Adresse (Seek) before the modal run to preselect an address; after IDOK it holds the
// chosen address, with no person chosen.
class CAdresseSuchen : public CDialog
{
  public:
    explicit CAdresseSuchen(CWnd* parent = nullptr);

    CAdresse m_Adresse;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnChangeSuchbegriff();
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);

    CListeAdresse m_Liste;

    DECLARE_MESSAGE_MAP()
};
