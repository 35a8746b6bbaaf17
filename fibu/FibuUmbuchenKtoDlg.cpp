#include "fibu/FibuUmbuchenKtoDlg.h"

#include "core/Escape.h"
#include "core/Transaktion.h"
#include "fibu/BuchenRes.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/records/Buchungszeile.h"

#include <cctype>

bool UmbuchenKontoGueltig(const CString& konto)
{
    const std::string s = konto.str();
    if (s.size() < 4 || s.size() > 6)
        return false;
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
    const std::string tabelle = zeilen.GetFullTableName();
    // Checked to digits above; escaped all the same, as every literal is.
    const std::string a = Escape(auf.str());
    const std::string v = Escape(von.str());
    std::vector<std::string> statements = {
        Format("UPDATE %s SET Konto='%s' WHERE Konto='%s'", tabelle.c_str(), a.c_str(), v.c_str())};
    if (a.size() == 4)
        statements.push_back(Format("UPDATE %s SET Konto=CONCAT(LEFT(Konto, 2), '%s') WHERE LENGTH(Konto)=6 AND "
                                    "RIGHT(Konto, 4)='%s'",
                                    tabelle.c_str(), a.c_str(), v.c_str()));
    statements.push_back(
        Format("UPDATE %s SET Gegenkonto='%s' WHERE Gegenkonto='%s'", tabelle.c_str(), a.c_str(), v.c_str()));
    if (a.size() == 4)
        statements.push_back(Format("UPDATE %s SET Gegenkonto=CONCAT(LEFT(Gegenkonto, 2), '%s') WHERE "
                                    "LENGTH(Gegenkonto)=6 AND RIGHT(Gegenkonto, 4)='%s'",
                                    tabelle.c_str(), a.c_str(), v.c_str()));
    // All four or none.
    CTransaktion transaktion(zeilen.GetDatabase());
    for (const std::string& sql : statements)
        if (!zeilen.Execute(sql))
            return false;
    return transaktion.Commit();
}

void CFibuUmbuchenKtoDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_strVon.IsEmpty() || m_strAuf.IsEmpty())
    {
        CDialog::OnOK();
        return;
    }
    Umbuchen(m_strVon, m_strAuf);
}
