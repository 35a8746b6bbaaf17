/*
 * Fills the lists of documents, document positions, conversion items and stock items from MySQL
 * queries. Init stores the kind and lays out the columns; LoadData then builds the query for that
 * kind and hands the result to CListe::LoadData, so Init has to come first. The field names given
 * to AddColumn must match the columns and aliases the queries deliver. Which item belongs to which
 * document is read from the goods history, where IDWare names the item, ALRType the kind of link
 * and IDParent the document or order position.
 */
#include "family/kvhandel/windows/ListeHandel.h"

#include "core/Escape.h"
#include "family/kvhandel/records/Warenbestand.h"

namespace
{
// The goods-history type that links an item to a document of the kind.
int linkType(int kind)
{
    // The kind number is itself the ALRType value in the goods history, so renumbering the kinds
    // would break the link to rows already stored.
    return kind;
}

// The sub-type of the delivery-note kinds (-1 for the other kinds).
int deliverySubType(int kind)
{
    // Three kinds share the delivery-note table and differ by its Type column. 0 is a valid
    // sub-type, so callers test for >= 0 and not for non-zero.
    switch (kind)
    {
    case ALR_LIEFERSCHEIN:
        return 0;
    case 5:
        return 1;
    case 6:
        return 2;
    default:
        return -1;
    }
}
} // namespace

// Documents.

CListeALR::~CListeALR()
{
    // Runs in the destructor body, while the record members handed to SetTabelle still exist; the
    // base destructor runs after they are gone.
    ReleaseResult();
}

