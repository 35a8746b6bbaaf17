/*
 * Edits one loan, with m_Darlehen as the model between the form and the database. StoreDarlehen()
 * copies the form into the loan and writes loan and property; ShowDarlehen() recalculates the
 * property and refills the form from both objects. Because the refill replaces typed text,
 * handlers that redraw normally store first. The writes happen while the dialog is open, so OnOK()
 * and OnCancel() settle them afterwards through the undo entries made since m_nUndoMark in the
 * tables of eigeneTabellen().
 */
#include "immoass/financingdialogs/ImmobilienDarlehenEditDlg.h"

#include "core/Escape.h"
#include "immoass/financingdialogs/DarlehenEditRes.h"
#include "immoass/financingdialogs/ImmobilienBSVAnnuitaetDlg.h"
#include "immoass/financingdialogs/ImmobilienDarlehenskonditionenEditDlg.h"
#include "immoass/property/Immobilie.h"
#include "immoass/financingdialogs/ImmobilienZinssaetzeDlg.h"
#include "immoass/financingdialogs/NextField.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/KvApp.h"
#include "platform/winbase/TempDir.h"

using namespace financing;

// The interval buttons share one range, so their ids must lie between IDC_DLE_MONATLICH and
// IDC_DLE_JAEHRLICH. The repayment kinds use ranges of a single id, which gives OnTilgungsart the
// id without that condition. An edit field with an id outside 1000 to 1898 would not reach
// OnChange.
BEGIN_MESSAGE_MAP(CImmobilienDarlehenEditDlg, CDialog)
ON_EN_KILLFOCUS(IDC_DLE_BRUTTO, OnKillfocusSpeichernZeigen)
ON_EN_KILLFOCUS(IDC_DLE_DISAGIO, OnKillfocusSpeichernZeigen)
ON_EN_KILLFOCUS(IDC_DLE_BEARBEITUNG, OnKillfocusSpeichernZeigen)
ON_EN_KILLFOCUS(IDC_DLE_TILGUNGSBETRAG, OnKillfocusSpeichernZeigen)
ON_EN_KILLFOCUS(IDC_DLE_BSV_GEB_PRZ, OnKillfocusSpeichernZeigen)
ON_EN_KILLFOCUS(IDC_DLE_KREDITINSTITUT, OnKillfocusKreditinstitut)
ON_EN_KILLFOCUS(IDC_DLE_NOMINAL, OnKillfocusNominal)
ON_EN_KILLFOCUS(IDC_DLE_TILGUNG, OnKillfocusTilgung)
ON_EN_KILLFOCUS(IDC_DLE_FESTSCHREIBUNG, OnKillfocusFestschreibung)
ON_EN_KILLFOCUS(IDC_DLE_ZINSNF, OnKillfocusZinsNf)
ON_EN_KILLFOCUS(IDC_DLE_EK, OnKillfocusEK)
ON_EN_KILLFOCUS(IDC_DLE_BSV_GEB, OnKillfocusGebuehr)
ON_EN_SETFOCUS(IDC_DLE_OBJEKTKOSTEN, OnSetfocusNurAnzeige)
ON_EN_SETFOCUS(IDC_DLE_NEBENKOSTEN, OnSetfocusNurAnzeige)
ON_EN_SETFOCUS(IDC_DLE_GESAMT, OnSetfocusNurAnzeige)
ON_EN_SETFOCUS(IDC_DLE_ANDERE, OnSetfocusNurAnzeige)
ON_EN_SETFOCUS(IDC_DLE_NETTO, OnSetfocusNurAnzeige)
ON_CONTROL_RANGE(BN_CLICKED, IDC_DLE_ANNUITAET, IDC_DLE_ANNUITAET, OnTilgungsart)
ON_CONTROL_RANGE(BN_CLICKED, IDC_DLE_BSV, IDC_DLE_BSV, OnTilgungsart)
ON_CONTROL_RANGE(BN_CLICKED, IDC_DLE_ENDFAELLIG, IDC_DLE_ENDFAELLIG, OnTilgungsart)
ON_CONTROL_RANGE(BN_CLICKED, IDC_DLE_TILGUNGSDARLEHEN, IDC_DLE_TILGUNGSDARLEHEN, OnTilgungsart)
ON_CONTROL_RANGE(BN_CLICKED, IDC_DLE_MONATLICH, IDC_DLE_JAEHRLICH, OnIntervall)
ON_NOTIFY(UDN_DELTAPOS, IDC_DLE_FESTSCHREIBUNG_SPIN, OnSpinFestschreibung)
ON_CONTROL_RANGE(EN_CHANGE, 1000, 1898, OnChange)
ON_BN_CLICKED(IDC_DLE_KONDITION, OnKondition)
ON_BN_CLICKED(IDC_DLE_ZINS_STAFFELN, OnZinsStaffeln)
ON_BN_CLICKED(IDC_DLE_TILG_STAFFELN, OnTilgStaffeln)
ON_BN_CLICKED(IDC_DLE_BSV_TILGUNG_LINK, OnBSVTilgung)
ON_BN_CLICKED(IDC_DLE_GRID_HINZU, OnGridHinzufuegen)
ON_BN_CLICKED(IDC_DLE_GRID_LOESCHEN, OnGridLoeschen)
ON_BN_CLICKED(IDC_DLE_TILGUNGSPLAN, OnTilgungsplan)
END_MESSAGE_MAP()

