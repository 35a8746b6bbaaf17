/*
 * Shows m_Datum and m_Zeit in a date picker and a time edit when the dialog opens, and reads them
 * back on OK. Cancel and "Entfernen" leave both members untouched.
 */
#include "family/kvdata/windows/KVKalender.h"
#include "family/kvdata/windows/KVKalenderRes.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CKVKalender, CDialog)
ON_BN_CLICKED(IDC_KALENDER_ENTFERNEN, OnEntfernen)
END_MESSAGE_MAP()

CKVKalender::CKVKalender(CWnd* parent) : CDialog(IDD_KVKALENDER, parent) {}

void CKVKalender::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_KALENDER_DATUM, m_ctlDatum);
    DDX_Control(dx, IDC_KALENDER_ZEIT, m_editZeit);
}

BOOL CKVKalender::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A copy, so today is only proposed: m_Datum stays unset until OK.
    CDatum shown = m_Datum;
    if (!shown.IsValid())
        shown.Today();
    SYSTEMTIME st{};
    st.wYear = WORD(shown.year);
    st.wMonth = WORD(shown.month);
    st.wDay = WORD(shown.day);
    m_ctlDatum.SetTime(&st);
    char text[8];
    // The remainders keep each part within the eight bytes of the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", m_Zeit.hour % 100, m_Zeit.minute % 100);
    m_editZeit.SetWindowText(text);
    return TRUE;
}

void CKVKalender::OnOK()
{
    SYSTEMTIME st{};
    if (m_ctlDatum.GetTime(&st) == GDT_VALID)
        m_Datum = long(st.wYear) * 10000 + st.wMonth * 100 + st.wDay;
    int hour = 0, minute = 0;
    // The hour alone will do: "9" is stored as 90000, "14:30" as 143000. Other input keeps the old
    // time, and the dialog still closes.
    if (std::sscanf(m_editZeit.GetWindowText(), "%d:%d", &hour, &minute) >= 1 && hour >= 0 && hour < 24 &&
        minute >= 0 && minute < 60)
        m_Zeit = long(hour) * 10000 + minute * 100;
    CDialog::OnOK();
}

void CKVKalender::OnEntfernen()
{
    EndDialog(RESULT_ENTFERNEN);
}
