/*
 * Shows the running reservations of one property in two groups and lets the user add or cancel
 * them. The reservation count picks one of three displays: none, one, or two and more. Each button
 * handler writes through m_Reservierung and then calls aktualisieren, which asks for the count
 * again and sets titles, buttons and lists anew, so no state of its own has to be kept in step.
 * The caller must fill m_Immobilie before the dialog opens.
 */
#include "immoass/view/ImmobilienReservierungDlg.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "immoass/view/BeratungRes.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"

BEGIN_MESSAGE_MAP(CImmobilienReservierungDlg, CDialog)
ON_BN_CLICKED(IDC_RES_RESERVIEREN1, OnReservieren)
ON_BN_CLICKED(IDC_RES_RESERVIEREN2, OnReservieren)
ON_BN_CLICKED(IDC_RES_AUFHEBEN1, OnAufheben1)
ON_BN_CLICKED(IDC_RES_AUFHEBEN2, OnAufheben2)
END_MESSAGE_MAP()

CImmobilienReservierungDlg::CImmobilienReservierungDlg(CWnd* parent)
    : CDialog(IDD_IMMOBILIEN_RESERVIERUNG, parent), m_Erwerber(unsigned(CKvApp::GetCurrentUserID()))
{
}

void CImmobilienReservierungDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RES_VERMITTLER, m_comboVermittler);
    DDX_Control(dx, IDC_RES_LISTE1, m_Liste1);
    DDX_Control(dx, IDC_RES_LISTE2, m_Liste2);
}

BOOL CImmobilienReservierungDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The end date is worked out once, at opening: with a setting of 8, a dialog opened on 3 March
    // reserves until 11 March.
    m_DatumBis.Today();
    m_DatumBis += CGlobal().GetZahl("IMMOASS Reservierungen für Tage zulassen", 8);
    SetDlgItemText(IDC_RES_IMMOBILIE,
                   Format("%s, %s", m_Immobilie.Bezeichnung.c_str(), m_Immobilie.Einheit.c_str()).c_str());
    // The combo shows first name and surname as one text, and OnReservieren finds the agent by
    // that text, so the expression also matters for the lookup.
    m_comboVermittler.Init(&m_Vermittler, "CONCAT(Vorname, ' ', Name)", nullptr, "", "Name");
    m_comboVermittler.LoadData();
    m_Liste1.Init();
    m_Liste2.Init();
    aktualisieren();
    return TRUE;
}

// Sets one group: its title and whether its reserve and cancel buttons can be pressed. A button
// the dialog does not have is passed over.
void CImmobilienReservierungDlg::setzen(UINT id, const std::string& text, bool reservieren, bool aufheben,
                                        UINT idReservieren, UINT idAufheben)
{
    SetDlgItemText(int(id), text.c_str());
    if (CWnd* w = GetDlgItem(int(idReservieren)))
        w->EnableWindow(reservieren);
    if (CWnd* w = GetDlgItem(int(idAufheben)))
        w->EnableWindow(aufheben);
}

// Handing m_Erwerber to a list goes with a place that is still open, nullptr with one that is
// taken. At most one of the two reserve buttons is enabled at a time.
void CImmobilienReservierungDlg::aktualisieren()
{
    const unsigned id = m_Immobilie.ID;
    const unsigned laufend = m_Reservierung.GetAnzahlReservierungen(id);
    if (laufend == 0)
    {
        setzen(IDC_RES_GRUPPE1,
               Format("I. Reservierung bis %s möglich für", m_DatumBis.StandardText("00.00.0000").c_str()),
               true, false, IDC_RES_RESERVIEREN1, IDC_RES_AUFHEBEN1);
        m_Liste1.LoadData(id, false, &m_Erwerber);
        setzen(IDC_RES_GRUPPE2, " II. Reservierung ", false, false, IDC_RES_RESERVIEREN2, IDC_RES_AUFHEBEN2);
        // The base class's LoadData with an empty result clears the right list; a second
        // reservation cannot be made before a first exists.
        m_Liste2.CListe::LoadData(CErgebnis());
        return;
    }
    setzen(IDC_RES_GRUPPE1,
           Format(" I. Reservierung bis %s für ",
                  m_Reservierung.GetDatumFirstReservierung(id).StandardText("00.00.0000").c_str()),
           false, true, IDC_RES_RESERVIEREN1, IDC_RES_AUFHEBEN1);
    m_Liste1.LoadData(id, false, nullptr);
    if (laufend == 1)
    {
        // A buyer who already holds the first reservation cannot take the second too: the title
        // then names no date and both buttons of the group stay disabled.
        const bool haelt = m_Reservierung.IsAlreadyReservedForErwerber(m_Erwerber.IDOwner, id);
        setzen(IDC_RES_GRUPPE2,
               haelt ? std::string(" II. Reservierung ")
                     : Format(" II. Reservierung bis %s möglich für ",
                              m_DatumBis.StandardText("00.00.0000").c_str()),
               !haelt, false, IDC_RES_RESERVIEREN2, IDC_RES_AUFHEBEN2);
        m_Liste2.LoadData(id, true, &m_Erwerber);
        return;
    }
    setzen(IDC_RES_GRUPPE2,
           Format(" II. Reservierung bis %s für ",
                  m_Reservierung.GetDatumSecondReservierung(id).StandardText("00.00.0000").c_str()),
           false, true, IDC_RES_RESERVIEREN2, IDC_RES_AUFHEBEN2);
    m_Liste2.LoadData(id, true, nullptr);
}

// Serves both reserve buttons. The pressed side is not passed on; which place the new reservation
// takes shows only when aktualisieren counts again.
void CImmobilienReservierungDlg::OnReservieren()
{
    const UINT vermittler = m_Vermittler.GetID(m_comboVermittler.GetWindowText().GetString());
    if (vermittler == 0)
    {
        AfxMessageBox("Bitte wählen Sie zunächst den Vermittler.", MB_OK);
        m_comboVermittler.SetFocus();
        return;
    }
    m_Reservierung.AddFuerErwerber(m_Erwerber.IDOwner, m_Immobilie.ID, vermittler, m_DatumBis);
    aktualisieren();
}

void CImmobilienReservierungDlg::OnAufheben1()
{
    // With two running, one is left after this, and aktualisieren then shows the remaining one on
    // the left and offers the right place again.
    m_Reservierung.DeleteFirstReservierung(m_Immobilie.ID);
    aktualisieren();
}

void CImmobilienReservierungDlg::OnAufheben2()
{
    m_Reservierung.DeleteSecondReservierung(m_Immobilie.ID);
    aktualisieren();
}
