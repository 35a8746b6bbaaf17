#pragma once
// CRechnungView: the older screen of invoicing, chosen by the profile switch "Alter Dialog".
// For one address it lists the simple invoices (newest number first), shows and edits the
// selected invoice's number, date, VAT rate, texts and lines, creates, copies, deletes and
// prints invoices, imports the supplier's article file and shows the article catalogue.
// Every edit is written when its field is left.

#include "controls/KVSpinButtonCtrl.h"
#include "controls/XEdit.h"
#include "controls/XFormView.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "core/WriteFailureWatch.h"
#include "trade/ListeRechnungen.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvhandel/records/RechnungY.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/windows/ShowAdresse.h"

#include <array>

class CAdressZusatzinformationEditDlg;

class CRechnungView : public CXFormView
{
    DECLARE_DYNCREATE(CRechnungView)

  public:
    CRechnungView();
    ~CRechnungView() override;

    void OnInitialUpdate() override;
    // Shows the address with its invoices and selects that invoice (0: the first one).
    void ShowAdresse(unsigned idAdr, unsigned idRechnung);
    // A step of the number spin: negative loads the next number, otherwise the previous one,
    // wrapping around at either end.
    void Blaettern(int delta);
    virtual void Reserve() {}

    CAdresse m_Adresse;
    CRechnungY m_Rechnung;
    CRechnungsposition m_Position;
    CListeRechnungen m_ListeRechnungen;
    CListeRechnungspositionen m_ListePositionen;
    CString m_strNummer;
    CString m_strUntertext;
    CString m_strObertext;
    CString m_strMwSt;
    CString m_strDatum;
    CString m_strVon;
    CString m_strBis;
    int m_nArt = 0;
    int m_bBriefpapier = 0;
    int m_bGutschrift = 0;
    CEigenschaft m_Eigenschaft;
    CUserVal m_UserVal;
    CAdressZusatzinformationEditDlg* m_pZusatzinformation = nullptr;

    CXWnd m_ctrlTitel;
    CShowAdresse m_ctrlAdresse;
    CShowTelefonblock m_ctrlTelefon;
    CShowBemerkung m_ctrlBemerkung;
    CClickField m_btnMonitor;
    CComboBox m_ctrlArt;
    CEditStandard m_ctrlNummer;
    CKVSpinButtonCtrl m_spinNummer;
    CXEdit m_ctrlMwSt;
    CXEdit m_ctrlDatum;
    CXEdit m_ctrlVon;
    CXEdit m_ctrlBis;
    CEditAutokorrektur m_ctrlObertext;
    CEditAutokorrektur m_ctrlUntertext;
    std::array<CXLink, 20> m_ctrlLinks;

    // The clickable texts of the form, in the order of m_ctrlLinks.
    static const std::array<UINT, 20> kLinks;

  protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnItemchangedRechnungen(NMHDR* hdr, LRESULT* result);
    void OnItemchangedPositionen(NMHDR* hdr, LRESULT* result);
    void OnDblclkPositionen(NMHDR* hdr, LRESULT* result);
    void OnRechnungNeu();
    void OnRechnungKopieren();
    void OnRechnungLoeschen();
    void OnDeltaposNummer(NMHDR* hdr, LRESULT* result);
    void OnKillfocusNummer();
    void OnKillfocusDatum();
    void OnKillfocusObertext();
    void OnKillfocusUntertext();
    void OnKillfocusMwSt();
    void OnSelchangeArt();
    void OnMonitor();
    void OnPosNeu();
    void OnPosBearbeiten();
    void OnPosLoeschen();
    void OnImportieren();
    void OnArtikelstamm();
    void OnSuchen();
    void OnAdresseNeu();
    void OnAdresseBearbeiten();
    void OnPersonAusblenden();
    void OnVorgaenge();
    void OnPost();
    void OnEigenschaften();
    void OnBankverbindung();
    void OnZusatzinformationen();
    LRESULT OnUser1(WPARAM, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

  private:
    void enable(int id, bool on);
    // The invoice's values into the form.
    void zeigeRechnung();
    // The line dialog for a new line or, with `bestehend`, for a copy of the current line.
    void positionBearbeiten(bool bestehend);
    // Reloads the invoices of the current address and selects the current invoice again.
    void rechnungenNeuLaden();
    void nichtAngelegt(const CWriteFailureWatch& watch, const char* was);
    // No invoice on the screen: fields empty, nothing that needs one enabled.
    void keineRechnung();
};
