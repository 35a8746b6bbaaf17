#pragma once
// Master data of the trade library: manufacturers, VAT rates, articles with their properties,
// and the records that are articles with extra columns (order and invoice positions, stock
// items with their history).

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Number.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"
#include "family/kvimmoass/records/PDF.h"

#include <string>

class CHersteller : public CTabelle
{
  public:
    CHersteller();

    // Loads the manufacturer of an address and gives its currency; empty (record cleared)
    // when the address is no manufacturer.
    std::string GetWaehrung(unsigned idAdr);

    int IDAdr = 0;
    std::string Hersteller;
    std::string HKurz;
    std::string Waehrung;
    CMoney Waehrungsfaktor;
};

class CArtikelEigenschaftAuswahl : public CTabelle
{
  public:
    CArtikelEigenschaftAuswahl();

    // The ID of the choice with this text (0 when there is none), also kept in ID.
    unsigned GetID(const std::string& text);

    std::string Text;
};

// A property of one article (the parent reference is the article).
class CArtikelEigenschaft : public CArtikelEigenschaftAuswahl
{
  public:
    CArtikelEigenschaft();

    // Gives article idTo the properties of article idFrom it does not have yet (recorded for
    // undo); the number of properties added, -1 when a statement failed.
    int CopyFromOtherArtikel(unsigned idFrom, unsigned idTo);
};

class CMehrwertsteuersatz : public CTabelle
{
  public:
    CMehrwertsteuersatz();

    CMoney Prozent;
};

class COldArtikel : public CTabelle
{
  public:
    COldArtikel();

    // Whether another row of the table carries this record's reference.
    bool AlreadyExists();
    // The ID of the first row with exactly this reference; 0 when none.
    unsigned GetIDByReferenz(const std::string& referenz);
    // The ID of the first row (by reference) whose reference begins with the prefix; 0 when none.
    unsigned GetIDByHKurzReferenz(const std::string& prefix);
    // The manufacturer whose short name begins the reference (the longest such), loaded into
    // m_Hersteller; its name, empty when none.
    std::string Hersteller();
    // The currency and short name of that manufacturer.
    std::string EkWaehrung();
    std::string HKurz();

    CArtikelEigenschaft m_Eigenschaft;
    std::string Bezeichnung;
    std::string Text;
    std::string Referenz1;
    std::string Merkmal1;
    std::string Merkmal2Zusatz;
    std::string Merkmal2;
    std::string Merkmal1Zusatz;
    std::string Merkmal3;
    std::string Merkmal3Zusatz;
    std::string Merkmal4;
    std::string Merkmal4Zusatz;
    std::string Merkmal5;
    std::string Merkmal5Zusatz;
    std::string Merkmal6;
    std::string Merkmal6Zusatz;
    std::string MengenEinheit;
    CMoney EkFremd;
    CMoney Einzelpreis;
    CMoney EvPreis;
    std::string Erloeskonto;
    int Service = 0;
    CHersteller m_Hersteller;
};

// A position of an order (parent: the order).
class CAuftragsPos : public COldArtikel
{
  public:
    CAuftragsPos();

    // Takes the article values of the article with this reference (ID, order and quantity
    // stay); false when there is no such article.
    bool SetDataByReferenz(const std::string& referenz);

    CMoney Menge = 1;
};

// A position of an invoice of the newer invoicing (parent: the invoice).
class CRechnungsposition : public COldArtikel
{
  public:
    CRechnungsposition();

    CMoney Menge = 1;
    int IDArtikel = 0;
    int IDBuchungszeile = 0;
};

// The history of a stock item: which trade document it went through (parent: the document).
class CWarengeschichte : public CTabelle, public CPDF
{
  public:
    CWarengeschichte();

    // Writes one link of an item to a document (recorded for undo); its ID, 0 on failure.
    unsigned Link(int type, unsigned idParent, unsigned idWare);
    // Steps through the history rows of an item in the order they were written: each call
    // loads the next row and gives its IDParent; 0 at the end (record cleared). Another item
    // starts over.
    unsigned GetNextIDParent(unsigned idWare);
    // The printout of an item's history: the item, then one line per document it went through
    // (kind, number, date, address). The item is the one last stepped through, else IDWare.
    void Pdf() override;

