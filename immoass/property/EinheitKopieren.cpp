/*
 * Replaces a unit's rent years and income-related costs by rows derived from another property.
 * Both functions read the source rows into memory, delete the unit's rows, then refill and insert
 * the one record ziel for each source row.
 */
#include "immoass/property/EinheitKopieren.h"

#include "core/Escape.h"

#include <vector>

namespace einheitkopie
{
namespace
{
// The rows of the property as copies of the record.
template <class Zeile> std::vector<Zeile> zeilenDer(unsigned idImmobilie)
{
    std::vector<Zeile> zeilen;
    Zeile leser;
    MYSQL_RES* res =
        leser.NewQuery("SELECT * FROM %s WHERE IDImmobilie=%d", leser.GetFullTableName(), int(idImmobilie));
    if (!res)
        return zeilen;
    while (MYSQL_ROW row = leser.FetchRow(res))
        if (leser.GetData(row))
            zeilen.push_back(leser);
    leser.FreeResult(res);
    return zeilen;
}
} // namespace

void MietenUebernehmen(CMietJahr& ziel, unsigned idQuelle, unsigned idEinheit, double flaeche)
{
    // Read before the delete, so the rows would still be at hand if source and unit were the same
    // property.
    const std::vector<CMietJahr> mieten = zeilenDer<CMietJahr>(idQuelle);
    ziel.Delete(Format("IDImmobilie=%u", idEinheit).c_str());
    for (const CMietJahr& m : mieten)
    {
        ziel.Blank();
        ziel.ID = 0;
        ziel.IDImmobilie = idEinheit;
        ziel.Jahr = m.Jahr;
        ziel.MietgarantieJahre = m.MietgarantieJahre;
        ziel.IndexProzent = m.IndexProzent;
        ziel.ProGarage = m.ProGarage;
        ziel.ProStellplatz = m.ProStellplatz;
        // Only this amount is scaled: 1000 with a ratio of 0.25 gives 250, while the garage and
        // parking space rents stay per piece.
        ziel.Objekt = m.Objekt.value * flaeche;
        ziel.Insert();
    }
}

void WerbungskostenUebernehmen(CWerbungskosten& ziel, unsigned idQuelle, unsigned idEinheit,
                               Werbungskostenregel regel, double flaeche, double faktor)
{
    const std::vector<CWerbungskosten> kosten = zeilenDer<CWerbungskosten>(idQuelle);
    ziel.Delete(Format("IDImmobilie=%u", idEinheit).c_str());
    // Leaving only after the delete means this rule ends with no costs for the unit.
    if (regel == Werbungskostenregel::keine)
        return;
    for (const CWerbungskosten& k : kosten)
    {
        ziel.Blank();
        ziel.ID = 0;
        ziel.IDImmobilie = idEinheit;
        ziel.Jahr = k.Jahr;
        ziel.Bezeichnung = k.Bezeichnung;
        // With the rule gleich neither branch applies and the amount stays unscaled.
        double betrag = k.Betrag.value;
        if (regel == Werbungskostenregel::flaeche)
            betrag *= flaeche;
        else if (regel == Werbungskostenregel::preis)
            betrag *= faktor;
        ziel.Betrag = betrag;
        ziel.Insert();
    }
}
} // namespace einheitkopie