namespace
{
// The four default keys are written to the company-wide m_Global when their field is left.
const char* const kDefaultNominal = "IMMOASS Default Nominalzinsatz";
const char* const kDefaultTilgung = "IMMOASS Default anfängliche Tilgung in Prozent";
const char* const kDefaultFestschreibung = "IMMOASS Default Festschreibung";
const char* const kDefaultZinsNf = "IMMOASS Default Zins nach Festschreibung";
// These two are read from the current user's m_UserVal. The list dialog writes them under the same
// strings, so both spellings must stay equal.
const char* const kRunden = "IMMOASS Darlehen runden";
const char* const kEKNebenkosten = "IMMOASS Eigenkapital in Hoehe der Nebenkosten";

// The constructor registers the ids of this list and the next two with m_Edits, which
// ShowDarlehen() and StoreDarlehen() then address by id. A new field has to be entered in the list
// of its type. Percentages stand here too, as they are exchanged as CMoney like the amounts.
constexpr int kMoney[] = {IDC_DLE_OBJEKTKOSTEN,
                          IDC_DLE_NEBENKOSTEN,
                          IDC_DLE_GESAMT,
                          IDC_DLE_ANDERE,
                          IDC_DLE_EK,
                          IDC_DLE_NETTO,
                          IDC_DLE_BRUTTO,
                          IDC_DLE_DISAGIO,
                          IDC_DLE_BEARBEITUNG,
                          IDC_DLE_NOMINAL,
                          IDC_DLE_EFFEKTIV,
                          IDC_DLE_ZINSNF,
                          IDC_DLE_TILGUNG,
                          IDC_DLE_TILGUNGSBETRAG,
                          IDC_DLE_BEITRAG,
                          IDC_DLE_BEITRAG_INDEX,
                          IDC_DLE_BEITRAG_NEU,
                          IDC_DLE_BEITRAG_NEU_INDEX,
                          IDC_DLE_ABLAUFLEISTUNG,
                          IDC_DLE_BSV_START,
                          IDC_DLE_BSV_EK,
                          IDC_DLE_BSV_RATE,
                          IDC_DLE_BSV_GUTHABENZINS,
                          IDC_DLE_BSV_DARLEHEN,
                          IDC_DLE_BSV_GEB_PRZ,
                          IDC_DLE_BSV_GEB,
                          IDC_DLE_BSV_NOMINAL,
                          IDC_DLE_BSV_TILGUNG,
                          IDC_DLE_ST,
                          IDC_DLE_ST2};
constexpr int kZahl[] = {IDC_DLE_FESTSCHREIBUNG, IDC_DLE_NEU_MONAT,   IDC_DLE_NEU_JAHR,
                         IDC_DLE_ABLAUF_MONAT,   IDC_DLE_ABLAUF_JAHR, IDC_DLE_BSV_RATE_MONAT,
                         IDC_DLE_BSV_RATE_JAHR,  IDC_DLE_BSV_MONAT,   IDC_DLE_BSV_JAHR,
                         IDC_DLE_STMONAT,        IDC_DLE_STJAHR,      IDC_DLE_STMONAT2,
                         IDC_DLE_STJAHR2};
constexpr int kText[] = {IDC_DLE_KREDITINSTITUT, IDC_DLE_LVTEXT, IDC_DLE_STTEXT, IDC_DLE_STTEXT2,
                         IDC_DLE_VKLTEXT};
// These arrows get the range 1 to 12 in OnInitDialog().
constexpr int kMonatSpins[] = {IDC_DLE_NEU_MONAT_SPIN, IDC_DLE_ABLAUF_MONAT_SPIN, IDC_DLE_BSV_RATE_MONAT_SPIN,
                               IDC_DLE_BSV_MONAT_SPIN, IDC_DLE_STMONAT_SPIN,      IDC_DLE_STMONAT2_SPIN};
// These arrows get a range that starts at the year of purchase.
constexpr int kJahrSpins[] = {IDC_DLE_NEU_JAHR_SPIN, IDC_DLE_ABLAUF_JAHR_SPIN, IDC_DLE_BSV_RATE_JAHR_SPIN,
                              IDC_DLE_BSV_JAHR_SPIN, IDC_DLE_STJAHR_SPIN,      IDC_DLE_STJAHR2_SPIN};
// Enabled only while the repayment kind is 1.
constexpr int kEndfaellig[] = {IDC_DLE_LVTEXT,           IDC_DLE_BEITRAG,           IDC_DLE_BEITRAG_INDEX,
                               IDC_DLE_NEU_MONAT,        IDC_DLE_NEU_MONAT_SPIN,    IDC_DLE_NEU_JAHR,
                               IDC_DLE_NEU_JAHR_SPIN,    IDC_DLE_BEITRAG_NEU,       IDC_DLE_BEITRAG_NEU_INDEX,
                               IDC_DLE_ABLAUF_MONAT,     IDC_DLE_ABLAUF_MONAT_SPIN, IDC_DLE_ABLAUF_JAHR,
                               IDC_DLE_ABLAUF_JAHR_SPIN, IDC_DLE_ABLAUFLEISTUNG};
// Enabled only while the repayment kind is 2.
constexpr int kTilgungsdarlehen[] = {IDC_DLE_TILGUNGSBETRAG, IDC_DLE_MONATLICH, IDC_DLE_VIERTELJAEHRLICH,
                                     IDC_DLE_HALBJAEHRLICH, IDC_DLE_JAEHRLICH};
// Enabled only while the repayment kind is 3. The link to the annuity dialog is in the list as
// well, so it can't be followed for another kind.
constexpr int kBauspar[] = {IDC_DLE_BSV_START,
                            IDC_DLE_BSV_EK,
                            IDC_DLE_BSV_RATE,
                            IDC_DLE_BSV_RATE_MONAT,
                            IDC_DLE_BSV_RATE_MONAT_SPIN,
                            IDC_DLE_BSV_RATE_JAHR,
                            IDC_DLE_BSV_RATE_JAHR_SPIN,
                            IDC_DLE_BSV_GUTHABENZINS,
                            IDC_DLE_BSV_DARLEHEN,
                            IDC_DLE_BSV_GEB_PRZ,
                            IDC_DLE_BSV_GEB,
                            IDC_DLE_BSV_MONAT,
                            IDC_DLE_BSV_JAHR,
                            IDC_DLE_BSV_NOMINAL,
                            IDC_DLE_BSV_TILGUNG,
                            IDC_DLE_BSV_TILGUNG_LINK};
// The position is the value kept in the loan: 0 annuity, 1 due at the end, 2 repayment loan, 3
// building society. Reordering the list would give stored loans another kind, and the enabling in
// ShowDarlehen() tests the same numbers.
constexpr int kArten[] = {IDC_DLE_ANNUITAET, IDC_DLE_ENDFAELLIG, IDC_DLE_TILGUNGSDARLEHEN, IDC_DLE_BSV};
// The position is again the stored value, from 0 for monthly to 3 for yearly.
constexpr int kIntervalle[] = {IDC_DLE_MONATLICH, IDC_DLE_VIERTELJAEHRLICH, IDC_DLE_HALBJAEHRLICH,
                               IDC_DLE_JAEHRLICH};
} // namespace

