/*
 * Lets the user mark properties in a list and stores the marked ids as one shared selection.
 * Initialisation sets the look, binds the list to the property record, loads it and marks the rows
 * whose selected column is set. OK collects the ids of the marked rows and hands them to
 * immobilienauswahl::Speichern; only when that succeeds does the dialog end with IDOK. Cancel ends
 * it without writing.
 */
#include "immoass/lists/ImmobilienSelectDlg.h"

#include "immoass/property/ImmobilienAuswahl.h"
#include "immoass/lists/ImmobilienSelectRes.h"

#include <vector>

BEGIN_MESSAGE_MAP(CImmobilienSelectDlg, CBkDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CImmobilienSelectDlg::CImmobilienSelectDlg(CWnd* parent) : CBkDialog(IDD_IMMOBILIEN_SELECT, parent)
{
    if (parent)
        Create(IDD_IMMOBILIEN_SELECT, parent);
}

CImmobilienSelectDlg::~CImmobilienSelectDlg() = default;

void CImmobilienSelectDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_linkOK);
    DDX_Control(dx, IDCANCEL, m_linkAbbrechen);
    DDX_Control(dx, IDC_IMMOSEL_TITEL, m_editTitel);
    DDX_Control(dx, IDC_IMMOSEL_LISTE, m_Liste);
}

BOOL CImmobilienSelectDlg::OnInitDialog()
{
    SetBackgroundColor(0xD0C9C0);
    m_crText = 0x5A5A5A;
    m_nFontSize = 12;
    SetFont("Arial", m_nFontSize, 400);
    SetEditFont("Arial", m_nFontSize, 400);
    SetEditBordercolor(0x787878);
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    ShowAsHeading(m_editTitel, "Arial bold", m_nFontSize + 8, 700, 0xFFFFFF);
    if (!m_strTitel.IsEmpty())
        m_editTitel.SetText(m_strTitel.str());

    m_Liste.SetTabelle(m_Immobilie);
    m_Liste.ListFont.Set("Arial", 10, 400);
    m_Liste.SetShadowSize(6, true);
    m_Liste.SetBordercolor(0x787878);
    m_Liste.AddColumn("Bezeichnung", 300, "Bezeichnung");
    m_Liste.AddColumn("Einheit", 300, "Einheit");
    m_Liste.AddColumn("Kaufpreis", 100, "Kaufpreis", 1, 1);
    m_Liste.SetStrechColNo(1);
    m_Liste.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    loadListe();
    return TRUE;
}

void CImmobilienSelectDlg::loadListe()
{
    // The query is formatted once more by the list: it carries no argument of its own.
    m_Liste.SetQueryString("%s", immobilienauswahl::ListQuery(m_Immobilie).c_str());
    // The rows have to be in the list before the loop below can mark them. A row that GetRow
    // cannot deliver stays unmarked.
    m_Liste.LoadData();
    // The dialog opens with the selection confirmed last, whoever confirmed it.
    for (int i = 0; i < m_Liste.GetCount(); ++i)
        if (MYSQL_ROW row = m_Liste.GetRow(i); row && m_Immobilie.GetIntField(row, "selected"))
            m_Liste.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void CImmobilienSelectDlg::OnOK()
{
    // With no row marked this stays empty and is still passed on, so OK then asks for an empty
    // selection to be stored.
    std::vector<unsigned> ids;
    for (int i = 0; i < m_Liste.GetCount(); ++i)
        if (m_Liste.GetItemState(i, LVIS_SELECTED))
            ids.push_back(m_Liste.GetRowID(i));
    // A caller would assign to a selection that was not stored: stay open, OK may be tried again.
    if (!immobilienauswahl::Speichern(m_Immobilie.GetDatabase(), ids))
        return;
    EndDialog(IDOK);
}

void CImmobilienSelectDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CImmobilienSelectDlg::OnSize(UINT, int cx, int cy)
{
    FollowSize(cx, cy, IDC_IMMOSEL_LISTE, {IDCANCEL, IDOK});
}
