#include "telemarketing/PoolAbfrage.h"

#include "core/Escape.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/TLTermin.h"
#include "telemarketing/Terminleger.h"

#include <strings.h>

namespace
{
// The prospects' order by name, the one a key of the persons gives.
constexpr const char* kNachName = "P.Name, P.Vorname";

std::string prospects(const PoolAuswahl& a, const std::string& pk, const std::string& p, const std::string& adr,
                      const std::string& tl, const std::string& u, const std::string& vm,
                      const std::string& termine)
{
    const long sperrdatum = (a.heute - a.sperrtage).Long();
    // The state's conditions on the prospect's own columns: the colour is KI from 3 on, below
    // that 0 (never contacted), 2 (contacted on or after the lock date) or 1.
    std::string where;
    if (!a.freie)
        where += Format(" AND (PK.KI>=3 OR PK.LastContact>=%ld)", sperrdatum);
    if (!a.gesperrte)
        where += Format(" AND (PK.KI>=3 OR PK.LastContact<%ld)", sperrdatum);
    if (!a.zugewiesene)
        where += " AND PK.IDTerminleger=0";
    if (a.nurKunden)
        where += " AND PK.Gekauft";
    if (!a.erledigte)
        where += " AND PK.KI!=4";
    const std::string order = a.order.empty() ? kNachName : a.order;
    // By name the persons' key gives the rows in order, so the first screen reads as many
    // prospects as it shows, each found by its person; any other order sorts the prospects.
    // Each prospect is one person's. The fixed join order and keys keep the plan off the
    // server's estimates (a filter on the setter must not turn the person's lookup into a
    // merge of two keys; the list finds rows by their ID), and the last column of each order
    // makes rows of equal names keep their places from page to page. The list pages only a
    // statement without FOR, so the hints name no purpose.
    const bool nachName = strcasecmp(order.c_str(), kNachName) == 0;
    const std::string from =
        nachName ? Format("%s P STRAIGHT_JOIN %s PK FORCE INDEX (IDPerson, PRIMARY) ON PK.IDPerson=P.ID", p.c_str(),
                          pk.c_str())
                 : Format("%s PK STRAIGHT_JOIN %s P ON P.ID=PK.IDPerson", pk.c_str(), p.c_str());
    return Format(
        "SELECT PK.*, IF( PK.KI>=3, PK.KI, IF(PK.LastContact=0, 0, IF(PK.LastContact>=%ld, 2, 1)) ) AS RowCol, "
        "TRIM(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name)) AS  TitelVornameName, A.FirmenName AS Firma, "
        "U.Name AS TLName, TRIM(CONCAT(VM.Vorname, ' ', VM.Name)) AS  VMName, (SELECT COUNT(*) FROM %s TT "
        "WHERE TT.IDPerson=PK.IDPerson AND TT.TerminErgebnis>=7) AS Innenstorno FROM %s LEFT JOIN %s A ON "
        "A.ID=PK.IDAdrFirma LEFT JOIN %s TL ON TL.ID=PK.IDTerminleger LEFT JOIN %s U ON U.ID=TL.IDUser LEFT "
        "JOIN %s VM ON VM.ID=PK.IDVermittler WHERE 1%s ORDER BY %s, %s",
        sperrdatum, termine.c_str(), from.c_str(), adr.c_str(), tl.c_str(), u.c_str(), vm.c_str(), where.c_str(),
        order.c_str(), nachName ? "P.ID" : "PK.ID");
}

std::string appointments(const PoolAuswahl& a, const std::string& pk, const std::string& p, const std::string& adr,
                         const std::string& tl, const std::string& u, const std::string& vm,
                         const std::string& termine)
{
    const long heute = a.heute.Long();
    const std::string rowCol =
        Format("IF(PK.IDVermittler=0, IF(PK.VMStatus,5,1), IF(DATE_ADD(TT.TerminDatum, INTERVAL %d DAY)>"
               "DATE_ADD(%ld, INTERVAL 0 DAY), 3, IF(PK.VMWdvDatum AND PK.VMWdvDatum>%ld, 2, 4) ) )",
               a.sperrtage, heute, heute);
    std::string where;
    const std::pair<bool, int> filter[] = {
        {a.freie, 1}, {a.gesperrte, 2}, {a.zugewiesene, 3}, {a.erledigte, 4}, {a.zurueck, 5}};
    for (const auto& [an, farbe] : filter)
        if (!an)
            where += Format(" AND %s!=%d", rowCol.c_str(), farbe);
    if (a.nurKunden)
        where += " AND PK.Gekauft";
    // The appointments' key on date and time gives the newest first; an appointment is one row,
    // keyed by its own ID (several are one prospect's).
    return Format(
        "SELECT TT.ID AS ZeilenID, TT.ID AS IDTLTermin, TT.TerminErgebnis AS TTTerminergebnis, PK.*, %s AS RowCol, "
        "CONCAT(DATE_FORMAT(TT.TerminDatum, '%%d.%%m.%%y'), IF(TT.TerminZeit, TIME_FORMAT(TT.TerminZeit, "
        "' %%H:%%i'),'')) AS Termin, TRIM(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name)) AS  TitelVornameName, "
        "A.FirmenName AS Firma, U.Name AS TLName, TRIM(CONCAT(VM.Vorname, ' ', VM.Name)) AS  VMName FROM %s TT "
        "LEFT JOIN %s PK ON TT.IDPerson=PK.IDPerson LEFT JOIN %s P ON P.ID=TT.IDPerson LEFT JOIN %s A ON "
        "A.ID=PK.IDAdrFirma LEFT JOIN %s TL ON TL.ID=TT.IDTerminleger LEFT JOIN %s U ON U.ID=TL.IDUser LEFT "
        "JOIN %s VM ON VM.ID=TT.IDVermittler WHERE 1%s ORDER BY TT.TerminDatum DESC, TT.TerminZeit DESC, TT.ID "
        "DESC",
        rowCol.c_str(), termine.c_str(), pk.c_str(), p.c_str(), adr.c_str(), tl.c_str(), u.c_str(), vm.c_str(),
        where.c_str());
}
} // namespace

std::string PoolQuery(const PoolAuswahl& auswahl)
{
    CPotentiellerKunde pk;
    CPerson person;
    CAdresse adresse;
    CTerminleger tl;
    CUser user;
    CVermittler vm;
    CTLTermin tt;
    return (auswahl.modus == 0 ? prospects : appointments)(
        auswahl, pk.GetFullTableName(), person.GetFullTableName(), adresse.GetFullTableName(), tl.GetFullTableName(),
        user.GetFullTableName(), vm.GetFullTableName(), tt.GetFullTableName());
}
