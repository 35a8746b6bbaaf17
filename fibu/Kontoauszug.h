#pragma once
// CKontoauszug: the statement of one account of the current data set: its bookings with the
// counter account, the debit and credit sums and the balance under the list, restricted to a
// range of periods on demand, printable as an HTML page or a PDF sheet. Cash and bank accounts
// sorted by date show their running balance.

#include "controls/XLink.h"
#include "fibu/EditKonto.h"
#include "fibu/KontoauszugDaten.h"
#include "fibu/KontoauszugSummen.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "shell/BkDialog.h"

#include <array>

class CKontoauszug : public CBkDialog
{
  public:
    explicit CKontoauszug(CWnd* parent = nullptr);
    ~CKontoauszug() override;

    // Before DoModal: the account to open on (else the one shown last) and a booking to select.
    void SetKonto(const CString& konto) { m_strVorgabe = konto; }
    unsigned m_nSelectRow = 0;

    void Refresh();
    void LoadData();
    void WriteHtml();
    // The statement's columns on a list; the cash columns when kassenstand is given, which
    // must outlive the list's rows.
    static void AddColumns(CListe& liste, const CKontoauszugSummen* kassenstand);
    // Sorts by the column at that position, as a click on its header does.
    void SortByColumn(int column);

    CEditKonto m_ctrlKonto;
    CShowAdresse m_ctrlAdresse;
    CListe m_Liste;
    std::array<CXLink, 4> m_ctrlQuartale;
    CSpinButtonCtrl m_ctrlVonSpin;
    CSpinButtonCtrl m_ctrlBisSpin;

    int m_nPeriodeVon = 1;
    int m_nPeriodeBis = 12;
    BOOL m_bNurPeriode = FALSE;
    CKonto m_Konto;
    CBuchung m_Buchung;
    CString m_strKopfzeile;
    CMoney m_Soll, m_Haben, m_Saldo;
    CKontoauszugSummen m_Summen;
    CString m_strSortierung = "Datum";
    int m_bAbsteigend = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnKillfocusKonto();
    void OnNurPeriode();
    void OnKillfocusPeriode();
    void OnQuartal1();
    void OnQuartal2();
    void OnQuartal3();
    void OnQuartal4();
    void OnDrucken();
    void OnPdf();
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    // The related postings of the booking under a right double click (KontoauszugVerwante.cpp).
    void OnRdblclkListe(NMHDR* hdr, LRESULT* result);
    void OnColumnclickListe(NMHDR* hdr, LRESULT* result);
    void OnPaint();

    DECLARE_MESSAGE_MAP()

  private:
    KontoauszugAuswahl auswahl() const;
    void quartal(int erstes);
    void paintBands(CDC& dc);

    CString m_strVorgabe;
};
