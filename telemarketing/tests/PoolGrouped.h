/*
 * Builds the text of one SELECT from a PoolAuswahl and leaves running it to the caller. With modus
 * 0 it gives one row per prospect, otherwise one per appointment, each with its colour as RowCol.
 * Conditions on stored columns go into WHERE; those on the colour go into HAVING, since WHERE
 * cannot see a computed column. Both clauses begin with a constant 1, so that each condition can
 * be appended with AND and none at all still gives valid SQL.
 */
#pragma once
// The pool's rows the plainest way: every prospect joined with all of its person's
// appointments, grouped back to one row each, filtered on the computed colour and sorted whole.
// The tests and the benchmark hold the pool's own statement against it: same rows, same order.

#include "core/Escape.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "telemarketing/PoolAbfrage.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/TLTermin.h"
#include "telemarketing/Terminleger.h"

#include <string>

inline std::string GroupedPoolQuery(const PoolAuswahl& a)
{
    // These records stay empty; they are asked for their table names alone.
    CPotentiellerKunde pk;
    CPerson p;
    CAdresse adr;
    CTerminleger tl;
    CUser u;
    CVermittler vm;
    CTLTermin tt;
    std::string where, having;
    if (a.modus == 0)
    {
        // The first day that still locks, as a number the column can be compared with. With 90
        // days, a contact 90 days ago gets colour 2 and one 91 days ago colour 1.
        const long sperrdatum = (a.heute - a.sperrtage).Long();
        // The free ones have two colours, 0 for never contacted and 1 for contacted long enough
        // ago, so both are cut off.
        if (!a.freie)
            having += " AND RowCol>1";
        if (!a.gesperrte)
            having += " AND RowCol!=2";
        // Goes by the setter and not by the colour, so a locked prospect that has a setter
        // disappears as well.
        if (!a.zugewiesene)
            where += " AND PK.IDTerminleger=0";
        if (a.nurKunden)
            where += " AND PK.Gekauft";
        if (!a.erledigte)
            having += " AND RowCol!=4";
        // Rows of equal names in the order of their records, as the list pages them.
        const std::string order = a.order.empty() ? "P.Name, P.Vorname" : a.order;
        // KI from 3 up is the colour itself and goes before the lock. A prospect without
        // appointments is joined with NULL, for which the inner IF gives 0, so its sum is 0 and
        // not NULL.
        return Format("SELECT PK.*, IF( PK.KI>=3, PK.KI, IF(PK.LastContact=0, 0, IF(PK.LastContact>=%ld, 2, 1)) ) "
                      "AS RowCol, TRIM(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name)) AS  TitelVornameName, "
                      "A.FirmenName AS Firma, U.Name AS TLName, TRIM(CONCAT(VM.Vorname, ' ', VM.Name)) AS  VMName, "
                      "SUM(IF(TT.Terminergebnis>=7,1,0)) AS Innenstorno FROM %s PK LEFT JOIN %s P ON "
                      "P.ID=PK.IDPerson LEFT JOIN %s A ON A.ID=PK.IDAdrFirma LEFT JOIN %s TL ON "
                      "TL.ID=PK.IDTerminleger LEFT JOIN %s U ON U.ID=TL.IDUser LEFT JOIN %s VM ON "
                      "VM.ID=PK.IDVermittler LEFT JOIN %s TT ON TT.IDPerson=PK.IDPerson WHERE 1%s GROUP BY P.ID "
                      "HAVING 1 %s ORDER BY %s, PK.ID",
                      sperrdatum, pk.GetFullTableName(), p.GetFullTableName(), adr.GetFullTableName(),
                      tl.GetFullTableName(), u.GetFullTableName(), vm.GetFullTableName(), tt.GetFullTableName(),
                      where.c_str(), having.c_str(), order.c_str());
    }
    const long heute = a.heute.Long();
    // Here each box belongs to exactly one colour, and a box left off removes that colour.
    const std::pair<bool, int> filter[] = {
        {a.freie, 1}, {a.gesperrte, 2}, {a.zugewiesene, 3}, {a.erledigte, 4}, {a.zurueck, 5}};
    for (const auto& [an, farbe] : filter)
        if (!an)
            having += Format(" AND RowCol!=%d", farbe);
    // An appointment whose person has no prospect has NULL here and drops out.
    if (a.nurKunden)
        where += " AND PK.Gekauft";
    // Without an agent the colour is 5 or 1, depending on VMStatus. With one, an appointment
    // within the lock period gets 3; an older one gets 2 while the follow-up date lies ahead and 4
    // otherwise. The doubled percent signs reach MySQL as single ones after Format.
    return Format("SELECT TT.ID AS IDTLTermin, TT.TerminErgebnis AS TTTerminergebnis, PK.*, IF(PK.IDVermittler=0, "
                  "IF(PK.VMStatus,5,1), IF(DATE_ADD(TT.TerminDatum, INTERVAL %d DAY)>DATE_ADD(%ld, INTERVAL 0 DAY), "
                  "3, IF(PK.VMWdvDatum AND PK.VMWdvDatum>%ld, 2, 4) ) ) AS RowCol, "
                  "CONCAT(DATE_FORMAT(TT.TerminDatum, '%%d.%%m.%%y'), IF(TT.TerminZeit, "
                  "TIME_FORMAT(TT.TerminZeit, ' %%H:%%i'),'')) AS Termin, TRIM(CONCAT(P.Titel, ' ', P.Vorname, "
                  "' ', P.Name)) AS  TitelVornameName, A.FirmenName AS Firma, U.Name AS TLName, "
                  "TRIM(CONCAT(VM.Vorname, ' ', VM.Name)) AS  VMName FROM %s TT LEFT JOIN %s PK ON "
                  "TT.IDPerson=PK.IDPerson LEFT JOIN %s P ON P.ID=TT.IDPerson LEFT JOIN %s A ON A.ID=PK.IDAdrFirma "
                  "LEFT JOIN %s TL ON TL.ID=TT.IDTerminleger LEFT JOIN %s U ON U.ID=TL.IDUser LEFT JOIN %s VM ON "
                  "VM.ID=TT.IDVermittler WHERE 1%s GROUP BY TT.ID HAVING 1 %s ORDER BY TT.TerminDatum DESC, "
                  "TT.TerminZeit DESC, TT.ID DESC",
                  a.sperrtage, heute, heute, tt.GetFullTableName(), pk.GetFullTableName(), p.GetFullTableName(),
                  adr.GetFullTableName(), tl.GetFullTableName(), u.GetFullTableName(), vm.GetFullTableName(),
                  where.c_str(), having.c_str());
}
