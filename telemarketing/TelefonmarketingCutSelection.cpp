/*
 * Merges different spellings of one database column into a single value. The text chosen in
 * m_cbArt names the column, and a MergeableColumn built from it supplies the distinct values, the
 * list query and the merge itself. Both the target box and the list are filled again after a
 * change of column and after a merge.
 */
#include "telemarketing/TelefonmarketingCutSelection.h"

#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "telemarketing/AdminToolsRes.h"

#include <vector>

BEGIN_MESSAGE_MAP(CTelefonmarketingCutSelection, CDialog)
ON_CBN_SELCHANGE(IDC_CS_ART, OnSelchangeArt)
ON_BN_CLICKED(IDC_CS_ZUSAMMENFASSEN, OnZusammenfassen)
END_MESSAGE_MAP()

CTelefonmarketingCutSelection::CTelefonmarketingCutSelection(CWnd* parent)
    : CDialog(IDD_TMCUTSELECTION, parent)
{
}

CTelefonmarketingCutSelection::~CTelefonmarketingCutSelection() = default;

void CTelefonmarketingCutSelection::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CS_ZIEL, m_cbZiel);
    DDX_Control(dx, IDC_CS_ART, m_cbArt);
    DDX_Control(dx, IDC_CS_LISTE, m_Liste);
}

BOOL CTelefonmarketingCutSelection::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_cbArt.AddString("Position");
    m_cbArt.AddString("Branche");
    // The selection must stand before the two fill calls, since both read the column name through
    // art().
    m_cbArt.SetCurSel(0);
    FillListe();
    FillZielbegriffe();
    return TRUE;
}

// Returns an empty text when nothing is selected.
std::string CTelefonmarketingCutSelection::art() const
{
    CString text;
    const int sel = m_cbArt.GetCurSel();
    if (sel >= 0)
        m_cbArt.GetLBText(sel, text);
    return text.str();
}

void CTelefonmarketingCutSelection::OnSelchangeArt()
{
    FillZielbegriffe();
    FillListe();
}

void CTelefonmarketingCutSelection::FillZielbegriffe()
{
    m_cbZiel.ResetContent();
    MergeableColumn spalte(art());
    for (const std::string& wert : spalte.DistinctValues())
        m_cbZiel.AddString(wert.c_str());
}

void CTelefonmarketingCutSelection::FillListe()
{
    m_Liste.DeleteAllColumns();
    // The list points to the record of the column object, which lives until the next filling.
    auto spalte = std::make_unique<MergeableColumn>(art());
    m_Liste.SetTabelle(spalte->Record());
    // The old column object is released only now, after SetTabelle has moved the list to the new
    // record.
    m_pSpalte = std::move(spalte);
    m_Liste.AddColumn(m_pSpalte->Column(), 100, m_pSpalte->Column(), 0, 0, -1);
    m_Liste.SetQuery(m_pSpalte->ListQuery());
    m_Liste.SetStrechColNo(0);
    m_Liste.LoadData();
    m_Liste.UnselectAll();
}

void CTelefonmarketingCutSelection::OnZusammenfassen()
{
    const int ziel = m_cbZiel.GetCurSel();
    if (ziel < 0)
    {
        AfxMessageBox("Bitte wählen sie einen Zielbegriff");
        m_cbZiel.SetFocus();
        return;
    }
    if (m_Liste.GetSelectedCount() == 0)
    {
        AfxMessageBox("Bitte wählen sie zu ersetzende Begriffe");
        m_Liste.SetFocus();
        return;
    }
    {
        CWaitCursor warten;
        CString zielText;
        m_cbZiel.GetLBText(ziel, zielText);
        // A column object of its own, so that Seek does not overwrite the record the list is
        // showing.
        MergeableColumn spalte(art());
        std::vector<std::string> alte;
        m_Liste.GetFirstSelectedItem();
        while (unsigned id = m_Liste.GetNextSelectedID())
        {
            if (!spalte.Record().Seek(int(id)))
                break;
            alte.push_back(spalte.LoadedValue());
        }
        // The old values are collected completely before any row changes. With "Arzt" as target
        // and "Ärztin" and "Mediziner" selected, those two texts are passed as the values to
        // replace.
        spalte.Merge(zielText.str(), alte);
    }
    FillZielbegriffe();
    FillListe();
}
