#include "fibu/SummenSaldenListeDlg.h"

#include "fibu/BerichteRes.h"
#include "fibu/SummenSaldenListe.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/records/Buchung.h"
#include "platform/winbase/TempDir.h"

CSummenSaldenListeDlg::CSummenSaldenListeDlg(CWnd* parent) : CDialog(IDD_SUMMEN_SALDEN_LISTE, parent)
{
    CBuchung buchung;
    m_Datenstamm = DatenstammRow(buchung);
    m_strVon = CString((m_Datenstamm.SummenUndSaldenListeVon.IsUnset() ? m_Datenstamm.WirtschaftsjahrVon
                                                                       : m_Datenstamm.SummenUndSaldenListeVon)
                           .StandardText());
    m_strBis = CString((m_Datenstamm.SummenUndSaldenListeBis.IsUnset() ? m_Datenstamm.WirtschaftsjahrBis
                                                                       : m_Datenstamm.SummenUndSaldenListeBis)
                           .StandardText());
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
    // Only the period offered next time: a refusal has been told, and the list is of the typed one. It is
    // written over what this dialog read, so another desk's work on the data set stays.
    if (m_Datenstamm.ID)
        m_Datenstamm.UpdateChanged();
    if (m_bCsv)
    {
        // After a failed first file the second would only fail the same way.
        if (WriteJahresverkehrszahlen())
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

namespace
{
// The user chooses where a file goes, starting in the documents folder, and is told where it
// went: no viewer shows a CSV file. Empty when the choice was cancelled.
std::string csvDatei(const char* name)
{
    const std::string vorschlag = DocumentsFolder() + "/" + name;
    CFileDialog dlg(FALSE, "csv", vorschlag.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                    "CSV-Datei (*.csv)|*.csv||");
    if (dlg.DoModal() != IDOK)
        return std::string();
    return dlg.GetPathName().str();
}

void gespeichert(bool ok, const std::string& path)
{
    if (ok)
        AfxMessageBox(("Die Datei wurde gespeichert unter:\n" + path).c_str(), MB_OK | MB_ICONINFORMATION);
}
} // namespace

bool CSummenSaldenListeDlg::WriteJahresverkehrszahlen()
{
    const std::string path = csvDatei("SummenUndSalden.csv");
    if (path.empty())
        return true;
    const bool ok = ::WriteJahresverkehrszahlen(m_strVon, m_strBis, path);
    gespeichert(ok, path);
    return ok;
}

void CSummenSaldenListeDlg::WriteEbJvzEn()
{
    const std::string path = csvDatei("EB_JVZ_EN.csv");
    if (!path.empty())
        gespeichert(::WriteEbJvzEn(m_strVon, m_strBis, path), path);
}
