#pragma once
// The accounts page of the chart of accounts editor: every change is written at once.

#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvimmoass/records/Kontenrahmen.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "fibu/ComboKontenart.h"
#include "fibu/EditFiedlsText.h"
#include "platform/afx/Controls.h"
#include "shell/SettingsPage.h"

// The page's percentage as typed: a comma is the German decimal mark ("19,5" is 19.5), a
// text without comma is read with a point as the decimal mark; no number gives 0.
double KontoProzentLesen(const CString& text);
// The percentage as the page shows it: two decimals with a comma.
CString KontoProzentText(double prozent);

class CPageKonto : public CSettingsPage
{
  public:
    CPageKonto();
    ~CPageKonto() override;

    // Takes the fields into the record and stores it, then reloads the list on it.
    void SaveKonto();
    // Reloads the list with the sort column and the "nur Bebuchte" choice.
    void Refresh();
    void EnableControls();
    // The list's sort column: "Bezeichnung" for the name column, "Konto" for any other.
    void SortByColumn(int column);

    CKonto m_Konto;
    CAdresse m_Adresse;
    bool m_bNeuesKonto = false;

    CComboKontenart m_ctrlKontenart;
    CEditFiedlsText m_ctrlKonto;
    CEditFiedlsText m_ctrlBezeichnung;
    CEditFiedlsText m_ctrlSchluessel;
    CEditFiedlsText m_ctrlProzent;
    CEditStandard m_ctrlASchluessel;
    CListe m_Liste;
    CShowAdresse m_ctrlAdresse;
    CShowTelefonblock m_ctrlTelefon;
    CShowBemerkung m_ctrlBemerkung;
    CKvButton m_ctrlHinzufuegen;
    CKvButton m_ctrlLoeschen;
    CKvButton m_ctrlUmziehen;
    CKvButton m_ctrlAdresseZuordnen;
    CClickField m_ctrlMonitor;

    CString m_strBezeichnung;
    CString m_strProzent;
    CString m_strSchluessel;
    CString m_strKonto;
    BOOL m_bNurBebuchte = TRUE;
    CString m_strSortierung = "Konto";
    CKontenrahmen m_Kontenrahmen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    void OnHinzufuegen();
    void OnLoeschen();
    void OnSelchangeArt();
    void OnAdresseZuordnen();
    void OnColumnclickListe(NMHDR* hdr, LRESULT* result);
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    void OnChangeSchluessel();
    void OnKillfocusASchluessel();
    void OnNurBebuchte();
    void OnUmziehen();
    void OnMonitor();
    void OnFehlende();
    void OnImport();

    DECLARE_MESSAGE_MAP()

  private:
    // The record's values into the texts (and the automatic key into its edit).
    void textsFromRecord();
    void loadRow(int row);
    bool m_bSaving = false;
    bool m_bClosing = false;
};
