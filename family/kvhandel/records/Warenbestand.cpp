/*
 * Turns an item's goods-history links into SQL conditions and builds the item lists' statements
 * from them; whether an item counts as in stock, lent or reserved is worked out from those links
 * at query time. WarenlisteAbfrage resolves the document to its customer or supplier, appends the
 * conditions of the kind to one WHERE text and then picks the statement that fits the kind. The
 * condition helpers refer to the item as W, so a statement that uses them has to give the item
 * table that alias.
 */
#include "family/kvhandel/records/Warenbestand.h"

#include "core/Escape.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Bestellung.h"
#include "family/kvhandel/records/Gutschrift.h"
#include "family/kvhandel/records/Kreditor.h"
#include "family/kvhandel/records/Lieferschein.h"
#include "family/kvhandel/records/Rechnung.h"

CWarenbestand::CWarenbestand()
{
    m_nType = ALR_WARENBESTAND;
    m_pPosition = &m_Position;
}

CWarenbestand::CWarenbestand(const CWarenbestand& o) : CWarenbestand()
{
    *this = o;
}

std::string InStockCondition(const char* wg)
{
    auto has = [wg](int type) {
        return Format("EXISTS (SELECT 1 FROM %s X WHERE X.IDWare=W.ID AND X.ALRType=%d)", wg, type);
    };
    // An item with only a purchase order link is out until a goods-received link joins it, while
    // one with neither link counts as in stock. A delivery link takes it out, and a credit note
    // link beside it brings it back.
    return "(" + has(ALR_KREDITOR) + " OR NOT " + has(ALR_BESTELLUNG) + ") AND NOT " + has(WG_UMBAU_INPUT) +
           " AND NOT (" + has(ALR_LIEFERSCHEIN) + " AND NOT " + has(ALR_GUTSCHRIFT) + ")";
}

namespace
{
// Conditions on an item W by its goods history.
std::string has(const char* wg, int type)
{
    return Format("EXISTS (SELECT 1 FROM %s X WHERE X.IDWare=W.ID AND X.ALRType=%d)", wg, type);
}

std::string notLent(const char* wg)
{
    // Each kind of loan is ended only by its own return type: links 5 and 13 together mean the
    // item is back, but 5 with 14 still counts as lent.
    return "NOT (" + has(wg, 5) + " AND NOT " + has(wg, WG_ZURUECK_AUSWAHL) + ") AND NOT (" + has(wg, 6) +
           " AND NOT " + has(wg, WG_ZURUECK_KOLLEKTION) + ")";
}

std::string notReserved(const char* wg)
{
    // An order link of any customer reserves the item; deleting the link, as
    // CWare::ReservierungAufheben does, frees it again.
    return "NOT " + has(wg, ALR_AUFTRAG);
}
} // namespace

