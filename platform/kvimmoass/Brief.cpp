/*
 * Binds letters and serial-letter rows to their table columns, adds a row for a recipient and
 * picks the salutation for it.
 */
#include "platform/kvimmoass/Brief.h"
#include "core/Escape.h"
#include "platform/kvimmoass/Adresse.h"

CBrief::CBrief()
{
    m_strTable = "brief";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("IDUser", &IDUser, 'i', 10, 0, 1);
    m_Felder.Add("Betreff", &Betreff, 'S', 200);
    m_Felder.Add("Text", &Text, 'S', 0);
    m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
}

CSerienbrief::CSerienbrief()
{
    m_strTable = "serienbrief";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("IDBrief", &IDBrief, 'i', 10, 0, 1);
    m_Felder.Add("Ausgabe", &Ausgabe, 'i', 1, 0, 1);
}

unsigned CSerienbrief::Add(CAdresse& adresse, CBrief& brief)
{
    // Both records must be stored already, since the row refers to them by ID.
    if (!adresse.ID || !brief.ID)
        return 0;
    // Clears the previous recipient's values first, so one object can add several rows; the IDs
    // have to be set after this.
    CTabelle::Blank();
    IDAdr = int(adresse.ID);
    IDPerson = adresse.GetIDPerson();
    IDBrief = int(brief.ID);
    return QuickInsert(false);
}

std::string CSerienbrief::Briefanrede(CAdresse& adresse)
{
    CPerson person = adresse.GetPerson();
    // A private salutation that is empty after trimming counts as none.
    if (m_bBriefanredePrivat && !Trim(person.AnsprachePrivat).empty())
        return Trim(person.AnsprachePrivat);
    return adresse.GetAnsprache();
}
