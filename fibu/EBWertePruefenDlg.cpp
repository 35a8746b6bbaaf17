/*
 * Shows the balances of three carry-forward accounts and their sum. OnInitDialog reads each
 * account through SaldoVon, formats the amounts into the string members and has DoDataExchange put
 * them into the controls.
 */
#include "fibu/EBWertePruefenDlg.h"

#include "core/Global.h"
#include "fibu/BuchenRes.h"
#include "family/kvimmoass/records/Konto.h"

CEBWertePruefenDlg::CEBWertePruefenDlg(CWnd* parent) : CBkDialog(IDD_EB_WERTE_PRUEFEN, parent) {}

CEBWertePruefenDlg::~CEBWertePruefenDlg() = default;

void CEBWertePruefenDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_EB_SACHKONTEN, m_strSachkonten);
    DDX_Text(dx, IDC_EB_DEBITOREN, m_strDebitoren);
    DDX_Text(dx, IDC_EB_KREDITOREN, m_strKreditoren);
    DDX_Text(dx, IDC_EB_SUMME, m_strSumme);
}

CMoney CEBWertePruefenDlg::SaldoVon(const char* einstellung)
{
    const std::string konto = CGlobal().GetText(einstellung, "");
    if (konto.empty())
        return 0;
    CKonto k;
    // An unknown account counts as 0, just like an empty setting, so the display does not tell the
    // two apart.
    if (!k.FindKonto(CString(konto.c_str())))
        return 0;
    return k.GetSaldo(0, 0, false);
}

BOOL CEBWertePruefenDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    CMoney sach = SaldoVon("FIBU Saldenvortragskonto für Sachkonten");
    CMoney debitoren = SaldoVon("FIBU Saldenvortragskonto für Debitoren");
    CMoney kreditoren = SaldoVon("FIBU Saldenvortragskonto für Kreditoren");
    CMoney summe = sach.value + debitoren.value + kreditoren.value;
    m_strSachkonten = sach.Str(2, true);
    m_strDebitoren = debitoren.Str(2, true);
    m_strKreditoren = kreditoren.Str(2, true);
    m_strSumme = summe.Str(2, true);
    // FALSE copies from the members to the controls, so the strings must be set before this call.
    UpdateData(FALSE);
    return TRUE;
}
