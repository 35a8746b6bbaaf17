/*
 * Lists the persons of one address, each with the current age behind the name. LoadData keeps the
 * address ID, runs the query through CMyList and then widens the first column to fit its texts.
 * WhenDeleteObject uses the kept ID to remove the link along with the person.
 */
#include "lists/ListePersonen.h"

#include "core/Clock.h"
#include "core/Escape.h"
#include "platform/afx/Toolkit.h"

#include <wx/window.h>

#include <algorithm>

#include <ctime>

namespace
{
int dayOfYear(int year, int month, int day)
{
    // mktime normalises the date and fills in tm_yday, which counts from 0 like the value it is
    // compared with. 29 February of a common year becomes 1 March. Noon keeps a daylight saving
    // correction of an hour within the same day.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    std::mktime(&t);
    return t.tm_yday;
}
} // namespace

CListePersonen::~CListePersonen()
{
    ReleaseResult();
}

void CListePersonen::Init(CPAZ* links)
{
    m_pPAZ = links;
    SetTabelle(m_Person);
    AddColumn("Personen (Alter)", 150, &CListePersonen::PersonText);
    AddColumn("Durchwahl", 70, "Durchwahl", 0, 0);
    AddColumn("Mobiltelefon", 100, "Mobiltelefon", 0, 0);
    AddColumn("Abteilung", 150, "Abteilung", 0, 0);
    AddColumn("Position", 140, "Position", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListePersonen::LoadData(int idAdr)
{
    // Kept for WhenDeleteObject, which gets only the person's ID.
    m_nIDAdr = idAdr;
    if (idAdr == 0)
    {
        SetQueryString("%s", "");
        CMyList::LoadData();
        return;
    }
    SetQueryString("%s", m_Person.PersonenDerAdresseSql(idAdr).c_str());
    CMyList::LoadData();
    // Must follow the load, as it measures the texts of the loaded rows.
    fitPersonColumn();
}

// The age stands at the end of the person text: the column grows until the longest text shows
// whole, so the age is never cut off.
void CListePersonen::fitPersonColumn()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    int widest = 0;
    for (int i = 0; i < GetItemCount(); ++i)
        widest = std::max(widest, w->GetTextExtent(kvafx::ToWx(GetItemText(i, 0))).x);
    // The cell's own margins: two pixels before the text, eight in all.
    const int needed = widest + 10;
    // The column only grows, so a width the user has dragged wider stays.
    if (needed > GetColumnWidth(0))
        SetColumnWidth(0, needed);
}

int CListePersonen::PersonText(CTabelle* table, MYSQL_ROW row, CString& text)
{
    std::string titel = table->GetField(row, "Titel");
    std::string vorname = table->GetField(row, "Vorname");
    std::string name = table->GetField(row, "Name");
    long birth = table->GetLongField(row, "Geburtsdatum");
    std::string s;
    if (birth <= 0)
        s = titel + " " + vorname + " " + name;
    else
    {
        const std::time_t now = RecordNow();
        std::tm today{};
        localtime_r(&now, &today);
        int year = today.tm_year + 1900;
        int age = year - int(birth / 10000);
        // Before this year's birthday the age is one less. Born 19840512 and seen on 11 May 2024:
        // 2024 - 1984 = 40, and 132 > 131 makes it 39.
        if (dayOfYear(year, int(birth / 100 % 100), int(birth % 100)) > today.tm_yday)
            --age;
        s = titel + " " + vorname + " " + name + " (" + std::to_string(age) + ")";
    }
    // An empty title or first name leaves two blanks in a row or one at the front.
    Replace(s, "  ", " ", true);
    text = TrimLeft(s).c_str();
    return 1;
}

bool CListePersonen::WhenDeleteObject(UINT id)
{
    m_Adresse.Seek(m_nIDAdr);
    m_Person.Seek(int(id));
    // The link is removed while the person record is still there; Remove needs m_Person, so the
    // Seek comes first.
    if (m_pPAZ)
        m_pPAZ->Remove(m_Person, m_nIDAdr);
    m_Person.Delete("");
    return true;
}
