/*
 * Finds the agents' past appointments that still lack a result, and carries out the steps in which
 * a prospect and its appointment change together: clearing the dependent rows, handing both to an
 * agent, and copying the appointment to the setter's table. The static methods work on a record of
 * their own, so they need no loaded prospect. IssueWithAppointment and TLTerminUebernehmen open a
 * CTransaktion before their first read or write, so that everything after it belongs to one unit.
 */
#include "telemarketing/PotentiellerKunde.h"

#include "core/Escape.h"
#include "core/Transaktion.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "shell/Reminder.h"
#include "telemarketing/PkHistorie.h"
#include "telemarketing/PkHistory.h"
#include "telemarketing/TLTermin.h"

bool CPotentiellerKunde::HatOffeneTermine(int idVermittler, long heute)
{
    CPotentiellerKunde pk;
    return pk.CountRows(Format("SELECT COUNT(*) FROM %s WHERE IDVermittler=%d AND TerminDatum AND "
                               "TerminDatum<%ld AND Terminergebnis < 1 ",
                               pk.GetFullTableName(), idVermittler, heute)) == 1;
}

std::vector<CPotentiellerKunde::OffenerTermin> CPotentiellerKunde::OffeneTermine(int idVermittler, long heute)
{
    std::vector<OffenerTermin> termine;
    CPotentiellerKunde pk;
    CPerson person;
    // The percent signs are doubled because the text passes through a format call first. A
    // TerminZeit of 00:00 counts as not set: 14:30 gives the date followed by " 14:30", 00:00 the
    // bare date. The LEFT JOIN keeps a prospect whose person row is missing.
    MYSQL_RES* res = pk.NewQuery(
        "SELECT PK.*, TRIM(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name)) AS  TitelVornameName, "
        "CONCAT(DATE_FORMAT(PK.TerminDatum, '%%d.%%m.%%Y'), IF(PK.TerminZeit, TIME_FORMAT(PK.TerminZeit, ' %%H:%%i'), "
        "'')) AS Termin FROM %s PK LEFT JOIN %s P ON P.ID=PK.IDPerson WHERE PK.IDVermittler=%d AND PK.TerminDatum AND "
        "PK.TerminDatum<%ld AND PK.Terminergebnis < 1 ORDER BY PK.TerminDatum, PK.TerminZeit",
        pk.GetFullTableName(), person.GetFullTableName(), idVermittler, heute);
    if (!res)
        return termine;
    while (MYSQL_ROW row = pk.FetchRow(res))
    {
        pk.GetData(row);
        termine.push_back({pk.ID, pk.GetField(row, "Termin"), pk.GetField(row, "TitelVornameName"), pk.TerminErgebnis});
    }
    pk.FreeResult(res);
    return termine;
}

void CPotentiellerKunde::AbhaengigeDatenLoeschen(int id)
{
    CPotentiellerKunde pk;
    if (!pk.Seek(id))
        return;
    // Without this test a prospect with no private address would delete by "IDAdr=0", which
    // matches the persons and activities that belong to no address.
    if (pk.IDAdrPrivat)
    {
        CAdresse privat;
        if (privat.Seek(int(pk.IDAdrPrivat)))
            privat.QuickDelete("");
        const std::string adr = Format("IDAdr=%u", pk.IDAdrPrivat);
        CPerson person;
        person.QuickDelete(adr.c_str());
        CVorgang vorgang;
        vorgang.QuickDelete(adr.c_str());
    }
    const std::string person = Format("IDPerson=%u", pk.IDPerson);
    CPkHistorie historie;
    historie.QuickDelete(person.c_str());
    CPkHistory history;
    history.QuickDelete(person.c_str());
    CTLTermin termine;
    termine.QuickDelete(person.c_str());
    CReminder reminder;
    reminder.QuickDelete(person.c_str());
}

namespace
{
// Gives the appointment to the agent, over the appointment as it is now; false when it was not
// written, which the user was told.
bool terminAnVermittler(unsigned idTermin, unsigned idVermittler)
{
    CTLTermin termin;
    if (termin.Seek(int(idTermin)))
        return termin.SetVermittler(idVermittler);
    // Gone since the pool was read: another desk deleted it (a failed read was told as such).
    termin.SetID(idTermin);
    if (termin.RowExists() == 0)
        termin.TellRowDeleted();
    return false;
}
} // namespace

bool CPotentiellerKunde::IssueWithAppointment(unsigned idTermin, unsigned idVermittler)
{
    CTransaktion einheit(GetDatabase());
    // The appointment goes first: when it is refused, the prospect is not touched. With idTermin 0
    // that step is skipped. The result is true only if the moves and the closing of the unit both
    // succeeded.
    const bool ok = (!idTermin || terminAnVermittler(idTermin, idVermittler)) && IssueToVermittler(idVermittler);
    return einheit.Ende(ok) && ok;
}

bool CPotentiellerKunde::MitTerminDatum(std::vector<unsigned>& ids)
{
    // The IDs are appended to what the caller's vector already holds; a refused look-up leaves it
    // unchanged.
    MYSQL_RES* res = NewQuery("SELECT * FROM %s WHERE TerminDatum ", GetFullTableName());
    if (!res)
        return false;
    while (MYSQL_ROW row = FetchRow(res))
        ids.push_back(unsigned(GetLongField(row, "ID")));
    FreeResult(res);
    return true;
}

bool CPotentiellerKunde::TLTerminUebernehmen(unsigned id)
{
    CTransaktion transaktion(GetDatabase());
    if (!Seek(int(id)))
        return false;
    StoreTLTermin();
    return transaktion.Commit();
}
