/*
 * Checks two typed account numbers and the state of the data set, then hands the move to
 * BuchungszeilenUmbuchen. OnOK supplies the numbers from the fields; Umbuchen is static and
 * repeats no work of the dialog, so it can also be called without one.
 */
#include "fibu/FibuUmbuchenKtoDlg.h"

#include "family/kvdata/records/Buchungszeile.h"
#include "fibu/BuchenRes.h"
#include "fibu/records/KontoUmziehen.h"
#include "platform/afxbase/MessageBox.h"

#include <cctype>

bool UmbuchenKontoGueltig(const CString& konto)
{
    const std::string s = konto.str();
    if (s.size() < 4 || s.size() > 6)
        return false;
    // The cast is needed because isdigit is undefined for negative values, which an umlaut gives
    // where char is signed.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

CFibuUmbuchenKtoDlg::CFibuUmbuchenKtoDlg(CWnd* parent) : CBkDialog(IDD_FIBU_UMBUCHEN_KTO, parent) {}

CFibuUmbuchenKtoDlg::~CFibuUmbuchenKtoDlg() = default;

void CFibuUmbuchenKtoDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_UMBUCHEN_VON, m_strVon);
    DDX_Text(dx, IDC_UMBUCHEN_AUF, m_strAuf);
}

bool CFibuUmbuchenKtoDlg::Umbuchen(const CString& von, const CString& auf)
{
    if (!UmbuchenKontoGueltig(von) || !UmbuchenKontoGueltig(auf))
    {
        AfxMessageBox("Bitte geben Sie Kontonummern mit 4 bis 6 Ziffern ein.", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CBuchungszeile zeilen;
    if (zeilen.IsClosed())
    {
        AfxMessageBox("Dieser Datenstamm ist geschlossen!", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return BuchungszeilenUmbuchen(zeilen, von, auf);
}

void CFibuUmbuchenKtoDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // With either field empty, OK simply closes the dialog. With both filled it tries the move and
    // stays open, whatever the outcome.
    if (m_strVon.IsEmpty() || m_strAuf.IsEmpty())
    {
        CDialog::OnOK();
        return;
    }
    Umbuchen(m_strVon, m_strAuf);
}