CImmobilienDarlehenEditDlg::CImmobilienDarlehenEditDlg(CWnd* parent)
    : CDialog(IDD_DARLEHEN_EDIT, parent), m_UserVal(unsigned(CKvApp::GetCurrentUserID()))
{
    for (int id : kMoney)
        m_Edits.Add(id, CVal::T_MONEY);
    for (int id : kZahl)
        m_Edits.Add(id, CVal::T_ULONG);
    for (int id : kText)
        m_Edits.Add(id, CVal::T_TEXT);
    // Naming the key is enough to create the control in the map. The entries must exist before
    // DoDataExchange() walks the map to bind them, and std::map keeps their addresses stable
    // afterwards.
    for (int id : kMonatSpins)
        m_Spins[id];
    for (int id : kJahrSpins)
        m_Spins[id];
    m_Spins[IDC_DLE_FESTSCHREIBUNG_SPIN];
    m_Grid.SetMode(2);
}

void CImmobilienDarlehenEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    m_Edits.Bind(dx);
    DDX_Control(dx, IDC_DLE_GRID, m_Grid);
    // Binds exactly the arrows that the constructor entered; one missing there would stay unbound
    // and get no range on the screen.
    for (auto& [id, spin] : m_Spins)
        DDX_Control(dx, id, spin);
    DDX_Control(dx, IDC_DLE_KONDITION, m_linkKondition);
    DDX_Control(dx, IDC_DLE_ZINS_STAFFELN, m_linkZins);
    DDX_Control(dx, IDC_DLE_TILG_STAFFELN, m_linkTilg);
    DDX_Control(dx, IDC_DLE_BSV_TILGUNG_LINK, m_linkBSV);
    DDX_Control(dx, IDC_DLE_GRID_HINZU, m_linkGridHinzu);
    DDX_Control(dx, IDC_DLE_GRID_LOESCHEN, m_linkGridLoeschen);
}

BOOL CImmobilienDarlehenEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The grid's rows belong to the property, not to the loan, so they can be loaded even when the
    // loan has no ID yet.
    if (m_pImmobilie)
        m_Grid.Load(m_pImmobilie->ID);
    m_ToolTip.Create(this);
    m_ToolTip.AddTool(GetDlgItem(IDC_DLE_TILGUNGSPLAN), "Tilgungsplan erstellen...");
    const int kaufjahr = m_pImmobilie ? m_pImmobilie->Kauf.year : 0;
    for (int id : kMonatSpins)
        m_Spins[id].SetRange32(1, 12);
    // A purchase in 2020 gives the years 2020 to 2070. Without a property the range is 0 to 50.
    for (int id : kJahrSpins)
        m_Spins[id].SetRange32(kaufjahr, kaufjahr + 50);
    m_Spins[IDC_DLE_FESTSCHREIBUNG_SPIN].SetRange32(0, 99);
    ShowDarlehen();
    return TRUE;
}