void CListeALR::Init(int kind)
{
    SetType(kind);
    // The style is set on the window itself, so it is skipped while the control has none.
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

CALR& CListeALR::GetDokument()
{
    // The default branch serves the delivery-note kind as well as 5 and 6, which all use
    // m_Lieferschein.
    switch (m_nType)
    {
    case ALR_AUFTRAG:
        return m_Auftrag;
    case ALR_RECHNUNG:
        return m_Rechnung;
    case ALR_BESTELLUNG:
        return m_Bestellung;
    case ALR_KREDITOR:
        return m_Kreditor;
    case ALR_GUTSCHRIFT:
        return m_Gutschrift;
    default:
        return m_Lieferschein;
    }
}

void CListeALR::SetType(int kind)
{
    // A kind outside 0 to 7 falls back to 0, so the later switches and queries see a known number.
    m_nType = kind >= 0 && kind <= 7 ? kind : 0;
    // The null result goes in before the columns and the table change, so that rows of the old
    // kind are not shown through the new layout. The list needs a LoadData afterwards.
    CListe::LoadData(nullptr);
    DeleteAllColumns();
    SetTabelle(GetDokument());
    if (int sub = deliverySubType(m_nType); sub >= 0)
        m_Lieferschein.Type = sub;
    if (m_nType == ALR_KREDITOR)
    {
        AddColumn("Rechnung", 90, "Rechnungsnummer", 0, 0);
        AddColumn("Datum", 80, "Datum", 0, 2);
        AddColumn("Faktor", 80, "Waehrungsfaktor", 1, 1, 6);
    }
    else
    {
        AddColumn("Nummer", 70, "Nummer", 1, 6);
        AddColumn("Datum", 80, "Datum", 0, 2);
        if (m_nType == ALR_RECHNUNG || m_nType == ALR_GUTSCHRIFT)
            AddColumn(
                "MwSt", 50,
                [](CTabelle* t, MYSQL_ROW row) -> std::string {
                    return t->GetIntField(row, "KeineMwSt") ? "ohne" : "mit";
                },
                2);
    }
    AddColumn("Text", 250, "Obertext", 0, 0);
}

int CListeALR::LoadData(unsigned idAdr)
{
    CALR& doc = GetDokument();
    SetTabelle(doc);
    MYSQL_RES* res = nullptr;
    // Address 0 runs no query; the null result is passed on in place of rows.
    if (idAdr)
    {
        std::string where = Format("IDAdr=%u", idAdr);
        // Without the sub-type all three delivery-note kinds would show up together. For kind 5
        // and address 12 the condition becomes "IDAdr=12 AND Type=1".
        if (int sub = deliverySubType(m_nType); sub >= 0)
            where += Format(" AND Type=%d", sub);
        res = doc.NewQuery("SELECT * FROM %s WHERE %s ORDER BY %s", doc.GetFullTableName(), where.c_str(),
                           m_nType == ALR_KREDITOR ? "Datum DESC, ID DESC" : "Nummer DESC, ID DESC");
    }
    CListe::LoadData(res);
    return GetCount();
}

// Positions.

CListeALRPos::~CListeALRPos()
{
    ReleaseResult();
}

void CListeALRPos::Init(int kind)
{
    SetType(kind);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeALRPos::SetExpand(bool expand)
{
    // The flag decides both the columns and the query, so the layout is rebuilt at once. SetType
    // also drops the loaded rows, and the caller has to call LoadData again.
    m_bExpand = expand;
    SetType(m_nType);
}

void CListeALRPos::SetType(int kind)
{
    m_nType = kind >= 0 && kind <= 7 ? kind : 0;
    CListe::LoadData(nullptr);
    DeleteAllColumns();
    AddColumn("Referenz", 110, "Referenz1", 0, 0);
    AddColumn("Bezeichnung", 220, "Bezeichnung", 0, 0);
    // Rows of an order are its own position records; for the other kinds they are stock items
    // found through the goods history. The table set here must be the one LoadData queries.
    if (m_nType == ALR_AUFTRAG)
    {
        SetTabelle(m_Position);
        AddColumn("Menge", 60, "Menge", 1, 7);
        AddColumn("Geliefert", 60, "Geliefert", 1, 6);
    }
    else
    {
        SetTabelle(m_Ware);
        if (m_bExpand)
            AddColumn("Seriennummer", 110, "Seriennummer", 0, 0);
        else
            AddColumn("Menge", 60, "Menge", 1, 6);
        if (m_nType == ALR_BESTELLUNG)
            AddColumn("Offen", 50, "Offen", 2, 6);
    }
    AddColumn("Einzelpreis", 80, "Einzelpreis", 1, 1);
}

int CListeALRPos::LoadData(unsigned idDokument)
{
    MYSQL_RES* res = nullptr;
    // Geliefert is counted per position: the history rows of type WG_AUFTRAGSPOSITION have the
    // position's ID as IDParent, not the order's.
    if (idDokument && m_nType == ALR_AUFTRAG)
    {
        SetTabelle(m_Position);
        res = m_Position.NewQuery(
            "SELECT AP.*, (SELECT COUNT(*) FROM %s G WHERE G.ALRType=%d AND G.IDParent=AP.ID) "
            "AS Geliefert FROM %s AP WHERE AP.IDAuftrag=%u ORDER BY AP.ID",
            m_Ware.m_Geschichte.GetFullTableName(), int(WG_AUFTRAGSPOSITION), m_Position.GetFullTableName(),
            idDokument);
    }
    else if (idDokument)
    {
        // The comparison with 0 yields 1 for an item without a link of type ALR_KREDITOR and 0 for
        // one that has it.
        SetTabelle(m_Ware);
        const char* wg = m_Ware.m_Geschichte.GetFullTableName();
        // Items not yet received (purchase orders only).
        std::string offen = Format("(SELECT COUNT(*) FROM %s E WHERE E.IDWare=W.ID AND E.ALRType=%d)=0", wg,
                                   int(ALR_KREDITOR));
        // Expanded, GROUP BY W.ID gives one row per item even if several history rows link it to
        // the document. Otherwise items are grouped by reference, and COUNT(DISTINCT W.ID) keeps
        // such an item from being counted twice in Menge.
        if (m_bExpand)
            res = m_Ware.NewQuery(
                "SELECT W.*, %s AS Offen FROM %s W JOIN %s G ON G.IDWare=W.ID AND G.ALRType=%d AND "
                "G.IDParent=%u GROUP BY W.ID ORDER BY W.Referenz1, W.ID",
                offen.c_str(), m_Ware.GetFullTableName(), wg, linkType(m_nType), idDokument);
        else
            res = m_Ware.NewQuery(
                "SELECT MIN(W.ID) AS ID, W.Referenz1, MIN(W.Bezeichnung) AS Bezeichnung, "
                "MIN(W.Einzelpreis) AS Einzelpreis, COUNT(DISTINCT W.ID) AS Menge, SUM(%s) AS Offen "
                "FROM %s W JOIN %s G ON G.IDWare=W.ID AND G.ALRType=%d AND G.IDParent=%u "
                "GROUP BY W.Referenz1 ORDER BY W.Referenz1",
                offen.c_str(), m_Ware.GetFullTableName(), wg, linkType(m_nType), idDokument);
    }
    CListe::LoadData(res);
    return GetCount();
}

// Conversions.

CListeUmbauPos::~CListeUmbauPos()
{
    ReleaseResult();
}

// Only lays out the list and remembers the arguments; no rows are read until LoadData.
void CListeUmbauPos::Init(unsigned idKreditor, int kind)
{
    m_nIDKreditor = idKreditor;
    m_nType = kind;
    SetTabelle(m_Ware);
    DeleteAllColumns();
    AddColumn("Referenz", 110, "Referenz1", 0, 0);
    AddColumn("Bezeichnung", 220, "Bezeichnung", 0, 0);
    AddColumn("Seriennummer", 110, "Seriennummer", 0, 0);
    AddColumn("Eingang", 80, "WarenEingang", 0, 2);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

int CListeUmbauPos::LoadData(unsigned idKreditor)
{
    m_nIDKreditor = idKreditor;
    SetTabelle(m_Ware);
    MYSQL_RES* res = nullptr;
    // m_nType picks the side of the conversion: 0 lists the input items, any other value the
    // output items. GROUP BY W.ID keeps an item with several such links to one row.
    if (idKreditor)
        res = m_Ware.NewQuery(
            "SELECT W.* FROM %s W JOIN %s G ON G.IDWare=W.ID AND G.ALRType=%d AND G.IDParent=%u "
            "GROUP BY W.ID ORDER BY W.ID",
            m_Ware.GetFullTableName(), m_Ware.m_Geschichte.GetFullTableName(),
            m_nType ? int(WG_UMBAU_OUTPUT) : int(WG_UMBAU_INPUT), idKreditor);
    CListe::LoadData(res);
    return GetCount();
}

// Stock items.

namespace
{
// Conditions on an item W by its goods history.
std::string has(const char* wg, int type)
{
    // The text is a fragment for a larger statement: it relies on the enclosing query naming the
    // item table W. The inner alias X stays within the parentheses, so several fragments can be
    // combined.
    return Format("EXISTS (SELECT 1 FROM %s X WHERE X.IDWare=W.ID AND X.ALRType=%d)", wg, type);
}

std::string notLent(const char* wg)
{
    // An item is held back while it has a link of type 5 or 6 without the matching return link.
    // One with type 5 and WG_ZURUECK_AUSWAHL passes, as does one that has neither 5 nor 6.
    return "NOT (" + has(wg, 5) + " AND NOT " + has(wg, WG_ZURUECK_AUSWAHL) + ") AND NOT (" + has(wg, 6) +
           " AND NOT " + has(wg, WG_ZURUECK_KOLLEKTION) + ")";
}

std::string notReserved(const char* wg)
{
    return "NOT " + has(wg, ALR_AUFTRAG);
}

bool isOpenPositions(int kind)
{
    // These kinds share the columns Beleg and Offen, so each of their queries in load has to
    // deliver both names.
    return kind >= 7 && kind <= 10;
}
} // namespace

CListeWare::~CListeWare()
{
    ReleaseResult();
}

void CListeWare::Init(int kind)
{
    SetType(kind);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeWare::SetExpand(bool expand)
{
    m_bExpand = expand;
    SetType(m_nType);
}

void CListeWare::SetType(int kind)
{
    m_nType = kind >= 0 && kind <= 11 ? kind : 0;
    CListe::LoadData(nullptr);
    DeleteAllColumns();
    // The two records have different types; the cast to the common base lets the conditional yield
    // a reference to either.
    SetTabelle(m_nType == 7 ? static_cast<CTabelle&>(m_Position) : m_Ware);
    if (isOpenPositions(m_nType))
    {
        AddColumn("Beleg", 60, "Beleg", 1, 6);
        AddColumn("Referenz", 110, "Referenz1", 0, 0);
        AddColumn("Bezeichnung", 220, "Bezeichnung", 0, 0);
        AddColumn("Offen", 50, "Offen", 2, 6);
        // Leaves before m_bExpand is looked at: the layout of these kinds is the same expanded or
        // not, and load picks their queries before it tests the flag too.
        return;
    }
    AddColumn("Referenz", 110, "Referenz1", 0, 0);
    AddColumn("Bezeichnung", 220, "Bezeichnung", 0, 0);
    if (m_bExpand)
    {
        AddColumn("Seriennummer", 110, "Seriennummer", 0, 0);
        AddColumn("Eingang", 80, "WarenEingang", 0, 2);
        AddColumn("EK", 70, "Einkaufspreis", 1, 1);
    }
    else
        AddColumn("Menge", 60, "Menge", 1, 6);
    AddColumn("Preis", 70, "Einzelpreis", 1, 1);
}

int CListeWare::LoadData(const std::string& referenz)
{
    return load(referenz, 0);
}

int CListeWare::LoadData(unsigned id)
{
    // Only kind 6 uses the ID. For the other kinds this equals a call with an empty reference,
    // that is, without a filter on it.
    return load("", id);
}

int CListeWare::load(const std::string& referenz, unsigned id)
{
    const char* wg = m_Ware.m_Geschichte.GetFullTableName();
    const std::string items = m_Ware.GetFullTableName();
    // The neutral "1" lets every later condition start with " AND ", whether or not a reference
    // was given.
    std::string where = referenz.empty() ? "1" : Format("W.Referenz1='%s'", Escape(referenz).c_str());
    // The customer or supplier of the document (kinds 4 and 7 to 10).
    unsigned idAdr = 0;
    // m_nIDDokument is the document being worked on, and its record type depends on the kind. If
    // it is not found, idAdr stays 0 and the queries below look for address 0.
    if (m_nType == 4 || m_nType == 9)
    {
        CRechnung r;
        idAdr = r.Seek(int(m_nIDDokument)) == 1 ? r.IDParent : 0;
    }
    else if (m_nType == 7)
    {
        CLieferschein l;
        idAdr = l.Seek(int(m_nIDDokument)) == 1 ? l.IDParent : 0;
    }
    else if (m_nType == 8)
    {
        CKreditor k;
        idAdr = k.Seek(int(m_nIDDokument)) == 1 ? k.IDParent : 0;
    }
    else if (m_nType == 10)
    {
        CGutschrift g;
        idAdr = g.Seek(int(m_nIDDokument)) == 1 ? g.IDParent : 0;
    }
    // These records load nothing; they only supply their table names to the queries.
    CLieferschein note;
    CRechnung invoice;
    CBestellung order;
    CAuftrag auftrag;
    // Items linked to a document of the table with the type, for the address.
    auto linkedFor = [&](int type, CALR& doc) {
        // IDParent has a meaning only together with ALRType, because an invoice and a delivery
        // note may have the same ID. The type and the record passed in must therefore belong
        // together.
        return Format(
            "EXISTS (SELECT 1 FROM %s L JOIN %s D ON D.ID=L.IDParent WHERE L.IDWare=W.ID AND L.ALRType=%d "
            "AND D.IDAdr=%u)",
            wg, doc.GetFullTableName(), type, idAdr);
    };
    // Each kind narrows the stock by what an item's history contains or lacks. Kinds 4 and 9, for
    // example, take items delivered to the address that have no invoice link yet.
    switch (m_nType)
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
    case 4:
    case 9:
        where += " AND " + linkedFor(ALR_LIEFERSCHEIN, note) + " AND NOT " + has(wg, ALR_RECHNUNG);
        break;
    case 5:
    case 8:
        where += " AND " + has(wg, ALR_BESTELLUNG) + " AND NOT " + has(wg, ALR_KREDITOR);
        // Kind 5 shows the outstanding items of all suppliers, kind 8 only those ordered from the
        // supplier of the current document.
        if (m_nType == 8)
            where += " AND " + linkedFor(ALR_BESTELLUNG, order);
        break;
    case 6:
        where += Format(" AND W.ID=%u", id);
        break;
    case 10:
        where += " AND " + linkedFor(ALR_RECHNUNG, invoice) + " AND NOT " + has(wg, ALR_GUTSCHRIFT);
        break;
    // Kind 7 ends up here: it lists order positions and does not use this condition, which is
    // written for the alias W.
    default:
        break;
    }
    MYSQL_RES* res = nullptr;
    // Open order positions: ordered quantity less the history rows of the position. With Menge 5
    // and 3 such rows Offen is 2; at 5 rows it is 0 and the position drops out. HAVING is needed
    // because Offen is a computed alias, which WHERE cannot see.
    if (m_nType == 7)
    {
        SetTabelle(m_Position);
        std::string refCondition =
            referenz.empty() ? std::string() : Format(" AND AP.Referenz1='%s'", Escape(referenz).c_str());
        res = m_Position.NewQuery(
            "SELECT AP.*, A.Nummer AS Beleg, AP.Menge - (SELECT COUNT(*) FROM %s G WHERE G.ALRType=%d AND "
            "G.IDParent=AP.ID) AS Offen FROM %s AP JOIN %s A ON A.ID=AP.IDAuftrag WHERE A.IDAdr=%u%s "
            "HAVING Offen>0 ORDER BY A.Nummer, AP.ID",
            wg, int(WG_AUFTRAGSPOSITION), m_Position.GetFullTableName(), auftrag.GetFullTableName(), idAdr,
            refCondition.c_str());
    }
    else
    {
        SetTabelle(m_Ware);
        // One row per reference can cover items from several documents, so Beleg is a constant 0.
        // The conditions use EXISTS and not a join, so COUNT(*) counts each item once.
        if (m_nType == 8 || m_nType == 9)
            res = m_Ware.NewQuery(
                "SELECT MIN(W.ID) AS ID, W.Referenz1, MIN(W.Bezeichnung) AS Bezeichnung, 0 AS Beleg, "
                "COUNT(*) AS Offen FROM %s W WHERE %s GROUP BY W.Referenz1 ORDER BY W.Referenz1",
                items.c_str(), where.c_str());
        else if (m_nType == 10)
            res = m_Ware.NewQuery(
                "SELECT W.*, 0 AS Beleg, 1 AS Offen FROM %s W WHERE %s ORDER BY W.Referenz1, W.ID",
                items.c_str(), where.c_str());
        else if (m_bExpand)
            res = m_Ware.NewQuery("SELECT W.* FROM %s W WHERE %s ORDER BY W.Referenz1, W.ID", items.c_str(),
                                  where.c_str());
        else
            res = m_Ware.NewQuery("SELECT MIN(W.ID) AS ID, W.Referenz1, MIN(W.Bezeichnung) AS Bezeichnung, "
                                  "MIN(W.Einzelpreis) AS Einzelpreis, COUNT(*) AS Menge FROM %s W WHERE %s "
                                  "GROUP BY W.Referenz1 ORDER BY W.Referenz1",
                                  items.c_str(), where.c_str());
    }
    CListe::LoadData(res);
    return GetCount();
}
