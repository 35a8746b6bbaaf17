/*
 * Shows a title and a text for editing and passes the result to a receiver. The constructor
 * creates the window at once, which binds the controls and runs OnInitDialog; SetText then stores
 * the receiver, fills the fields and shows the pane. Saving calls ReceiveText before hiding,
 * cancelling just hides.
 */
#include "propadmin/TextEditDlg.h"

#include "propadmin/TextEditDlgRes.h"

BEGIN_MESSAGE_MAP(CTextEditDlg, CBkDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CTextEditDlg::CTextEditDlg(CWnd* parent) : CBkDialog(IDD_TEXTEDIT, parent)
{
    m_bSavePosition = 1;
    Create(IDD_TEXTEDIT, parent);
}

CTextEditDlg::~CTextEditDlg()
{
    // The window goes while the control members still exist; they are destroyed right after this
    // body.
    DestroyWindow();
}

void CTextEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TEXTEDIT_TITEL, m_editTitle);
    DDX_Control(dx, IDC_TEXTEDIT_TEXT, m_editText);
    DDX_Control(dx, IDOK, m_linkSpeichern);
    DDX_Control(dx, IDCANCEL, m_linkAbbrechen);
}

BOOL CTextEditDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(254, 252, 240));
    m_crText = RGB(120, 120, 120);
    m_nFontSize = 12;
    SetFont("Arial", m_nFontSize, 400);
    SetEditFont("Arial", m_nFontSize, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    ShowAsHeading(m_editTitle, "Arial bold", m_nFontSize + 4, 700, RGB(115, 123, 165));
    return TRUE;
}

void CTextEditDlg::SetText(std::string title, std::string text, CTextEditReceiver* receiver)
{
    m_pReceiver = receiver;
    if (!title.empty())
        m_editTitle.SetText(title);
    m_editText.SetText(text);
    Show();
}

void CTextEditDlg::OnOK()
{
    // A plain pointer kept from the last SetText, so the receiver must still exist when the user
    // saves; with null the text goes nowhere.
    if (m_pReceiver)
        m_pReceiver->ReceiveText(m_editText.Str());
    ShowWindow(SW_HIDE);
}

void CTextEditDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

void CTextEditDlg::OnSize(UINT, int cx, int cy)
{
    // The text takes the room; the buttons keep to the lower right corner.
    FollowSize(cx, cy, IDC_TEXTEDIT_TEXT, {IDOK, IDCANCEL});
}