// Replaces the content of the whole form, so text not yet taken over by StoreDarlehen() is lost
// here. It does nothing without a property or before the window exists.
void CImmobilienDarlehenEditDlg::ShowDarlehen()
{
    if (!m_pImmobilie || !GetSafeHwnd())
        return;
    CImmobilie& i = *m_pImmobilie;
    CDarlehen& d = m_Darlehen;
    // A loan without an ID has no row that periods could refer to, so both counts are 0 without a
    // query.
    const int zinsstufen = d.ID ? m_Zinssatz.GetCount(d.ID) : 0;
    const int tilgstufen = d.ID ? m_Tilgungssatz.GetCount(d.ID) : 0;
    // The property's totals are brought up to date before they are read below. The same three
    // calls in the same order precede SetEigenkapital() in OnKillfocusEK().
    i.SetWerbungskosten();
    i.SetMieteinnahmen();
    i.SetDarlehen();

    m_Edits.Money(IDC_DLE_OBJEKTKOSTEN, i.KaufpreisMitKueche());
    m_Edits.Money(IDC_DLE_NEBENKOSTEN, i.NebenkostenOhneKueche());
    m_Edits.Money(IDC_DLE_GESAMT, i.Gesamtaufwand());
    // The net sum of the loans less this one: a sum of 250,000 with 200,000 in this loan shows
    // 50,000 for the others.
    m_Edits.Money(IDC_DLE_ANDERE, CMoney(i.sumNettodarlehen().value - d.GetNettobetrag().value));
    m_Edits.Money(IDC_DLE_EK, i.Eigenkapital());
    m_Edits.Money(IDC_DLE_NETTO, d.GetNettobetrag());
    m_Edits.Money(IDC_DLE_BRUTTO, d.GetBrutto());
    m_Edits.Money(IDC_DLE_DISAGIO, d.GetDisagioProzent());
    m_Edits.Money(IDC_DLE_BEARBEITUNG, d.GetBearbeitungProzent());
    m_Edits.Money(IDC_DLE_NOMINAL, d.GetNominalProzent());
    m_Edits.Money(IDC_DLE_EFFEKTIV, d.EffektivProzent);
    m_Edits.Zahl(IDC_DLE_FESTSCHREIBUNG, d.GetFestschreibung());
    m_Edits.Money(IDC_DLE_ZINSNF, d.GetZinsNfProzent());
    m_Edits.Text(IDC_DLE_KREDITINSTITUT, d.Kreditinstitut);
    m_Edits.Money(IDC_DLE_TILGUNG, d.GetTilgungProzent());
    m_Edits.Money(IDC_DLE_TILGUNGSBETRAG, d.GetTilgungsbetrag());
    m_Edits.Text(IDC_DLE_LVTEXT, d.LVText);
    m_Edits.Money(IDC_DLE_BEITRAG, d.Beitrag);
    m_Edits.Money(IDC_DLE_BEITRAG_INDEX, d.BeitragIndex);
    m_Edits.Zahl(IDC_DLE_NEU_MONAT, d.BeitragNeuAbMonat);
    m_Edits.Zahl(IDC_DLE_NEU_JAHR, d.BeitragNeuAbJahr);
    m_Edits.Money(IDC_DLE_BEITRAG_NEU, d.BeitragNeu);
    m_Edits.Money(IDC_DLE_BEITRAG_NEU_INDEX, d.BeitragNeuIndex);
    m_Edits.Zahl(IDC_DLE_ABLAUF_MONAT, d.GetAblaufMonat());
    m_Edits.Zahl(IDC_DLE_ABLAUF_JAHR, d.GetAblaufJahr());
    m_Edits.Money(IDC_DLE_ABLAUFLEISTUNG, d.GetAblaufleistung());
    m_Edits.Money(IDC_DLE_BSV_START, d.GetBSV_Startguthaben());
    m_Edits.Money(IDC_DLE_BSV_EK, d.GetBSV_Eigenkapital());
    m_Edits.Money(IDC_DLE_BSV_RATE, d.GetBSV_Rate());
    m_Edits.Zahl(IDC_DLE_BSV_RATE_MONAT, d.GetBSV_RateMonat());
    m_Edits.Zahl(IDC_DLE_BSV_RATE_JAHR, d.GetBSV_RateJahr());
    m_Edits.Money(IDC_DLE_BSV_GUTHABENZINS, d.GetBSV_Guthabenzins());
    m_Edits.Money(IDC_DLE_BSV_DARLEHEN, d.GetBSV_Darlehen());
    m_Edits.Money(IDC_DLE_BSV_GEB_PRZ, d.GetBSV_AbschlussgebuehrProzent());
    m_Edits.Money(IDC_DLE_BSV_GEB, d.GetBSV_Abschlussgebuehr());
    m_Edits.Zahl(IDC_DLE_BSV_MONAT, d.GetBSV_Monat());
    m_Edits.Zahl(IDC_DLE_BSV_JAHR, d.GetBSV_Jahr());
    m_Edits.Money(IDC_DLE_BSV_NOMINAL, d.GetBSV_Nominal());
    m_Edits.Money(IDC_DLE_BSV_TILGUNG, d.GetBSV_Tilgung());
    m_Edits.Text(IDC_DLE_STTEXT, d.STText);
    m_Edits.Zahl(IDC_DLE_STMONAT, d.GetSTMonat());
    m_Edits.Zahl(IDC_DLE_STJAHR, d.GetSTJahr());
    m_Edits.Money(IDC_DLE_ST, d.GetSondertilgung());
    m_Edits.Text(IDC_DLE_STTEXT2, d.STText2);
    m_Edits.Zahl(IDC_DLE_STMONAT2, d.GetSTMonat2());
    m_Edits.Zahl(IDC_DLE_STJAHR2, d.GetSTJahr2());
    m_Edits.Money(IDC_DLE_ST2, d.GetSondertilgung2());
    // An empty text is shown as the standard wording. StoreDarlehen() reads the field back, so the
    // next store puts that wording into the property.
    m_Edits.Text(IDC_DLE_VKLTEXT, i.VKlText.empty() ? std::string("LV des Kunden") : i.VKlText);

    // With graded rates the label gives their number, for example "3 Nominalzinssätze"; with none
    // it names the single rate.
    SetDlgItemText(IDC_DLE_NOMINAL_LABEL,
                   zinsstufen > 0 ? Format("%d Nominalzinssätze", zinsstufen).c_str() : "Nominalzinssatz %");
    m_linkZins.SetText(zinsstufen > 0 ? "bearbeiten..." : "staffeln...");
    m_linkTilg.SetText(tilgstufen > 0 ? "Tilgungssätze bearbeiten..." : "Tilgungssatz staffeln...");

    // The members follow the loan here, since StoreDarlehen() takes kind and interval from them
    // and not from the buttons.
    m_nTilgungsart = d.GetTilgungsart();
    m_nIntervall = d.GetTilgungsverrechnung();
    const int art = m_nTilgungsart;
    // A stored value outside 0 to 3 matches no position and leaves all four buttons clear.
    for (int n = 0; n < 4; ++n)
        CheckDlgButton(kArten[n], n == art ? BST_CHECKED : BST_UNCHECKED);
    for (int n = 0; n < 4; ++n)
        CheckDlgButton(kIntervalle[n], n == m_nIntervall ? BST_CHECKED : BST_UNCHECKED);
    // Only the group of the chosen kind can be edited. Kind 3, for example, opens the kBauspar
    // fields and locks the other two groups; kind 0 locks all three.
    for (int id : kEndfaellig)
        GetDlgItem(id)->EnableWindow(art == 1);
    for (int id : kTilgungsdarlehen)
        GetDlgItem(id)->EnableWindow(art == 2);
    for (int id : kBauspar)
        GetDlgItem(id)->EnableWindow(art == 3);
    // Graded rates replace the single one, so its field is locked as soon as one period exists.
    GetDlgItem(IDC_DLE_NOMINAL)->EnableWindow(zinsstufen == 0);
    // The percentage needs both conditions: an annuity loan with two graded repayment rates has it
    // locked, and so has a building-society loan with none.
    GetDlgItem(IDC_DLE_TILGUNG)->EnableWindow(art == 0 && tilgstufen == 0);
}

