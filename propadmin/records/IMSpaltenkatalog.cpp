/*
 * Turns a unit's ID and a column into the text of one table cell. A fixed list joins each column's
 * heading and layout values to a function that works out the text; the constructor publishes the
 * layout part, and GetWert calls the function. Vorladen may be called beforehand to fetch many
 * units and their buildings in two queries, after which the reading methods jump to the remembered
 * rows and turn to a single Seek for the rest. The unit and building read last stay in m_Einheit
 * and m_Objekt, with m_IDGelesen naming them, so asking for the cells of one unit in succession
 * reads it once.
 */
#include "propadmin/records/IMSpaltenkatalog.h"

#include "core/Escape.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>

namespace
{
// The reference date goes by reference: a copy of it for each cell is a copy of its texts.
using Zelle = std::function<std::string(CIMEinheit&, CIMObjekt&, const CDatum&)>;

// One column of the catalogue. Name is the printed heading and also the key for the look-up, line
// breaks included: "Grundsteuer" and "Grundsteuer\r\nFolgejahre" are two different columns. Text
// gets the unit, its building and the key date and is the one part that CIMSpalte does not
// receive.
struct Eintrag
{
    const char* Name;
    int Width;
    int Format;
    int Align;
    int Summenbildung;
    Zelle Text;
};

std::string zeit(CZeit z)
{
    // A time that counts as zero leaves the cell empty instead of printing a clock time nobody
    // entered.
    if (z.IsZero())
        return {};
    return z.Str(0);
}
// Printed as text: a flag shown empty would read as "no" on paper.
std::string janein(int flag)
{
    return flag != 0 ? "Ja" : "Nein";
}
CMoney proFlaeche(double betrag, CMoney flaeche)
{
    // Without an area there is no price per square metre; 0 is returned instead of dividing by
    // zero. A rent of 500 for an area of 62.5 gives 8.
    if (flaeche == 0)
        return CMoney(0.0);
    return CMoney(betrag / flaeche);
}
CMoney istMiete(CIMEinheit& e, const CDatum& d)
{
    // The actual rent, the tax and the gross rent all start from this one figure, so the three
    // columns agree for the same key date.
    return e.GetGesamtIstMiete(d);
}
CMoney ustMiete(CIMEinheit& e, const CDatum& d)
{
    // Only commercial units bear the tax. A rent of 1000 gives 190 of tax and 1190 gross for them;
    // for other units the tax is 0 and gross equals net.
    if (e.Gewerbe == 0)
        return CMoney(0.0);
    return CMoney(0.19 * istMiete(e, d));
}

// Takes the bare member name and puts the unit in front of it, unlike KV_GELD, which expects a
// whole expression. The explicit std::string gives the lambda a copy to return.
#define KV_TEXT(feld) [](CIMEinheit& e, CIMObjekt&, const CDatum&) { return std::string(e.feld); }
// The expression is pasted into the lambda and may use its parameters e and d by name, so renaming
// them here breaks the entries that use them. The cast to void keeps compilers quiet where an
// expression needs no date. Commas are fine inside the parentheses of a call, as in istMiete(e,
// d), but a bare one would split the macro argument.
#define KV_GELD(ausdruck)                                                                                    \
    [](CIMEinheit& e, CIMObjekt&, const CDatum& d) {                                                         \
        (void)d;                                                                                             \
        return CMoney(ausdruck).Text();                                                                      \
    }
// IstJaNein names the headings that use this macro in a list of its own, so a column added with it
// has to be entered there too.
#define KV_JANEIN(feld) [](CIMEinheit& e, CIMObjekt&, const CDatum&) { return janein(e.feld); }
#define KV_OBJEKT(feld) [](CIMEinheit&, CIMObjekt& o, const CDatum&) { return std::string(o.feld); }

const std::vector<Eintrag>& eintraege()
{
    // Built once, at the first call, and unchanged for the rest of the run, so references to it
    // and positions in it stay valid. An entry's position is the index that Index returns and
    // GetWert expects; inserting a column moves the indexes of those after it.
    static const std::vector<Eintrag> liste = {
        {"Lage", 84, 0, -1, 0,
         [](CIMEinheit& e, CIMObjekt&, const CDatum&) {
             // The comma appears only between two filled parts: "Haus A" and "2. OG" give "Haus A,
             // 2. OG", while a missing part leaves the other alone. With both empty the cell is
             // empty.
             if (e.Gebauede.empty())
                 return e.Stockwerk;
             if (e.Stockwerk.empty())
                 return e.Gebauede;
             return e.Gebauede + ", " + e.Stockwerk;
         }},
        {"Gebäude", 100, 0, -1, 0, KV_TEXT(Gebauede)},
        {"Art", 65, 0, -1, 0, KV_TEXT(Zimmer)},
        {"Art der\r\nKaution", 100, 0, -1, 0, KV_TEXT(KautionArt)},
        {"Sonder\r\nnutzungsrechte", 100, 0, -1, 0, KV_TEXT(Sondernutzungsrechte)},
        {"Mieter", 140, 0, -1, 0,
         [](CIMEinheit& e, CIMObjekt&, const CDatum& d) {
             CIMMiete m = e.GetMieteStichtag(d);
             // An ID of 0 means no tenancy at the key date; the cell stays empty and no tenant is
             // looked up.
             if (m.ID == 0)
                 return std::string();
             return std::string(m.GetMieter().Suchbegriff);
         }},
        {"WE-Nr.", 51, 0, 2, 0, KV_TEXT(Einheit)},
        {"Energieausweis", 150, 0, -1, 0, KV_TEXT(Energieausweis)},
        {"Balkon", 80, 0, -1, 0, KV_TEXT(Balkon)},
        {"Bemerkungen", 180, 0, -1, 0, KV_TEXT(Bemerkungen)},
        {"PV UrNummer", 100, 0, -1, 0, KV_TEXT(PVUrNummer)},
        {"PV Sonderabsprachen", 100, 0, -1, 0, KV_TEXT(PVSonderabsprachen)},
        {"PV Nutzen u. Lasten", 100, 0, -1, 0, KV_TEXT(PVNutzenLasten)},
        {"PV Zusatzinfo", 100, 0, -1, 0, KV_TEXT(PVZusatzinfo)},
        {"PV Finanzierung", 100, 0, -1, 0, KV_TEXT(PVFinanzierung)},
        {"PV Fälligkeit KP", 100, 0, -1, 0, KV_TEXT(PVFaelligkeitKP)},
        {"PA UrNummer", 100, 0, -1, 0, KV_TEXT(PAUrNummer)},
        {"PA Fälligkeit KP", 100, 0, -1, 0, KV_TEXT(PAFaelligkeitKP)},
        {"PA Nutzen u. Lasten", 100, 0, -1, 0, KV_TEXT(PANutzenLasten)},
        {"PA Sonstiges", 100, 0, -1, 0, KV_TEXT(PASonstiges)},
        {"PA SonstVereinb", 100, 0, -1, 0, KV_TEXT(PASonstVereinb)},
        {"PV Datum", 70, 6, -1, 0, [](CIMEinheit& e, CIMObjekt&, const CDatum&) { return e.PVDatum.StandardText(); }},
        {"PV Zeit", 60, 7, -1, 0, [](CIMEinheit& e, CIMObjekt&, const CDatum&) { return zeit(e.PVZeit); }},
        {"PA Datum", 70, 6, -1, 0, [](CIMEinheit& e, CIMObjekt&, const CDatum&) { return e.PADatum.StandardText(); }},
        {"PA Zeit", 60, 7, -1, 0, [](CIMEinheit& e, CIMObjekt&, const CDatum&) { return zeit(e.PAZeit); }},
        {"Grundsteuer", 80, 4, -1, 1, KV_GELD(e.Grundsteuer)},
        {"Grundsteuer\r\nFolgejahre", 80, 4, -1, 1, KV_GELD(e.GrundsteuerFolgejahre)},
        {"vermietet", 60, 0, -1, 0,
         [](CIMEinheit& e, CIMObjekt&, const CDatum& d) {
             CIMMiete m = e.GetMieteStichtag(d);
             // Needs both a tenancy at the key date and its status 0; a tenancy with another
             // status prints "Nein".
             return std::string(m.ID != 0 && m.Status == 0 ? "Ja" : "Nein");
         }},
        {"Soll-Miete", 80, 4, -1, 1, KV_GELD(e.GetGesamtSollMiete(d))},
        {"Soll-Miete\r\nm²", 80, 4, -1, 0, KV_GELD(e.GetSollMieteQm(d))},
        {"Ist-Miete", 80, 4, -1, 1, KV_GELD(istMiete(e, d))},
        {"Ist-Miete\r\nm²", 80, 4, -1, 0, KV_GELD(e.GetIstMieteQmStichtag(d))},
        {"WE-Preis\r\nm²", 80, 4, -1, 0, KV_GELD(e.GetVkObjektQm())},
        {"Kaufpreis\r\nGesamt", 80, 4, -1, 1, KV_GELD(e.GetGesamtpreis())},
        {"Kaufpreis\r\nGarage", 80, 4, -1, 1, KV_GELD(e.GetVkGaragen())},
        {"Kaufpreis\r\nObjekt", 80, 4, -1, 1, KV_GELD(e.VkObjekt)},
        {"Mietpool-\r\nGebühr", 80, 4, -1, 1, KV_GELD(e.PVMietpoolGebuehr)},
        {"Wohnfläche", 80, 4, -1, 1, KV_GELD(e.Wohnflaeche)},
        {"WFL\r\nm²", 51, 4, -1, 1, KV_GELD(e.GetWohnflaecheOderMV())},
        {"Instandhaltung", 80, 4, -1, 1, KV_GELD(e.Instandhaltung)},
        {"Wohngeld", 80, 4, -1, 1, KV_GELD(e.Wohngeld)},
        {"SE -\r\nVerwaltung", 80, 4, -1, 1, KV_GELD(e.VerwaltungSE)},
        {"GE -\r\nVerwaltung", 80, 4, -1, 1, KV_GELD(e.VerwaltungGE)},
        {"NK-\r\nVorausz.", 67, 4, -1, 1, KV_GELD(e.NKVorauszahlung)},
        {"Miet-\r\nrückstand", 80, 4, -1, 1, KV_GELD(e.MietRueckstand)},
        {"Miet-\r\nkürzung", 80, 4, -1, 1, KV_GELD(e.MietKuerzung)},
        {"Kaution", 80, 4, -1, 1, KV_GELD(e.Kaution)},
        {"PV Anteil Erwerber 1", 80, 4, -1, 0, KV_GELD(e.PVAnteilErwerber1)},
        {"EkObjekt", 80, 4, -1, 1, KV_GELD(e.EkObjekt)},
        {"Vk Notariell", 80, 4, -1, 1, KV_GELD(e.VkNotariell)},
        {"Ek Nebenk.", 80, 8, 1, 0, KV_GELD(e.EkNebenkostenPrz)},
        {"Rendite", 50, 8, 1, 0, KV_GELD(e.GetRendite())},
        {"EkProvisionPrz", 80, 4, -1, 0, KV_GELD(e.EkProvisionPrz)},
        {"VkRabattVertriebPrz", 80, 4, -1, 0, KV_GELD(e.VkRabattVertriebPrz)},
        {"VkGrundPrz", 80, 4, -1, 0, KV_GELD(e.VkGrundPrz)},
        {"VkAltbauPrz", 80, 4, -1, 0, KV_GELD(e.VkAltbauPrz)},
        {"VkNeubauPrz", 80, 4, -1, 0, KV_GELD(e.VkNeubauPrz)},
        {"VkNeubauGewerbePrz", 80, 4, -1, 0, KV_GELD(e.VkNeubauGewerbePrz)},
        {"VkAussenanlagenPrz", 80, 4, -1, 0, KV_GELD(e.VkAussenanlagenPrz)},
        {"VkSanierungPrz", 80, 4, -1, 0, KV_GELD(e.VkSanierungPrz)},
        {"VkDenkmalPrz", 80, 4, -1, 0, KV_GELD(e.VkDenkmalPrz)},
        {"PA AAVerfahren", 60, 0, 2, 0, KV_JANEIN(PAAAVerfahren)},
        {"PV Besichtigung", 60, 0, 2, 0, KV_JANEIN(PVBesichtigung)},
        {"PV AAVerfahren", 60, 0, 2, 0, KV_JANEIN(PVAAVerfahren)},
        {"PV Mietpool", 60, 0, 2, 0, KV_JANEIN(PVMietpool)},
        {"PV MaBV", 60, 0, 2, 0, KV_JANEIN(PVMaBV)},
        {"PV Kapitalanleger", 60, 0, 2, 0, KV_JANEIN(PVKapitalanleger)},
        {"V-Nummer", 80, 0, -1, 0, [](CIMEinheit& e, CIMObjekt&, const CDatum&) { return e.GetVNummer(); }},
        {"E-Nummer", 80, 0, -1, 0, [](CIMEinheit& e, CIMObjekt&, const CDatum&) { return e.GetENummer(); }},
        {"PA Vollmachtslos", 60, 0, 2, 0, KV_JANEIN(PAVollmachtslos)},
        {"PA Annahme", 60, 0, 2, 0, KV_JANEIN(PAAnnahme)},
        {"Gewerbe", 60, 0, 2, 0, KV_JANEIN(Gewerbe)},
        {"WEG\r\nRückstand", 80, 4, -1, 0,
         [](CIMEinheit&, CIMObjekt& o, const CDatum&) { return o.WEGRueckstand.Text(); }},
        {"WEG\r\nRücklage", 80, 4, -1, 0, [](CIMEinheit&, CIMObjekt& o, const CDatum&) { return o.WEGRuecklage.Text(); }},
        {"Objekt", 152, 0, -1, 0, KV_OBJEKT(Objekt)},
        {"Strasse", 120, 0, -1, 0, KV_OBJEKT(Strasse)},
        {"Plz", 60, 0, -1, 0, KV_OBJEKT(Plz)},
        {"Ort", 150, 0, -1, 0, KV_OBJEKT(Ort)},
        {"Netto-\r\nmiete", 60, 4, -1, 1, KV_GELD(e.GetMieteStichtag(d).Miete)},
        {"TG/StP/\r\nGA-Miete", 68, 4, -1, 1, KV_GELD(e.GetGaragenMieteStichtag(d))},
        {"USt.", 66, 4, -1, 1, KV_GELD(ustMiete(e, d))},
        {"Brutto-\r\nmiete", 70, 4, -1, 1, KV_GELD(istMiete(e, d) + ustMiete(e, d))},
        {"Nettom.\r\nm²", 62, 4, -1, 0,
         KV_GELD(proFlaeche(e.GetMieteStichtag(d).Miete.value, e.GetWohnflaeche()))},
        {"Mietbeginn", 88, 6, -1, 0,
         [](CIMEinheit& e, CIMObjekt&, const CDatum& d) { return e.GetMieteStichtag(d).Ab.StandardText(); }},
        {"Mietstatus", 70, 0, -1, 0,
         [](CIMEinheit& e, CIMObjekt&, const CDatum& d) {
             CIMMiete m = e.GetMieteStichtag(d);
             // Without a tenancy the cell stays empty, since the status of an empty record says
             // nothing about the unit.
             return m.ID == 0 ? std::string() : m.GetStatusText();
         }},
        {"Miete\r\nBemerkungen", 150, 0, -1, 0,
         [](CIMEinheit& e, CIMObjekt&, const CDatum& d) { return std::string(e.GetMieteStichtag(d).Text); }},
    };
    return liste;
}
} // namespace

