#include "things/GetValDlg.h"
#include "things/GetValDlgRes.h"

BEGIN_MESSAGE_MAP(CGetValDlg, CBkDialog)
ON_BN_CLICKED(IDC_GETVAL_SPEICHERN, OnSpeichern)
ON_BN_CLICKED(IDC_GETVAL_ABBRECHEN, OnCancel)
END_MESSAGE_MAP()

CGetValDlg::CGetValDlg(CWnd* parent) : CBkDialog(IDD_GETVAL, parent)
{
    m_bSavePosition = 1;
    if (parent)
        Create(IDD_GETVAL, parent);
}

CGetValDlg::~CGetValDlg() = default;

void CGetValDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GETVAL_WERT, m_editValue);
    DDX_Control(dx, IDC_GETVAL_TITEL, m_editTitle);
    DDX_Control(dx, IDC_GETVAL_FRAGE, m_editQuestion);
    DDX_Control(dx, IDC_GETVAL_SPEICHERN, m_linkSave);
    DDX_Control(dx, IDC_GETVAL_ABBRECHEN, m_linkCancel);
}

BOOL CGetValDlg::OnInitDialog()
{
    const COLORREF background = RGB(192, 201, 208);
    SetBackgroundColor(background);
    m_nFontSize = 12;
    m_crText = RGB(90, 90, 90);
    SetFont("Arial", 12, 400);
    m_EditXFont.Set("Arial", 12, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    ShowAsHeading(m_editTitle, "Arial bold", m_nFontSize + 8, 700, RGB(255, 255, 255));
    m_editTitle.SetText(m_strTitle.str());

    m_editQuestion.SetReadOnly(TRUE);
    m_editQuestion.SetTransparent(true);
    m_editQuestion.SetBackgroundcolor(background);
    m_editQuestion.SetBordercolor(background);
    m_editQuestion.SetText(m_strQuestion.str());

    m_editValue.SetText(m_strValue.str());
    // The caret belongs in the value field: the title and the question come first in the tab
    // order but only show text.
    m_editValue.SetFocus();
    return FALSE;
}

// Unlike the base, Escape and "Abbrechen" end the prompt whatever has the focus.
void CGetValDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CGetValDlg::OnSpeichern()
{
    EndDialog(IDOK);
}
