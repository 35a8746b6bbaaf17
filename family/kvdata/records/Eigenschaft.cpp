/*
 * Binds link rows and their text catalogue to table names given at run time, looks rows up by
 * content before inserting, and builds the SELECT texts for the property lists. Init must come
 * first, as it sets the table name and registers the columns. Attaching a text runs through the
 * catalogue: its Add yields the ID which the link row then stores in IDText. The list methods
 * return SQL for the caller to run; those for the remaining texts also rewrite scratch on the way.
 */
#include "family/kvdata/records/Eigenschaft.h"

#include "core/Escape.h"

void CEigenschaftText::Init(const char* table)
{
    ID = 0;
    m_strTable = table ? table : "";
    // Columns are bound to member addresses once; a repeated Init resets ID and switches the table
    // without registering them twice.
    if (m_Felder.GetCount() > 0)
        return;
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("Text", &Text, 'S', 100, 0, 1);
    m_Felder.Add("IDForeignText", &IDForeignText, 'S', 10, 0, 1);
}

std::string CEigenschaftText::ZugeordneteSql(CTabelle& link, int idObject)
{
    return Format("SELECT T.* FROM %s E, %s T WHERE E.IDObject=%d AND T.ID=E.IDText ORDER BY Text",
                  link.GetFullTableName(), GetFullTableName(), idObject);
}

std::string CEigenschaftText::AusgewaehlteSql(CTabelle& selection)
{
    return Format("SELECT T.* FROM %s S, %s T WHERE T.ID=S.IDText ORDER BY Text", selection.GetFullTableName(),
                  GetFullTableName());
}

std::string CEigenschaftText::remaining(CEigenschaftText& scratch, const CTabelle* link, const std::string& takenOut)
{
    // Scratch rows of this connection that only feed the list; a lost connection is told by the
    // database layer.
    scratch.Execute(Format("DELETE FROM %s", scratch.GetFullTableName()));
    // Starts from the whole catalogue and strikes out each IDText that takenOut yields: of texts
    // 1, 2 and 3 with 2 taken, scratch keeps 1 and 3. SELECT * needs both tables to have the same
    // column layout.
    scratch.Execute(Format("INSERT INTO %s SELECT * FROM %s", scratch.GetFullTableName(), GetFullTableName()));
    CEigenschaft reader;
    reader.Init(link ? link->GetTableName().c_str() : "");
    if (MYSQL_RES* res = Query(takenOut.c_str()))
    {
        while (MYSQL_ROW row = reader.FetchRow(res))
            scratch.Execute(Format("DELETE FROM %s WHERE ID=%d", scratch.GetFullTableName(),
                                   reader.GetIntField(row, "IDText")));
        reader.FreeResult(res);
    }
    // WHERE E.ID drops texts without a scratch row, so the left join works as an inner one. The
    // statement reads scratch only when it runs, so run it before scratch is refilled.
    return Format("SELECT T.* FROM %s T LEFT JOIN %s E ON T.ID=E.ID WHERE E.ID GROUP BY T.ID ORDER BY Text",
                  GetFullTableName(), scratch.GetFullTableName());
}

std::string CEigenschaftText::NichtZugeordneteSql(CEigenschaftText& scratch, CTabelle& link, int idObject)
{
    return remaining(scratch, &link,
                     Format("SELECT IDText FROM %s WHERE IDObject=%d", link.GetFullTableName(), idObject));
}

std::string CEigenschaftText::NichtAusgewaehlteSql(CEigenschaftText& scratch, const CTabelle* link,
                                                   CTabelle& selection)
{
    return remaining(scratch, link, Format("SELECT IDText FROM %s", selection.GetFullTableName()));
}

// Gives 0 for a failed query as well as for no match; of several matches the first row returned
// counts.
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
    // A miss leaves ID at 0, so Insert starts without an old ID.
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
    // GetID searches by the two members set just above, so they must be assigned first; a 0 in
    // either skips both lookup and insert.
    if (IDObject && IDText && !GetID())
        Insert();
}
