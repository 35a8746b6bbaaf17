/*
 * Stores the fact sheet of a project, one per company and project name, and words its values for
 * output. Get loads the sheet or creates it with a title and today's date. The text getters
 * replace empty captions by standard ones, and the price and rent getters turn a pair of amounts
 * into a phrase through spanne. None of these getters changes the record.
 */
#include "immoass/property/Objektsteckbrief.h"

#include "core/Escape.h"

namespace
{
std::string oder(const std::string& text, const std::string& ersatz)
{
    return text.empty() ? ersatz : text;
}

// Both amounts: "a bis b" + unit; one of them: the one-value form of its side.
std::string spanne(CMoney von, CMoney bis, const char* beide, const char* nurVon, const char* nurBis)
{
    // An amount of 0 counts as not entered, so a price of 0 can't be shown. The pattern for both
    // needs two %s, the others one. From 3200 to 3900 uses the first pattern, 3200 with 0 the
    // second, 0 with 3900 the third, and two zeros give an empty text. Equal amounts still print
    // as a range.
    const bool hatVon = von.value != 0;
    const bool hatBis = bis.value != 0;
    if (hatVon && hatBis)
    {
        const std::string a = von.Str(-1);
        const std::string b = bis.Str(-1);
        return Format(beide, a.c_str(), b.c_str());
    }
    if (hatVon)
        return Format(nurVon, von.Str(-1));
    if (hatBis)
        return Format(nurBis, bis.Str(-1));
    return std::string();
}
} // namespace

