#pragma once
// The newer invoice (table rechnungen) with its positions.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Number.h"
#include "core/Tabelle.h"
#include "family/kvhandel/records/Rechnungsposition.h"
#include "family/kvimmoass/records/PDF.h"

#include <string>

class CRechnungY : public CTabelle, public CPDF
{
  public:
    CRechnungY();

    // The number of invoices of the address; 0 when there is no invoice table yet.
    static int GetAnzahlRechnungen(int idAdr);
    // A new invoice for the address with the next invoice number; its ID, 0 on failure.
    unsigned Add(unsigned idAdr, unsigned idUser);
    // A new invoice with the next number, this one's address, texts and positions; loaded,
    // its ID, 0 on failure (nothing written).
    unsigned Copy();
    // Load the invoice with that, the next or the previous number; false / 0 when none.
    bool GetRechnung(long nummer);
    long GetNextRechnung();
    long GetPreviousRechnung();
    long GetMinRechnungsnummer();
    long GetMaxRechnungsnummer();
    // The invoice (or the invoices of the range), each on pages of its own: address, number
    // and date, upper text, lines, net, VAT at the invoice's rate, gross, lower text.
    void Pdf() override;

    CRechnungsposition m_Position;
    int IDUser = 0;
    CNumber Rechnungsnummer;
    CMoney MwStSatz;
    CDatum Datum;
    std::string Obertext;
    std::string Untertext;
    int Gutschrift = 0;
    // The printing range: with both set, Pdf prints every invoice dated within it (inclusive);
    // otherwise this invoice alone.
    CDatum m_Von;
    CDatum m_Bis;
    CMoney m_Netto;
    CMoney m_Brutto;
    int m_nPositionen = 0;
    int m_nReserve = 0;
    CRechnungsposition m_Position2;
};
