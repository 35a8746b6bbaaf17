/*
 * Moves the settings of a savings account between the record copy and the controls. anzeigen fills
 * the controls from the IF_ members, speichern reads them back and saves, and freigeben enables
 * the fields that fit the ticks. Opening loads costs, rents and loans, then keeps the equity that
 * OK hands to SetHauptdarlehen. The handlers relabel the OK button through umbenennen, and OnOK
 * reads that caption to decide whether there is something to store. The two end-of-term radio
 * buttons save while the dialog is still open, so Cancel needs the record's undo list.
 */
#include "immoass/financingdialogs/ImmobilienInvestmentfondsDlg.h"

#include "core/Escape.h"
#include "immoass/financingdialogs/FinancingFields.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "immoass/financingdialogs/ImmobilienDepotEinzahlungEditDlg.h"
#include "immoass/financingdialogs/NextField.h"
#include "family/kvdata/windows/KvApp.h"

#include <string>

BEGIN_MESSAGE_MAP(CImmobilienInvestmentfondsDlg, CDialog)
ON_BN_CLICKED(IDC_SK_UEBERSCHUESSE, OnUeberschuesse)
ON_BN_CLICKED(IDC_SK_UNTERDECKUNG, OnUnterdeckung)
ON_BN_CLICKED(IDC_SK_GESONDERT, OnGesondert)
ON_BN_CLICKED(IDC_SK_ENDE_TABELLEN, OnEnde)
ON_BN_CLICKED(IDC_SK_ENDE_JAHR, OnEnde)
ON_BN_CLICKED(IDC_SK_ABZGL_EK, OnUmbenennen)
ON_BN_CLICKED(IDC_SK_SONDERTILGUNG, OnUmbenennen)
ON_BN_CLICKED(IDC_SK_AUSZAHLEN, OnUmbenennen)
ON_BN_CLICKED(IDC_SK_AUTOMATIK, OnUmbenennen)
ON_NOTIFY(UDN_DELTAPOS, IDC_SK_ENDJAHR_SPIN, OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_SK_AB_MONAT_SPIN, OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_SK_AB_JAHR_SPIN, OnSpin)
END_MESSAGE_MAP()

namespace
{
const char* const kSparkonto = "Sparkonto";

// Zero stands for an unset year or month and gives a blank field instead of "0"; 2031 gives
// "2031".
std::string zahlText(int zahl)
{
    return zahl ? std::to_string(zahl) : std::string();
}
} // namespace

CImmobilienInvestmentfondsDlg::CImmobilienInvestmentfondsDlg(CWnd* parent)
    : CDialog(IDD_SPARKONTO, parent), m_UserVal(0)
{
    // The owner has to be set before OnInitDialog reads the first setting, so that the values
    // found are those of the current user.
    m_UserVal.SetOwnerID(unsigned(CKvApp::GetCurrentUserID()));
}

void CImmobilienInvestmentfondsDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SK_EINMALIG, m_editEinmalig);
    DDX_Control(dx, IDC_SK_MONATLICH, m_editMonatlich);
    DDX_Control(dx, IDC_SK_ZINSSATZ, m_editZinssatz);
    DDX_Control(dx, IDC_SK_AUFSCHLAG, m_editAufschlag);
    DDX_Control(dx, IDC_SK_BEZEICHNUNG, m_editBezeichnung);
    DDX_Control(dx, IDC_SK_ENDJAHR, m_editEndjahr);
    DDX_Control(dx, IDC_SK_AB_MONAT, m_editAbMonat);
    DDX_Control(dx, IDC_SK_AB_JAHR, m_editAbJahr);
    DDX_Control(dx, IDC_SK_ENDJAHR_SPIN, m_spinEndjahr);
    DDX_Control(dx, IDC_SK_AB_MONAT_SPIN, m_spinAbMonat);
    DDX_Control(dx, IDC_SK_AB_JAHR_SPIN, m_spinAbJahr);
    DDX_Check(dx, IDC_SK_UEBERSCHUESSE, m_nUeberschuesse);
    DDX_Check(dx, IDC_SK_ABZGL_EK, m_nAbzglEK);
    DDX_Check(dx, IDC_SK_UNTERDECKUNG, m_nUnterdeckung);
    DDX_Check(dx, IDC_SK_AUTOMATIK, m_nAutomatik);
    DDX_Check(dx, IDC_SK_GESONDERT, m_nGesondert);
    // A radio group is exchanged as the zero-based position of its chosen button, with -1 for
    // none, so the two calls name just the first button of their groups.
    DDX_Radio(dx, IDC_SK_ENDE_TABELLEN, m_nEnde);
    DDX_Radio(dx, IDC_SK_SONDERTILGUNG, m_nVerwendung);
}

BOOL CImmobilienInvestmentfondsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nKaufjahr = m_Immobilie.Kauf.year;
    // Without a stored setting the tables end 15 years after the purchase: a purchase in 2026
    // gives 2041.
    const int bis = m_UserVal.GetZahl("IMMOASS Druckoptionen Tabellen bis", m_nKaufjahr + 15);
    SetDlgItemText(IDC_SK_ENDE_TABELLEN, Format("...am Ende der Tabellen (%d) ...", bis).c_str());
    // The end year lies at least one year after the purchase: 2026 allows 2027 to 2076.
    m_spinEndjahr.SetRange32(m_nKaufjahr + 1, m_nKaufjahr + 50);
    m_spinAbMonat.SetRange32(1, 12);
    m_spinAbJahr.SetRange32(m_nKaufjahr, m_nKaufjahr + 50);
    m_Immobilie.SetWerbungskosten();
    m_Immobilie.SetMieteinnahmen();
    m_Immobilie.SetDarlehen();
    // Taken after the three loads and before any edit; OnOK passes this value on, however the
    // fields change in between.
    m_Eigenkapital = m_Immobilie.Eigenkapital();
    anzeigen();
    return TRUE;
}

void CImmobilienInvestmentfondsDlg::anzeigen()
{
    CImmobilie& i = m_Immobilie;
    m_nUeberschuesse = i.IF_UeberschuesseEinzahlen;
    m_nAbzglEK = i.IF_AbzglEigenkapital;
    m_nUnterdeckung = i.IF_UnterdeckungAusgleichen;
    m_nAutomatik = i.IF_Automatik;
    m_nGesondert = i.IF_GesonderteEinzahlungen;
    m_nEnde = i.IF_Ende;
    m_nVerwendung = i.IF_Verwendung;
    // Brings the ticks and radio positions to the buttons. The edit fields are bound as controls,
    // not as values, so they are filled one by one below.
    UpdateData(FALSE);
    m_editEinmalig.SetMoney(CMoney(i.IF_EinmaligeEinzahlung).value);
    m_editMonatlich.SetMoney(CMoney(i.IF_MonatlicheEinzahlungen).value);
    m_editZinssatz.SetMoney(CMoney(i.IF_Zinssatz).value);
    m_editAufschlag.SetMoney(CMoney(i.IF_Augabeaufschlag).value);
    m_editBezeichnung.SetText(i.IF_Bezeichnung.empty() ? CString(kSparkonto) : CString(i.IF_Bezeichnung.c_str()));
    m_editEndjahr.SetText(zahlText(i.IF_Endjahr).c_str());
    m_editAbMonat.SetText(zahlText(i.IF_MtlEinzAbMonat).c_str());
    m_editAbJahr.SetText(zahlText(i.IF_MtlEinzAbJahr).c_str());
    // The arrows step from the shown number.
    m_spinEndjahr.SetPos(i.IF_Endjahr);
    m_spinAbMonat.SetPos(i.IF_MtlEinzAbMonat);
    m_spinAbJahr.SetPos(i.IF_MtlEinzAbJahr);
    freigeben();
}

// Works from the members, not from the buttons, so a caller must have run UpdateData(TRUE) or set
// the members first.
void CImmobilienInvestmentfondsDlg::freigeben()
{
    GetDlgItem(IDC_SK_ABZGL_EK)->EnableWindow(m_nUeberschuesse != 0);
    // While the shortfall is balanced the monthly amount is locked; OnUnterdeckung empties it at
    // the same time.
    GetDlgItem(IDC_SK_MONATLICH)->EnableWindow(m_nUnterdeckung == 0);
    // Position 1, the second radio button, is the one that needs a year of its own; its arrows are
    // locked and freed with the field.
    GetDlgItem(IDC_SK_ENDJAHR)->EnableWindow(m_nEnde == 1);
    GetDlgItem(IDC_SK_ENDJAHR_SPIN)->EnableWindow(m_nEnde == 1);
}