CObjektsteckbrief::CObjektsteckbrief()
{
    // The names must match the table's columns, and each type letter must fit the member whose
    // address is given. A new column needs both a member and a line here, or it is not carried
    // with the record.
    m_strTable = "objektsteckbrief";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDCompany", &IDCompany, 'i', 10, 0, 1);
    m_Felder.Add("IDPicLogo", &IDPicLogo, 'i', 10, 0, 1);
    m_Felder.Add("IDPicObjekt", &IDPicObjekt, 'i', 10, 0, 1);
    // Together with IDCompany this is the key by which Get finds a sheet.
    m_Felder.Add("Objekt", &Objekt, 'S', 50, 0, 1);
    m_Felder.Add("Titel", &Titel, 'S', 50, 0, 1);
    m_Felder.Add("Name", &Name, 'S', 50, 0, 1);
    m_Felder.Add("Bezeichnung", &Bezeichnung, 'S', 50, 0, 1);
    m_Felder.Add("Stand", &Stand, 'D', 10, 0, 1);
    m_Felder.Add("Standort", &Standort, 'S', 50, 0, 0);
    m_Felder.Add("Strasse", &Strasse, 'S', 50, 0, 0);
    m_Felder.Add("Objektart", &Objektart, 'S', 50, 0, 0);
    m_Felder.Add("Baujahr", &Baujahr, 'S', 50, 0, 0);
    m_Felder.Add("Bezugsfertigkeit", &Bezugsfertigkeit, 'S', 50, 0, 0);
    m_Felder.Add("Gesamtvolumen", &Gesamtvolumen, 'm', 14, 2, 0);
    m_Felder.Add("Gesamtwohnflaeche", &Gesamtwohnflaeche, 'm', 14, 2, 0);
    m_Felder.Add("AnzahlWE", &AnzahlWE, 'S', 50, 0, 0);
    m_Felder.Add("AnzahlGaragen", &AnzahlGaragen, 'S', 50, 0, 0);
    m_Felder.Add("AnzahlStellplaetze", &AnzahlStellplaetze, 'S', 50, 0, 0);
    // From here the Von and Bis columns come in pairs, the two ends of a range. Either end may
    // stay 0, which spanne reads as missing.
    m_Felder.Add("KpErdgeschossVon", &KpErdgeschossVon, 'm', 14, 2, 0);
    m_Felder.Add("KpErdgeschossBis", &KpErdgeschossBis, 'm', 14, 2, 0);
    m_Felder.Add("KpRegelgeschossVon", &KpRegelgeschossVon, 'm', 14, 2, 0);
    m_Felder.Add("KpRegelgeschossBis", &KpRegelgeschossBis, 'm', 14, 2, 0);
    m_Felder.Add("KpDachgeschossVon", &KpDachgeschossVon, 'm', 14, 2, 0);
    m_Felder.Add("KpDachgeschossBis", &KpDachgeschossBis, 'm', 14, 2, 0);
    m_Felder.Add("KpGarageVon", &KpGarageVon, 'm', 14, 2, 0);
    m_Felder.Add("KpGarageBis", &KpGarageBis, 'm', 14, 2, 0);
    m_Felder.Add("KpStellplatzVon", &KpStellplatzVon, 'm', 14, 2, 0);
    m_Felder.Add("KpStellplatzBis", &KpStellplatzBis, 'm', 14, 2, 0);
    m_Felder.Add("AnteilGrund", &AnteilGrund, 'm', 14, 2, 0);
    m_Felder.Add("AnteilAltbau", &AnteilAltbau, 'm', 14, 2, 0);
    m_Felder.Add("AnteilAussen", &AnteilAussen, 'm', 14, 2, 0);
    m_Felder.Add("AnteilNeubau", &AnteilNeubau, 'm', 14, 2, 0);
    m_Felder.Add("AnteilSanierung", &AnteilSanierung, 'm', 14, 2, 0);
    m_Felder.Add("AfAAltbau", &AfAAltbau, 'm', 14, 2, 0);
    m_Felder.Add("AfAAussen", &AfAAussen, 'm', 14, 2, 0);
    m_Felder.Add("AfANeubau", &AfANeubau, 'm', 14, 2, 0);
    m_Felder.Add("AfASanierung", &AfASanierung, 'm', 14, 2, 0);
    // A caption, not a rent: GetMiettext supplies the standard wording when it is empty. The same
    // holds for the other columns with Text in their name that have a getter below.
    m_Felder.Add("Miettext", &Miettext, 'S', 50, 0, 0);
    m_Felder.Add("MieteVon", &MieteVon, 'm', 14, 2, 0);
    m_Felder.Add("MieteBis", &MieteBis, 'm', 14, 2, 0);
    m_Felder.Add("MieteGarageVon", &MieteGarageVon, 'm', 14, 2, 0);
    m_Felder.Add("MieteGarageBis", &MieteGarageBis, 'm', 14, 2, 0);
    m_Felder.Add("MieteStellplatzVon", &MieteStellplatzVon, 'm', 14, 2, 0);
    m_Felder.Add("MieteStellplatzBis", &MieteStellplatzBis, 'm', 14, 2, 0);
    m_Felder.Add("Grunderwerbsteuer", &Grunderwerbsteuer, 'm', 14, 2, 0);
    m_Felder.Add("Notar", &Notar, 'm', 14, 2, 0);
    m_Felder.Add("Instandhaltung", &Instandhaltung, 'm', 14, 2, 0);
    m_Felder.Add("VerwaltungText", &VerwaltungText, 'S', 50, 0, 0);
    m_Felder.Add("Verwaltung", &Verwaltung, 'S', 50, 0, 0);
    m_Felder.Add("VerwaltungTextSE", &VerwaltungTextSE, 'S', 50, 0, 0);
    m_Felder.Add("VerwaltungSE", &VerwaltungSE, 'S', 50, 0, 0);
    m_Felder.Add("VerwaltungTextSO", &VerwaltungTextSO, 'S', 50, 0, 0);
    m_Felder.Add("VerwaltungSO", &VerwaltungSO, 'S', 50, 0, 0);
    m_Felder.Add("MietpoolText", &MietpoolText, 'S', 50, 0, 0);
    m_Felder.Add("Mietpool", &Mietpool, 'S', 50, 0, 0);
    m_Felder.Add("MietpoolDauerText", &MietpoolDauerText, 'S', 50, 0, 0);
    m_Felder.Add("MietpoolDauer", &MietpoolDauer, 'S', 50, 0, 0);
    // The four free texts are registered with length 0, where the other strings have 50.
    m_Felder.Add("TextfeldObjekt", &TextfeldObjekt, 'S', 0, 0, 0);
    m_Felder.Add("TextfeldKaufpreis", &TextfeldKaufpreis, 'S', 0, 0, 0);
    m_Felder.Add("TextfeldMiete", &TextfeldMiete, 'S', 0, 0, 0);
    m_Felder.Add("TextfeldNebenkosten", &TextfeldNebenkosten, 'S', 0, 0, 0);
}