CIMSpaltenkatalog::CIMSpaltenkatalog()
{
    // Passes the columns on in list order, without their text functions, which stay private to
    // this source.
    for (const Eintrag& e : eintraege())
        AddSpalte(CIMSpalte{e.Name, e.Width, e.Format, e.Align, e.Summenbildung});
}

CIMSpaltenkatalog::~CIMSpaltenkatalog()
{
    // The catalogue holds both results from Vorladen until the next Vorladen or its own end, and
    // gives each back through the table object that queried it.
    m_Einheit.FreeResult(m_EinheitenRes);
    m_Objekt.FreeResult(m_ObjekteRes);
}

namespace
{
// "1,2,3" of whole numbers, safe inside a statement.
template <class Ids> std::string idListe(const Ids& ids)
{
    std::string text;
    // The comma goes before each ID but the first, which is known by the text still being empty:
    // 3, 7 and 12 give "3,7,12". No IDs give an empty text, which would make an invalid IN (), so
    // callers check for that first.
    for (int id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

int spalteIn(MYSQL_RES* res, const char* name)
{
    // The place is looked up by name because SELECT * leaves the column order to the table. The
    // comparison is exact, including upper and lower case, and -1 means the column is not in the
    // result.
    MYSQL_FIELD* felder = mysql_fetch_fields(res);
    for (unsigned i = 0; i < mysql_num_fields(res); ++i)
        if (std::strcmp(felder[i].name, name) == 0)
            return int(i);
    return -1;
}

// Where each row's ID stands in the result, as an offset the result can go back to at once
// (seeking by row number walks the result from its start). With verweis, the IDs named in
// that column are collected on the way, so no row has to be read whole for them.
std::unordered_map<int, MYSQL_ROW_OFFSET> zeilen(MYSQL_RES* res, const char* verweis = nullptr,
                                                 std::set<int>* verwiesen = nullptr)
{
    std::unordered_map<int, MYSQL_ROW_OFFSET> lage;
    // A query without a result gives an empty map, so the reading methods go on to single reads by
    // ID.
    if (!res)
        return lage;
    const int spalte = spalteIn(res, "ID");
    if (spalte < 0)
        return lage;
    const int verweisSpalte = verweis ? spalteIn(res, verweis) : -1;
    mysql_data_seek(res, 0);
    // The offset has to be taken before the fetch, because the fetch moves on to the following
    // row. Row offsets work only on a result that is stored whole on the client.
    MYSQL_ROW_OFFSET stelle = mysql_row_tell(res);
    while (MYSQL_ROW row = mysql_fetch_row(res))
    {
        // A NULL column arrives as a null pointer and must not reach atoi. If an ID occurs twice,
        // its first row counts and the second adds no reference. A reference of 0 is left out as
        // pointing nowhere, and the set keeps one entry per ID: units 11 and 12 of building 3
        // yield a single 3. Whoever passes verweis must also pass verwiesen, which is used without
        // a check.
        if (row[spalte] && lage.emplace(std::atoi(row[spalte]), stelle).second && verweisSpalte >= 0 &&
            row[verweisSpalte])
            if (const int id = std::atoi(row[verweisSpalte]))
                verwiesen->insert(id);
        // Now the position of the row that the next pass of the loop will fetch.
        stelle = mysql_row_tell(res);
    }
    return lage;
}

MYSQL_ROW gehe(CTabelle& satz, MYSQL_RES* res, MYSQL_ROW_OFFSET stelle)
{
    // An offset belongs to the result it was taken from, so the map and the result passed in must
    // be a pair. The jump needs no order, and rows may be visited repeatedly.
    mysql_row_seek(res, stelle);
    return satz.FetchRow(res);
}
} // namespace

void CIMSpaltenkatalog::Vorladen(const std::vector<int>& idEinheiten)
{
    // The results and the maps have to go together: the offsets refer to rows inside the results
    // being freed, and one left over would lead into released memory.
    m_Einheit.FreeResult(m_EinheitenRes);
    m_Objekt.FreeResult(m_ObjekteRes);
    m_EinheitenRes = m_ObjekteRes = nullptr;
    m_EinheitZeile.clear();
    m_ObjektZeile.clear();
    // Makes the next GetWert read again even for the unit it had last, so that it takes the newly
    // loaded values.
    m_IDGelesen = 0;
    // The set drops units named more than once, so that the statement holds each ID a single time.
    const std::set<int> einheiten(idEinheiten.begin(), idEinheiten.end());
    // With no units the catalogue is left emptied but usable; GetWert then reads each unit singly.
    if (einheiten.empty())
        return;
    // The temporary texts behind c_str live until the end of the whole statement, and so through
    // the query.
    m_EinheitenRes = m_Einheit.Query(
        Format("SELECT * FROM %s WHERE ID IN (%s)", m_Einheit.GetFullTableName(), idListe(einheiten).c_str())
            .c_str());
    std::set<int> objekte;
    // One pass over the units gives both their offsets and the IDs of the buildings for the second
    // query.
    m_EinheitZeile = zeilen(m_EinheitenRes, "IDIMObjekt", &objekte);
    // The units stay loaded even if they name no building.
    if (objekte.empty())
        return;
    // Fetches each building once, however many units share it: 200 units in 3 buildings ask for 3
    // rows.
    m_ObjekteRes = m_Objekt.Query(
        Format("SELECT * FROM %s WHERE ID IN (%s)", m_Objekt.GetFullTableName(), idListe(objekte).c_str())
            .c_str());
    m_ObjektZeile = zeilen(m_ObjekteRes);
}

bool CIMSpaltenkatalog::einheitLesen(int idEinheit)
{
    // Vorladen only saves queries and is no precondition: a unit that was not loaded, or not found
    // then, is sought singly by its ID.
    if (const auto it = m_EinheitZeile.find(idEinheit); it != m_EinheitZeile.end())
        return m_Einheit.GetData(gehe(m_Einheit, m_EinheitenRes, it->second)) != 0;
    return m_Einheit.Seek(idEinheit) != 0;
}

bool CIMSpaltenkatalog::objektLesen(int idObjekt)
{
    // Works like einheitLesen, with the map and the result of the buildings.
    if (const auto it = m_ObjektZeile.find(idObjekt); it != m_ObjektZeile.end())
        return m_Objekt.GetData(gehe(m_Objekt, m_ObjekteRes, it->second)) != 0;
    return m_Objekt.Seek(idObjekt) != 0;
}

CIMSpalte CIMSpaltenkatalog::GetSpalte(const std::string& name) const
{
    for (const CIMSpalte& s : m_Spalten)
        if (s.Name == name)
            return s;
    // An unknown name gives a default column and no error, so a caller who must tell the
    // difference has to check what comes back.
    return CIMSpalte();
}

bool CIMSpaltenkatalog::IstJaNein(const std::string& name)
{
    // These are the entries built with KV_JANEIN, spelled exactly like their headings there; a
    // heading changed in one place has to be changed in the other.
    static const char* const namen[] = {"PA AAVerfahren",   "PV Besichtigung", "PV AAVerfahren",
                                        "PV Mietpool",      "PV MaBV",         "PV Kapitalanleger",
                                        "PA Vollmachtslos", "PA Annahme",      "Gewerbe"};
    for (const char* n : namen)
        if (name == n)
            return true;
    return false;
}

std::string CIMSpaltenkatalog::GetWert(int idEinheit, const std::string& name)
{
    // Searches the list by name on every call. For many rows it is cheaper to get the index once
    // from Index and pass that. An unknown name becomes index -1 and ends as the text "-1".
    return GetWert(idEinheit, Index(name));
}

int CIMSpaltenkatalog::Index(const std::string& name)
{
    const std::vector<Eintrag>& alle = eintraege();
    // The whole heading must match, line breaks included, and the first match wins.
    for (size_t i = 0; i < alle.size(); ++i)
        if (name == alle[i].Name)
            return int(i);
    return -1;
}

std::string CIMSpaltenkatalog::GetWert(int idEinheit, int index)
{
    if (idEinheit != m_IDGelesen)
    {
        // Cleared before reading, because a failure can leave the members half replaced. If unit 7
        // was read and unit 8 is found but its building is not, m_Einheit already holds 8; with 7
        // still noted, the next call for 7 would print values of 8.
        m_IDGelesen = 0;
        // The order matters: the building's ID comes from the unit just read. If either is
        // missing, the cell shows "-1" and the next call tries again.
        if (!einheitLesen(idEinheit) || !objektLesen(m_Einheit.IDIMObjekt))
            return "-1";
        m_IDGelesen = idEinheit;
    }
    const std::vector<Eintrag>& alle = eintraege();
    // The negative case is tested first, since -1 cast to size_t would become a huge number. The
    // answer is the same "-1" as for an unreadable unit, so a caller cannot tell the two apart.
    if (index < 0 || size_t(index) >= alle.size())
        return "-1";
    // The key date is passed at each call and is not part of what is remembered, so a changed
    // Stichtag takes effect at the next cell without reading the unit again.
    return alle[size_t(index)].Text(m_Einheit, m_Objekt, Stichtag);
}
