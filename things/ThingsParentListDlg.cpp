/*
 * Walks the category tree one level at a time and ends with the row that is selected. The list is
 * bound to m_Thing, so m_Thing is both the row a double click descends into and the result the
 * caller reads. Each step down adds to the path and reloads the list for the new category; a click
 * on the path leads back up through the same ShowCategory. The public fields are read in
 * OnInitDialog and have to be set before it runs.
 */
#include "things/ThingsParentListDlg.h"

#include "platform/afx/WaitCursor.h"
#include "things/catalogue/ThingSearch.h"
#include "things/resource.h"

BEGIN_MESSAGE_MAP(CThingsParentListDlg, CBkDialog)
ON_NOTIFY(NM_DBLCLK, IDC_THINGS_LISTE, OnDblclkListe)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_THINGS_LISTE, OnItemchangedListe)
ON_MESSAGE(WM_XLINK_CLICKED, OnPfad)
ON_STN_CLICKED(IDC_TPL_AUSWAEHLEN, OnAuswaehlen)
ON_STN_CLICKED(IDC_THINGS_KOPIEREN, OnKopieren)
ON_WM_SIZE()
END_MESSAGE_MAP()

CThingsParentListDlg::CThingsParentListDlg(CWnd* parent) : CThingsDialog(IDD_THINGS_PARENTLIST, parent)
{
    m_bSavePosition = 1;
    // Without a parent no window is made here, which leaves the caller time to set the fields
    // before running the dialog.
    if (parent)
        Create(IDD_THINGS_PARENTLIST, parent);
}

void CThingsParentListDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_THINGS_TITEL, m_Titel);
    DDX_Control(dx, IDC_THINGS_PFAD, m_Pfad);
    DDX_Control(dx, IDC_THINGS_LISTE, m_Liste);
    DDX_Control(dx, IDC_TPL_AUSWAEHLEN, m_linkAuswaehlen);
    DDX_Control(dx, IDC_THINGS_KOPIEREN, m_linkKopieren);
    DDX_Control(dx, IDCANCEL, m_linkAbbrechen);
}

BOOL CThingsParentListDlg::OnInitDialog()
{
    SetCatalogueLook(RGB(192, 200, 208));
    CBkDialog::OnInitDialog();

    // Worked out once, because the placed entry stays the same while the dialog runs; LoadList
    // passes the result to every query.
    m_Excluded = things::SubtreeOf(m_nPlacedID);
    // The second link is offered only in items mode, and even there the caller can hide it.
    if (!m_bItemsMode || m_bSecondChoiceHidden)
        m_linkKopieren.ShowWindow(SW_HIDE);
    m_Titel.SetFont("Arial bold", 26, 700);
    m_Titel.SetTextcolor(RGB(255, 255, 255));
    m_Titel.SetText(m_strTitle.c_str());
    if (!m_strAuswaehlen.empty())
        m_linkAuswaehlen.SetText(m_strAuswaehlen.c_str());
    if (!m_strKopieren.empty())
        m_linkKopieren.SetText(m_strKopieren.c_str());

    m_Liste.SetShadowSize(7, true);
    m_Liste.SetTabelle(m_Thing);
    m_Liste.AddColumn("Top", 200, "Name", 0, 0, -1);
    m_Liste.SetStrechColNo(0);
    if (m_bItemsMode)
        m_Liste.AddRowCol(RGB(0, 0, 0), RGB(222, 231, 238));
    LoadList();
    // The path uses -1 for the top, while m_nCategory uses 0; OnPfad translates between them.
    m_Pfad.Add(-1, "Top");
    return TRUE;
}

void CThingsParentListDlg::LoadList()
{
    CWaitCursor wait;
    m_Liste.SetQuery(things::PickerQuery(m_bItemsMode, m_nCategory, m_Excluded));
    m_Liste.LoadData();
}

void CThingsParentListDlg::ShowCategory(unsigned id)
{
    m_nCategory = id;
    std::string title = "Top";
    if (id)
    {
        CThing category;
        // If the category cannot be found, the column title is left empty and the list is still
        // loaded for the id.
        title = category.Seek(int(id)) ? category.Name : std::string();
    }
    m_Liste.SetTitleText(0, title);
    LoadList();
}

void CThingsParentListDlg::OnDblclkListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (m_Liste.GetFirstSelectedItem() < 0 || !m_Thing.ID)
        return;
    // Items mode opens an entry with children of either kind; otherwise it needs child categories,
    // so the walk never ends in an empty list of categories.
    if (m_bItemsMode ? !m_Thing.HasChildren() : !m_Thing.HasChildCategories())
        return;
    // The id is copied because reloading the list and clearing its selection may change m_Thing.
    const unsigned id = m_Thing.ID;
    m_Pfad.Add(long(id), m_Thing.Name);
    ShowCategory(id);
    m_Liste.UnselectAll();
    updateLinks();
}

LRESULT CThingsParentListDlg::OnPfad(WPARAM, LPARAM id)
{
    m_Pfad.DeleteUntil(long(id));
    m_Liste.UnselectAll();
    updateLinks();
    ShowCategory(long(id) == -1 ? 0u : unsigned(id));
    return 0;
}

void CThingsParentListDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    updateLinks();
}

void CThingsParentListDlg::updateLinks()
{
    // Both confirming links need exactly one selected row, since the caller reads a single entry
    // from m_Thing.
    const bool one = m_Liste.GetSafeHwnd() && m_Liste.GetSelectedCount() == 1;
    m_linkAuswaehlen.EnableWindow(one);
    m_linkKopieren.EnableWindow(one);
}

void CThingsParentListDlg::OnAuswaehlen()
{
    EndDialog(IDOK);
}

void CThingsParentListDlg::OnKopieren()
{
    // Both links end with IDOK; this flag is what tells the caller which one was used.
    m_bSecondChoice = true;
    EndDialog(IDOK);
}

void CThingsParentListDlg::OnSize(UINT, int cx, int cy)
{
    FollowSize(cx, cy, IDC_THINGS_LISTE, {IDCANCEL, IDC_THINGS_KOPIEREN, IDC_TPL_AUSWAEHLEN});
}