// Reads locked fields too, so the values of one repayment kind survive a change to another. A
// field that is added to the form must be handled both here and in ShowDarlehen(), or the next
// redraw drops what was typed.
void CImmobilienDarlehenEditDlg::StoreDarlehen()
{
    if (!m_pImmobilie || !GetSafeHwnd())
        return;
    CImmobilie& i = *m_pImmobilie;
    CDarlehen& d = m_Darlehen;
    // Ties the loan to its property before the write; a new loan has no other link to it.
    d.IDImmobilie = i.ID;
    d.SetBearbeitungProzent(m_Edits.Money(IDC_DLE_BEARBEITUNG));
    d.SetBrutto(m_Edits.Money(IDC_DLE_BRUTTO));
    d.SetDisagioProzent(m_Edits.Money(IDC_DLE_DISAGIO));
    d.SetNominalProzent(m_Edits.Money(IDC_DLE_NOMINAL));
    d.EffektivProzent = m_Edits.Money(IDC_DLE_EFFEKTIV);
    d.SetFestschreibung(m_Edits.Zahl(IDC_DLE_FESTSCHREIBUNG));
    d.SetZinsNfProzent(m_Edits.Money(IDC_DLE_ZINSNF));
    // OnTilgungsart() must have updated the member by now, otherwise the old kind would be written
    // again.
    d.SetTilgungsart(m_nTilgungsart);
    d.SetTilgungProzent(m_Edits.Money(IDC_DLE_TILGUNG));
    d.STText = m_Edits.Text(IDC_DLE_STTEXT);
    d.SetSondertilgung(m_Edits.Money(IDC_DLE_ST));
    d.SetSTJahr(m_Edits.Zahl(IDC_DLE_STJAHR));
    d.SetSTMonat(m_Edits.Zahl(IDC_DLE_STMONAT));
    d.STText2 = m_Edits.Text(IDC_DLE_STTEXT2);
    d.SetSondertilgung2(m_Edits.Money(IDC_DLE_ST2));
    d.SetSTJahr2(m_Edits.Zahl(IDC_DLE_STJAHR2));
    d.SetSTMonat2(m_Edits.Zahl(IDC_DLE_STMONAT2));
    d.LVText = m_Edits.Text(IDC_DLE_LVTEXT);
    d.SetAblaufJahr(m_Edits.Zahl(IDC_DLE_ABLAUF_JAHR));
    d.SetAblaufleistung(m_Edits.Money(IDC_DLE_ABLAUFLEISTUNG));
    d.SetAblaufMonat(m_Edits.Zahl(IDC_DLE_ABLAUF_MONAT));
    d.Beitrag = m_Edits.Money(IDC_DLE_BEITRAG);
    d.BeitragIndex = m_Edits.Money(IDC_DLE_BEITRAG_INDEX);
    d.BeitragNeu = m_Edits.Money(IDC_DLE_BEITRAG_NEU);
    d.BeitragNeuAbJahr = m_Edits.Zahl(IDC_DLE_NEU_JAHR);
    d.BeitragNeuAbMonat = m_Edits.Zahl(IDC_DLE_NEU_MONAT);
    d.BeitragNeuIndex = m_Edits.Money(IDC_DLE_BEITRAG_NEU_INDEX);
    d.Kreditinstitut = m_Edits.Text(IDC_DLE_KREDITINSTITUT);
    d.SetTilgungsbetrag(m_Edits.Money(IDC_DLE_TILGUNGSBETRAG));
    d.SetTilgungsverrechnung(m_nIntervall);
    d.SetBSV_Eigenkapital(m_Edits.Money(IDC_DLE_BSV_EK));
    d.SetBSV_Startguthaben(m_Edits.Money(IDC_DLE_BSV_START));
    d.SetBSV_Guthabenzins(m_Edits.Money(IDC_DLE_BSV_GUTHABENZINS));
    d.SetBSV_RateJahr(m_Edits.Zahl(IDC_DLE_BSV_RATE_JAHR));
    d.SetBSV_RateMonat(m_Edits.Zahl(IDC_DLE_BSV_RATE_MONAT));
    // Only the percentage of the fee is read. The amount in IDC_DLE_BSV_GEB counts only after
    // OnKillfocusGebuehr() has converted it.
    d.SetBSV_AbschlussgebuehrProzent(m_Edits.Money(IDC_DLE_BSV_GEB_PRZ));
    d.SetBSV_Nominal(m_Edits.Money(IDC_DLE_BSV_NOMINAL));
    d.SetBSV_Rate(m_Edits.Money(IDC_DLE_BSV_RATE));
    d.SetBSV_Tilgung(m_Edits.Money(IDC_DLE_BSV_TILGUNG));
    d.SetBSV_Darlehen(m_Edits.Money(IDC_DLE_BSV_DARLEHEN));
    d.SetBSV_Jahr(m_Edits.Zahl(IDC_DLE_BSV_JAHR));
    d.SetBSV_Monat(m_Edits.Zahl(IDC_DLE_BSV_MONAT));
    d.SaveChanged();
    // This text belongs to the property, so storing the loan can change the property's row as
    // well. That is one reason why m_pImmobilie is among eigeneTabellen().
    i.VKlText = m_Edits.Text(IDC_DLE_VKLTEXT);
    i.UpdateChanged();
}

