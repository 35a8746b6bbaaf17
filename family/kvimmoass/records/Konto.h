#pragma once
// A bookkeeping account of the open data set, printable as an account sheet. It lives beside
// the document base it derives from.

#include "core/Datum.h"
#include "core/Number.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvimmoass/records/PDF.h"

#include <string>
#include <vector>

class CKonto : public CFibuTabelle, public CPDF
{
  public:
    CKonto();

    // The account number of the address's first account; empty when it has none.
    CString GetKonto(int idAdr);

    // Load the account of that number (a tax key in front is ignored); its ID, or 0 with
    // the record blank.
    unsigned FindKonto(const CString& konto);
    unsigned GetByKonto(const CString& konto);
    // The name of the loaded account, or of the account of that number ("" when none).
    CString GetBezeichnung();
    CString GetBezeichnung(const CString& konto);
    // Sums of the loaded account's postings over the periods von..bis (0, 0: all periods);
    // ohneEB leaves out the opening postings (counter account beginning with "900").
    CMoney GetSoll(int von, int bis, bool ohneEB);
    CMoney GetHaben(int von, int bis, bool ohneEB);
    // Debit minus credit.
    CMoney GetSaldo(int von, int bis, bool ohneEB);
    // The loaded account as booked: with its automatic tax key ("4" "0" "8400"), else bare.
    CString GetKontoMitSteuerschluessel();

    // Copies the chart of accounts of another data set's database into this one (new IDs).
    int KontenrahmenUebernehmen(const CString& quelle);
    // Books the balances of another data set as opening postings: ledger accounts (classes 0
    // and 1) against sachkonten, creditors against kreditoren, debtors against debitoren. The
    // collective accounts of debtors and creditors are taken for the callers' sake; the
    // balances land on the accounts themselves. The number of postings booked, -1 refused.
    int EBWerteUebernehmen(const CString& quelle, const CDatum& datum, const CString& sachkonten,
                           const CString& kreditoren, const CString& debitoren, const CString& forderungen,
                           const CString& verbindlichkeiten, const CString& text);

    // The account numbers that bookings use, as account or counter account, and the chart
    // lacks, in order; FehlendeKontenAuflisten shows them to the user in one message.
    std::vector<CString> FehlendeKonten();
    void FehlendeKontenAuflisten();

    // The account sheets, as one HTML page for several accounts: the head (after asking for
    // the file, or into the given one), one sheet per loaded account, the foot. The head gives
    // the file's name, empty when the choice was cancelled or the file cannot be written; the
    // others 0 without a head.
    CString WriteHtmlHeader();
    CString WriteHtmlHeader(const CString& file);
    int WriteHtmlKontobeleg();
    int WriteHtmlFooter();

    // The account sheet of the loaded account as a PDF document (NewMakePdfFile); without a
    // loaded account the sheets of all booked accounts.
    void Pdf() override;

    // What a sheet shows: the periods von..bis (1..12: all) and the column it is sorted by.
    int m_nPeriodeVon = 1;
    int m_nPeriodeBis = 12;
    CString m_strSortierung = "Datum";
    CString Konto;
    CString Bezeichnung;
    int Art = 0;
    CNumber Schluessel;
    double Prozent = 0;
    int IDAdr = 0;
    std::string ASchluessel;
    CDatum Erfassungsdatum;
    CDatum LastChange;
    CMoney m_Saldo;
    CBuchung m_Buchung;
    std::string m_strExportDatei; // the text file of an export; none open after construction

  private:
    // SUM(amount) over the loaded account's postings as GetSoll filters them.
    CMoney postingSum(const char* amount, int von, int bis, bool ohneEB);

    // The rows of the loaded account's sheet and its sums, as the sheets show them.
    struct Blattzeile
    {
        CDatum datum;
        std::string gegenkonto, bezeichnung, text, belegnr;
        CMoney soll, haben;
    };
    struct Kontoblatt
    {
        std::vector<Blattzeile> zeilen;
        CMoney soll, haben, saldo;
    };
    Kontoblatt loadKontoblatt();
    void pdfKontoblatt();
    bool appendHtml(const std::string& html);
    std::string m_strHtmlDatei; // the page the sheets are written to; empty before a head
};
