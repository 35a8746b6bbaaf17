/*
 * Stores the values and attached files of catalogue entries and works out which value definitions
 * apply to an entry. Set and Link look for the row of their pair of IDs first, so repeating a call
 * finds that row again instead of adding a second one. The CThing methods read, copy and remove
 * values, and CollectValDefs fills the list m_ValDefs from the entry and its ancestors. GetValDef
 * then reads that list by index, while NextValDef walks it with a cursor kept in the object.
 */
#include "things/catalogue/ThingValue.h"

#include "core/XAttachment.h"
#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/Query.h"
#include "core/RowReading.h"
#include "things/catalogue/Thing.h"
#include "things/catalogue/ThingSql.h"

#include <utility>

using things::Quoted;

// CThingValDef

CThingValDef::CThingValDef()
{
    m_strTable = "thingvaldefs";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("Pos", &Pos, 'i', 3, 0, 1);
    m_Felder.Add("Name", &Name, 'S', 100, 0, 1);
    m_Felder.Add("Type", &Type, 'i', 2, 0, 1);
    m_Felder.Add("Unit", &Unit, 'S', 100, 0, 1);
}

// CThingValue

CThingValue::CThingValue()
{
    m_strTable = "thingvalues";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDParent", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("IDValDef", &IDValDef, 'i', 10, 0, 1);
    m_Felder.Add("Value", &Value, 'S', 100, 0, 1);
    m_Felder.Add("Pos", &Pos, 'i', 3, 0, 1);
}

unsigned CThingValue::Set(unsigned thing, unsigned valDef, const std::string& value)
{
    if (!thing || !valDef)
        return 0;
    // From here on a non-zero ID means that the pair already has a row. An empty value for a pair
    // without one passes the deletion below and is saved as an empty row.
    LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDParent=%u AND IDValDef=%u", GetFullTableName(),
                               thing, valDef));
    if (ID && value.empty())
    {
        // Titles keep their empty rows: they head a group of values in the printouts.
        CThingValDef def;
        def.Seek(int(valDef));
        if (def.Unit != "TITLE")
        {
            QuickDelete("");
            Blank();
            return 0;
        }
    }
    IDParent = thing;
    IDValDef = valDef;
    Value = value;
    return QuickSave() ? ID : 0;
}

void CThingValue::DeleteByParent(unsigned thing)
{
    ExecuteWrite(*this, Format("DELETE FROM %s WHERE IDParent=%u", GetFullTableName(), thing));
}

// Looks across the entries, not at one of them: RemoveValue uses it to learn whether a definition
// still has a value anywhere.
unsigned CThingValue::FindByValDef(unsigned valDef)
{
    return LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDValDef=%u", GetFullTableName(), valDef));
}

// CThingAtt

CThingAtt::CThingAtt()
{
    m_strTable = "thingatt";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDParent", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("IDAtt", &IDAtt, 'i', 10, 0, 1);
    m_Felder.Add("Pos", &Pos, 'i', 3, 0, 1);
    m_Felder.Add("Name", &Name, 'S', 100, 0, 1);
    m_Felder.Add("Description", &Description, 'S', 0, 0, 0);
}

unsigned CThingAtt::AddFile(unsigned thing, const std::string& path)
{
    CXAttachment attachment;
    const unsigned stored = attachment.AddFile(path);
    return stored ? Link(thing, stored) : 0;
}

unsigned CThingAtt::Link(unsigned thing, unsigned attachment)
{
    if (!thing || !attachment)
        return 0;
    // Only whether the file exists and its name: its bytes are not read.
    CXAttachment stored;
    if (!LoadFirstRow(stored, Format("SELECT ID, Path, Size, Extension FROM %s WHERE ID=%u",
                                     stored.GetFullTableName(), attachment)))
        return 0;
    // Attaching the same file to the entry again gives back the existing link, with its position
    // and name untouched.
    if (LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDParent=%u AND IDAtt=%u", GetFullTableName(),
                                   thing, attachment)))
        return ID;
    // NextPos reads into an object of its own, so the members set here are not overwritten.
    // Positions 1, 2 and 5 give 6, and an entry without links starts at 1.
    Pos = NextPos(thing);
    IDParent = thing;
    IDAtt = attachment;
    Name = stored.GetFileName();
    return unsigned(Insert());
}