// OnChange() calls this on each change of a field, so it must bear being repeated.
void CImmobilienDarlehenEditDlg::speichernAbbrechen()
{
    kvdata::SetSpeichernAbbrechen(GetDlgItem(IDOK));
}

// Without the maximum rights the call does nothing, and the typed value concerns this loan only.
// m_Global is not in eigeneTabellen(), the list that OnCancel() hands to the undo.
void CImmobilienDarlehenEditDlg::setDefault(const char* key, const CMoney& betrag)
{
    if (CKvApp::CurrentUserHasMaxRights())
        m_Global.Set(key, betrag);
}

// The order matters: storing first puts the typed values into the loan, from which the redraw then
// shows the dependent figures. The other way round the redraw would overwrite the typing.
void CImmobilienDarlehenEditDlg::OnKillfocusSpeichernZeigen()
{
    speichernAbbrechen();
    StoreDarlehen();
    ShowDarlehen();
}

void CImmobilienDarlehenEditDlg::OnKillfocusKreditinstitut()
{
    // There is no redraw here, so the other fields keep their text as typed.
    StoreDarlehen();
}

// Leaving the field offers the rate as company default only. The loan itself receives it with the
// next StoreDarlehen().
void CImmobilienDarlehenEditDlg::OnKillfocusNominal()
{
    setDefault(kDefaultNominal, m_Edits.Money(IDC_DLE_NOMINAL));
}

void CImmobilienDarlehenEditDlg::OnKillfocusTilgung()
{
    setDefault(kDefaultTilgung, m_Edits.Money(IDC_DLE_TILGUNG));
}

void CImmobilienDarlehenEditDlg::OnKillfocusFestschreibung()
{
    // Repeats the rights check of setDefault(), which takes a CMoney and not a whole number.
    if (CKvApp::CurrentUserHasMaxRights())
        m_Global.Set(kDefaultFestschreibung, m_Edits.Zahl(IDC_DLE_FESTSCHREIBUNG));
}

void CImmobilienDarlehenEditDlg::OnKillfocusZinsNf()
{
    setDefault(kDefaultZinsNf, m_Edits.Money(IDC_DLE_ZINSNF));
}

