/*
 * Prints the call list as a table and builds the query behind it. Pdf runs the statement from
 * ListQuery, reads each row into one reused call record and writes it as a line of six columns,
 * starting a new page when space runs out. ListQuery adds weekday, address and person to the
 * call's own columns, and Pdf fetches these by their aliases, so the aliases must match in both.
 */
#include "core/Escape.h"
#include "core/Query.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/Telefonanruf.h"

#include <array>

void CTelefonanrufePDF::Pdf()
{
    CTelefonanruf anruf;
    CQuery cursor(anruf);
    anruf.Query(anruf.ListQuery(IDAdr).c_str());

    // The first page is opened before any row is read, so a list without calls still yields a page
    // with header and footer.
    PdfPageHeader();
    while (MYSQL_ROW row = cursor.GetRow())
    {
        anruf.GetData(row);
        // Space is checked before a line is written, so no page is opened after the last call.
        // Later pages start at 700, whatever position the header left.
        if (TextY < 100)
        {
            PdfPageFooter("");
            PdfPageHeader();
            TextY = 700;
        }
        const std::array<std::string, 6> texts = {
            Format("%02d.%02d.%04d", anruf.Datum.day, anruf.Datum.month, anruf.Datum.year),
            anruf.GetField(row, "Tag"),
            Format("%02d:%02d:%02d", anruf.Zeit.hour, anruf.Zeit.minute, anruf.Zeit.second),
            anruf.Telefon,
            anruf.GetField(row, "Suchbegriff"),
            anruf.GetField(row, "Person")};
        // Offsets from the left margin, one for each text: with a margin of 60 the phone number
        // starts at 260. A further column needs an entry in both arrays.
        const float xs[] = {0, 60, 120, 200, 300, 400};
        for (size_t i = 0; i < texts.size(); ++i)
            PdfObjekt->fit_textline(texts[i].c_str(), LinkerRand + xs[i], TextY, "position {0 0}");
        nl(2);
    }
    PdfPageFooter("");
}

std::string CTelefonanruf::ListQuery(int idAdr)
{
    CAdresse adresse;
    CPerson person;
    // The full names are kept apart: each call reuses one buffer of its table.
    const std::string tAnruf = GetFullTableName();
    const std::string tAdresse = adresse.GetFullTableName();
    const std::string tPerson = person.GetFullTableName();
    // The trailing space separates the condition from ORDER BY. Address 0 is a real filter that
    // lists calls without an address; only a negative value lists all.
    const std::string where = idAdr < 0 ? "" : Format("WHERE TA.IDAdr=%d ", idAdr);
    // WEEKDAY counts from Monday as 0. The left joins keep calls whose address or person is not
    // found. Replacing double spaces and trimming tidy names with empty parts: without a first
    // name, "Dr.  Berg" becomes "Dr. Berg".
    return Format(
        "SELECT TA.*,  CASE WEEKDAY(TA.Datum) WHEN 0 THEN \"Montag\" WHEN 1 THEN \"Dienstag\" WHEN 2 THEN "
        "\"Mittwoch\" WHEN 3 THEN \"Donnerstag\" WHEN 4 THEN \"Freitag\" WHEN 5 THEN \"Samstag\" WHEN 6 THEN "
        "\"Sonntag\" END AS Tag, A.Suchbegriff, TRIM(REPLACE(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name), "
        "'  ', ' ')) AS Person FROM %s TA LEFT JOIN %s A ON A.ID=TA.IDAdr LEFT JOIN %s P ON P.ID=TA.IDPerson "
        "%sORDER BY TA.Datum DESC, TA.Zeit DESC ",
        tAnruf.c_str(), tAdresse.c_str(), tPerson.c_str(), where.c_str());
}
