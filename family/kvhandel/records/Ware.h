#pragma once
// One item in stock. Every booking is one transaction: it is written whole or not at all, and
// what it wrote is recorded in the undo lists of the item and of its history record.

#include "core/Datum.h"
#include "core/Money.h"
#include "family/kvhandel/records/OldArtikel.h"
#include "family/kvhandel/records/Warengeschichte.h"

#include <string>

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

    // The statements of the item lists, read through this table.
    // The items linked with the type to the document with the items not yet received
    // (Offen): one row per item (expand) or per reference with the count (Menge).
    MYSQL_RES* DokumentAbfrage(int type, unsigned idDokument, bool expand);
    // The items linked with the type (conversion input or output) to the conversion document.
    MYSQL_RES* UmbauAbfrage(int type, unsigned idKreditor);

    int Lager = 0;
    CMoney Einkaufspreis;
    CDatum WarenEingang;
    std::string Seriennummer;
    CWarengeschichte m_Geschichte;
};
