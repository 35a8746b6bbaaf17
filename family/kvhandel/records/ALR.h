#pragma once
// The trade documents (orders, delivery notes, invoices, purchase orders, supplier invoices,
// credit notes, stock lists), the newer invoice and the backorder report.
//
// A document points at its own item record. A copy points at its own item, never at the
// source's, so it stays usable after the source is gone.

#include "family/kvhandel/records/Artikel.h"

#include <string>
#include <vector>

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

class CAuftrag : public CALR
{
  public:
    CAuftrag();
    CAuftrag(const CAuftrag& other);
    // Every member but CALR's item pointer, the columns through CALR's assignment.
    CAuftrag& operator=(const CAuftrag& other) = default;

    CAuftragsPos m_Position;
};

class CLieferschein : public CALR
{
  public:
    CLieferschein();
    CLieferschein(const CLieferschein& other);
    CLieferschein& operator=(const CLieferschein& other) = default;

    int Type = 0;
    CWare m_Position;
};

class CRechnung : public CALR
{
  public:
    CRechnung();
    CRechnung(const CRechnung& other);
    CRechnung& operator=(const CRechnung& other) = default;

    CWare m_Position;
    int KeineMwSt = 0;
};

class CBestellung : public CALR
{
  public:
    CBestellung();
    CBestellung(const CBestellung& other);
    CBestellung& operator=(const CBestellung& other) = default;

    CWare m_Position;
};

class CKreditor : public CALR
{
  public:
    CKreditor();
    CKreditor(const CKreditor& other);
    CKreditor& operator=(const CKreditor& other) = default;

    // A goods-received document of the supplier address.
    unsigned Add(unsigned idAdr, unsigned idUser) { return CALR::Add(idAdr, idUser, 100); }
    // Takes the currency factor (German number text) and prices the document's items anew
    // (purchase price = foreign price x factor, recorded in the item record m_Position); false on
    // failure, nothing changed.
    bool SetWaehrungsfaktor(const std::string& text);

    std::string Rechnungsnummer;
    CMoney Waehrungsfaktor;
    CWare m_Position;
};

// A credit note carries the invoice's columns in a table of its own.
class CGutschrift : public CRechnung
{
  public:
    CGutschrift();
};

// The stock list: a document without a table of its own.
class CWarenbestand : public CALR
{
  public:
    CWarenbestand();
    CWarenbestand(const CWarenbestand& other);
    CWarenbestand& operator=(const CWarenbestand& other) = default;

    // Items taken into the list (by ID, so copies share nothing).
    void AddIDWare(unsigned id) { m_IDWaren.push_back(id); }
    // The stock list: the items taken in (all items in stock when none), with purchase and
    // selling prices when m_bMitPreisen is set.
    void Pdf() override;

    CWare m_Position;
    bool m_bNurLager = false;
    int m_nLager = 0;
    std::vector<unsigned> m_IDWaren;
    bool m_bMitPreisen = false;
};

// The newer invoice (table rechnungen) with its positions.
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

// The report of ordered but not delivered quantities.
class CBackorder : public CPDF
{
  public:
    // Per open order line of the address m_nIDAdr: ordered, delivered and open quantity.
    void Pdf() override;

    int m_nIDAdr = 0;
    std::string m_strTitel;
    int m_nZeilen = 0;
    CAuftragsPos m_Position;
    CWare m_Ware;
    COldArtikel m_Artikel;
    int m_nSeite = 0;
    int m_nSpalte = 0;
    CMoney m_Menge;
    CMoney m_Geliefert;
    CMoney m_Offen;
    CMoney m_Summe;
    std::string m_strKunde;
    std::string m_strAuftrag;
    std::string m_strDatum;
    int m_nAuftraege = 0;
    int m_nArtikel = 0;
};

// The printed article list: reference, name and unit price of every article, by reference.
class CArtikellistePdf : public CPDF
{
  public:
    void Pdf() override;
};

// One row of an item's goods history as it is shown and printed: the document's kind, number,
// date and address name. Links to no document of their own (conversions, delivered order
// positions) give no row; a document that is gone gives empty values.
struct GoodsHistoryRow
{
    int type = 0;
    unsigned idParent = 0;
    std::string dokument, belegnummer, datum, adresse;
};
std::vector<GoodsHistoryRow> GoodsHistoryRows(CWarengeschichte& history, unsigned idWare);
