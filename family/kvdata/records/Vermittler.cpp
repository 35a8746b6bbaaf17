/*
 * Looks up, adds and names the agents of the vermittler table, with the object itself as the
 * current record. The GetID overloads fill the name members and search by them, and the Add
 * overloads insert only when that search gives 0. GetByName and GetVermittler load a whole row
 * instead, so they replace what the record held. Activities go out through one writer function
 * shared by all objects.
 */
#include "family/kvdata/records/Vermittler.h"

#include "core/Escape.h"
#include "core/Query.h"
#include "platform/afxbase/CodePage.h"

namespace
{
CVermittler::VorgangWriter& vorgangWriter()
{
    // Being local to the function, the writer is created on first use, whatever the order in which
    // other static objects start up. It begins empty.
    static CVermittler::VorgangWriter writer;
    return writer;
}
} // namespace

CVermittler::CVermittler()
{
    m_strTable = "vermittler";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Name", &Name, 'S', 30, 0, 1);
    m_Felder.Add("Vorname", &Vorname, 'S', 30, 0, 1);
}

// Takes the ID of the first row and frees the result. With no row the member ID is returned as it
// stands, so callers set it to 0 before the query.
UINT CVermittler::FirstID(MYSQL_RES* res)
{
    if (!res)
        return 0;
    MYSQL_ROW row = FetchRow(res);
    if (row)
        ID = UINT(GetIntField(row, "ID"));
    FreeResult(res);
    return ID;
}

UINT CVermittler::GetID(const char* fullName)
{
    ID = 0;
    Name = fullName ? fullName : "";
    return FirstID(NewQuery("SELECT ID FROM %s WHERE CONCAT(Vorname, ' ', Name)='%s'", GetFullTableName(),
                            Escape(Name).c_str()));
}

UINT CVermittler::GetID(const char* vorname, const char* name)
{
    ID = 0;
    Vorname = vorname ? vorname : "";
    Name = name ? name : "";
    return GetID();
}

UINT CVermittler::GetID()
{
    ID = 0;
    // Comparing both columns separately keeps "Anna Maria" + "Kurz" apart from "Anna" + "Maria
    // Kurz", which the joined full name cannot do.
    return FirstID(NewQuery("SELECT ID FROM %s WHERE Name='%s' AND Vorname='%s'", GetFullTableName(),
                            Escape(Name).c_str(), Escape(Vorname).c_str()));
}

UINT CVermittler::Add()
{
    ID = 0;
    if (GetID() == 0)
        Insert();
    return ID;
}

UINT CVermittler::Add(const char* fullName)
{
    ID = 0;
    if (GetID(fullName) == 0)
        Insert();
    return ID;
}

UINT CVermittler::Add(const char* vorname, const char* name)
{
    ID = 0;
    if (GetID(vorname, name) == 0)
        Insert();
    return ID;
}

int CVermittler::OtherAgentNamed(const std::string& vorname, const std::string& name, UINT exceptID)
{
    return CountRows(Format("SELECT COUNT(*) FROM %s WHERE Vorname='%s' AND Name='%s' AND ID<>%u",
                            GetFullTableName(), Escape(vorname).c_str(), Escape(name).c_str(), exceptID));
}

UINT CVermittler::GetByName(std::string fullName)
{
    fullName = Trim(fullName);
    // The query object is tied to this record before NewQuery runs; the rows are then read through
    // it, not through NewQuery's return value.
    CQuery query(*this);
    NewQuery("SELECT * FROM %s WHERE TRIM(CONCAT(Vorname, ' ', Name))='%s'", GetFullTableName(),
             Escape(fullName).c_str());
    // Without this, a miss would leave the previously loaded agent in the record.
    if (!query.GetRowData())
        Blank();
    query.FreeResult();
    return ID;
}

std::string CVermittler::GetVermittler(UINT id)
{
    if (id == 0)
        return std::string();
    MYSQL_RES* res = NewQuery("SELECT * FROM %s WHERE ID=%d", GetFullTableName(), int(id));
    MYSQL_ROW row = res ? FetchRow(res) : nullptr;
    bool found = row && GetData(row);
    if (res)
        FreeResult(res);
    if (!found)
        return std::string();
    std::string text = Vorname + " " + Name;
    Replace(text, "  ", "");
    return TrimLeft(text);
}

std::string CVermittler::GetName()
{
    // With an empty Vorname the text would begin with the separating blank.
    return TrimLeft(Vorname + " " + Name);
}

std::string CVermittler::GetInitialien()
{
    // "anna" and "Kurz" give "AK"; an empty Vorname leaves just "K".
    return ToUpper(Trim(Utf8Left(Vorname, 1) + Utf8Left(Name, 1)));
}

UINT CVermittler::InsertUserVorgang(UINT idAdr, std::string titel)
{
    // Calling an empty std::function throws, so without a writer nothing is recorded and the
    // result is 0.
    return vorgangWriter() ? vorgangWriter()(idAdr, titel) : 0;
}

void CVermittler::SetVorgangWriter(VorgangWriter writer)
{
    vorgangWriter() = std::move(writer);
}

std::string CVermittler::ListeSql()
{
    return Format("SELECT * FROM %s ORDER BY Name, Vorname", GetFullTableName());
}
