/*
 * Shows persons by month and day of birth, with their age worded against today. LoadData hands the
 * caller's WHERE clause to the person record, which builds the statement. For the age column the
 * list calls AlterText, which passes the birth date and today's date, both as yyyymmdd numbers, to
 * AgeWording. WindowCondition and HasImportant only pass on to the person record.
 */
#include "lists/ListeGeburtstage.h"

#include "core/Clock.h"
#include "core/Datum.h"
#include "core/Escape.h"

#include <ctime>

namespace
{
bool leap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int dayOfYear(int year, int month, int day)
{
    // Days of a common year before each month. 1 March of a leap year is 59 + 1 + 1 = 61. A month
    // outside 1 to 12 gives 0, so the table is not read out of bounds.
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (month < 1 || month > 12)
        return 0;
    return before[month - 1] + day + (month > 2 && leap(year) ? 1 : 0);
}

long todayLong()
{
    const std::time_t now = RecordNow();
    std::tm t{};
    localtime_r(&now, &t);
    // tm_year counts from 1900 and tm_mon from 0; 11 May 2024 becomes 20240511.
    return (t.tm_year + 1900) * 10000L + (t.tm_mon + 1) * 100L + t.tm_mday;
}
} // namespace

CListeGeburtstage::~CListeGeburtstage()
{
    // Released here because the members, m_Person among them, are destroyed before the base class
    // is.
    ReleaseResult();
}

void CListeGeburtstage::Init()
{
    SetTabelle(m_Person);
    AddColumn("Geburtsdatum", 80, "Geburtsdatum", 0, 2);
    AddColumn("Person", 100, "Personen", 0, 0);
    AddColumn("Alter", 180, &CListeGeburtstage::AlterText);
    AddColumn("Suchbegriff", 110, "Suchbegriff", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeGeburtstage::LoadData(CString where, const CDatum& start)
{
    SetTabelle(m_Person);
    // Days before the start's month and day belong to the window's part after New Year.
    LoadQuery(m_Person.GeburtstagslisteSql(m_Adresse, where.GetString(), start.Long() % 10000));
}

std::string CListeGeburtstage::WindowCondition(const CDatum& start, const CDatum& end, const char* alias)
{
    return CPerson::GeburtstagsfensterBedingung(start, end, alias);
}

bool CListeGeburtstage::HasImportant(const CDatum& start, const CDatum& end, int year)
{
    return CPerson::WichtigerGeburtstag(start, end, year);
}

std::string CListeGeburtstage::AgeWording(long birth, long today)
{
    // A person without a birth date gets an empty text.
    if (birth <= 0)
        return {};
    int year = int(today / 10000);
    int month = int(birth / 100 % 100);
    int day = int(birth % 100);
    // Without this, 29 February would count as day 60 of a common year, which is 1 March.
    if (month == 2 && day == 29 && !leap(year))
        day = 28;
    // Both days are counted in today's year. Born 19840512 and seen on 20240511, this is 133 - 132
    // = 1 and n is 40: "wird morgen 40 Jahre alt".
    int d = dayOfYear(year, month, day) - dayOfYear(year, int(today / 100 % 100), int(today % 100));
    int n = year - int(birth / 10000);
    std::string date = kvdate::standardText(day, month, year);
    switch (d)
    {
    case -2:
        return Format("wurde vorgestern %d Jahre alt", n);
    case -1:
        return Format("wurde gestern %d Jahre alt", n);
    case 0:
        return Format("wird heute %d Jahre alt", n);
    case 1:
        return Format("wird morgen %d Jahre alt", n);
    case 2:
        return Format("wird übermorgen %d Jahre alt", n);
    default:
        return d < -2 ? Format("wurde am %s %d Jahre alt", date.c_str(), n)
                      : Format("wird am %s %d Jahre alt", date.c_str(), n);
    }
}

int CListeGeburtstage::AlterText(CTabelle* table, MYSQL_ROW row, CString& text)
{
    text = AgeWording(table->GetLongField(row, "Geburtsdatum"), todayLong()).c_str();
    return 1;
}
