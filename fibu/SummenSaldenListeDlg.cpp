#include "fibu/SummenSaldenListeDlg.h"

#include "fibu/BerichteRes.h"
#include "fibu/SummenSaldenListe.h"
#include "platform/kvdata/Buchung.h"
#include "platform/win/TempDir.h"

namespace
{
CString datumText(CDatum d)
{
    return CString(d.StandardText().c_str());
}
} // namespace

CSummenSaldenListeDlg::CSummenSaldenListeDlg(CWnd* parent) : CDialog(IDD_SUMMEN_SALDEN_LISTE, parent)
{
    CBuchung buchung;
    m_Datenstamm = DatenstammRow(buchung);
    m_strVon =
        datumText(m_Datenstamm.SummenUndSaldenListeVon.IsUnset() ? m_Datenstamm.WirtschaftsjahrVon
                                                                 : m_Datenstamm.SummenUndSaldenListeVon);
    m_strBis =
        datumText(m_Datenstamm.SummenUndSaldenListeBis.IsUnset() ? m_Datenstamm.WirtschaftsjahrBis
                                                                 : m_Datenstamm.SummenUndSaldenListeBis);
}

CSummenSaldenListeDlg::~CSummenSaldenListeDlg() = default;

void CSummenSaldenListeDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SUSA_VON, m_ctrlVon);
    DDX_Control(dx, IDC_SUSA_BIS, m_ctrlBis);
    DDX_Text(dx, IDC_SUSA_VON, m_strVon);
    DDX_Text(dx, IDC_SUSA_BIS, m_strBis);
    DDX_Check(dx, IDC_SUSA_CSV, m_bCsv);
}

void CSummenSaldenListeDlg::OnOK()
{
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok || CWnd::GetFocus() != ok)
    {
        NextDlgCtrl();
        return;
    }
    if (!UpdateData(TRUE))
        return;
    m_Datenstamm.SummenUndSaldenListeVon = m_strVon;
    m_Datenstamm.SummenUndSaldenListeBis = m_strBis;
    if (m_Datenstamm.ID)
        m_Datenstamm.Update();
    if (m_bCsv)
    {
        WriteJahresverkehrszahlen();
        WriteEbJvzEn();
    }
    else
        WriteHtml();
    CDialog::OnOK();
}

void CSummenSaldenListeDlg::WriteHtml()
{
    const std::string dir = PrivateTempDir();
    const std::string name = "SummenSaldenListe.htm";
    WriteSummenSaldenListe(m_strVon, m_strBis, CString((dir.empty() ? name : dir + "/" + name).c_str()));
}

void CSummenSaldenListeDlg::WriteJahresverkehrszahlen()
{
    ::WriteJahresverkehrszahlen(m_strVon, m_strBis, "SummenUndSalden.csv");
}

void CSummenSaldenListeDlg::WriteEbJvzEn()
{
    ::WriteEbJvzEn(m_strVon, m_strBis, "EB_JVZ_EN.csv");
}
