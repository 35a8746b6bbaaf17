#include "propadmin/records/IMListAbfrage.h"

#include "core/Escape.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMGarage.h"

#include <initializer_list>

namespace
{
// The column list of a table, for INSERT ... SELECT with a prefix on the source columns.
std::string spalten(const CTabelle& table, const char* prefix)
{
    std::string list;
    for (const CFeld& f : table.m_Felder)
        list += (list.empty() ? "" : ",") + std::string(prefix) + f.name;
    return list;
}

// A state table holds one row per unit and is read by the unit alone: the other keys of the
// table it copies would be rebuilt at every load for nothing.
void nurEinheitSchluessel(CTabelle& table)
{
    for (CFeld& f : table.m_Felder)
        f.index = f.name == "IDIMEinheit" ? 1 : 0;
    table.m_Indexe.clear();
}
} // namespace

CIMMieteStand::CIMMieteStand()
{
    m_strTable = "mieteniststand";
    SetTemporary(true);
    nurEinheitSchluessel(*this);
}

CIMReservierungStand::CIMReservierungStand()
{
    m_strTable = "reserviststand";
    SetTemporary(true);
    nurEinheitSchluessel(*this);
}

CIMMieteAb::CIMMieteAb()
{
    m_strTable = "mm";
    SetTemporary(true);
    m_Felder.Add("IDIMEinheit", &IDIMEinheit, 'i', 10, 0, 1);
    m_Felder.Add("Ab", &Ab, 'D', 8, 0, 0);
}

void CIMListAbfrage::SetDatabase(CDatenbank* db)
{
    m_pDatabase = db;
    for (CTabelle* t :
         std::initializer_list<CTabelle*>{&m_MieteAb, &m_MieteStand, &m_ReservierungStand, &m_Preselect})
        t->SetDatabase(db);
}

IMListStaende CIMListAbfrage::Staende(const IMListAuswahl& a)
{
    // Only the tenant's column of the sort expressions reads the rent state.
    return {!a.vermietet || !a.unvermietet || a.sort == "Mieter", a.reserviert != 0};
}

std::vector<std::pair<CTabelle*, std::string>> CIMListAbfrage::standSchritte(long k, IMListStaende staende)
{
    CIMMiete mieten;
    mieten.SetDatabase(m_pDatabase);
    CIMReservierung reservierungen;
    reservierungen.SetDatabase(m_pDatabase);
    const std::string mm = m_MieteAb.GetFullTableName();
    const std::string mis = m_MieteStand.GetFullTableName();
    const std::string ris = m_ReservierungStand.GetFullTableName();
    // Each statement goes through the table it writes, which creates that table on this
    // connection first. Each state table is dropped and made anew: a DELETE of every row costs
    // as much as the INSERT that follows, a temporary table's DROP nothing, and neither commits
    // an open transaction.
    std::vector<std::pair<CTabelle*, std::string>> schritte;
    if (staende.mieten)
        schritte = {
            {&m_MieteAb, "DROP TEMPORARY TABLE IF EXISTS " + mm},
            {&m_MieteAb, m_MieteAb.GetCreateStatement()},
            // The rents' key holds every column read here, in the grouping's order; without the
            // hint a fresh load's statistics may pick the garage column's key and sort all rents.
            {&m_MieteAb, Format("INSERT INTO %s (IDIMEinheit, Ab) SELECT IDIMEinheit, MAX(Ab) FROM %s FORCE INDEX "
                                "(Einheit_Garage_Ab) WHERE IDIMGarage=0 AND Ab<=%ld GROUP BY IDIMEinheit",
                                mm.c_str(), mieten.GetFullTableName(), k)},
            {&m_MieteStand, "DROP TEMPORARY TABLE IF EXISTS " + mis},
            {&m_MieteStand, m_MieteStand.GetCreateStatement()},
            // Each unit's latest start looks up its rent through the whole rents' key, so of two
            // rents on that day the first entered comes first. The order and the key are fixed:
            // rents have few distinct starts, and right after an import the server's statistics
            // chose to join every rent with every start.
            {&m_MieteStand,
             Format("INSERT INTO %s (%s) SELECT %s FROM %s b STRAIGHT_JOIN %s a FORCE INDEX (Einheit_Garage_Ab) "
                    "ON a.IDIMEinheit=b.IDIMEinheit AND a.IDIMGarage=0 AND a.Ab=b.Ab GROUP BY b.IDIMEinheit",
                    mis.c_str(), spalten(m_MieteStand, "").c_str(), spalten(m_MieteStand, "a.").c_str(), mm.c_str(),
                    mieten.GetFullTableName())}};
    if (staende.reservierungen)
        for (std::string sql :
             {"DROP TEMPORARY TABLE IF EXISTS " + ris, m_ReservierungStand.GetCreateStatement(),
              Format("INSERT INTO %s (%s) SELECT %s FROM %s WHERE Datum<=%ld AND Bis>=%ld GROUP BY IDIMEinheit",
                     ris.c_str(), spalten(m_ReservierungStand, "").c_str(),
                     spalten(m_ReservierungStand, "").c_str(), reservierungen.GetFullTableName(), k, k)})
            schritte.emplace_back(&m_ReservierungStand, std::move(sql));
    return schritte;
}

