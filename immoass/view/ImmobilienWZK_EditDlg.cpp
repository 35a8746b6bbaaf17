/*
 * Edits a fixed set of settings kept under text keys. loadSettings fills the members before the
 * base dialog copies them into the controls, and storeSettings writes them back once OnOK has read
 * the controls. In between, the arrow handlers change one number field at a time through step.
 * Without maximum rights the controls are disabled and OK closes without storing.
 */
#include "immoass/view/ImmobilienWZK_EditDlg.h"

#include "immoass/view/FeldText.h"
#include "immoass/financingdialogs/NextField.h"
#include "immoass/view/resource.h"
#include "family/kvdata/windows/KvApp.h"

BEGIN_MESSAGE_MAP(CImmobilienWZK_EditDlg, CDialog)
ON_NOTIFY(UDN_DELTAPOS, IDC_WZK_MONAT_SPIN, OnDeltaposMonat)
ON_NOTIFY(UDN_DELTAPOS, IDC_WZK_JAHR_SPIN, OnDeltaposJahr)
ON_NOTIFY(UDN_DELTAPOS, IDC_WZK_DAUER_SPIN, OnDeltaposDauer)
ON_BN_CLICKED(IDC_WZK_VORSORGEPAKET, OnGeaendert)
ON_BN_CLICKED(IDC_WZK_VERSICHERUNGSBEDINGUNGEN, OnGeaendert)
ON_BN_CLICKED(IDC_WZK_BIS_55, OnGeaendert)
ON_BN_CLICKED(IDC_WZK_BIS_60, OnGeaendert)
ON_BN_CLICKED(IDC_WZK_BIS_65, OnGeaendert)
ON_BN_CLICKED(IDC_WZK_MIETAUSFALL_KEINE, OnGeaendert)
ON_BN_CLICKED(IDC_WZK_MIETAUSFALL_12, OnGeaendert)
END_MESSAGE_MAP()

namespace
{
// loadSettings and storeSettings share these keys; a changed text no longer finds the value stored
// under the old one.
const char* const kVorsorgepaket = "IMMOASS WZK Vorsorgepaket Einbinden";
const char* const kVersicherungsbedingungen = "IMMOASS WZK Versicherungsbedingungen Drucken";
const char* const kFLVBeitrag = "IMMOASS WZK FLV-Beitrag monatlich";
const char* const kMonat = "IMMOASS WZK Beginn der Rentenauszahlung Monat";
const char* const kJahr = "IMMOASS Druckoptionen Tabellen bis";
const char* const kWertzuwachs = "IMMOASS RAP Fonds Rente Zinssatz";
const char* const kDauer = "IMMOASS WZK Dauer der Rentenauszahlung in Jahren";
const char* const kLebensjahr = "IMMOASS WZK Vorsorgepaket bis zum Lebensjahr";
const char* const kMietausfall = "IMMOASS WZK Mietausfallversicherung für Anzahl Monate";

using feld::spinMitte;
using feld::zahlAus;
using feld::zahlText;
} // namespace

CImmobilienWZK_EditDlg::CImmobilienWZK_EditDlg(CWnd* parent)
    : CDialog(IDD_IMMOBILIEN_WZK, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
}

void CImmobilienWZK_EditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WZK_FLV_BEITRAG, m_editFLVBeitrag);
    DDX_Control(dx, IDC_WZK_MONAT, m_editMonat);
    DDX_Control(dx, IDC_WZK_JAHR, m_editJahr);
    DDX_Control(dx, IDC_WZK_WERTZUWACHS, m_editWertzuwachs);
    DDX_Control(dx, IDC_WZK_DAUER, m_editDauer);
    DDX_Control(dx, IDC_WZK_MONAT_SPIN, m_spinMonat);
    DDX_Control(dx, IDC_WZK_JAHR_SPIN, m_spinJahr);
    DDX_Control(dx, IDC_WZK_DAUER_SPIN, m_spinDauer);
    DDX_Check(dx, IDC_WZK_VORSORGEPAKET, m_nVorsorgepaket);
    DDX_Check(dx, IDC_WZK_VERSICHERUNGSBEDINGUNGEN, m_nVersicherungsbedingungen);
    DDX_Text(dx, IDC_WZK_FLV_BEITRAG, m_strFLVBeitrag);
    DDX_Text(dx, IDC_WZK_MONAT, m_strMonat);
    DDX_Text(dx, IDC_WZK_JAHR, m_strJahr);
    DDX_Text(dx, IDC_WZK_WERTZUWACHS, m_strWertzuwachs);
    DDX_Text(dx, IDC_WZK_DAUER, m_strDauer);
    // The radio members hold the zero-based position in their group, not the age or the months;
    // loadSettings and storeSettings translate.
    DDX_Radio(dx, IDC_WZK_BIS_55, m_nLebensjahr);
    DDX_Radio(dx, IDC_WZK_MIETAUSFALL_KEINE, m_nMietausfall);
}

