/*
 * Lets the user mark payment orders while their sum and its distance from m_Vorgabe follow each
 * change of the selection. The caller sets m_Vorgabe before the dialog opens, because OnInitDialog
 * puts it on screen once. Berechnen rebuilds the ids and both amounts from the list each time, and
 * OnOK stores the first marked order in the profile for the next opening.
 */
#include "fibu/LastschriftenWaehlenDlg.h"

#include "fibu/BuchenRes.h"
#include "fibu/DialogFokus.h"
#include "fibu/records/Zahlungsauftraege.h"
#include "platform/win/WinApp.h"

namespace
{
const char* const kProfil = "Finanzbuchhaltung";
const char* const kLetzte = "Letzte SammelID";
} // namespace

BEGIN_MESSAGE_MAP(CLastschriftenWaehlenDlg, CBkDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_LASTSCHRIFTEN_LISTE, OnItemchangedListe)
END_MESSAGE_MAP()

CLastschriftenWaehlenDlg::CLastschriftenWaehlenDlg(CWnd* parent) : CBkDialog(IDD_LASTSCHRIFTEN_WAEHLEN, parent) {}

CLastschriftenWaehlenDlg::~CLastschriftenWaehlenDlg()
{
    // Empties the list while m_Zahlungsauftrag still exists: declared after m_Liste, that table is
    // destroyed before it.
    m_Liste.LoadData(CErgebnis());
}

void CLastschriftenWaehlenDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LASTSCHRIFTEN_DIFFERENZ, m_ctrlDifferenz);
    DDX_Control(dx, IDC_LASTSCHRIFTEN_VORGABE, m_ctrlVorgabe);
    DDX_Control(dx, IDC_LASTSCHRIFTEN_SUMME, m_ctrlSumme);
    DDX_Control(dx, IDC_LASTSCHRIFTEN_LISTE, m_Liste);
}

BOOL CLastschriftenWaehlenDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    for (CKVCtrlActiveText* text : {&m_ctrlDifferenz, &m_ctrlVorgabe, &m_ctrlSumme})
        text->SetFont("Arial", 10, 700);
    m_ctrlVorgabe.SetCaption(m_Vorgabe.Str());

    m_Liste.SetTabelle(m_Zahlungsauftrag);
    m_Liste.AddColumn("Datum", 80, "Datum", 0, 2);
    m_Liste.AddColumn("Suchbegriff", 140, "Suchbegriff", 0, 0);
    m_Liste.AddColumn("Betrag", 100, "Betrag", 1, 1);
    m_Liste.AddColumn("Verwendungszweck", 320, "Verwendung", 0, 0);
    m_Liste.AddColumn("Eigenkonto/BLZ/Bank", 300, "EigenBank", 0, 0);
    m_Liste.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_Liste.LoadQuery(LastschriftenAbfrage());

    // OnOK stores 0 when no row was marked, so 0 means there is nothing to select again.
    const int letzte = AfxGetApp() ? int(AfxGetApp()->GetProfileInt(kProfil, kLetzte, 0)) : 0;
    if (letzte > 0)
        m_Liste.SelectRowByID(unsigned(letzte));
    // Called here as well, so the captions are filled even when no row was selected above.
    Berechnen();
    return TRUE;
}

void CLastschriftenWaehlenDlg::Berechnen()
{
    m_Summe = 0;
    m_Auftraege.clear();
    if (m_Liste.GetFirstSelectedItem() >= 0)
        while (unsigned id = m_Liste.GetNextSelectedID())
        {
            // An order that cannot be read again ends the loop; ids and sum then stop at the same
            // order and still match.
            if (!m_Auftrag.Seek(int(id)) || m_Auftrag.ID != id)
                break;
            m_Auftraege.push_back(id);
            m_Summe += m_Auftrag.Betrag;
        }
    // Negative while the choice falls short: orders of 40.00 and 25.50 against 70.00 give -4.50.
    m_Differenz = m_Summe.value - m_Vorgabe.value;
    m_ctrlDifferenz.SetCaption(m_Differenz.Str(2));
    m_ctrlSumme.SetCaption(m_Summe.Str(2));
}

void CLastschriftenWaehlenDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    Berechnen();
}

void CLastschriftenWaehlenDlg::OnOK()
{
    // Enter also arrives here as OK; unless FokusAuf agrees, it only moves to the next control.
    if (!FokusAuf(*this, IDOK))
    {
        NextDlgCtrl();
        return;
    }
    const int erste = m_Liste.GetFirstSelectedItem();
    const unsigned id = erste >= 0 ? m_Liste.GetRowID(erste) : 0;
    if (AfxGetApp())
        AfxGetApp()->WriteProfileInt(kProfil, kLetzte, int(id));
    CDialog::OnOK();
}