std::vector<std::string> CIMListAbfrage::StandStatements(long k, IMListStaende staende)
{
    std::vector<std::string> sql;
    for (auto& [tabelle, statement] : standSchritte(k, staende))
        sql.push_back(std::move(statement));
    return sql;
}

void CIMListAbfrage::StandLaden(long stichtag, IMListStaende staende)
{
    m_nStichtag = stichtag;
    // Tables of an earlier load hold another key date's state: only this load's count.
    m_Gebaut = {false, false};
    // State tables that only feed the list; a lost connection is told by the database layer.
    for (auto& [tabelle, sql] : standSchritte(stichtag, staende))
        tabelle->Execute(sql);
    m_Gebaut = staende;
    // The search table is made here too, since the list query may ask it.
    m_Preselect.Execute("SELECT 1 FROM " + std::string(m_Preselect.GetFullTableName()) + " LIMIT 0");
}

std::string CIMListAbfrage::filter(const IMListAuswahl& a)
{
    // The search's units and the sales partners' commissions are several to a unit: they are
    // asked for, not joined, so the list has one row per unit and can read it page by page.
    CIMVertriebskond vk;
    vk.SetDatabase(m_pDatabase);
    std::string f;
    if (a.suche)
        f += Format(" AND EXISTS (SELECT 1 FROM %s IMP WHERE IMP.IDIMEinheit=E.ID)",
                    m_Preselect.GetFullTableName());
    if (!a.bestand)
        f += " AND E.PVDatum";
    if (!a.verkauft)
        f += " AND !E.PVDatum";
    if (!a.vermietet)
        f += " AND (MIS.Status!=0 OR MIS.ID IS NULL)";
    if (!a.unvermietet)
        f += " AND MIS.Status=0";
    if (a.reserviert == 1)
        f += " AND RIS.ID";
    if (a.reserviert == 2)
        f += " AND RIS.ID IS NULL";
    if (a.verkaufsjahr)
        f += Format(" AND YEAR(E.PVDatum)=%d", a.verkaufsjahr);
    if (a.ankaufsjahr)
        f += Format(" AND YEAR(E.PADatum)=%d", a.ankaufsjahr);
    const std::pair<int, const char*> adressen[] = {{a.eigentuemer, "O.IDAEigentum"}, {a.bank, "O.IDABank"},
                                                    {a.se, "O.IDASE"},                {a.ge, "O.IDAGE"},
                                                    {a.erwerber1, "E.IDErwerber1"},   {a.erwerber2, "E.IDErwerber2"}};
    for (const auto& [id, column] : adressen)
        if (id)
            f += Format(" AND %s=%d", column, id);
    if (a.vertrieb == IMListAuswahl::kVertriebBestand)
        f += Format(" AND NOT EXISTS (SELECT 1 FROM %s VK WHERE VK.IDIMEinheit=E.ID)", vk.GetFullTableName());
    else if (a.vertrieb != IMListAuswahl::kVertriebAlle)
        f += Format(" AND EXISTS (SELECT 1 FROM %s VK WHERE VK.IDIMEinheit=E.ID AND VK.IDIMVertrieb=%d)",
                    vk.GetFullTableName(), a.vertrieb);
    return f;
}

