#include "core/Query.h"
#include "propadmin/records/IMList.h"
#include "propadmin/records/IMSpaltenkatalog.h"

#include <vector>

void CIMList::FillTable()
{
    CIMSpaltenkatalog katalog;
    // The heading names the key date, so the rents are taken there too.
    katalog.Stichtag = Stichtag;
    katalog.Vorladen(m_Einheiten);
    m_Table.get()->Clear();

    CIMListCol spalte;
    spalte.SetDatabase(GetDatabase());
    std::vector<int> spalten;
    {
        CQuery query(spalte);
        spalte.NewQuery("SELECT * FROM %s WHERE IDIMList=%d ORDER BY Pos", spalte.GetFullTableName(), int(ID));
        while (query.GetRowData())
        {
            // The yes/no marks are text; an amount display would print them empty.
            const int typ = CIMSpaltenkatalog::IstJaNein(spalte.Name) ? 0 : spalte.Format;
            m_Table.get()->AddColumnEx(0, 0, typ, spalte.Name, spalte.GetTitle(), spalte.Width, spalte.Align,
                                spalte.Summenbildung);
            spalten.push_back(CIMSpaltenkatalog::Index(spalte.Name));
        }
    }
    for (int idEinheit : m_Einheiten)
    {
        CTableRow* zeile = m_Table.get()->AddRow(idEinheit, false);
        zeile->Tag = idEinheit;
        zeile->ReserveCells(spalten.size());
        for (int spalte : spalten)
            zeile->AddCell(katalog.GetWert(idEinheit, spalte));
    }
    m_Table.get()->AddSumRow();
}
