/*
 * Shows the note texts and switches, by a click on the symbol, whether one property prints them.
 * Init keeps the property's id, which LoadData and the click handler use, so it has to come first.
 * Texts are read through m_Texte, while clicks and deletions change the links through
 * m_ImmoHinweisTexte.
 */
#include "immoass/lists/ListImmoHinweisTexte.h"

#include "immoass/lists/DruckSymbole.h"

BEGIN_MESSAGE_MAP(CListImmoHinweisTexte, CListe)
ON_NOTIFY_REFLECT(LVN_GETDISPINFO, OnGetdispinfo)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemchanged)
ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
END_MESSAGE_MAP()

CListImmoHinweisTexte::~CListImmoHinweisTexte()
{
    ReleaseResult();
}

void CListImmoHinweisTexte::Init(int idImmobilie)
{
    m_nIDImmobilie = idImmobilie;
    if (GetSafeHwnd())
    {
        LoadDruckSymbole(m_ImageList, 2);
        SetImageList(&m_ImageList, LVSIL_SMALL);
    }
    SetTabelle(m_Texte);
    AddPicColumn("PrintSymbol");
    AddColumn("Interner Name", 210, "Titel", 0, 0);
    AddColumn("Text", 410, "Text", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListImmoHinweisTexte::LoadData()
{
    SetTabelle(m_Texte);
    LoadQuery(m_ImmoHinweisTexte.ListeFuer(m_Texte, m_nIDImmobilie));
}

bool CListImmoHinweisTexte::WhenDeleteObject(UINT id)
{
    m_ImmoHinweisTexte.DeleteByTexte(id);
    return true;
}

void CListImmoHinweisTexte::UndoChanges()
{
    // Both records go into one call, so a deleted text and the links deleted with it come back
    // together.
    CTabelle::UndoChanges({&m_Texte, &m_ImmoHinweisTexte});
}

void CListImmoHinweisTexte::OnItemchanged(NMHDR* hdr, LRESULT* result)
{
    const int item = hdr ? reinterpret_cast<NMLISTVIEW*>(hdr)->iItem : -1;
    // Losing the last selection sends this message too; m_Texte then keeps the text it read
    // before.
    if (GetSelectedCount() > 0 && item >= 0)
        m_Texte.GetData(GetRow(item));
    if (result)
        *result = 0;
}

void CListImmoHinweisTexte::OnClick(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    MYSQL_ROW row = DruckSymbolGeklickt(*this, hdr);
    if (!row)
        return;
    // Read before the reload below, since the row belongs to the result that LoadData replaces.
    const bool printed = GetTabelle()->GetIntField(row, "PrintSymbol") != 0;
    m_Texte.GetData(row);
    m_ImmoHinweisTexte.DruckenSetzen(m_nIDImmobilie, m_Texte.ID, !printed);
    LoadData();
}
