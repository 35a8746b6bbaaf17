#pragma once
// CFakturierungView: the trade documents screen. For one customer or supplier address it lists
// the documents of one kind (orders, delivery notes, invoices, purchase orders, goods received,
// "Auswahl" and "Kollektion" notes, credit notes), shows the positions of the selected one and
// creates, numbers, dates, prints and deletes documents and adds and removes their positions.
// Every edit is written when its field is left; the kind, customer and last document per kind
// are kept per user, so the screen reopens where it was left.

#include "controls/KVCtrlActiveText.h"
#include "controls/KVSpinButtonCtrl.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "platform/afx/View.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvhandel/records/KundenKategorie.h"
#include "trade/ListeHandel.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/windows/ShowAdresse.h"

#include "trade/DlgItems.h"

#include <array>
#include <functional>

class CFakturierungView : public CFormView
{
    DECLARE_DYNCREATE(CFakturierungView)

  public:
    CFakturierungView();
    ~CFakturierungView() override;

    void OnInitialUpdate() override;
    // Shows an address on the left side and enables what depends on it.
    void ShowAdresse(unsigned idAdr);
    // Adapts labels, visibility, texts and colours to the kind and the current document, then
    // shows the member values.
    void UpdateElements();
    // A step of the number spin: negative goes to the next number, otherwise to the previous
    // one, wrapping around at either end.
    void Blaettern(int delta);

    // Header colours of both lists by kind: background and text.
    static COLORREF HeaderFarbe(int kind);
    static COLORREF HeaderTextFarbe(int kind);
    // The settings key of the last document of a kind.
    static const char* LetzterBelegKey(int kind);

    int m_nArt = 0;
    CAdresse m_Adresse;
    CListeALR m_ListeALR;
    CListeALRPos m_ListePos;
    CString m_strDatum;
    UINT m_nNummer = 0;
    CString m_strRechnungsnummer;
    CString m_strFaktor;
    CString m_strObertext;
    CString m_strUntertext;
    int m_bBriefpapier = 0;
    int m_bNurOffene = 0;
    CKundenKategorie m_Kategorie;
    CEigenschaft m_Eigenschaft;
    CUserVal m_UserVal;
    // The header colours the lists show now.
    COLORREF m_crHeader = 0;
    COLORREF m_crHeaderText = 0;

    CComboBox m_ctrlArt;
    CComboBox m_ctrlKategorie;
    CShowAdresse m_ctrlAdresse;
    CShowTelefonblock m_ctrlTelefon;
    CShowBemerkung m_ctrlBemerkung;
    CClickField m_btnMonitor;
    CEditStandard m_ctrlNummer;
    CKVSpinButtonCtrl m_spinNummer;
    CEditDatum m_ctrlDatum;
    CEditAutokorrektur m_ctrlObertext;
    CEditAutokorrektur m_ctrlUntertext;
    CEditAutokorrektur m_ctrlRechnungsnummer;
    CEditAutokorrektur m_ctrlFaktor;
    CKvButton m_btnSuchen;
    CKvButton m_btnVorgaenge;
    CKvButton m_btnAdressEigenschaften;
    CKvButton m_btnKorrespondenz;
    CKvButton m_btnEmail;
    std::array<CKVCtrlActiveText, 15> m_ctrlLinks;

    // The clickable texts of the form, in the order of m_ctrlLinks.
    static const std::array<UINT, 15> kLinks;

  protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnSelchangeArt();
    void OnItemchangedBelege(NMHDR* hdr, LRESULT* result);
    void OnDblclkBelege(NMHDR* hdr, LRESULT* result);
    void OnBelegNeu();
    void OnBelegLoeschen();
    void OnDeltaposNummer(NMHDR* hdr, LRESULT* result);
    void OnKillfocusNummer();
    void OnKillfocusDatum();
    void OnKillfocusObertext();
    void OnKillfocusUntertext();
    void OnKillfocusRechnungsnummer();
    void OnKillfocusFaktor();
    void OnMonitor();
    void OnItemchangedPositionen(NMHDR* hdr, LRESULT* result);
    void OnDblclkPositionen(NMHDR* hdr, LRESULT* result);
    void OnPosNeu();
    void OnPosBearbeiten();
    void OnPosLoeschen();
    void OnExpandieren();
    void OnWarenbestand();
    void OnArtikelliste();
    void OnBackorder();
    void OnWarenhistorie();
    void OnSalesForecast() {}
    void OnSuchen();
    void OnAdresseNeu();
    void OnAdresseBearbeiten();
    void OnPersonAusblenden();
    void OnEigenschaften();
    void OnVorgaenge();
    void OnKorrespondenz();
    void OnEmail();
    void OnAdressEigenschaften();
    void OnKillfocusKategorie();
    LRESULT OnUser1(WPARAM, LPARAM) { return 0; }

    DECLARE_MESSAGE_MAP()

  private:
    void linkText(int id, const char* text);
    CALR& dokument() { return m_ListeALR.GetDokument(); }
    void enable(int id, bool on) { trade::EnableItem(*this, id, on); }
    void show(int id, bool on) { trade::ShowItem(*this, id, on); }
    // Reloads the documents of the current address; the row count.
    int reloadBelege();
    int reloadPositionen();
    // After an address command: the address becomes current and its documents are shown; with
    // none, the document fields are emptied.
    void adresseGewaehlt(unsigned idAdr);
    void leereBelegfelder(bool texte);
    // Loads the category list of the combo box.
    void fillKategorien();
    // Reads a typed date in German form ("1.2.2024", "01.02.24"); false for an impossible one.
    static bool leseDatum(const CString& text, CDatum& datum);
    // The address's manufacturer short name initial, for article lists of a supplier.
    std::string herstellerInitiale(unsigned idAdr);
    int ausgewaehlteZeilen(CListe& list);
    // The stock item or order position rows selected in the position list.
    std::vector<unsigned> ausgewaehltePositionen();
};
