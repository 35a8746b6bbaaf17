#pragma once
// CArtikelEditDlg: edits an article of the table artikel or a trade-document position of the
// same shape. Typ chooses the record: -1 the article, 0 an order position, 1 to 7 an item on a
// document of that kind, 8 a stock item, 9 a conversion position. Every change is written at
// once; OK keeps the changes, Cancel takes them back. Beside the fields the dialog keeps the
// article's properties and the property texts to choose from, shows cost price, manufacturer
// and margins, and opens the manufacturer dialog.

#include "controls/KVCtrlActiveText.h"
#include "trade/ListeArtikel.h"
#include "family/kvdata/windows/DialogWithFields.h"
#include "family/kvhandel/records/ArtikelEigenschaft.h"
#include "family/kvhandel/records/AuftragsPos.h"
#include "family/kvhandel/records/OldArtikel.h"
#include "family/kvhandel/records/Ware.h"

#include "trade/DlgItems.h"

#include <array>

class CArtikelEditDlg : public CDialogWithFields
{
  public:
    explicit CArtikelEditDlg(CWnd* parent = nullptr);
    ~CArtikelEditDlg() override;

    // Takes an article's values into the position (kind 0) or item (kinds 1 to 9).
    void SetArtikel(COldArtikel* artikel);
    // The ID of the edited record; 0 for a kind outside -1 to 9.
    int GetID();
    // The article the property lists belong to.
    int GetIDArtikel();
    void UpdateElements() override;

    int Typ = -1;
    COldArtikel Artikel;
    CAuftragsPos AuftragsPos;
    CWare Ware;
    CMoney Menge;
    CMoney Einstandspreis;

    // The record of the kind; null outside -1 to 9.
    COldArtikel* Record();
    // The texts the refresh shows.
    static std::string MargeText(const CMoney& preis, const CMoney& einstand);

    CListeArtikel m_ListeEigenschaften;
    CListeArtikel m_ListeAuswahl;
    CArtikelEigenschaftAuswahl Auswahl;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Kind 3 reads its quantity, which belongs to no record, before the changes are kept.
    void OnOK() override;

    void OnKillfocusNeueEigenschaft();
    void OnDblclkListEigenschaften(NMHDR* hdr, LRESULT* result);
    void OnDblclkListAuswahl(NMHDR* hdr, LRESULT* result);
    void OnItemchangedListAuswahl(NMHDR* hdr, LRESULT* result);
    void OnNew();
    void OnDelete();
    void OnHersteller();
    void OnKillfocusReferenz();
    void OnKillfocusEkFremd();
    void OnKillfocusEinzelpreis();
    void OnKillfocusEvPreis();

    DECLARE_MESSAGE_MAP()

  private:
    void enable(int id, bool on) { trade::EnableItem(*this, id, on); }
    void show(int id, bool on) { trade::ShowItem(*this, id, on); }

    CEditFeld m_ctrlReferenz, m_ctrlBezeichnung, m_ctrlText, m_ctrlMenge, m_ctrlErloeskonto,
        m_ctrlSeriennummer;
    CEditFeld m_ctrlEkFremd, m_ctrlEinstandspreis, m_ctrlEinzelpreis, m_ctrlEvPreis;
    std::array<CEditFeld, 4> m_ctrlZusatz;
    CEditButton m_ctrlService;
    CComboBoxFeld m_ctrlMengenEinheit;
    std::array<CComboBoxFeld, 6> m_ctrlMerkmal;
    CEdit m_ctrlNeueEigenschaft;
    CSpinButtonCtrl m_spinMenge;
    CKVCtrlActiveText m_ctrlHersteller, m_ctrlNeu, m_ctrlLoeschen;
};