// Returns the ID of the sheet found or newly added, and 0 when the query fails, in which case the
// record keeps its earlier content. Calling it for a project without a sheet therefore writes to
// the database.
unsigned CObjektsteckbrief::Get(unsigned idCompany, const std::string& objekt)
{
    // The project name stands between quotes in the statement, so it is escaped first.
    MYSQL_RES* res = NewQuery("SELECT * FROM %s WHERE IDCompany=%u AND Objekt='%s'", GetFullTableName(), idCompany,
                              Escape(objekt).c_str());
    // A failed read must not add a second row for the same project.
    if (!res)
        return 0;
    MYSQL_ROW row = FetchRow(res);
    // Only the first row is used. A row that GetData reports as not loaded is treated like a
    // missing one.
    const int geladen = row ? GetData(row) : 0;
    FreeResult(res);
    if (!geladen)
    {
        // The object may still hold another project's sheet, whose prices and texts would
        // otherwise be inserted for this one. The key fields have to be set after this call.
        Blank();
        IDCompany = idCompany;
        Objekt = objekt;
        // Stored with the new row; GetTitel gives the same word again if the title is emptied
        // later.
        Titel = "PRODUKTSTECKBRIEF";
        Stand.Today();
        ID = 0;
        QuickInsert(false);
    }
    return ID;
}

std::string CObjektsteckbrief::GetName() const
{
    // The name for display may differ from the project name that serves as key, and falls back to
    // it when empty.
    return oder(Name, Objekt);
}
std::string CObjektsteckbrief::GetTitel() const
{
    return oder(Titel, "PRODUKTSTECKBRIEF");
}
std::string CObjektsteckbrief::GetMiettext() const
{
    // The standard caption is only returned, not written into the field, so an empty column stays
    // empty when the record is saved. The other caption getters work the same way.
    return oder(Miettext, "Mietpoolmiete");
}
std::string CObjektsteckbrief::GetVerwaltungText() const
{
    return oder(VerwaltungText, "Verwaltung WEG");
}
std::string CObjektsteckbrief::GetVerwaltungTextSE() const
{
    return oder(VerwaltungTextSE, "Verwaltung SE");
}
std::string CObjektsteckbrief::GetVerwaltungTextSO() const
{
    return oder(VerwaltungTextSO, "sonstige nicht umlagefähige Nebenkosten");
}
std::string CObjektsteckbrief::GetMietpoolText() const
{
    return oder(MietpoolText, "Rückstellung Mietpool");
}
std::string CObjektsteckbrief::GetMietpoolDauerText() const
{
    return oder(MietpoolDauerText, "Dauer des Mietpools");
}

std::string CObjektsteckbrief::GetKpErdgeschoss()
{
    // Prices of the three kinds of floor are per m², and one end alone prints as a single price
    // without saying which end it is.
    return spanne(KpErdgeschossVon, KpErdgeschossBis, "%s bis %s EUR / m²", "%s EUR / m²", "%s EUR / m²");
}
std::string CObjektsteckbrief::GetKpRegelgeschoss()
{
    return spanne(KpRegelgeschossVon, KpRegelgeschossBis, "%s bis %s EUR / m²", "%s EUR / m²", "%s EUR / m²");
}
std::string CObjektsteckbrief::GetKpDachgeschoss()
{
    return spanne(KpDachgeschossVon, KpDachgeschossBis, "%s bis %s EUR / m²", "%s EUR / m²", "%s EUR / m²");
}
std::string CObjektsteckbrief::GetKpGarage()
{
    // Garages and parking spaces are priced per piece, not per m².
    return spanne(KpGarageVon, KpGarageBis, "%s bis %s EUR / Stk", "%s EUR / Stk", "%s EUR / Stk");
}
std::string CObjektsteckbrief::GetKpStellplatz()
{
    return spanne(KpStellplatzVon, KpStellplatzBis, "%s bis %s EUR / Stk", "%s EUR / Stk", "%s EUR / Stk");
}
std::string CObjektsteckbrief::GetMiete()
{
    // The flat's rent is per m², while the garage and parking rents below are plain amounts in
    // EUR.
    return spanne(MieteVon, MieteBis, "%s bis %s EUR / m²", "%s EUR / m²", "%s EUR / m²");
}
std::string CObjektsteckbrief::GetMieteGarage()
{
    return spanne(MieteGarageVon, MieteGarageBis, "%s bis %s EUR", "%s EUR", "%s EUR ");
}
std::string CObjektsteckbrief::GetMieteStellplatz()
{
    return spanne(MieteStellplatzVon, MieteStellplatzBis, "%s bis %s EUR", "%s EUR", "%s EUR ");
}