void CImmobilienInvestmentfondsDlg::speichern()
{
    UpdateData(TRUE);
    CImmobilie& i = m_Immobilie;
    i.IF_UeberschuesseEinzahlen = m_nUeberschuesse;
    i.IF_AbzglEigenkapital = m_nAbzglEK;
    i.IF_UnterdeckungAusgleichen = m_nUnterdeckung;
    i.IF_Automatik = m_nAutomatik;
    i.IF_GesonderteEinzahlungen = m_nGesondert;
    i.IF_Ende = m_nEnde;
    i.IF_Verwendung = m_nVerwendung;
    // UpdateData(TRUE) did not read the edit fields, so their texts are parsed here.
    i.IF_EinmaligeEinzahlung = financing::moneyFrom(m_editEinmalig.GetWindowText().str());
    i.IF_MonatlicheEinzahlungen = financing::moneyFrom(m_editMonatlich.GetWindowText().str());
    i.IF_Zinssatz = financing::moneyFrom(m_editZinssatz.GetWindowText().str());
    i.IF_Augabeaufschlag = financing::moneyFrom(m_editAufschlag.GetWindowText().str());
    const std::string name = m_editBezeichnung.GetWindowText().str();
    // An emptied name is stored as the default, which matches what anzeigen shows for an empty
    // column.
    i.IF_Bezeichnung = name.empty() ? kSparkonto : name;
    i.IF_Endjahr = financing::zahlFrom(m_editEndjahr.GetWindowText().str());
    i.IF_MtlEinzAbMonat = financing::zahlFrom(m_editAbMonat.GetWindowText().str());
    i.IF_MtlEinzAbJahr = financing::zahlFrom(m_editAbJahr.GetWindowText().str());
    i.SaveChanged();
}

// Gives the OK button the caption "S&peichern", which OnOK later takes as the sign of a change. A
// handler that skips this call would lose its edit on OK.
void CImmobilienInvestmentfondsDlg::umbenennen()
{
    kvdata::SetSpeichernAbbrechen(GetDlgItem(IDOK));
}

void CImmobilienInvestmentfondsDlg::OnUmbenennen()
{
    umbenennen();
}

void CImmobilienInvestmentfondsDlg::OnUeberschuesse()
{
    // The tick has to reach m_nUeberschuesse before freigeben looks at it.
    UpdateData(TRUE);
    freigeben();
    umbenennen();
}

void CImmobilienInvestmentfondsDlg::OnUnterdeckung()
{
    UpdateData(TRUE);
    if (m_nUnterdeckung)
        m_editMonatlich.SetText(CString());
    UpdateData(FALSE);
    freigeben();
    umbenennen();
}

void CImmobilienInvestmentfondsDlg::OnGesondert()
{
    UpdateData(TRUE);
    // Setting the tick opens the deposits, removing it does not. The relabelling below happens in
    // both cases, since the tick itself is a change.
    if (m_nGesondert)
    {
        // The deposits live in their own table; nothing of the copy comes back.
        CImmobilienDepotEinzahlungEditDlg dlg(this);
        dlg.m_Immobilie = m_Immobilie;
        dlg.DoModal();
    }
    umbenennen();
}

void CImmobilienInvestmentfondsDlg::OnEnde()
{
    umbenennen();
    // Saves the whole dialog, not just the radio position, and anzeigen then shows the stored
    // values again and frees or locks the year field.
    speichern();
    anzeigen();
}

void CImmobilienInvestmentfondsDlg::OnSpin(NMHDR*, LRESULT* result)
{
    // Zero lets the arrow's step happen; another value would refuse it.
    if (result)
        *result = 0;
    // The arrows write their number into the field like typing does: OK stores it.
    umbenennen();
}

void CImmobilienInvestmentfondsDlg::OnOK()
{
    CWnd* fokus = CWnd::GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    // Enter in a field also arrives here. Unless the focus is on the OK button, it moves to the
    // next field and the dialog stays open.
    if (!fokus || !ok || fokus->GetWx() != ok->GetWx())
    {
        MoveToNextField(*this);
        return;
    }
    // With the caption unchanged the dialog closes with IDOK and writes nothing.
    if (ok->GetWindowText() == "S&peichern")
    {
        speichern();
        // Dropping the undo list makes these writes final, together with those OnEnde made
        // earlier. The loan is fitted after that, from the saved record.
        m_Immobilie.ClearUndoList();
        m_Immobilie.SetHauptdarlehen(m_Eigenkapital, m_UserVal.GetZahl("IMMOASS Darlehen runden", 0),
                                     m_UserVal.GetZahl("IMMOASS Eigenkapital in Hoehe der Nebenkosten", 0));
    }
    EndDialog(IDOK);
}

void CImmobilienInvestmentfondsDlg::OnCancel()
{
    // Needed because OnEnde may already have saved; values that were just typed vanish with the
    // controls.
    m_Immobilie.UndoChanges(false);
    EndDialog(IDCANCEL);
}
