/*
 * Shows the rate periods of one loan in a grid and adds or deletes them there. The mode picks
 * which of the grid's two row objects is used, and it must be set together with the loan id before
 * the dialog runs, as RunZinssaetzeDlg does. After a change UpdateElements loads the grid again
 * from the database.
 */
#include "immoass/financingdialogs/ImmobilienZinssaetzeDlg.h"

#include "immoass/financingdialogs/ZinssaetzeRes.h"

BEGIN_MESSAGE_MAP(CImmobilienZinssaetzeDlg, CDialogWithFields)
ON_BN_CLICKED(IDC_ZS_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_ZS_LOESCHEN, OnLoeschen)
END_MESSAGE_MAP()

CImmobilienZinssaetzeDlg::CImmobilienZinssaetzeDlg(CWnd* parent) : CDialogWithFields(IDD_ZINSSAETZE, parent)
{
}

void CImmobilienZinssaetzeDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogWithFields::DoDataExchange(dx);
    DDX_Control(dx, IDC_ZS_GRID, m_Grid);
}

BOOL CImmobilienZinssaetzeDlg::OnInitDialog()
{
    CDialogWithFields::OnInitDialog();
    // The grid learns its mode before UpdateElements loads it.
    m_Grid.SetMode(m_nMode);
    if (m_nMode == 0)
        AddTabelle(&m_Grid.m_Zinssatz);
    else if (m_nMode == 1)
    {
        AddTabelle(&m_Grid.m_Tilgungssatz);
        SetWindowText("Tilgungssätze bearbeiten");
    }
    UpdateElements();
    return TRUE;
}

void CImmobilienZinssaetzeDlg::UpdateElements()
{
    CDialogWithFields::UpdateElements();
    // Any other mode leaves the grid unloaded.
    if (m_nMode != 0 && m_nMode != 1)
        return;
    m_Grid.Load(IDDarlehen);
    m_Grid.Invalidate();
}

void CImmobilienZinssaetzeDlg::OnHinzufuegen()
{
    // The new period keeps the rate the row object holds; only its owner and length are set.
    if (m_nMode == 0)
    {
        CZinssatz& z = m_Grid.m_Zinssatz;
        // The row object is reused, so its old ID is cleared before the insert.
        z.ID = 0;
        z.Dauer = 1;
        z.IDDarlehen = int(IDDarlehen);
        z.Insert();
    }
    else if (m_nMode == 1)
    {
        CTilgungssatz& t = m_Grid.m_Tilgungssatz;
        t.ID = 0;
        t.Dauer = 1;
        t.IDDarlehen = int(IDDarlehen);
        t.Insert();
    }
    else
        return;
    UpdateElements();
    SetSpeichernAbbrechen();
}

void CImmobilienZinssaetzeDlg::OnLoeschen()
{
    // With no row deleted the grid stays as it is.
    if (m_Grid.DeleteSelected() > 0)
        UpdateElements();
}

bool RunZinssaetzeDlg(CWnd* parent, UINT idDarlehen, int mode)
{
    CImmobilienZinssaetzeDlg dlg(parent);
    dlg.IDDarlehen = idDarlehen;
    dlg.m_nMode = mode;
    return dlg.DoModal() == IDOK;
}
