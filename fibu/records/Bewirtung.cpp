/*
 * Answers the receipt form's questions with SQL and keeps two lists of persons, those on one
 * receipt and those offered for choice. The readers format a statement, turn its rows into a plain
 * value and free the result before they return. The two functions that add count first and insert
 * only what is not there yet, so adding a person again succeeds without a second row. The two that
 * remove delete by condition and need no loaded record.
 */
#include "fibu/records/Bewirtung.h"

#include "core/Escape.h"
#include "family/kvimmoass/records/Person.h"

CDatum BewirtungsGrenztag(CBewirtungsbeleg& beleg, bool letzter)
{
    CDatum tag;
    // MIN and MAX skip NULL but not the zero date, which would otherwise come out as the earliest
    // day. Over no matching receipt the aggregate still returns one row, with NULL in it.
    MYSQL_RES* res =
        beleg.NewQuery("SELECT %s(Tag) AS Tag FROM %s WHERE Tag IS NOT NULL AND Tag>'0000-00-00'",
                       letzter ? "MAX" : "MIN", beleg.GetFullTableName());
    if (MYSQL_ROW row = beleg.FetchRow(res))
        tag = beleg.GetDatumField(row, "Tag");
    beleg.FreeResult(res);
    return tag;
}

std::string BewirtetePersonen(CBewirtungsbeleg& beleg)
{
    std::string personen;
    CPerson person;
    // An empty title or first name leaves a blank too many: 'Dr.', '' and 'Berg' give 'Dr.  Berg',
    // which REPLACE closes up, and '', 'Anna' and 'Berg' give ' Anna Berg', which TRIM cuts.
    MYSQL_RES* res = beleg.NewQuery(
        "SELECT TRIM(REPLACE(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name), '  ', ' ')) AS Name FROM %s B "
        "LEFT "
        "JOIN %s P ON P.ID=B.IDPerson WHERE B.IDBewirtungsbeleg=%u ORDER BY P.Name, P.Vorname",
        CBewirtungsbelegPeronenliste().GetFullTableName(), person.GetFullTableName(), beleg.ID);
    while (MYSQL_ROW row = beleg.FetchRow(res))
        personen += (personen.empty() ? "" : ", ") + beleg.GetField(row, "Name");
    beleg.FreeResult(res);
    return personen;
}

std::vector<CString> BewirtungsAnlaesse()
{
    std::vector<CString> anlaesse;
    CBewirtungsbeleg belege;
    MYSQL_RES* res =
        belege.NewQuery("SELECT Anlass FROM %s GROUP BY Anlass ORDER BY Anlass", belege.GetFullTableName());
    while (MYSQL_ROW row = belege.FetchRow(res))
        anlaesse.push_back(belege.GetField(row, "Anlass").c_str());
    belege.FreeResult(res);
    return anlaesse;
}

bool BewirtetePersonHinzufuegen(CBewirtungsbelegPeronenliste& personen, unsigned beleg, int person)
{
    personen.Blank();
    personen.IDBewirtungsbeleg = int(beleg);
    personen.IDPerson = person;
    return personen.CountRows(Format("SELECT COUNT(*) FROM %s WHERE IDBewirtungsbeleg=%u AND IDPerson=%d",
                                     personen.GetFullTableName(), beleg, person)) != 0 ||
           personen.Insert();
}

bool BewirtetePersonEntfernen(CBewirtungsbelegPeronenliste& personen, unsigned beleg, int person)
{
    return personen.Delete(Format("IDBewirtungsbeleg=%u AND IDPerson=%d", beleg, person).c_str()) != 0;
}

bool AuswahlPersonHinzufuegen(CAuswahlPersonen& auswahl, int person)
{
    if (auswahl.CountRows(
            Format("SELECT COUNT(*) FROM %s WHERE IDPerson=%d", auswahl.GetFullTableName(), person)) != 0)
        return true;
    // The record is overwritten only once the person proves new; BewirtetePersonHinzufuegen fills
    // its record in either case.
    auswahl.Blank();
    auswahl.IDPerson = person;
    return auswahl.Insert() != 0;
}

bool AuswahlPersonEntfernen(CAuswahlPersonen& auswahl, int person)
{
    return auswahl.Delete(Format("IDPerson=%d", person).c_str()) != 0;
}