// Adjusts the loans to the equity typed in. SetEigenkapital() may change the amount of a stored
// loan, so the form is written before the adjustment and the loan read again after it.
void CImmobilienDarlehenEditDlg::OnKillfocusEK()
{
    if (!m_pImmobilie)
        return;
    CImmobilie& i = *m_pImmobilie;
    // Taken before ShowDarlehen() fills the field with the calculated equity again.
    const CMoney eigenkapital = m_Edits.Money(IDC_DLE_EK);
    StoreDarlehen();
    i.SetWerbungskosten();
    i.SetMieteinnahmen();
    i.SetDarlehen();
    // The first loan's new amount goes into this dialog's undo list: Abbrechen takes back only
    // the columns that still hold what this desk wrote.
    CDarlehen* schreiber = i.m_pDarlehenSchreiber;
    i.m_pDarlehenSchreiber = &m_ErstesDarlehen;
    // Both settings count as off when the user has never set them.
    i.SetEigenkapital(eigenkapital, m_UserVal.GetZahl(kRunden, 0), m_UserVal.GetZahl(kEKNebenkosten, 0));
    // The property outlives this dialog and must not keep a pointer to its member
    // m_ErstesDarlehen.
    i.m_pDarlehenSchreiber = schreiber;
    // The adjusted loan may be the one shown here. Without reading it again, m_Darlehen and the
    // form would still hold the old amount, and the next store would work from that.
    if (m_Darlehen.ID)
        m_Darlehen.Seek(int(m_Darlehen.ID));
    ShowDarlehen();
}

// Lets the user enter the fee as an amount, although StoreDarlehen() reads only its percentage.
void CImmobilienDarlehenEditDlg::OnKillfocusGebuehr()
{
    m_Darlehen.SetBSV_Abschlussgebuehr(m_Edits.Money(IDC_DLE_BSV_GEB));
    // The loan has just converted the amount; its percentage must be in the form before
    // StoreDarlehen() reads it. If the loan makes 1 percent of the fee, 1 goes into the field.
    // Without this step the former percentage would be stored and undo the entry.
    m_Edits.Money(IDC_DLE_BSV_GEB_PRZ, m_Darlehen.GetBSV_AbschlussgebuehrProzent());
    StoreDarlehen();
    ShowDarlehen();
}

// Passes the focus on at once, which keeps the five calculated fields of the message map from
// being typed in.
void CImmobilienDarlehenEditDlg::OnSetfocusNurAnzeige()
{
    NextDlgCtrl();
}

// Turns the button's id into its position in kArten: IDC_DLE_BSV is at position 3, so kind 3 is
// stored and ShowDarlehen() opens the building-society fields. An id not in the list leaves the
// kind as it was.
void CImmobilienDarlehenEditDlg::OnTilgungsart(UINT id)
{
    for (int n = 0; n < 4; ++n)
        if (kArten[n] == int(id))
            m_nTilgungsart = n;
    speichernAbbrechen();
    StoreDarlehen();
    ShowDarlehen();
}

// Works like OnTilgungsart() with kIntervalle; the quarterly button, for example, stores 1.
void CImmobilienDarlehenEditDlg::OnIntervall(UINT id)
{
    for (int n = 0; n < 4; ++n)
        if (kIntervalle[n] == int(id))
            m_nIntervall = n;
    StoreDarlehen();
    ShowDarlehen();
}

void CImmobilienDarlehenEditDlg::OnSpinFestschreibung(NMHDR*, LRESULT* result)
{
    // Zero lets the arrow change the number; another value would block it. The notification comes
    // before the change, so the new number can't be stored here and is picked up by a later
    // StoreDarlehen().
    if (result)
        *result = 0;
    speichernAbbrechen();
}

void CImmobilienDarlehenEditDlg::OnChange(UINT)
{
    // The form shows its values without a change notification: this is the user's typing.
    speichernAbbrechen();
}

void CImmobilienDarlehenEditDlg::OnKondition()
{
    CImmobilienDarlehenskonditionenEditDlg dlg(this);
    // Closing with OK is not enough: the sub-dialog must also report that a condition was taken
    // over.
    if (dlg.DoModal() != IDOK || !dlg.m_bUebernommen)
        return;
    speichernAbbrechen();
    // What was typed but not yet written goes into the loan first, so the redraw keeps it.
    StoreDarlehen();
    // Must follow the store, which would otherwise put the old form values back over the new
    // conditions. ShowDarlehen() then brings them into the fields, where the next store finds
    // them.
    dlg.UebernehmenIn(m_Darlehen);
    ShowDarlehen();
}

void CImmobilienDarlehenEditDlg::OnZinsStaffeln()
{
    staffeln(0);
}

void CImmobilienDarlehenEditDlg::OnTilgStaffeln()
{
    staffeln(1);
}

// The periods belong to the loan's row: a new loan is written first so that they have an owner.
void CImmobilienDarlehenEditDlg::staffeln(int mode)
{
    StoreDarlehen();
    // Still no ID after the store means there is no row the periods could belong to.
    if (!m_Darlehen.ID)
        return;
    speichernAbbrechen();
    // The redraw counts the periods again and so renames the links and locks or frees the
    // single-rate fields.
    if (RunZinssaetzeDlg(this, m_Darlehen.ID, mode))
        ShowDarlehen();
}

// Opens the annuity calculator on the loan as it stands in the form. The rates and the start of
// the discount are set first, as OnTilgungsplan() also does before it uses the loan.
void CImmobilienDarlehenEditDlg::OnBSVTilgung()
{
    if (!m_pImmobilie)
        return;
    StoreDarlehen();
    m_Darlehen.SetZinssaetze();
    m_Darlehen.SetDisagioBeginn(m_pImmobilie->Kauf);
    CImmobilienBSVAnnuitaetDlg dlg(this);
    // The sub-dialog changes this very object, so its result is not asked for: the values are in
    // the loan whichever way it closes, and the redraw shows them.
    dlg.m_pDarlehen = &m_Darlehen;
    dlg.DoModal();
    ShowDarlehen();
}

