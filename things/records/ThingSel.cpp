/*
 * Ties the members of the catalogue and of its entries to their table columns, through which
 * CTabelle reads and writes them. An entry is added by searching for the pair of selection and
 * thing first and inserting only when no row has it.
 */
#include "things/records/ThingSel.h"

#include "core/Escape.h"
#include "core/RowReading.h"

CThingSel::CThingSel()
{
    m_strTable = "thingsel";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("Name", &Name, 'S', 100, 0, 1);
    m_Felder.Add("Kunde", &Kunde, 'S', 100, 0, 1);
    m_Felder.Add("Projekt", &Projekt, 'S', 100, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 8, 0, 1);
    m_Felder.Add("Zeit", &Zeit, 'Z', 0, 0, 1);
    m_Felder.Add("Status", &Status, 'S', 100, 0, 1);
    m_Felder.Add("Text", &Text, 'S', 0, 0, 0);
}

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

void CXSelection::Add(unsigned selection, unsigned thing)
{
    if (Find(selection, thing))
        return;
    // Set only after the search, because Find loads into this same object.
    IDSel = selection;
    IDThing = thing;
    Insert();
}
