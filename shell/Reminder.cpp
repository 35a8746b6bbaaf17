/*
 * Keeps reminders as table rows: adds one, deletes by its values, and lists the open ones that are
 * due. The constructor binds each column to a member, and the other methods build on that: Add
 * fills the members and inserts them, Faellige reads rows back into them. A call therefore
 * overwrites what the record held before.
 */
#include "shell/Reminder.h"

#include "core/Query.h"

CReminder::CReminder()
{
    m_strTable = "reminder";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDUser", &IDUser, 'i', 10, 0, 1);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("Erledigt", &Erledigt, 'i', 1, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 0, 0, 1);
    m_Felder.Add("Zeit", &Zeit, 'Z', 0, 0, 1);
    m_Felder.Add("Text", &Text, 'S', 0, 0, 0);
}

void CReminder::Add(unsigned idUser, unsigned idPerson, const CDatum& datum, const CZeit& zeit,
                    const std::string& text)
{
    if (datum.Long() == 0 || idPerson == 0)
        return;
    IDUser = idUser;
    IDPerson = idPerson;
    Datum = datum;
    Zeit = zeit;
    Text = text;
    QuickInsert(false);
}

void CReminder::Remove(unsigned idUser, unsigned idPerson, const CDatum& datum, const CZeit& zeit)
{
    // The text is not compared, so every reminder of this user and person at the same date and
    // time goes.
    NewQuery("DELETE FROM %s WHERE IDUser=%u AND IDPerson=%u AND Datum=%ld AND Zeit=%ld", GetFullTableName(),
             idUser, idPerson, datum.Long(), zeit.Long());
}

std::vector<unsigned> CReminder::Faellige(unsigned idUser, const std::string& bis)
{
    std::vector<unsigned> ids;
    // Tied to this record: each GetRowData puts the next row into the members, which is why ID can
    // be collected below.
    CQuery query(*this);
    // Date and time are joined into one sortable number: 5 March 2024, 14:30:00 gives
    // 20240305143000, and a reminder due exactly at bis is included. The doubled percent signs
    // leave single ones for MySQL after formatting.
    NewQuery("SELECT * FROM %s WHERE Erledigt=0 AND IDUser=%u AND "
             "CONCAT(DATE_FORMAT(Datum, '%%Y%%m%%d'),TIME_FORMAT(Zeit, '%%H%%i%%S'))<=%s",
             GetFullTableName(), idUser, bis.c_str());
    while (query.GetRowData())
        ids.push_back(ID);
    return ids;
}
