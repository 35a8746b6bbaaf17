#include "fibu/PageKontoUmziehen.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/Transaktion.h"
#include "fibu/DialogFokus.h"
#include "fibu/KontenrahmenRes.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/records/Buchungszeile.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

bool KontoUmziehenNummerGueltig(const CString& konto)
{
    const std::string s = konto.GetString();
    if (s.size() != 4 && s.size() != 5)
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

BEGIN_MESSAGE_MAP(CPageKontoUmziehen, CDialog)
ON_EN_KILLFOCUS(IDC_KONTO_UMZIEHEN_KONTO, OnKillfocusKonto)
END_MESSAGE_MAP()

CPageKontoUmziehen::CPageKontoUmziehen(CWnd* parent) : CDialog(IDD_KONTO_UMZIEHEN, parent) {}

void CPageKontoUmziehen::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_KONTO_UMZIEHEN_KONTO, m_ctrlKonto);
    DDX_Control(dx, IDC_KONTO_UMZIEHEN_BEZEICHNUNG, m_ctrlBezeichnung);
}

BOOL CPageKontoUmziehen::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strAltKonto = m_Konto.Konto;
    m_strAltBezeichnung = m_Konto.Bezeichnung;
    m_ctrlKonto.SetWindowText(m_strAltKonto);
    m_ctrlBezeichnung.SetWindowText(m_strAltBezeichnung);
    CString caption;
    caption.Format("Konto %s umziehen", m_strAltKonto.GetString());
    SetWindowText(caption);
    return TRUE;
}

void CPageKontoUmziehen::OnKillfocusKonto()
{
    const CString konto = m_ctrlKonto.GetWindowText();
    if (!KontoUmziehenNummerGueltig(konto))
    {
        AfxMessageBox("Kontonummer ungültig!", MB_OK);
        return;
    }
    CKonto probe;
    if (probe.GetByKonto(konto))
    {
        m_Konto.GetByKonto(konto);
        m_ctrlKonto.SetWindowText(m_Konto.Konto);
        m_ctrlBezeichnung.SetWindowText(m_Konto.Bezeichnung);
    }
}

bool CPageKontoUmziehen::Umziehen(CKonto& konto, const CString& alt, const CString& neu, const CString& name)
{
    if (!KontoUmziehenNummerGueltig(neu) || alt.IsEmpty())
        return false;
    const std::string n = Escape(neu.GetString());
    const std::string a = Escape(alt.GetString());
    CBuchung buchung;
    CBuchungszeile zeile;
    CTransaktion t(konto.GetDatabase());
    konto.Konto = neu;
    konto.Bezeichnung = name;
    if (!konto.QuickSave())
        return false;
    std::vector<std::pair<CTabelle*, std::string>> schritte;
    for (CTabelle* tabelle : {static_cast<CTabelle*>(&buchung), static_cast<CTabelle*>(&zeile)})
    {
        const std::string table = tabelle->GetFullTableName();
        schritte.emplace_back(tabelle, Format("UPDATE %s SET Konto='%s' WHERE Konto='%s'", table.c_str(),
                                              n.c_str(), a.c_str()));
        schritte.emplace_back(tabelle, Format("UPDATE %s SET Gegenkonto='%s' WHERE Gegenkonto='%s'",
                                              table.c_str(), n.c_str(), a.c_str()));
    }
    if (neu.GetLength() == 4)
    {
        const std::string table = zeile.GetFullTableName();
        schritte.emplace_back(&zeile,
                              Format("UPDATE %s SET Konto=CONCAT(LEFT(Konto,2), '%s') WHERE LENGTH(Konto)=6 "
                                     "AND RIGHT(Konto,4)='%s'",
                                     table.c_str(), n.c_str(), a.c_str()));
        schritte.emplace_back(&zeile,
                              Format("UPDATE %s SET Gegenkonto=CONCAT(LEFT(Gegenkonto,2), '%s') WHERE "
                                     "LENGTH(Gegenkonto)=6 AND RIGHT(Gegenkonto,4)='%s'",
                                     table.c_str(), n.c_str(), a.c_str()));
    }
    // The first refused step is told and ends the move; the transaction takes back the others.
    for (const auto& [tabelle, sql] : schritte)
        if (!ExecuteWrite(*tabelle, sql))
            return false;
    return t.Commit();
}

void CPageKontoUmziehen::OnOK()
{
    if (!FokusAuf(*this, IDOK))
    {
        CWnd* focus = CWnd::GetFocus();
        if (CWnd* next = focus ? GetNextDlgTabItem(focus) : nullptr)
            next->SetFocus();
        return;
    }
    const CString neu = m_ctrlKonto.GetWindowText();
    // A number that is no account number never reaches a statement.
    if (!KontoUmziehenNummerGueltig(neu))
    {
        AfxMessageBox("Kontonummer ungültig!", MB_OK);
        return;
    }
    const unsigned id = m_Konto.ID;
    if (!Umziehen(m_Konto, m_strAltKonto, neu, m_ctrlBezeichnung.GetWindowText()))
    {
        // Rolled back: the record shows the row as the database holds it.
        m_Konto.Seek(int(id));
        return;
    }
    CDialog::OnOK();
}
