#pragma once
// The base of the trade documents (orders, delivery notes, invoices, purchase orders, supplier
// invoices, credit notes, stock lists): number ranges, printout and the item record. Each kind
// has a header of its own.
//
// A document points at its own item record. A copy points at its own item, never at the
// source's, so it stays usable after the source is gone.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Number.h"
#include "core/Tabelle.h"
#include "family/kvhandel/records/OldArtikel.h"
#include "family/kvimmoass/records/PDF.h"

#include <string>

// Document kinds.
enum
{
    ALR_AUFTRAG = 0,
    ALR_LIEFERSCHEIN = 1,
    ALR_RECHNUNG = 2,
    ALR_BESTELLUNG = 3,
    ALR_KREDITOR = 4,
    ALR_GUTSCHRIFT = 7,
    ALR_WARENBESTAND = 17,
};

class CALR : public CTabelle, public CPDF
{
  public:
    CALR();
    CALR(const CALR& other);
    CALR& operator=(const CALR& other);

    int GetType() const { return m_nType; }

    // Creates a document of the kind for the address with the next number of its range (for a
    // delivery note, subType 0, 1 or 2 picks the range; 100 stands for no sub-type) and loads
    // it; its ID, 0 on failure. Number and row are written in one transaction, so two users
    // never get the same number.
    unsigned Add(unsigned idAdr, unsigned idUser, int subType = 100);
    // Load the document with the next higher, next lower, lowest or highest number of the kind
    // (and range) and give its number; 0 (record unchanged) when there is none.
    long GetNextNummer();
    long GetPreviousNummer();
    long GetMinNummer();
    long GetMaxNummer();
    // Loads the document with that number; false (record cleared) when there is none.
    bool GetDataByNummer(long nummer);
    // The settings key of the first number of the document's range; empty when it has none.
    std::string NummernKey() const;
    // The printout: address, title with number and date, upper text, the positions with a
    // repeated heading on each new page, net, VAT of the document's year (none without VAT),
    // gross, lower text.
    void Pdf() override;
    // The item record of the document (null in a bare CALR).
    COldArtikel* GetPosition() const { return m_pPosition; }
    // The documents of the address for the document list, read through this table: of the
    // delivery-note range lieferscheinTyp (negative: any), the newest first by date (nachDatum)
    // or by number.
    MYSQL_RES* AdresseAbfrage(unsigned idAdr, int lieferscheinTyp, bool nachDatum);

    int IDUser = 0;
    CNumber Nummer;
    std::string Obertext;
    std::string Untertext;
    CDatum Datum;
    int m_nType = -1;
    int m_nSubType = 0;
    int m_nSeite = 0;
    int m_nPositionen = 0;
    int m_nPosition = 0;
    std::string m_strDokument;
    CNumber m_Menge;
    CMoney m_Summe;
    CNumber m_MengeGesamt;
    CMoney m_SummeGesamt;

  protected:
    COldArtikel* m_pPosition = nullptr;

  public:
    int m_nReserve = 0;
    // An "Auswahl" or "Kollektion" note prints only the items lent on it and not yet back.
    bool m_bNurOffene = false;
};
