/*
 * Edits one invoice line in a modal dialog. The caller fills m_Position and m_Rechnung first;
 * OnInitDialog turns an existing line into text members, the data exchange moves them to and from
 * the fields, and Save turns them back into the record. Whether anything gets written hangs on the
 * caption of the OK button, which markChanged sets and OnOK reads.
 */
#include "trade/RechnungspositionEditDlg.h"

#include "family/kvhandel/records/RechnungspositionSchreiben.h"
#include "trade/ArtikelListeDlg.h"
#include "trade/RechnungspositionRes.h"

BEGIN_MESSAGE_MAP(CRechnungspositionEditDlg, CDialog)
ON_BN_CLICKED(IDC_RP_ARTIKELLISTE, OnArtikelliste)
ON_NOTIFY(UDN_DELTAPOS, IDC_RP_SPIN, OnDeltaposSpin)
END_MESSAGE_MAP()

namespace
{
// Serves as caption and as changed flag at once, so markChanged and OnOK must use the same text,
// including the "&".
const char* const kSpeichern = "S&peichern";
}

CRechnungspositionEditDlg::CRechnungspositionEditDlg(CWnd* parent) : CDialog(IDD_RECHNUNGSPOSITION, parent) {}

void CRechnungspositionEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RP_ARTIKELLISTE, m_btnArtikelliste);
    DDX_Control(dx, IDC_RP_TEXT, m_ctrlText);
    DDX_Control(dx, IDC_RP_SPIN, m_ctrlSpin);
    DDX_Control(dx, IDC_RP_EINZELPREIS, m_ctrlEinzelpreis);
    DDX_Control(dx, IDC_RP_MENGE, m_ctrlMenge);
    DDX_Control(dx, IDC_RP_BEZEICHNUNG, m_ctrlBezeichnung);
    DDX_Text(dx, IDC_RP_BEZEICHNUNG, m_strBezeichnung);
    DDX_Text(dx, IDC_RP_MENGE, m_strMenge);
    DDX_Text(dx, IDC_RP_EINZELPREIS, m_strEinzelpreis);
    DDX_Text(dx, IDC_RP_TEXT, m_strText);
    DDX_Text(dx, IDC_RP_ERLOESKONTO, m_strErloeskonto);
}

BOOL CRechnungspositionEditDlg::OnInitDialog()
{
    // Attaches the controls, so m_ctrlText and m_ctrlSpin can be used only after it.
    CDialog::OnInitDialog();
    m_ctrlText.SetMultiLine(true);
    m_ctrlSpin.SetRange(0, 10000);
    // A new line has ID 0 and keeps the member defaults, so its quantity starts as "1".
    if (m_Position.ID)
    {
        m_strBezeichnung = m_Position.Bezeichnung.c_str();
        m_strMenge = m_Position.Menge.Str(2);
        m_strEinzelpreis = m_Position.Einzelpreis.Str(2);
        m_strText = m_Position.Text.c_str();
        m_strErloeskonto = m_Position.Erloeskonto.c_str();
    }
    // The base call has already sent the old strings to the fields; this second transfer shows the
    // values set above.
    UpdateData(FALSE);
    return TRUE;
}

void CRechnungspositionEditDlg::markChanged()
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowText(kSpeichern);
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(TRUE);
}

void CRechnungspositionEditDlg::OnArtikelliste()
{
    // Fetches what was typed first. An article brings no quantity, so without this the
    // UpdateData(FALSE) below would put the old quantity back.
    UpdateData(TRUE);
    CArtikelListeDlg liste(this);
    liste.Uebernehmen = true;
    if (liste.DoModal() != IDOK || !liste.Uebernommen)
        return;
    COldArtikel& artikel = liste.m_Liste.m_Artikel;
    m_Position.Bezeichnung = artikel.Bezeichnung;
    m_Position.Einzelpreis = artikel.Einzelpreis;
    m_Position.Text = artikel.Text;
    m_Position.Erloeskonto = artikel.Erloeskonto;
    // Save overwrites the record from these strings, so the article's values have to go into both.
    m_strBezeichnung = artikel.Bezeichnung.c_str();
    m_strEinzelpreis = artikel.Einzelpreis.Str(2);
    m_strText = artikel.Text.c_str();
    m_strErloeskonto = artikel.Erloeskonto.c_str();
    UpdateData(FALSE);
    markChanged();
}

void CRechnungspositionEditDlg::OnDeltaposSpin(NMHDR*, LRESULT* result)
{
    markChanged();
    *result = 0;
}

void CRechnungspositionEditDlg::OnOK()
{
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* focus = CWnd::GetFocus();
    // Enter arrives here from whichever control has the focus; only with the focus on the button
    // itself is the line stored or the dialog closed.
    if (ok && focus != ok)
    {
        // Enter in an edit goes on to the next field.
        if (CWnd* next = GetNextDlgTabItem(focus))
            next->SetFocus();
        return;
    }
    CString label;
    if (ok)
        ok->GetWindowText(label);
    // With the original caption the dialog still ends with IDOK, but nothing is stored.
    if (label == kSpeichern)
    {
        Save();
        m_Position.ClearUndoList();
    }
    EndDialog(IDOK);
}

void CRechnungspositionEditDlg::OnCancel()
{
    m_Position.UndoChanges(false);
    EndDialog(IDCANCEL);
}

void CRechnungspositionEditDlg::Save()
{
    UpdateData(TRUE);
    m_Position.Bezeichnung = m_strBezeichnung.GetString();
    m_Position.Einzelpreis = m_strEinzelpreis;
    m_Position.Menge = m_strMenge;
    m_Position.Text = m_strText.GetString();
    m_Position.Erloeskonto = m_strErloeskonto.GetString();
    // A new line hangs on its invoice through IDParent, so m_Rechnung must hold a stored invoice
    // by then.
    if (m_Position.ID)
        m_Position.UpdateChanged();
    else
    {
        m_Position.IDParent = m_Rechnung.ID;
        RechnungspositionSchreiben(m_Position);
    }
}
