/*
 * Keeps named tables and their column titles in two database tables that are linked by the table's
 * name instead of an ID. CreateStdTabellen writes each layout row before its titles, and the
 * titles go through a check on the pair of name and title, so none is entered twice. The objects
 * double as row buffers for the inserts.
 */
#include "immoass/property/ImmoassTabelle.h"

#include "core/Escape.h"

CImmoassTabelle::CImmoassTabelle()
{
    m_strTable = "immoassTabellen";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Tabellenname", &Tabellenname, 'S', 100, 0, 1);
    m_Felder.Add("ToPrint", &ToPrint, 'i', 1, 0, 1);
}

// Copies the three column values and leaves the state of the base class as it is. The pointer must
// not be null.
CImmoassTabelle& CImmoassTabelle::operator=(const CImmoassTabelle* other)
{
    ID = other->ID;
    Tabellenname = other->Tabellenname;
    ToPrint = other->ToPrint;
    return *this;
}

void CImmoassTabelle::CreateStdTabellen()
{
    MYSQL_RES* res = NewQuery("SELECT ID FROM %s", GetFullTableName());
    const bool leer = !res || GetRowCount(res) == 0;
    FreeResult(res);
    if (!leer)
        return;
    struct Layout
    {
        const char* name;
        // Becomes ToPrint, so the first layout starts out marked for printing and the second does
        // not.
        int drucken;
        const char* titel[8];
    } const layouts[] = {
        {"Kosten / Einnahmen",
         1,
         {"Zinsen", "Tilgung", "Instandhaltung", "Verwaltung", "Mieteinnahmen", "Steuerersparnis",
          "Aufwand p.a.", "Aufwand p.m."}},
        {"steuerliche Betrachtung",
         0,
         {"Einkommen", "Steuerlast", "Steuerlicher Verlust", "AfA", "Einkommen neu", "Steuerlast neu",
          "Steuerersparnis", "Aufwand p.m."}},
    };
    CImmoassTabellenSpalte spalte;
    spalte.SetDatabase(GetDatabase());
    for (const Layout& l : layouts)
    {
        // This object is reused for both layouts, so the ID of the previous insert is cleared
        // first. Afterwards the object holds the second layout.
        ID = 0;
        Tabellenname = l.name;
        ToPrint = l.drucken;
        Insert();
        // The name is the only link between a title and its layout, so it must match the name just
        // inserted.
        spalte.Tabellenname = l.name;
        for (const char* titel : l.titel)
        {
            spalte.ID = 0;
            spalte.Spaltentitel = titel;
            spalte.Add();
        }
    }
}

CImmoassTabellenSpalte::CImmoassTabellenSpalte()
{
    m_strTable = "immoasstabellenspalte";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Tabellenname", &Tabellenname, 'S', 100, 0, 1);
    m_Felder.Add("Spaltentitel", &Spaltentitel, 'S', 100, 0, 1);
}

CImmoassTabellenSpalte& CImmoassTabellenSpalte::operator=(const CImmoassTabellenSpalte* other)
{
    ID = other->ID;
    Tabellenname = other->Tabellenname;
    Spaltentitel = other->Spaltentitel;
    return *this;
}

bool CImmoassTabellenSpalte::IsAlreadyInTable(const char* tabellenname, const char* spaltentitel)
{
    MYSQL_RES* res = NewQuery("SELECT * FROM %s WHERE Tabellenname='%s' AND Spaltentitel='%s'",
                              GetFullTableName(), Escape(tabellenname).c_str(), Escape(spaltentitel).c_str());
    const bool gefunden = res && GetRowCount(res) > 0;
    FreeResult(res);
    return gefunden;
}

// The same title may appear in different layouts: "Aufwand p.m." is stored once under each of the
// two default names.
void CImmoassTabellenSpalte::Add()
{
    if (!IsAlreadyInTable(Tabellenname.c_str(), Spaltentitel.c_str()))
        Insert();
}
