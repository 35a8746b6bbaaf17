#pragma once
// CZahlungsauftragListeDlg: the payment orders ("Zahlungsaufträge bearbeiten"). Adds, edits and
// deletes orders and turns the selected ones into a collective direct debit: the SEPA file,
// the DTAUS file and the cover sheet. Cancel takes back every change made while it was open;
// files written stay.

#include "core/Global.h"
#include "fibu/ListeFibu.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/records/Zahlungsauftrag.h"
#include "fibu/ComboBankverbindung.h"
#include "shell/BkDialog.h"

#include <vector>

class CDtaBuchung;

class CZahlungsauftragListeDlg : public CBkDialog
{
  public:
    explicit CZahlungsauftragListeDlg(CWnd* parent = nullptr);
    ~CZahlungsauftragListeDlg() override;

    CComboBankverbindung m_ctrlBank;
    CListeZahlungsauftrag m_Liste;
    CZahlungsauftrag m_Zahlungsauftrag;
    CGlobal m_Global;
    CKvButton m_ctrlHinzufuegen;
    CKvButton m_ctrlBearbeiten;
    CKvButton m_ctrlLoeschen;
    CKvButton m_ctrlDiskette;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    void OnSelchangeBank();
    void OnHinzufuegen();
    void OnBearbeiten();
    void OnLoeschen();
    void OnDiskette();

    DECLARE_MESSAGE_MAP()

  private:
    void enableButtons();
    void neuLaden();
    // The selected orders in list order, up to the first that no longer loads.
    std::vector<CZahlungsauftrag> gewaehlteAuftraege();
    void fuelleBuchung(CDtaBuchung& buchung, const std::vector<CZahlungsauftrag>& auftraege);
    // Stamps the orders written with today and the own connection, all or none.
    void stempeln(const std::vector<CZahlungsauftrag>& auftraege);

    // The order stamping writes through; its changes are undone with the dialog's.
    CZahlungsauftrag m_Stempel;
};