unsigned CThingAtt::UpdateFile(const std::string& path)
{
    if (!ID)
        return 0;
    CXAttachment stored;
    if (!stored.Seek(int(IDAtt)) || !stored.UpdateFile(path))
        return 0;
    // Link copied the file name into the link rows, so the new name has to reach the rows of other
    // entries too; hence the condition on IDAtt and not on the link's ID.
    if (!ExecuteWrite(*this, Format("UPDATE %s SET Name=", GetFullTableName()) + Quoted(stored.GetFileName()) +
                                 Format(" WHERE IDAtt=%u", IDAtt)))
        return 0;
    const unsigned id = ID;
    // The UPDATE went past this object, so the row is read again to bring the new name into its
    // members.
    return Seek(int(id)) ? id : 0;
}

int CThingAtt::NextPos(unsigned thing)
{
    CThingAtt last;
    LoadFirstRow(last,
                 Format("SELECT * FROM %s WHERE IDParent=%u ORDER BY Pos DESC", GetFullTableName(), thing));
    return last.ID ? last.Pos + 1 : 1;
}

// The value members of CThing

CThingValue CThing::GetValue(unsigned valDef)
{
    LoadFirstRow(m_Value, Format("SELECT * FROM %s WHERE IDValDef=%u AND IDParent=%u",
                                 m_Value.GetFullTableName(), valDef, ID));
    return m_Value;
}

void CThing::RemoveValue(unsigned valDef)
{
    CThingValue value;
    if (!ExecuteWrite(value, Format("DELETE FROM %s WHERE IDValDef=%u AND IDParent=%u", value.GetFullTableName(),
                                    valDef, ID)))
        return;
    // The entry's own value is already gone here, so a row that is found belongs to another entry
    // and the definition has to stay.
    if (value.FindByValDef(valDef))
        return;
    CThingValDef def;
    if (def.Seek(int(valDef)))
        def.Delete("");
}

void CThing::CopyValuesTo(unsigned thing)
{
    // The rows are collected and the result is freed before the first Set, which runs statements
    // of its own. Set also decides what happens in the target: a value already there for the same
    // definition is replaced, and an empty text can delete it.
    std::vector<std::pair<unsigned, std::string>> values;
    CThingValue value;
    CQuery rows(value);
    value.NewQuery("SELECT * FROM %s WHERE IDParent=%u", value.GetFullTableName(), ID);
    while (rows.GetRowData())
        values.emplace_back(value.IDValDef, value.Value);
    rows.FreeResult();
    CThingValue target;
    for (const auto& [valDef, text] : values)
        target.Set(thing, valDef, text);
}

void CThing::CollectValDefs()
{
    m_ValDefs.clear();
    m_nValDefPos = 0;
    m_nValDefCurrent = 0;
    // Data that already holds a cycle of categories must still end: each ancestor once.
    CThing walker;
    walker.SetID(ID);
    // Starts with the entry's own ID, so a cycle that leads back to it stops the climb. With 7
    // below 3 and 3 below 7, the definitions of 3 are added, 7 is refused, and the entry's own
    // follow after the loop.
    std::set<unsigned> visited{ID};
    while (walker.LoadParent() && visited.insert(walker.ID).second)
        AddValDefsOf(walker.ID);
    AddValDefsOf(ID);
}

void CThing::AddValDefsOf(unsigned thing)
{
    CThingValDef def;
    CThingValue value;
    // The condition on V.IDParent drops definitions without a value row for the entry, and the
    // grouping folds several rows of one definition into one ID.
    const std::string sql =
        Format("SELECT D.ID FROM %s D LEFT JOIN ", def.GetFullTableName()) +
        Format("%s V ON V.IDValDef=D.ID WHERE V.IDParent=%u GROUP BY D.ID ORDER BY D.Pos, D.ID",
               value.GetFullTableName(), thing);
    for (unsigned id : ReadFirstColumn(def, sql))
        AddValDef(id);
}

void CThing::AddValDef(unsigned valDef)
{
    if (!valDef)
        return;
    // A definition met again keeps its first place, so those of the ancestors stand before the
    // ones that the entry alone has.
    for (unsigned id : m_ValDefs)
        if (id == valDef)
            return;
    m_ValDefs.push_back(valDef);
}

unsigned CThing::GetValDef(int index) const
{
    return index >= 0 && size_t(index) < m_ValDefs.size() ? m_ValDefs[size_t(index)] : 0;
}

unsigned CThing::NextValDef()
{
    // A current ID of 0 means before the start or past the end, and both begin a new round. With
    // the list 4, 9 the calls return 4, 9, 0 and then 4 again; a caller that stops after 4 gets 9
    // next time.
    if (!m_nValDefCurrent)
        m_nValDefPos = 0;
    m_nValDefCurrent = m_nValDefPos < m_ValDefs.size() ? m_ValDefs[m_nValDefPos++] : 0;
    return m_nValDefCurrent;
}
