/*
 * Stores named text values in a table, one row per name, kept unique by an index. Get and Set both
 * start with Find, which loads the row into this record, so each call replaces its contents.
 */
#include "shell/Setting.h"

#include "core/Escape.h"

CSetting::CSetting()
{
    m_strTable = "setting";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Name", &Name, 'S', 100, 100, 1);
    m_Felder.Add("Value", &Value, 'S', 100, 100, 1);
    AddIndex("name_unique", "Name", kUniqueIndex);
}

unsigned CSetting::Find(const CString& name)
{
    MYSQL_RES* res =
        NewQuery("SELECT * FROM %s WHERE Name='%s'", GetFullTableName(), Escape(name.str()).c_str());
    MYSQL_ROW row = res ? FetchRow(res) : nullptr;
    // Blanking sets the key to 0, so a missing name never returns the key of an earlier look-up.
    if (!row || !GetData(row))
        Blank();
    if (res)
        FreeResult(res);
    return ID;
}

CString CSetting::Get(const CString& name, const CString& defaultValue)
{
    // The row decides, not its text: a stored empty value is returned as it is, without the
    // default.
    return Find(name) ? Value : defaultValue;
}

void CSetting::Set(const CString& name, const CString& value)
{
    if (Find(name))
    {
        Value = value;
        QuickUpdate();
        return;
    }
    // A read that failed says nothing about the row: adding one could make a second.
    if (!m_nStatus)
        return;
    Name = name;
    Value = value;
    QuickInsert();
}