    int ALRType = -1;
    int IDWare = 0;
    CDatum Datum;
    CZeit Zeit;
    int m_nReserve = 0;
    unsigned m_nDruckWare = 0; // the item GetNextIDParent stepped through last
};

class CKreditor;

// Goods-history types besides the document kinds: returns from lent notes, the delivered
// order position, and the two sides of a conversion (which the history dialog does not show).
enum
{
    WG_ZURUECK_AUSWAHL = 13,
    WG_ZURUECK_KOLLEKTION = 14,
    WG_AUFTRAGSPOSITION = 16,
    WG_UMBAU_INPUT = 20,
    WG_UMBAU_OUTPUT = 21,
};

// One item in stock. Every booking is one transaction: it is written whole or not at all, and
// what it wrote is recorded in the undo lists of the item and of its history record.
class CWare : public COldArtikel
{
  public:
    CWare();

    // Takes the article values of an article (the item's own columns stay).
    CWare& operator=(const COldArtikel& artikel);
    CWare& operator=(const CWare& other) = default;

    // Links the item to a document (type as the goods-history types).
    bool AddTo(int type, unsigned idParent);
    // Removes the item's links of the type to that document; parent 0 removes all its links of
    // the type. For the delivered order position (16) the parent may also be the delivery
    // note: then the link written with the item's delivery on that note goes.
    bool RemoveFrom(int type, unsigned idParent);
    // Books the item in on a goods-received document; its goods-in date becomes the document's.
    bool WareneingangBuchen(CKreditor& kreditor);
    // Starts a conversion of the item into the article zielReferenz: creates the conversion
    // document (in beleg), books the item as its input and one new item of the target as its
    // output (idUmbau). The document's ID, 0 on failure.
    unsigned UmbauBuchen(CKreditor& beleg, unsigned& idUmbau, const std::string& zielReferenz);
    // The item goes from stock into the conversion.
    bool WarenausgangAufUmbauBuchen(CKreditor& beleg, unsigned idUmbau);
    // The record (filled with an article's values) is inserted as a new item that came out of
    // the conversion.
    bool WareneingangAusUmbauBuchen(CKreditor& beleg, unsigned idUmbau);
    // The item goes back from the conversion to stock.
    bool WarenInputAusUmbauLoeschen(unsigned idUmbau);
    // The item that came out of the conversion is removed with its history; refused once it has
    // gone on to any other document.
    bool WarenOutputAusUmbauLoeschen(unsigned idUmbau);
    // Books the reserved, undelivered items of the note's customer onto the delivery note, each
    // for an open position of its order. The number booked, -1 on failure.
    int ReservierteWareAufLieferscheinBuchen(unsigned idLieferschein);
    // Cancels the reservations of the undelivered items of the reference for the order.
    bool ReservierungAufheben(unsigned idAuftrag, const std::string& referenz);
    // Removes the ordered unit (the item with its history); refused once it was received.
    bool BestellpositionLoeschen();
    // The open quantity of an order position: its quantity minus its delivered items.
    double GetOffeneAuftraege(unsigned idPosition);

    int Lager = 0;
    CMoney Einkaufspreis;
    CDatum WarenEingang;
    std::string Seriennummer;
    CWarengeschichte m_Geschichte;
};

// The quantity figures of a reference, by kind.
enum
{
    AM_BESTAND = 0,
    AM_AUSWAHL = 1,
    AM_KOLLEKTION = 2,
    AM_FREI = 3,
    AM_RUECKSTAND = 4,
    AM_LAGER = 5,
    AM_AUFTRAG = 6,
    AM_BESTELLT = 7,
    AM_RESERVIERT = 8,
};

// Quantities of an article by state.
class CArtikelMengen
{
  public:
    // Computes the nine figures of the reference's items into m_Mengen (by the kinds above);
    // false, with all figures 0, when the statement failed.
    bool GetMengen(const char* referenz);
    long Get(int kind) const { return kind >= 0 && kind < 10 ? m_Mengen[kind].Long() : 0; }

    CNumber m_Mengen[10];
    int m_nArtikel = 0;
};

// The customer category of an address, with its no-VAT flag.
class CKundenKategorie : public CTabelle
{
  public:
    CKundenKategorie();

    // Loads the address's row, creating it when there is none; false on failure.
    bool GetKategorie(unsigned idAdr);

    unsigned IDAdr = 0;
    std::string Kategorie;
    int KeineMwSt = 0;
};