std::string CIMListAbfrage::ListQuery(const IMListAuswahl& a)
{
    CIMEinheit e;
    CIMObjekt o;
    CIMProjekt p;
    CIMEigentuemer egt;
    CIMGarage g;
    for (CTabelle* t : std::initializer_list<CTabelle*>{&e, &o, &p, &egt, &g})
        t->SetDatabase(m_pDatabase);
    const std::string name = m_pDatabase ? m_pDatabase->GetName() : "";
    const std::string adressen = "`" + name + "`.adressen";
    const std::string personen = "`" + name + "`.personen";
    // The sort is only ever one of SortExpression's texts; no user text reaches the
    // statement. A building without an owner's initials still shows its numbers, as the
    // unit record gives them.
    std::string sort = "O.Objekt";
    for (int i = 0; i < kSpalten; ++i)
        if (a.sort == SortExpression(i))
            sort = a.sort;
    const char* direction = a.direction == "DESC" ? "DESC" : "";
    // The rent state comes from the state table when the selection needs every unit's state or
    // the table was made. Else each row the list reads looks up its latest rent up to the key
    // date through the rents' key (of two on that day the first entered, as the table holds it)
    // in columns of its own: a page costs a page of look-ups and the IDs in order, which name
    // no such column, none (the server would run a joined look-up for every unit).
    std::string mieter = "M.Suchbegriff AS Mieter", stand = "MIS.Status, MIS.IDMieter", mis;
    if (m_Gebaut.mieten || Staende(a).mieten)
        mis = Format("LEFT JOIN %s MIS ON MIS.IDIMEinheit=E.ID LEFT JOIN %s M ON MIS.IDMieter=M.ID AND "
                     "MIS.Status=0 ",
                     m_MieteStand.GetFullTableName(), adressen.c_str());
    else
    {
        CIMMiete mieten;
        mieten.SetDatabase(m_pDatabase);
        const std::string miete = Format("%s L FORCE INDEX (Einheit_Garage_Ab)", mieten.GetFullTableName());
        const std::string letzte = Format("WHERE L.IDIMEinheit=E.ID AND L.IDIMGarage=0 AND L.Ab<=%ld ORDER BY "
                                          "L.Ab DESC, L.ID LIMIT 1",
                                          m_nStichtag);
        mieter = Format("(SELECT IF(L.Status=0, A.Suchbegriff, NULL) FROM %s LEFT JOIN %s A ON A.ID=L.IDMieter "
                        "%s) AS Mieter",
                        miete.c_str(), adressen.c_str(), letzte.c_str());
        stand = Format("(SELECT L.Status FROM %s %s) AS Status, (SELECT L.IDMieter FROM %s %s) AS IDMieter",
                       miete.c_str(), letzte.c_str(), miete.c_str(), letzte.c_str());
    }
    const std::string ris =
        m_Gebaut.reservierungen || a.reserviert
            ? Format("LEFT JOIN %s RIS ON RIS.IDIMEinheit=E.ID ", m_ReservierungStand.GetFullTableName())
            : std::string();
    return Format(
        "SELECT E.*, IF(E.Wohnflaeche=0, E.WohnflaecheMV, Wohnflaeche) AS WFL, IF(E.PADatum=0, '', "
        "CONCAT('E', E.EKN1, IFNULL(EGT.Initialien, ''), E.EKN2, '/', DATE_FORMAT(E.PADatum, '%%y'))) AS "
        "ENummer, IF(E.PVDatum=0, '', CONCAT('V', E.VKN1, IFNULL(EGT.Initialien, ''), E.VKN2, '/', "
        "DATE_FORMAT(E.PVDatum, '%%y'))) AS VNummer, P.Projekt, O.Objekt, O.Ort, G.VkGarage, ET.Suchbegriff "
        "AS Eigentum, B.Suchbegriff AS Bank, SE.Suchbegriff AS SE, GE.Suchbegriff AS GE, %s, IF(P1.ID, "
        "CONCAT(P1.Vorname,' ',P1.Name),E1.Suchbegriff) AS Erwerber1, IF(P2.ID, CONCAT(P2.Vorname,' "
        "',P2.Name),E2.Suchbegriff) AS Erwerber2, %s FROM %s E LEFT JOIN %s O ON E.IDIMObjekt=O.ID LEFT JOIN "
        "%s P ON O.IDIMProjekt=P.ID LEFT JOIN %s EGT ON O.IDAEigentum=EGT.IDAEigentum LEFT JOIN (SELECT "
        "IDIMEinheit, SUM(VkGarage) AS VkGarage FROM %s GROUP BY IDIMEinheit) G ON G.IDIMEinheit=E.ID %s%sLEFT "
        "JOIN %s ET ON O.IDAEigentum=ET.ID LEFT JOIN %s B ON O.IDABank=B.ID LEFT JOIN %s SE ON O.IDASE=SE.ID "
        "LEFT JOIN %s GE ON O.IDAGE=GE.ID LEFT JOIN %s E1 ON E.IDErwerber1=E1.ID LEFT JOIN %s P1 ON "
        "E.IDErwerberP1=P1.ID LEFT JOIN %s E2 ON E.IDErwerber2=E2.ID LEFT JOIN %s P2 ON E.IDErwerberP2=P2.ID "
        "WHERE 1 %s ORDER BY %s %s, E.ID",
        mieter.c_str(), stand.c_str(), e.GetFullTableName(), o.GetFullTableName(), p.GetFullTableName(),
        egt.GetFullTableName(), g.GetFullTableName(), mis.c_str(), ris.c_str(), adressen.c_str(),
        adressen.c_str(), adressen.c_str(), adressen.c_str(), adressen.c_str(), personen.c_str(),
        adressen.c_str(), personen.c_str(), filter(a).c_str(), sort.c_str(), direction);
}

