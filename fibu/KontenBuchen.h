#pragma once
// CKontenBuchen: the booking entry of the current data set. One row of nine fields is booked
// as a whole; around it the account and the counter account show their address, their
// bookings and their sums. Everything booked, corrected or deleted since the dialog opened or
// since "Zwischenspeichern" is one unit of work that "Abbrechen" takes back.

#include "controls/KVCtrlActiveText.h"
#include "fibu/EditBuchungstext.h"
#include "fibu/EditKonto.h"
#include "fibu/EditWeiterleiten.h"
#include "fibu/ListeKonto.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "shell/BkDialog.h"

#include <vector>

// The amount typed in cents: digits alone (a sign allowed) are cents, anything else is taken
// as money text. The shown text, two decimals; empty for an empty text.
CString BetragAusEingabe(const CString& text);

// Books the line (with undo records) and, when a booked line is under correction, removes that
// line with its postings in the same unit. False, after a message, with nothing written.
bool BuchenUndErsetzen(CBuchung& buchung, CBuchungszeile& zeile, unsigned korrektur);

class CKontenBuchen : public CBkDialog
{
  public:
    explicit CKontenBuchen(CWnd* parent = nullptr);
    ~CKontenBuchen() override;

    // Books the entry row; false when nothing was booked.
    bool Buchen();
    // The clicked row of a list as the context menu's "Bearbeiten" takes it: loads the row into
    // that list's booking object. False without a selected row.
    bool KontextZeile(CListeKonto& liste, int row);
    // Books one line per chosen payment order from its bank connection's bookkeeping account;
    // books nothing when one of them lacks its connection or its account.
    bool LastschriftenBuchen(const std::vector<unsigned>& auftraege);

    CEditWeiterleiten<CEditStandard> m_ctrlBetrag;
    CEditStandard m_ctrlSollHaben;
    CEditKonto m_ctrlKonto;
    CEditWeiterleiten<CEditAutokorrektur> m_ctrlBelegnr;
    CEditWeiterleiten<CEditStandard> m_ctrlAuszug;
    CEditWeiterleiten<CEditDatum> m_ctrlBelegdatum;
    CEditKonto m_ctrlGegenkonto;
    CEdit m_ctrlSaldoKonto;
    CEditWeiterleiten<CEditStandard> m_ctrlPeriode;
    CSpinButtonCtrl m_ctrlPeriodeSpin;
    CEditBuchungstext m_ctrlText;
    CShowAdresse m_ctrlAdresseKonto;
    CShowAdresse m_ctrlAdresseGegenkonto;
    CShowText m_ctrlNameKonto;
    CShowText m_ctrlNameGegenkonto;
    CListeKonto m_ListeKonto;
    CListeKonto m_ListeGegenkonto;
    CKVCtrlActiveText m_ctrlLastschriften;
    CKVCtrlActiveText m_ctrlKontenrahmen;
    CKVCtrlActiveText m_ctrlEingabeliste;
    CKVCtrlActiveText m_ctrlLoeschen;

    // 0 debit ("S"), 1 credit ("H").
    int m_nSollHaben = 0;
    CString m_strBetrag, m_strKonto, m_strBelegnr, m_strAuszug, m_strBelegdatum, m_strGegenkonto, m_strText;
    int m_nPeriode = 1;
    BOOL m_bKontenAnzeigen = TRUE;
    CString m_strLetztesKonto;
    // The booking line under correction; 0 for none.
    unsigned m_nKorrektur = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    LRESULT OnChar(WPARAM ch, LPARAM from);
    void OnKillfocusBetrag();
    void OnChangeSollHaben();
    void OnSetfocusSollHaben();
    void OnKillfocusSollHaben();
    void OnKillfocusKonto();
    void OnKillfocusGegenkonto();
    void OnKillfocusBelegdatum();
    void OnKillfocusPeriode();
    void OnKontenAnzeigen();
    void OnZwischenspeichern();
    void OnLoeschen();
    void OnEingabeliste();
    void OnLastschriften();
    void OnKontenrahmen(); // KontenrahmenOeffnen.cpp
    void OnBearbeiten();
    void OnRclickKonto(NMHDR* hdr, LRESULT* result);
    void OnRclickGegenkonto(NMHDR* hdr, LRESULT* result);
    void OnItemchangedKonto(NMHDR* hdr, LRESULT* result);
    void OnItemchangedGegenkonto(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  private:
    // The fields into the members; with pruefen the period must be a whole number from 1 to
    // 13, else the message is shown and false returned.
    bool leseFelder(bool pruefen);
    void zeigeFelder();
    void setzeSeite(int sollHaben);
    void kontoAnzeigen();
    void gegenkontoAnzeigen();
    void zeigeKonto(const CString& konto, CShowAdresse& adresse, CShowText& name, CListeKonto& liste,
                    int idSaldo);
    void ladeListen();
    void einheitBegonnen();
    void rclick(CListeKonto& liste, NMHDR* hdr, LRESULT* result);
    CBuchungszeile& zeilen() { return m_ListeKonto.Buchungszeilen(); }
    CBuchung& buchungen() { return m_ListeKonto.m_Buchung; }

    CKonto m_Konto;
    CListeKonto* m_pKontextListe = nullptr;
    bool m_bSetzeSeite = false;
    // Set while the focus leaves a field because a booking moved it.
    bool m_bNachBuchung = false;
    // Lines booked in the current unit of work, and whether the unit began with "Zwischenspeichern".
    int m_nBuchungenEinheit = 0;
    bool m_bZwischengespeichert = false;
    // The period text the low-period question was last asked for.
    CString m_strPeriodeGefragt;
};
