/*
 * Shows one person's calls in a grid: InitColumns binds the call record and defines the columns,
 * then LoadPerson remembers the person's id and loads the rows with the record's own query.
 */
#include "telemarketing/GridTLAnrufe.h"

CGridTLAnrufe::CGridTLAnrufe() : CMyGridCtrl(0, 0, 0, 0) {}

CGridTLAnrufe::~CGridTLAnrufe() = default;

void CGridTLAnrufe::InitColumns()
{
    SetTabelle(m_Anruf);
    SetEditable(FALSE);
    AddColumn("Anruf", 80, "Anruf", 1, 0, -1, nullptr);
    AddColumn("Bemerkung", 380, "Bemerkung", 0, 0, -1, nullptr);
    AddColumn("Wiedervorlage", 80, "Wiedervorlage", 1, 0, -1, nullptr);
}

void CGridTLAnrufe::LoadPerson(int idPerson)
{
    m_nIDPerson = idPerson;
    // The grid sends its text as it stands.
    SetQueryString("%s", m_Anruf.RasterDerPersonSql(idPerson).c_str());
    LoadData();
}
