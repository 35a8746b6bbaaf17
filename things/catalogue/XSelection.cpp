/*
 * Stores which entries belong to which catalogue, one row per pair. Row IDs stand for the order of
 * adding, so the lists sort by ID. Find loads its hit into this object, and Add relies on it to
 * skip a pair already stored.
 */
#include "things/catalogue/XSelection.h"

#include "core/Escape.h"
#include "core/Query.h"
#include "core/RowReading.h"
#include "things/catalogue/Thing.h"

CXSelection::CXSelection()
{
    m_strTable = "xselection";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDSel", &IDSel, 'i', 10, 0, 1);
    m_Felder.Add("IDThing", &IDThing, 'i', 10, 0, 1);
}

unsigned CXSelection::Find(unsigned selection, unsigned thing)
{
    return LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDSel=%u AND IDThing=%u", GetFullTableName(),
                                      selection, thing));
}

std::string CXSelection::ListeSql(unsigned selection)
{
    CThing names;
    // The LEFT JOIN keeps a row whose entry no longer exists; its name is then NULL.
    return Format(
        "SELECT XS.*, T.Name FROM %s XS LEFT JOIN %s T ON XS.IDThing=T.ID WHERE XS.IDSel=%u ORDER BY XS.ID",
        GetFullTableName(), names.GetFullTableName(), selection);
}

std::vector<unsigned> CXSelection::Eintraege(unsigned selection)
{
    return ReadFirstColumn(*this,
                           Format("SELECT IDThing FROM %s WHERE IDSel=%u ORDER BY ID", GetFullTableName(), selection));
}

void CXSelection::Add(unsigned selection, unsigned thing)
{
    if (Find(selection, thing))
        return;
    IDSel = selection;
    IDThing = thing;
    Insert();
}

void CXSelection::DeleteOfSelection(unsigned selection)
{
    // The IDs are collected and the result freed first, because Seek loads into the same fields
    // the query fills.
    std::vector<unsigned> rows;
    CQuery query(*this);
    NewQuery("SELECT * FROM %s WHERE IDSel=%u", GetFullTableName(), selection);
    while (query.GetRowData())
        rows.push_back(ID);
    query.FreeResult();
    for (unsigned row : rows)
        if (Seek(int(row)))
            Delete("");
}