void CImmobilienDarlehenEditDlg::OnGridHinzufuegen()
{
    if (!m_pImmobilie)
        return;
    // The row is inserted through the grid's own table object because that object is in
    // eigeneTabellen(); a local one would leave the new row out of the undo.
    CVKosten& v = m_Grid.m_VKosten;
    v.Blank();
    v.IDParent = m_pImmobilie->ID;
    v.Jahr = v.GetNextFreeJahr(m_pImmobilie->ID);
    v.Insert();
    // The list is read again so that the inserted row appears in it.
    m_Grid.Load(m_pImmobilie->ID);
    speichernAbbrechen();
}

void CImmobilienDarlehenEditDlg::OnGridLoeschen()
{
    // Reloads only when a row was really deleted.
    if (m_Grid.DeleteSelected() > 0 && m_pImmobilie)
        m_Grid.Load(m_pImmobilie->ID);
}

// Stores and redraws first, so that the plan is calculated from the same values the user sees.
void CImmobilienDarlehenEditDlg::OnTilgungsplan()
{
    if (!m_pImmobilie)
        return;
    StoreDarlehen();
    ShowDarlehen();
    // The plan needs more than the form holds: the loan's rates, the purchase date for the
    // discount and the start of the loan from the property. These must be set before
    // Tilgungsplan() runs.
    m_Darlehen.SetZinssaetze();
    m_Darlehen.SetDisagioBeginn(m_pImmobilie->Kauf);
    m_Darlehen.SetBeginn(m_pImmobilie->GetDarlehensbeginn());
    // The plan goes into the private folder by itself; the working directory stays.
    if (PrivateTempDir().empty())
    {
        AfxMessageBox("Konnte Temporärverzeichnis nicht ermitteln!", MB_ICONERROR);
        return;
    }
    m_Darlehen.Tilgungsplan("Tilgungsplan");
}

// Runs the storing actions of the kill-focus handlers for the field with this id and tells whether
// there was one. The focus change itself may run the same action again, so each must bear being
// repeated. Fields whose handler only writes a company default return false. A new handler that
// stores on leaving needs its case here too.
bool CImmobilienDarlehenEditDlg::verlassen(int id)
{
    switch (id)
    {
    case IDC_DLE_BRUTTO:
    case IDC_DLE_DISAGIO:
    case IDC_DLE_BEARBEITUNG:
    case IDC_DLE_TILGUNGSBETRAG:
    case IDC_DLE_BSV_GEB_PRZ:
        OnKillfocusSpeichernZeigen();
        return true;
    case IDC_DLE_KREDITINSTITUT:
        OnKillfocusKreditinstitut();
        return true;
    case IDC_DLE_EK:
        OnKillfocusEK();
        return true;
    case IDC_DLE_BSV_GEB:
        OnKillfocusGebuehr();
        return true;
    default:
        return false;
    }
}

void CImmobilienDarlehenEditDlg::OnOK()
{
    CWnd* fokus = CWnd::GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    // Return anywhere but on the OK button only moves on, so a value can be confirmed without
    // closing the dialog.
    if (!fokus || !ok || fokus->GetWx() != ok->GetWx())
    {
        // Return leaves the field: its action runs here, as the toolkit reports the focus
        // change of a window that is not the active one late or not at all.
        if (fokus)
            verlassen(int(kvdata::DialogIdOf(fokus)));
        MoveToNextField(*this);
        return;
    }
    // Brings in fields that have no storing handler of their own, such as the special repayments.
    // It must come before the undo entries are dropped, so that its own writes become final too.
    StoreDarlehen();
    // Entries from before the mark stay, so a caller can still take back its earlier changes.
    for (CTabelle* t : eigeneTabellen())
        t->DropUndoSince(m_nUndoMark);
    EndDialog(IDOK);
}

// A further table object that this dialog writes through has to be added here; otherwise OK would
// keep its undo entries and Abbrechen its changes.
std::vector<CTabelle*> CImmobilienDarlehenEditDlg::eigeneTabellen()
{
    return {&m_Darlehen, &m_Grid.m_VKosten, m_pImmobilie, &m_ErstesDarlehen};
}

void CImmobilienDarlehenEditDlg::OnCancel()
{
    // The property object is the caller's and may hold changes from before this dialog.
    const unsigned darlehen = m_Darlehen.ID;
    // The undo also works on m_Darlehen, so the loan's ID was noted beforehand for the check
    // below.
    CTabelle::UndoChanges(eigeneTabellen(), m_nUndoMark);
    // A loan this dialog made is gone again: the periods that the periods dialog kept for it go
    // too (that dialog's OK ended their own undo).
    CDarlehen weg;
    weg.SetDatabase(m_Darlehen.GetDatabase());
    // Tells a loan made here from an older one by looking for its row after the undo. If new loan
    // 57 is gone, the search fails and what hangs on 57 is deleted; an older loan is found again
    // and left alone.
    if (darlehen && !weg.Seek(int(darlehen)) && weg.GetStatus() != 0)
    {
        // The search found no row, so the ID is set by hand to tell DeleteComplete() whose
        // dependent rows to remove.
        weg.ID = darlehen;
        weg.DeleteComplete(false);
    }
    EndDialog(IDCANCEL);
}
