/*
 * Runs the exchange of properties and addresses against the local tables. The exports gather IDs;
 * the imports read block after block from the stream, store each and then settle it against what
 * is already there. For a property that means deleting its namesakes, for an address a comparison
 * of dates in AdresseZuordnen. One transaction spans a whole import, and the first failed block
 * ends it without Commit.
 */
#include "immoass/property/ImmobilienAustausch.h"

#include "core/Datum.h"
#include "core/Escape.h"
#include "core/Query.h"
#include "core/Transaktion.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilienTransfer.h"
#include "family/kvimmoass/records/Adresse.h"

#include <cstdlib>
#include <istream>
#include <string>
#include <vector>

std::vector<unsigned> AusgewaehlteImmobilien(CImmobilie& immobilie)
{
    std::vector<unsigned> ids;
    CQuery q(immobilie);
    immobilie.NewQuery("SELECT * FROM %s WHERE selected ORDER BY ID", immobilie.GetFullTableName());
    while (q.GetRowData())
        ids.push_back(immobilie.ID);
    return ids;
}

std::vector<unsigned> AdressenZumExport(CAdresse& adresse)
{
    // The marks the reconciliation of the partners relies on, set before anything is checked.
    CDatum heute;
    heute.Today();
    // The order counts: LastChange is tried first, and only rows still at 0 get today's date.
    // Swapped, every unset row would get today and look newer to a partner than it is.
    adresse.Execute(Format("UPDATE %s SET LastEdit=LastChange WHERE LastEdit=0", adresse.GetFullTableName()));
    adresse.Execute(Format("UPDATE %s SET LastEdit=%ld WHERE LastEdit=0", adresse.GetFullTableName(), heute.Long()));
    // An address made here becomes its own origin, so 12 gets IDOriginal 12; one that already has
    // an origin keeps it.
    adresse.Execute(Format("UPDATE %s SET IDOriginal=ID WHERE IDOriginal=0", adresse.GetFullTableName()));
    std::vector<unsigned> ids;
    if (MYSQL_RES* res = adresse.NewQuery("SELECT ID FROM %s ORDER BY ID", adresse.GetFullTableName()))
    {
        while (MYSQL_ROW row = adresse.FetchRow(res))
            ids.push_back(unsigned(std::strtoul(row[0] ? row[0] : "0", nullptr, 10)));
        adresse.FreeResult(res);
    }
    return ids;
}

int GleichnamigeImmobilien(const CImmobilie& immobilie)
{
    // Stays 0 if the query gives no result, so a failed count looks like no match.
    int anzahl = 0;
    CImmobilie lokal;
    if (MYSQL_RES* res = lokal.NewQuery("SELECT COUNT(*) FROM %s WHERE Bezeichnung='%s' AND Einheit='%s'",
                                        lokal.GetFullTableName(), Escape(immobilie.Bezeichnung).c_str(),
                                        Escape(immobilie.Einheit).c_str()))
    {
        if (MYSQL_ROW row = lokal.FetchRow(res); row && row[0])
            anzahl = std::atoi(row[0]);
        lokal.FreeResult(res);
    }
    return anzahl;
}

bool ImmobilienUebernehmen(std::istream& is, int anzahl, const AustauschFortschritt& fortschritt)
{
    CTransaktion transaktion(GetDefaultDatabase());
    bool ok = true;
    for (int i = 0; ok && i < anzahl; ++i)
    {
        fortschritt(i + 1);
        CImmobilie neu;
        // ImmobilieEinlesen puts this ID in place of the one in the stream, so a sender's number
        // cannot hit a local row.
        neu.ID = 0;
        ok = ImmobilieEinlesen(is, neu);
        if (!ok)
            break;
        // Every local property of the same name and unit gives way to the imported one.
        std::vector<unsigned> alte;
        {
            CImmobilie lokal;
            CQuery q(lokal);
            // The ID condition spares the property just stored, which would otherwise match its
            // own name and be deleted.
            lokal.NewQuery("SELECT * FROM %s WHERE ID!=%u AND Bezeichnung='%s' AND Einheit='%s'",
                           lokal.GetFullTableName(), neu.ID, Escape(neu.Bezeichnung).c_str(),
                           Escape(neu.Einheit).c_str());
            while (q.GetRowData())
                alte.push_back(lokal.ID);
        }
        for (unsigned id : alte)
        {
            CImmobilie alt;
            ok = ok && alt.Seek(int(id)) && ImmobilieLoeschen(alt, true);
        }
    }
    return ok && transaktion.Commit();
}

bool AdressenUebernehmen(std::istream& is, int anzahl, const AustauschFortschritt& fortschritt)
{
    CTransaktion transaktion(GetDefaultDatabase());
    bool ok = true;
    for (int i = 0; ok && i < anzahl; ++i)
    {
        fortschritt(i + 1);
        CAdresse neu;
        neu.ID = 0;
        // Reconciling needs the address already stored, since it works on the row with the new ID.
        ok = AdresseEinlesen(is, neu) && AdresseZuordnen(neu);
    }
    return ok && transaktion.Commit();
}