MYSQL_RES* WarenlisteAbfrage(CWare& ware, CAuftragsPos& position, int kind, unsigned idDokument,
                             const std::string& referenz, unsigned id, bool expand)
{
    const char* wg = ware.m_Geschichte.GetFullTableName();
    const std::string items = ware.GetFullTableName();
    // The constant 1 keeps the WHERE clause valid without a reference, so the cases below can
    // append their conditions with AND.
    std::string where = referenz.empty() ? "1" : Format("W.Referenz1='%s'", Escape(referenz).c_str());
    // The customer or supplier of the document (kinds 4 and 7 to 10).
    unsigned idAdr = 0;
    // A document that can't be read leaves idAdr at 0, so the list is narrowed to address 0
    // instead of widening to all addresses.
    if (kind == 4 || kind == 9)
    {
        CRechnung r;
        idAdr = r.Seek(int(idDokument)) == 1 ? r.IDParent : 0;
    }
    else if (kind == 7)
    {
        CLieferschein l;
        idAdr = l.Seek(int(idDokument)) == 1 ? l.IDParent : 0;
    }
    else if (kind == 8)
    {
        CKreditor k;
        idAdr = k.Seek(int(idDokument)) == 1 ? k.IDParent : 0;
    }
    else if (kind == 10)
    {
        CGutschrift g;
        idAdr = g.Seek(int(idDokument)) == 1 ? g.IDParent : 0;
    }
    // These four records are not read; they only supply the full table names for the joins.
    CLieferschein note;
    CRechnung invoice;
    CBestellung order;
    CAuftrag auftrag;
    // Items linked to a document of the table with the type, for the address.
    auto linkedFor = [&](int type, CALR& doc) {
        // Type and address are tested in one subquery so that both hold for the same link; two
        // separate EXISTS could be met by different documents.
        return Format(
            "EXISTS (SELECT 1 FROM %s L JOIN %s D ON D.ID=L.IDParent WHERE L.IDWare=W.ID AND L.ALRType=%d "
            "AND D.IDAdr=%u)",
            wg, doc.GetFullTableName(), type, idAdr);
    };
    switch (kind)
    {
    case 0:
        where += " AND " + InStockCondition(wg);
        break;
    case 1:
        where += " AND " + InStockCondition(wg) + " AND " + notLent(wg);
        break;
    case 2:
    case 3:
    case 11:
        where += " AND " + InStockCondition(wg) + " AND " + notLent(wg) + " AND " + notReserved(wg);
        break;
    // Delivered to the customer of the given invoice but not yet on an invoice; kind 4 lists such
    // items by the expand switch, kind 9 always per reference.
    case 4:
    case 9:
        where += " AND " + linkedFor(ALR_LIEFERSCHEIN, note) + " AND NOT " + has(wg, ALR_RECHNUNG);
        break;
    case 5:
    case 8:
        where += " AND " + has(wg, ALR_BESTELLUNG) + " AND NOT " + has(wg, ALR_KREDITOR);
        // Kind 5 shows the outstanding items of all suppliers, kind 8 only those ordered from the
        // document's supplier.
        if (kind == 8)
            where += " AND " + linkedFor(ALR_BESTELLUNG, order);
        break;
    // The stock state is not checked here, but a reference passed along still has to match.
    case 6:
        where += Format(" AND W.ID=%u", id);
        break;
    case 10:
        where += " AND " + linkedFor(ALR_RECHNUNG, invoice) + " AND NOT " + has(wg, ALR_GUTSCHRIFT);
        break;
    default:
        break;
    }
    if (kind == 7)
    {
        std::string refCondition =
            referenz.empty() ? std::string() : Format(" AND AP.Referenz1='%s'", Escape(referenz).c_str());
        // A position of quantity 5 with two delivery links has Offen 3 and is listed; with five
        // links it drops out. The test stands in HAVING because WHERE can't use the alias Offen.
        // The WHERE text built above is not used for this kind.
        return position.NewQuery(
            "SELECT AP.*, A.Nummer AS Beleg, AP.Menge - (SELECT COUNT(*) FROM %s G WHERE G.ALRType=%d AND "
            "G.IDParent=AP.ID) AS Offen FROM %s AP JOIN %s A ON A.ID=AP.IDAuftrag WHERE A.IDAdr=%u%s "
            "HAVING Offen>0 ORDER BY A.Nummer, AP.ID",
            wg, int(WG_AUFTRAGSPOSITION), position.GetFullTableName(), auftrag.GetFullTableName(), idAdr,
            refCondition.c_str());
    }
    // Beleg and Offen are filled in so that kinds 8 to 10 offer these columns under the same names
    // as the open positions of kind 7.
    if (kind == 8 || kind == 9)
        return ware.NewQuery("SELECT MIN(W.ID) AS ID, W.Referenz1, MIN(W.Bezeichnung) AS Bezeichnung, 0 AS Beleg, "
                             "COUNT(*) AS Offen FROM %s W WHERE %s GROUP BY W.Referenz1 ORDER BY W.Referenz1",
                             items.c_str(), where.c_str());
    if (kind == 10)
        return ware.NewQuery("SELECT W.*, 0 AS Beleg, 1 AS Offen FROM %s W WHERE %s ORDER BY W.Referenz1, W.ID",
                             items.c_str(), where.c_str());
    if (expand)
        return ware.NewQuery("SELECT W.* FROM %s W WHERE %s ORDER BY W.Referenz1, W.ID", items.c_str(),
                             where.c_str());
    // Items 4, 7 and 9 of one reference become a single row with ID 4 and Menge 3, so the ID
    // stands for the group and not for one chosen item.
    return ware.NewQuery("SELECT MIN(W.ID) AS ID, W.Referenz1, MIN(W.Bezeichnung) AS Bezeichnung, "
                         "MIN(W.Einzelpreis) AS Einzelpreis, COUNT(*) AS Menge FROM %s W WHERE %s "
                         "GROUP BY W.Referenz1 ORDER BY W.Referenz1",
                         items.c_str(), where.c_str());
}