const IMListSpalte* CIMListAbfrage::Spalten()
{
    static const IMListSpalte kSpalten[] = {{"E-Nummer", 100, "ENummer", 0, 0},
                                            {"V-Nummer", 100, "VNummer", 0, 0},
                                            {"Projekt", 120, "Projekt", 0, 0},
                                            {"Objekt", 180, "Objekt", 0, 0},
                                            {"Ort", 180, "Ort", 0, 0},
                                            {"Einheit", 60, "Einheit", 0, 0},
                                            {"Wohnfläche", 86, "WFL", 1, 1},
                                            {"VK Objekt", 100, "VkObjekt", 1, 1},
                                            {"VK Garage", 100, "VkGarage", 1, 1},
                                            {"Eigentümer", 80, "Eigentum", 0, 0},
                                            {"Bank", 80, "Bank", 0, 0},
                                            {"Verwaltung SE", 100, "SE", 0, 0},
                                            {"Verwaltung WEG", 118, "GE", 0, 0},
                                            {"Mieter", 220, "Mieter", 0, 0},
                                            {"Erwerber1", 100, "Erwerber1", 0, 0},
                                            {"Erwerber2", 100, "Erwerber2", 0, 0}};
    return kSpalten;
}

const char* CIMListAbfrage::SortExpression(int column)
{
    static const char* const kSort[kSpalten] = {"DATE_FORMAT(E.PADatum, '%y'), E.EKN1, E.EKN2",
                                        "DATE_FORMAT(E.PVDatum, '%y'), E.VKN1, E.VKN2",
                                        "CONCAT(P.Projekt, O.Objekt, LPAD(E.Einheit, 10, '0'))",
                                        "CONCAT(O.Objekt, LPAD(E.Einheit, 10, '0'))",
                                        "CONCAT(O.Ort, O.Objekt, O.Strasse, E.Einheit)",
                                        "LPAD(E.Einheit, 10, '0')",
                                        "WFL",
                                        "E.VkObjekt",
                                        "G.VkGarage",
                                        "Eigentum",
                                        "Bank",
                                        "SE",
                                        "GE",
                                        "Mieter",
                                        "Erwerber1",
                                        "Erwerber2"};
    if (column < 0 || column >= kSpalten)
        column = 0;
    return kSort[column];
}
