#pragma once
// The birthday list: persons by month and day of their birth, with their age worded against
// today ("wird morgen 40 Jahre alt").

#include "platform/kvdata/Liste.h"
#include "platform/kvimmoass/Adresse.h"
#include "platform/kvimmoass/Person.h"

#include <string>

class CListeGeburtstage : public CListe
{
  public:
    CPerson m_Person;
    CAdresse m_Adresse;

    CListeGeburtstage() = default;
    ~CListeGeburtstage() override;
    void Init();
    // where: the whole WHERE clause of the birthday window (joining A.ID=P.IDAdr).
    void LoadData(CString where);

    static int AlterText(CTabelle* table, MYSQL_ROW row, CString& text);
    // The wording for a birth date (yyyymmdd) seen from today (yyyymmdd). A birthday on
    // 29 February falls on 28 February in other years.
    static std::string AgeWording(long birth, long today);
};
