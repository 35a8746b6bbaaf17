#pragma once
// The birthday list: persons by month and day of their birth, with their age worded against
// today ("wird morgen 40 Jahre alt").

#include "family/kvdata/windows/Liste.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

#include <string>

class CListeGeburtstage : public CListe
{
  public:
    CPerson m_Person;
    CAdresse m_Adresse;

    CListeGeburtstage() = default;
    ~CListeGeburtstage() override;
    void Init();
    // where: the whole WHERE clause of the birthday window (joining A.ID=P.IDAdr). The rows in
    // calendar order from the window's start (its month and day, e.g. 1220): a window across New
    // Year lists December before January.
    void LoadData(CString where, const CDatum& start = CDatum());

    // The month-day window from start to end: " AND (...)" on P.Geburtsdatum (or on the bare
    // column with an empty alias). A window whose start lies after its end in the calendar
    // year wraps round New Year and takes both sides.
    static std::string WindowCondition(const CDatum& start, const CDatum& end, const char* alias = "P.");
    // Whether a person marked important and not done in `year` has a birthday in the window.
    bool HasImportant(const CDatum& start, const CDatum& end, int year);

    static int AlterText(CTabelle* table, MYSQL_ROW row, CString& text);
    // The wording for a birth date (yyyymmdd) seen from today (yyyymmdd). A birthday on
    // 29 February falls on 28 February in other years.
    static std::string AgeWording(long birth, long today);
};
