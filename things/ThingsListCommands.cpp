// The item list's command links: editing one or several entries, deleting, placing into and
// taking out of categories, copying and the values of several entries at once.
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "things/GetValDlg.h"
#include "things/MyGridDlg.h"
#include "things/ThingValuesDlg.h"
#include "things/ThingsEditDlg.h"
#include "things/ThingsListDlg.h"
#include "things/ThingsParentListDlg.h"
#include "things/ThingsSelDlg.h"
#include "things/catalogue/ThingSearch.h"
#include "things/resource.h"

// Collects the IDs until the list hands out 0, which is the end mark and so never part of the
// result. No selection gives an empty vector.
std::vector<unsigned> CThingsListDlg::selectedIDs()
{
    std::vector<unsigned> ids;
    if (m_Liste.GetFirstSelectedItem() < 0)
        return ids;
    for (unsigned id = m_Liste.GetNextSelectedID(); id; id = m_Liste.GetNextSelectedID())
        ids.push_back(id);
    return ids;
}

// The selection goes first, so the link rules are worked out for no rows.
void CThingsListDlg::afterChange()
{
    m_Liste.UnselectAll();
    UpdateButtons();
    LoadList();
}

// Asks whether the entry already lies above the category, or is it. With 9 somewhere below 5,
// placing 5 into 9 is refused, while placing 9 into 5 passes. An ID of 0 on either side has no
// cycle to close.
bool CThingsListDlg::refuseCycle(unsigned category, unsigned thing)
{
    if (!category || !thing || !CThingPC().IsAncestorOrSelf(thing, category))
        return false;
    AfxMessageBox(kThingCycleMessage, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// An entry already held by a window is loaded there again, so no second window competes for it. ID
// 0 takes a new window each time. m_EditDlgs owns the windows; callers only borrow the pointer.
CThingsEditDlg* CThingsListDlg::EditThing(unsigned id)
{
    if (id)
        for (const auto& dlg : m_EditDlgs)
            if (dlg->GetThingID() == id)
            {
                dlg->LoadThing(id);
                return dlg.get();
            }
    m_EditDlgs.push_back(std::make_unique<CThingsEditDlg>(this));
    CThingsEditDlg* dlg = m_EditDlgs.back().get();
    if (id)
        dlg->LoadThing(id);
    else
        dlg->ShowWindow(SW_SHOW);
    return dlg;
}

void CThingsListDlg::OnHinzufuegen()
{
    EditThing(0);
}

void CThingsListDlg::OnEdit()
{
    const std::vector<unsigned> ids = selectedIDs();
    // None selected does nothing, one opens its edit window, two or more share the grid.
    if (ids.size() < 2)
    {
        for (unsigned id : ids)
            EditThing(id);
        return;
    }
    // Built once and reused. The grid works on m_GridThing, apart from the list's m_Thing; columns
    // given a field pointer are tied to that record, while ID, Docs and ForeignID get none.
    if (!m_pGridDlg)
    {
        m_pGridDlg = std::make_unique<CMyGridDlg>(this);
        m_pGridDlg->SetTitle("things edit");
        CMyGridCtrl& grid = m_pGridDlg->m_Grid;
        grid.SetTabelle(m_GridThing);
        grid.AddColumn("Artikelnr.", 100, "ID", 0, 0, -1);
        grid.AddColumn("Kategorie", 400, "Name", 0, 0, 0, &m_GridThing.Name);
        grid.AddColumn("Menge", 58, "Menge", 1, 7, 0, &m_GridThing.Menge);
        grid.AddColumn("ME", 58, "ME", 1, 0, 0, &m_GridThing.ME);
        grid.AddColumn("Lager", 90, "Lager", 0, 0, 0, &m_GridThing.Lager);
        grid.AddColumn("Regal", 60, "Regal", 0, 0, 0, &m_GridThing.Regal);
        grid.AddColumn("Fach", 60, "Fach", 0, 0, 0, &m_GridThing.Fach);
        grid.AddColumn("Docs", 50, "Docs", 1, 0, -1);
        grid.AddColumn("SAP", 50, "ForeignID", 1, 0, -1);
    }
    // The grid dialog sends its text as it stands.
    m_pGridDlg->SetQueryString("%s", things::GridQuery(m_Liste.GetWhereStringWithSelectedIDs(),
                                                       m_strSortColumn.str(), m_strSortDirection.str())
                                         .c_str());
    m_pGridDlg->LoadData();
    m_pGridDlg->m_Grid.SetStrechColNo(1);
    m_pGridDlg->ShowWindow(SW_SHOW);
}

LRESULT CThingsListDlg::OnGridChanged(WPARAM, LPARAM)
{
    LoadList();
    return 0;
}

void CThingsListDlg::OnLoeschen()
{
    if (m_Liste.DeleteSelected(true))
        afterChange();
}

// Asks for the target category and places each selected entry there; an entry that would land
// inside its own subtree stays where it is, and one message says so.
void CThingsListDlg::placeSelected(const char* title, const char* choose, bool move)
{
    const std::vector<unsigned> ids = selectedIDs();
    CThingsParentListDlg picker;
    picker.m_strTitle = title;
    picker.m_strAuswaehlen = choose;
    picker.m_bSecondChoiceHidden = true;
    if (picker.DoModal() != IDOK)
        return;
    const unsigned category = picker.GetSelectedID();
    bool refused = false;
    for (unsigned id : ids)
    {
        // Target 0 has nothing above it and skips the test. The test runs before the entry is
        // changed, so a refused one keeps its old placement.
        if (category && CThingPC().IsAncestorOrSelf(id, category))
        {
            refused = true;
            continue;
        }
        CThingPC pc;
        // Out first, then in: with the shown category as target, the other order would remove the
        // placement just made.
        if (move)
            pc.Unlink(m_nCategory, id);
        pc.Link(category, id);
    }
    if (refused)
        AfxMessageBox(kThingCycleMessage, MB_OK | MB_ICONEXCLAMATION);
    afterChange();
}

void CThingsListDlg::OnEinordnen()
{
    placeSelected("Artikel in Kategorie einordnen", "Einordnen", false);
}

void CThingsListDlg::OnUmziehen()
{
    placeSelected("Artikel in Kategorie umziehen", "Umziehen", true);
}

void CThingsListDlg::OnEntfernen()
{
    const std::vector<unsigned> ids = selectedIDs();
    CThing category;
    const std::string name = category.Seek(int(m_nCategory)) ? category.Name : std::string();
    if (AfxMessageBox(Format("Sollen die markierten Zeilen aus der Kategorie %s entfernt werden?", name.c_str()).c_str(),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Only the placement in the shown category goes; entries keep their other categories.
    for (unsigned id : ids)
        CThingPC().Unlink(m_nCategory, id);
    afterChange();
}

void CThingsListDlg::OnKopieren()
{
    if (!m_Thing.ID)
        return;
    CGetValDlg prompt;
    prompt.m_strTitle = Format("Kopieren des Artikels:\r\n%s", m_Thing.Name.c_str()).c_str();
    prompt.m_strQuestion = "Wie viele Kopien sollen angelegt werden?";
    if (prompt.DoModal() != IDOK)
        return;
    const unsigned long count = prompt.m_editValue.Val().GetULong();
    if (count < 1)
        return;
    CWaitCursor wait;
    // Without an open category the copies go to the source's first parent; UpdateButtons then
    // allows copying only if it has exactly one.
    const unsigned category = m_nCategory ? m_nCategory : m_Thing.GetFirstParentID();
    // The source stays in front, so ids.front() names it in each round.
    std::vector<unsigned> ids{m_Thing.ID};
    CThing source;
    for (unsigned long i = 0; i < count; ++i)
    {
        if (!source.Seek(int(ids.front())))
            break;
        if (const unsigned copy = source.Copy(category, true, true))
            ids.push_back(copy);
    }
    // Reload before selecting, as the copies need rows first. Three copies plus the source make
    // four IDs, so OnEdit opens the grid.
    LoadList();
    m_Liste.UnselectAll();
    for (unsigned id : ids)
        m_Liste.AddSelectedRowByID(id);
    OnEdit();
}

void CThingsListDlg::OnWerte()
{
    const std::vector<unsigned> ids = selectedIDs();
    if (ids.empty())
        return;
    CThingValuesDlg dlg;
    if (ids.size() == 1)
    {
        if (dlg.m_Thing.Seek(int(ids.front())))
            dlg.DoModal();
        return;
    }
    // For several entries a temporary entry carries the values. It is stored first, because its ID
    // is what the later steps find it by.
    dlg.m_Thing.Blank();
    dlg.m_Thing.Name = Format("%d selected things", int(ids.size()));
    if (!dlg.m_Thing.QuickInsertIndexed())
        return;
    const unsigned temporary = dlg.m_Thing.ID;
    if (dlg.DoModal() == IDOK)
    {
        CThing source;
        if (source.Seek(int(temporary)))
            for (unsigned id : ids)
                source.CopyValuesTo(id);
    }
    // Runs after OK and cancel alike, or the temporary entry would stay in the catalogue.
    CThing gone;
    if (gone.Seek(int(temporary)))
        gone.QuickDeleteWithLinks();
    afterChange();
}

void CThingsListDlg::OnKataloge()
{
    if (!m_pSelDlg)
    {
        m_pSelDlg = std::make_unique<CThingsSelDlg>(this);
        m_pSelDlg->SetOwnerList(&m_Liste);
    }
    m_pSelDlg->ShowWindow(SW_SHOW);
    // Also called on reopening, so the dialog starts from the present selection.
    m_pSelDlg->OnOwnerSelectionChanged();
}
