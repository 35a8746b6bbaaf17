#pragma once
// CKundenEigenschaftenDlg: the trade attributes of one customer: whether it is invoiced without
// VAT (its customer category) and which address receives its goods. A delivery address is made
// from a copy of the customer's, edited, chosen among the addresses, or unlinked. Every action
// is written at once; OK keeps it, Cancel takes back what went through the link, the delivery
// address record and the category.

#include "controls/KVCtrlActiveText.h"
#include "platform/afx/Dialog.h"
#include "family/kvhandel/records/KundenKategorie.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Lieferadresse.h"
#include "family/kvimmoass/windows/ShowAdresse.h"

class CKundenEigenschaftenDlg : public CDialog
{
  public:
    explicit CKundenEigenschaftenDlg(unsigned idAdr);
    ~CKundenEigenschaftenDlg() override;

    CAdresse Kunde;
    CLieferadresse Lieferadresse;
    CKundenKategorie Kategorie;
    int KeineMwSt = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnBearbeiten();
    void OnLoeschen();
    void OnSuchen();
    void OnKeineMwSt();

    DECLARE_MESSAGE_MAP()

  private:
    void refresh();
    // The delivery address takes the customer's number, is stored, and becomes the link's.
    void verbinden(unsigned idLieferAdr);

    CShowAdresse m_ctrlKunde, m_ctrlLieferadresse;
    CKVCtrlActiveText m_ctrlSuchen, m_ctrlBearbeiten, m_ctrlLoeschen;
};
