/*
 * Runs the dialog that gives an account a new number. The caller fills m_Konto before the dialog
 * opens. OnInitDialog keeps its number as the old one, OnKillfocusKonto may load another account
 * into the record, and OnOK passes the record, the old number and the typed values to
 * KontoUmziehen.
 */
#include "fibu/PageKontoUmziehen.h"

#include "fibu/DialogFokus.h"
#include "fibu/KontenrahmenRes.h"
#include "platform/afxbase/MessageBox.h"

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
    // Kept apart from m_Konto, which OnKillfocusKonto may replace while the bookings to move still
    // carry this number.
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
    // The lookup goes to a probe first, so a number that does not exist yet leaves m_Konto as it
    // is.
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
    return KontoUmziehen(konto, alt, neu, name);
}

void CPageKontoUmziehen::OnOK()
{
    // Without the focus on OK, Enter only steps to the next control and moves nothing.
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
    // Taken before the call, which gets the record by reference.
    const unsigned id = m_Konto.ID;
    if (!Umziehen(m_Konto, m_strAltKonto, neu, m_ctrlBezeichnung.GetWindowText()))
    {
        // Rolled back: the record shows the row as the database holds it.
        m_Konto.Seek(int(id));
        return;
    }
    CDialog::OnOK();
}