void CImmobilienWZK_EditDlg::loadSettings()
{
    const CDatum& kauf = m_Immobilie.Kauf;
    m_nVorsorgepaket = m_Global.GetZahl(kVorsorgepaket, 1);
    m_nVersicherungsbedingungen = m_Global.GetZahl(kVersicherungsbedingungen, 1);
    m_strFLVBeitrag = CString(m_Global.GetBetrag(kFLVBeitrag, 0).Text(-1, true));
    m_strMonat = zahlText(m_Global.GetZahl(kMonat, kauf.month));
    // The year is the one value kept in the user's settings instead of the global ones. Its
    // default lies fifteen years after the purchase year: 2010 gives 2025.
    m_strJahr = zahlText(m_UserVal.GetZahl(kJahr, kauf.year + 15));
    m_strWertzuwachs = CString(m_Global.GetBetrag(kWertzuwachs, 0).Text(-1, true));
    m_strDauer = zahlText(m_Global.GetZahl(kDauer, 20));
    const int lebensjahr = m_Global.GetZahl(kLebensjahr, 55);
    // An age other than 60 or 65 selects the first button, so a stored 58 shows as 55 and becomes
    // 55 at the next OK unless another button is chosen.
    m_nLebensjahr = lebensjahr == 60 ? 1 : lebensjahr == 65 ? 2 : 0;
    m_nMietausfall = m_Global.GetZahl(kMietausfall, 0) == 12 ? 1 : 0;
}

BOOL CImmobilienWZK_EditDlg::OnInitDialog()
{
    // Must run before the base call, whose UpdateData(FALSE) copies the members into the controls;
    // otherwise the dialog would open with their initial values.
    loadSettings();
    CDialog::OnInitDialog();
    m_spinDauer.SetRange(1, 50);
    m_spinJahr.SetRange(m_Immobilie.Kauf.year, 2050);
    m_spinMonat.SetRange(1, 12);
    for (CSpinButtonCtrl* spin : {&m_spinDauer, &m_spinJahr, &m_spinMonat})
        spin->SetPos(spinMitte(*spin));
    m_bNurLesen = !CKvApp::CurrentUserHasMaxRights();
    if (m_bNurLesen)
        for (int id : {IDC_WZK_VORSORGEPAKET, IDC_WZK_VERSICHERUNGSBEDINGUNGEN, IDC_WZK_FLV_BEITRAG,
                       IDC_WZK_MONAT, IDC_WZK_MONAT_SPIN, IDC_WZK_JAHR, IDC_WZK_JAHR_SPIN,
                       IDC_WZK_WERTZUWACHS, IDC_WZK_DAUER, IDC_WZK_DAUER_SPIN, IDC_WZK_BIS_55, IDC_WZK_BIS_60,
                       IDC_WZK_BIS_65, IDC_WZK_MIETAUSFALL_KEINE, IDC_WZK_MIETAUSFALL_12})
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(FALSE);
    return TRUE;
}

// The spin gives only the direction: a position above its rest position means up, one below means
// down. The number comes from the field, so 2030 becomes 2031 on an upward step.
void CImmobilienWZK_EditDlg::step(CSpinButtonCtrl& spin, CString& feld, bool nichtNegativ)
{
    const int ruhe = spinMitte(spin);
    const int position = spin.GetPos();
    // Put back before any return, so that the next click is again measured from the rest position,
    // even in read-only mode.
    spin.SetPos(ruhe);
    if (m_bNurLesen || position == ruhe)
        return;
    // Reads all controls first, because UpdateData(FALSE) below writes every member back and would
    // overwrite what was typed since the last exchange.
    UpdateData(TRUE);
    int zahl = zahlAus(feld) + (position > ruhe ? 1 : -1);
    if (nichtNegativ && zahl < 0)
        zahl = 0;
    feld = zahlText(zahl);
    UpdateData(FALSE);
    kvdata::SetSpeichernAbbrechen(&spin);
}

void CImmobilienWZK_EditDlg::OnDeltaposMonat(NMHDR*, LRESULT* result)
{
    *result = 1;
    step(m_spinMonat, m_strMonat, true);
}

void CImmobilienWZK_EditDlg::OnDeltaposJahr(NMHDR*, LRESULT* result)
{
    *result = 1;
    step(m_spinJahr, m_strJahr, false);
}

void CImmobilienWZK_EditDlg::OnDeltaposDauer(NMHDR*, LRESULT* result)
{
    *result = 1;
    step(m_spinDauer, m_strDauer, false);
}

void CImmobilienWZK_EditDlg::OnGeaendert()
{
    kvdata::SetSpeichernAbbrechen(GetDlgItem(IDOK));
}

void CImmobilienWZK_EditDlg::storeSettings()
{
    m_Global.Set(kVorsorgepaket, m_nVorsorgepaket);
    m_Global.Set(kVersicherungsbedingungen, m_nVersicherungsbedingungen);
    m_Global.Set(kFLVBeitrag, CMoney(m_strFLVBeitrag));
    m_Global.Set(kMonat, zahlAus(m_strMonat));
    m_UserVal.Set(kJahr, zahlAus(m_strJahr));
    m_Global.Set(kWertzuwachs, CMoney(m_strWertzuwachs));
    m_Global.Set(kDauer, zahlAus(m_strDauer));
    // The inverse of the choice in loadSettings: 1 gives 60, 2 gives 65, and 0 or no selection
    // (-1) gives 55.
    m_Global.Set(kLebensjahr, m_nLebensjahr == 1 ? 60 : m_nLebensjahr == 2 ? 65 : 55);
    m_Global.Set(kMietausfall, m_nMietausfall == 1 ? 12 : 0);
}

// Enter also arrives here. Unless the OK button has the focus, it only moves on to the next field
// and stores nothing.
void CImmobilienWZK_EditDlg::OnOK()
{
    CWnd* fokus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    if (!fokus || !ok || fokus->GetWx() != ok->GetWx())
    {
        MoveToNextField(*this);
        return;
    }
    if (m_bNurLesen)
    {
        EndDialog(IDCANCEL);
        return;
    }
    // A failed exchange keeps the dialog open with nothing stored.
    if (!UpdateData(TRUE))
        return;
    storeSettings();
    EndDialog(IDOK);
}
