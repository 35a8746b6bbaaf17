/*
 * Runs the two small dialogs that ask for the input of the profit and loss statement and of the
 * interest calculation. Their constructors preset the fields with the values used last, from the
 * data set's row or from the global settings. OnOK transfers the fields, stores the values for
 * next time, writes the page into the temporary folder and closes the dialog. Enter pressed in a
 * field only moves on, because OnOK does its work only while the OK button has the focus.
 */
#include "fibu/GewinnVerlustDlg.h"

#include "core/Global.h"
#include "fibu/BerichteRes.h"
#include "fibu/FibuUmbuchenKtoDlg.h"
#include "fibu/GewinnVerlust.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/records/Buchung.h"
#include "platform/winbase/TempDir.h"
#include "fibu/ZinsberechnungDlg.h"

namespace
{
// The file name is fixed, so a later report of the same kind goes to the same path.
CString imTemp(const char* name)
{
    const std::string dir = PrivateTempDir();
    return CString((dir.empty() ? std::string(name) : dir + "/" + name).c_str());
}

// Enter reaches OnOK from the input fields too. False means that the focus was moved to the next
// control instead, and the caller must stop there.
bool aufOk(CDialog& dlg)
{
    CWnd* ok = dlg.GetDlgItem(IDOK);
    if (ok && CWnd::GetFocus() == ok)
        return true;
    dlg.NextDlgCtrl();
    return false;
}

// The constructor reads under the same two keys that OnOK writes; with a changed text the
// remembered values would no longer be found.
const char* const kZinssatz = "FIBU Zinsberechnung Zinssatz";
const char* const kKonto = "FIBU Zinsberechnung letztes Konto";
} // namespace

CGewinnVerlustDlg::CGewinnVerlustDlg(CWnd* parent) : CDialog(IDD_GEWINN_VERLUST, parent)
{
    CBuchung buchung;
    m_Datenstamm = DatenstammRow(buchung);
    m_strVon = m_Datenstamm.GewinnVerlustRechnungVon.StandardText().c_str();
    m_strBis = m_Datenstamm.GewinnVerlustRechnungBis.StandardText().c_str();
}

CGewinnVerlustDlg::~CGewinnVerlustDlg() = default;

void CGewinnVerlustDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GUV_VON, m_ctrlVon);
    DDX_Control(dx, IDC_GUV_BIS, m_ctrlBis);
    DDX_Text(dx, IDC_GUV_VON, m_strVon);
    DDX_Text(dx, IDC_GUV_BIS, m_strBis);
}

void CGewinnVerlustDlg::OnOK()
{
    // The focus test comes first, so stepping through the fields with Enter neither transfers nor
    // checks half-entered values.
    if (!aufOk(*this) || !UpdateData(TRUE))
        return;
    m_Datenstamm.GewinnVerlustRechnungVon = m_strVon;
    m_Datenstamm.GewinnVerlustRechnungBis = m_strBis;
    // Only the period offered next time: a refusal has been told, and the report is of the typed one. It is
    // written over what this dialog read, so another desk's work on the data set stays.
    if (m_Datenstamm.ID)
        m_Datenstamm.UpdateChanged();
    WriteHtml();
    CDialog::OnOK();
}

// Works on the member strings, so the fields must have been transferred by UpdateData before.
void CGewinnVerlustDlg::WriteHtml()
{
    WriteGewinnVerlust(m_strVon, m_strBis, imTemp("GewinnVerlust.htm"));
}

CZinsberechnungDlg::CZinsberechnungDlg(CWnd* parent) : CDialog(IDD_ZINSBERECHNUNG, parent)
{
    CGlobal global(0);
    m_strZinssatz = global.GetText(kZinssatz).c_str();
    m_strKonto = global.GetText(kKonto).c_str();
}

CZinsberechnungDlg::~CZinsberechnungDlg() = default;

void CZinsberechnungDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ZINS_ZINSSATZ, m_ctrlZinssatz);
    DDX_Control(dx, IDC_ZINS_KONTO, m_ctrlKonto);
    DDX_Text(dx, IDC_ZINS_ZINSSATZ, m_strZinssatz);
    DDX_Text(dx, IDC_ZINS_KONTO, m_strKonto);
}

void CZinsberechnungDlg::OnOK()
{
    if (!aufOk(*this) || !UpdateData(TRUE))
        return;
    // Checked before anything is stored, so a refused account number does not become next time's
    // preset.
    if (!UmbuchenKontoGueltig(m_strKonto))
    {
        AfxMessageBox("Bitte geben Sie eine Kontonummer mit 4 bis 6 Ziffern ein.", MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_ZINS_KONTO));
        return;
    }
    CGlobal global(0);
    // Stored before the calculation, so the entries are remembered even when the fiscal year turns
    // out not to be set.
    global.Set(kZinssatz, m_strZinssatz);
    global.Set(kKonto, m_strKonto);
    WriteZinsberechnung();
    CDialog::OnOK();
}

// The :: picks the free function. Without it the name would find this member, which takes no
// arguments, and the call would not compile.
void CZinsberechnungDlg::WriteZinsberechnung()
{
    ::WriteZinsberechnung(m_strKonto, m_strZinssatz, imTemp("Zinsberechnung.htm"));
}
