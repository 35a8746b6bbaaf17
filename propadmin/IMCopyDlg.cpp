/*
 * Creates further units as copies of one unit, from a count and a first number typed by the user.
 * Load reads the unit into m_Einheit, puts its name into the title and shows the pane. OnAnlegen
 * hands both numbers to Kopieren, tells the list window by message and hides the pane. The window
 * is hidden, not destroyed, so that the next Load can use it again.
 */
#include "propadmin/IMCopyDlg.h"

#include "core/Escape.h"
#include "propadmin/IMCopyRes.h"
#include "propadmin/resource.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CIMCopyDlg, CBkDialog)
ON_BN_CLICKED(IDC_IMC_ANLEGEN, OnAnlegen)
ON_BN_CLICKED(IDC_IMC_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

CIMCopyDlg::CIMCopyDlg(CWnd* parent) : CBkDialog(IDD_IMCOPYDLG, parent)
{
    // Load and the handlers work on controls that exist only after this call.
    Create(IDD_IMCOPYDLG, parent);
}

CIMCopyDlg::~CIMCopyDlg()
{
    DestroyWindow();
}

void CIMCopyDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_IMC_TITEL, m_Titel);
    DDX_Control(dx, IDC_IMC_ANZAHL, m_Anzahl);
    DDX_Control(dx, IDC_IMC_ERSTE, m_Erste);
    DDX_Control(dx, IDC_IMC_ANZAHL_LABEL, m_AnzahlLabel);
    DDX_Control(dx, IDC_IMC_ERSTE_LABEL, m_ErsteLabel);
    DDX_Control(dx, IDC_IMC_ANLEGEN, m_Anlegen);
    DDX_Control(dx, IDC_IMC_SCHLIESSEN, m_Schliessen);
}

BOOL CIMCopyDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(192, 201, 208));
    SetFont("Arial", 12, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    m_Titel.SetFont("Arial bold", 16, 700);
    m_Titel.SetTextcolor(RGB(115, 123, 165));
    m_Titel.SetReadOnly(TRUE);
    m_Titel.SetTransparent(true);
    m_Titel.SetBackgroundcolor(RGB(192, 201, 208));
    m_Titel.SetBordercolor(RGB(192, 201, 208));
    m_Titel.SetText("Einheiten anlegen");
    for (CXEdit* e : {&m_Anzahl, &m_Erste})
        e->SetType(CVal::T_ULONG);
    m_Einheit.SetDatabase(GetDefaultDatabase());
    return TRUE;
}

void CIMCopyDlg::Load(int idEinheit)
{
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    // A unit that cannot be read copies nothing: its reread in the copy fails.
    if (!m_Einheit.Seek(idEinheit))
        m_Einheit.Blank();
    m_Titel.SetText(("Einheiten anlegen: " + m_Einheit.GetBezeichnung()).c_str());
}

namespace
{
// An unsigned number; an empty field is 0.
unsigned zahl(CXEdit& edit)
{
    // Reading stops at the first character after the digits, so "12a" gives 12.
    return unsigned(std::strtoul(edit.Str().c_str(), nullptr, 10));
}
} // namespace

void CIMCopyDlg::OnAnlegen()
{
    m_Einheit.Kopieren(zahl(m_Anzahl), int(zahl(m_Erste)));
    // SendMessage returns after the list has handled the message, so its reload is done before the
    // pane disappears.
    if (m_pListDlg && m_pListDlg->GetSafeHwnd())
        m_pListDlg->SendMessage(WM_IM_RELOAD, 0, LPARAM(m_Einheit.ID));
    ShowWindow(SW_HIDE);
}

void CIMCopyDlg::OnSchliessen()
{
    ShowWindow(SW_HIDE);
}

void CIMCopyDlg::OnOK()
{
    // Enter moves on; only the links act.
    NextDlgCtrl();
}

// The empty body keeps Escape from closing the pane through the default handling.
void CIMCopyDlg::OnCancel() {}
