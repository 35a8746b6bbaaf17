#include "family/kvdata/records/Eigenschaft.h"

#include "core/Escape.h"

void CEigenschaftText::Init(const char* table)
{
    ID = 0;
    m_strTable = table ? table : "";
    if (m_Felder.GetCount() > 0)
        return;
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("Text", &Text, 'S', 100, 0, 1);
    m_Felder.Add("IDForeignText", &IDForeignText, 'S', 10, 0, 1);
}

unsigned CEigenschaftText::firstID(const std::string& sql)
{
    unsigned id = 0;
    if (MYSQL_RES* res = Query(sql.c_str()))
    {
        if (MYSQL_ROW row = FetchRow(res))
            id = unsigned(GetIntField(row, "ID"));
        FreeResult(res);
    }
    return id;
}

unsigned CEigenschaftText::GetID(const std::string& text)
{
    ID = 0;
    Text = text;
    ID = firstID(Format("SELECT ID FROM %s WHERE Text='%s'", GetFullTableName(), Escape(text).c_str()));
    return ID;
}

unsigned CEigenschaftText::GetIDByIDForeignText(const std::string& foreign)
{
    ID = 0;
    ID = firstID(
        Format("SELECT ID FROM %s WHERE IDForeignText='%s'", GetFullTableName(), Escape(foreign).c_str()));
    return ID;
}

unsigned CEigenschaftText::Add(const std::string& text)
{
    ID = 0;
    if (text.empty())
        return 0;
    if (GetID(text))
        return ID;
    Text = text;
    Insert();
    return ID;
}

void CEigenschaft::Init(const char* table)
{
    const std::string name = table ? table : "";
    m_Text.Init((name + "text").c_str());
    m_strTable = name;
    if (m_Felder.GetCount() == 0)
        registerColumns();
}

void CEigenschaft::registerColumns()
{
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDObject", &IDObject, 'i', 10, 0, 1);
    m_Felder.Add("IDText", &IDText, 'i', 10, 0, 1);
    m_Felder.Add("IDForeignAdr", &IDForeignAdr, 'S', 10, 0, 1);
    m_Felder.Add("IDForeignText", &IDForeignText, 'S', 10, 0, 1);
}

unsigned CEigenschaft::GetID()
{
    unsigned id = 0;
    if (MYSQL_RES* res = NewQuery("SELECT ID FROM %s WHERE IDText=%d AND IDObject=%d", GetFullTableName(), IDText,
                                  IDObject))
    {
        if (MYSQL_ROW row = FetchRow(res))
            id = unsigned(GetIntField(row, "ID"));
        FreeResult(res);
    }
    ID = id;
    return id;
}

void CEigenschaft::Add(const char* text, unsigned idObject)
{
    IDObject = int(idObject);
    IDText = int(m_Text.Add(text ? text : ""));
    if (IDObject && IDText && !GetID())
        Insert();
}
