#include "addresses/AdresseEditBemerkungDlg.h"

#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/FieldControls.h"
#include "addresses/AdresseEditBemerkungDlgRes.h"

CAdresseEditBemerkungDlg::CAdresseEditBemerkungDlg(CWnd* parent) : CDialog(IDD_ADRESSE_BEMERKUNG, parent) {}

void CAdresseEditBemerkungDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ADRESSE_BEMERKUNG_TEXT, m_strText);
}

BOOL CAdresseEditBemerkungDlg::OnInitDialog()
{
    m_strText = remark(m_Adresse).c_str();
    BOOL focus = CDialog::OnInitDialog();
    LimitToColumn(GetDlgItem(IDC_ADRESSE_BEMERKUNG_TEXT), m_Adresse,
                  m_nSelection == 1 ? "BemerkungRot" : "Bemerkung");
    return focus;
}

void CAdresseEditBemerkungDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    remark(m_Adresse) = m_strText.str();
    if (m_Adresse.ID)
    {
        // Only the remark is the editor's: the other columns are written as the database
        // holds them now, not as the caller's copy had them.
        CAdresse stored;
        stored.SetDatabase(m_Adresse.GetDatabase());
        if (!stored.Seek(int(m_Adresse.ID)))
        {
            // A failed read has been reported by the database layer; a deleted row has not.
            if (stored.GetStatus())
            {
                AfxMessageBox("Die Adresse ist nicht mehr vorhanden.", MB_OK | MB_ICONINFORMATION);
                EndDialog(IDCANCEL);
            }
            return;
        }
        remark(stored) = m_strText.str();
        // The database layer has reported a failed write; the text stays for another try.
        if (!stored.QuickUpdate())
            return;
        m_Adresse = stored;
    }
    EndDialog(IDOK);
}
