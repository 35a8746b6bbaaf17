#include "shell/Reminder.h"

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
    NewQuery("DELETE FROM %s WHERE IDUser=%u AND IDPerson=%u AND Datum=%ld AND Zeit=%ld", GetFullTableName(),
             idUser, idPerson, datum.Long(), zeit.Long());
}
