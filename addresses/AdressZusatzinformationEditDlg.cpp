/*
 * Shows the additional text of the bound address in a window that is hidden and shown again
 * instead of being closed. AttachRecord sets the record and its text; OnOK writes the text back to
 * that record, and OnCancel leaves it as it was. The record is held as a bare pointer, so the
 * owner has to bind another one, or null, before the bound record goes away.
 */
#include "addresses/AdressZusatzinformationEditDlg.h"

#include "addresses/resource.h"
#include "core/StoreChanged.h"

BEGIN_MESSAGE_MAP(CAdressZusatzinformationEditDlg, CBkDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CAdressZusatzinformationEditDlg::CAdressZusatzinformationEditDlg(CWnd* parent)
    : CBkDialog(IDD_ADRESSZUSATZINFORMATION, parent)
{
    // Create runs OnInitDialog before it returns, so the flag is set first. The text is still
    // empty at that moment and arrives later through AttachRecord.
    m_bSavePosition = 1;
    if (parent)
        Create(IDD_ADRESSZUSATZINFORMATION, parent);
}

CAdressZusatzinformationEditDlg::~CAdressZusatzinformationEditDlg()
{
    // The window is destroyed here, while the control members bound to it still exist; they are
    // destroyed after this body.
    DestroyWindow();
}

void CAdressZusatzinformationEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ZUSATZINFORMATION_TEXT, m_ctrlText);
}

BOOL CAdressZusatzinformationEditDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(192, 201, 208));
    m_crText = RGB(90, 90, 90);
    m_nFontSize = 12;
    SetFont("Arial", m_nFontSize, 400);
    SetEditFont("Arial", m_nFontSize, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();
    // The edit control is bound during the base class's OnInitDialog, so the text can be set only
    // after that call.
    m_ctrlText.SetText(m_strZusatzinformation);
    return TRUE;
}

void CAdressZusatzinformationEditDlg::AttachRecord(CAdresse* adresse)
{
    m_pAdresse = adresse;
    // Null unbinds: the text becomes empty and OK then writes nothing. Before the window exists
    // the text is just kept, and OnInitDialog shows it.
    m_strZusatzinformation = adresse ? adresse->Zusatzinformation : std::string();
    if (GetWx())
        m_ctrlText.SetText(m_strZusatzinformation);
}

void CAdressZusatzinformationEditDlg::OnOK()
{
    // Enter in the text is a line break; elsewhere it moves on, only the OK button itself saves.
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok || GetFocus() != ok)
    {
        NextDlgCtrl();
        return;
    }
    if (m_pAdresse)
    {
        const std::string text = m_ctrlText.Str();
        // A stored address is changed in the database through StoreChanged. One without an ID has
        // no row yet, so the text goes into the record object alone.
        if (m_pAdresse->ID)
            StoreChanged(
                *m_pAdresse, [&text](CAdresse& a) { a.Zusatzinformation = text; }, false);
        else
            m_pAdresse->Zusatzinformation = text;
    }
    ShowWindow(SW_HIDE);
}

void CAdressZusatzinformationEditDlg::OnCancel()
{
    if (m_pAdresse)
        m_pAdresse->ClearUndoList();
    ShowWindow(SW_HIDE);
}

void CAdressZusatzinformationEditDlg::OnSize(UINT, int cx, int cy)
{
    // The text takes the room; the buttons keep to the lower right corner.
    FollowSize(cx, cy, IDC_ZUSATZINFORMATION_TEXT, {IDOK, IDCANCEL});
}
