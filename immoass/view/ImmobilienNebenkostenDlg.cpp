/*
 * Edits the incidental purchase costs of one property, with kitchen, furniture, rent guarantee and
 * its list of income-related costs. Texts and ticks travel through maps keyed by control id:
 * UpdateData moves them between controls and maps, Speichern parses the maps into m_Immobilie and
 * stores it, and Anzeigen then recomputes the record and refills the form. Handlers save as soon
 * as a field is left, while m_bZeigt and m_bEnde hold back events fired during filling or closing.
 * Changes to the property and its main loan stay undoable until the end: OK clears the undo lists,
 * Cancel plays them back.
 */
#include "immoass/view/ImmobilienNebenkostenDlg.h"

#include "immoass/financingdialogs/ImmobilieBauzeitzinsenEditDlg.h"
#include "immoass/property/MietgarantieTexte.h"
#include "immoass/view/FeldText.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/view/NebenkostenRes.h"
#include "immoass/financingdialogs/NextField.h"
#include "immoass/view/WerbungskostenDlg.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"

#include <wx/spinbutt.h>

#include <cmath>
#include <string>
#include <vector>

// A save reads the whole form, not just the control that fired. Fields without an entry of their
// own, such as IDC_NK_ZUSATZ_TEXT, IDC_NK_KAPITALBESCHAFFUNG or IDC_NK_MAKLER_BEZ, are therefore
// taken along by the next save that another control or OK sets off.
BEGIN_MESSAGE_MAP(CImmobilienNebenkostenDlg, CDialog)
ON_EN_KILLFOCUS(IDC_NK_MAKLER_PRZ, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_NOTAR_PRZ, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_ZUSATZ, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_EINZAHLUNG, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_KUECHE, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_KUECHE_BEZ, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_KUECHE_MONAT, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_KUECHE_JAHR, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_KUECHE_JAHRE, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_MOEBEL, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_MOEBEL_BEZ, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_MOEBEL_MONAT, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_MOEBEL_JAHR, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_MOEBEL_JAHRE, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_MOEBEL_MIETZUSCHLAG, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_ZUSCHUSS_QM, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_MIETGARANTIE_MONATE, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_MIETGARANTIE_JAHR, OnSpeichern)
ON_EN_KILLFOCUS(IDC_NK_ERHALTUNGSAUFWAND, OnSpeichern)
ON_CBN_KILLFOCUS(IDC_NK_MIETGARANTIE_TEXT, OnSpeichern)
ON_CBN_SELCHANGE(IDC_NK_GREST_AUF, OnSpeichern)
ON_BN_CLICKED(IDC_NK_ZUSCHUSS, OnSpeichern)
ON_BN_CLICKED(IDC_NK_BEREITST, OnSpeichern)
ON_NOTIFY(UDN_DELTAPOS, IDC_NK_MIETGARANTIE_JAHR_SPIN, OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_NK_KUECHE_MONAT_SPIN, OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_NK_KUECHE_JAHR_SPIN, OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_NK_MOEBEL_MONAT_SPIN, OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_NK_MOEBEL_JAHR_SPIN, OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_NK_ZUSATZ_MTL_JAHR_SPIN, OnSpinOhneSpeichern)
ON_EN_KILLFOCUS(IDC_NK_GREST_PRZ, OnKillfocusGrestPrz)
ON_BN_CLICKED(IDC_NK_KUECHE_KP, OnSpeichernMarkieren)
ON_BN_CLICKED(IDC_NK_MOEBEL_KP, OnSpeichernMarkieren)
ON_BN_CLICKED(IDC_NK_MOEBEL_OBJEKTWERT, OnSpeichernMarkieren)
ON_BN_CLICKED(IDC_NK_MOEBEL_SUPP, OnSpeichernMarkieren)
ON_BN_CLICKED(IDC_NK_MIETPOOLHINWEIS, OnSpeichernMarkieren)
ON_BN_CLICKED(IDC_NK_MIETGARANTIE_MWST, OnSpeichernMarkieren)
ON_BN_CLICKED(IDC_NK_MIETGARANTIE_FINANZ, OnSpeichernMarkieren)
ON_CBN_SELCHANGE(IDC_NK_MIETGARANTIE_TEXT, OnSpeichernMarkieren)
ON_CBN_EDITCHANGE(IDC_NK_MIETGARANTIE_TEXT, OnMietgarantieTippen)
ON_EN_KILLFOCUS(IDC_NK_MAKLER, OnKillfocusMakler)
ON_EN_KILLFOCUS(IDC_NK_NOTAR, OnKillfocusNotar)
ON_EN_KILLFOCUS(IDC_NK_MIETGARANTIE_GEBUEHR, OnKillfocusMietgarantie)
ON_EN_KILLFOCUS(IDC_NK_ZUSCHUSS_BETRAG, OnKillfocusZuschuss)
ON_EN_KILLFOCUS(IDC_NK_BANKGEB_BEZ, OnKillfocusBankgebBez)
ON_EN_SETFOCUS(IDC_NK_KAUFPREIS_OBJEKT, OnAnzeigeFokus)
ON_EN_SETFOCUS(IDC_NK_SANIERUNG, OnAnzeigeFokus)
ON_EN_SETFOCUS(IDC_NK_OBJEKTKOSTEN, OnAnzeigeFokus)
ON_EN_SETFOCUS(IDC_NK_GREST, OnAnzeigeFokus)
ON_EN_SETFOCUS(IDC_NK_BANKGEB, OnAnzeigeFokus)
ON_EN_SETFOCUS(IDC_NK_BAUZEITZINSEN_BETRAG, OnAnzeigeFokus)
ON_EN_SETFOCUS(IDC_NK_BEREITST_BETRAG, OnAnzeigeFokus)
ON_EN_SETFOCUS(IDC_NK_GESAMTAUFWAND, OnAnzeigeFokus)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_NK_WERBUNGSKOSTEN, OnItemchangedWerbungskosten)
ON_BN_CLICKED(IDC_NK_WK_HINZUFUEGEN, OnWkHinzufuegen)
ON_BN_CLICKED(IDC_NK_WK_BEARBEITEN, OnWkBearbeiten)
ON_BN_CLICKED(IDC_NK_WK_LOESCHEN, OnWkLoeschen)
ON_BN_CLICKED(IDC_NK_WK_ZUORDNEN, OnWkZuordnen)
ON_BN_CLICKED(IDC_NK_ZUWEISEN, OnZuweisen)
ON_BN_CLICKED(IDC_NK_BAUZEITZINSEN, OnBauzeitzinsen)
END_MESSAGE_MAP()

namespace
{
using feld::betragAus;
using feld::zahlAus;
using feld::zahlText;

// Lookup keys of stored settings, the first read and written through m_UserVal, the second through
// m_Global. Values are found by this exact text, so a changed spelling no longer finds what was
// stored before.
const char* const kMaklerBezeichnung = "IMMOASS Maklergebühr-Bezeichnung";
const char* const kKapitalbeschaffung = "IMMOASS Letzte Angabe Kapitalbeschaffungsanteil in Prozent";
const char* const kKueche = "Küche";
const char* const kMoebel = "Möblierung";

// The short form drops trailing zero decimals ("3,5" for 3.50); the others keep them.
struct BetragFeld
{
    int id;
    // A pointer to member: r.*f.spalte picks this column of the record r, which lets one loop in
    // Speichern serve every row of the table.
    CMoney CImmobilie::*spalte;
    bool kurz;
};
struct TextFeld
{
    int id;
    std::string CImmobilie::*spalte;
};
struct ZahlFeld
{
    int id;
    int CImmobilie::*spalte;
};

// The constructor makes an edit for each row and Speichern reads each row back, but Anzeigen fills
// these fields one by one. A new row therefore needs its own line in Anzeigen too; otherwise the
// field opens empty and the first save overwrites the column with what that empty text parses to.
const BetragFeld kBetraege[] = {
    {IDC_NK_GREST_PRZ, &CImmobilie::GwStPrz, true},
    {IDC_NK_NOTAR_PRZ, &CImmobilie::NotarProzent, true},
    {IDC_NK_MAKLER_PRZ, &CImmobilie::MaklerProzent, true},
    {IDC_NK_ZUSCHUSS_QM, &CImmobilie::DenkmalzuschussProQm, true},
    {IDC_NK_MIETGARANTIE_MONATE, &CImmobilie::MietgarantieMonate, true},
    {IDC_NK_ERHALTUNGSAUFWAND, &CImmobilie::Erhaltungsaufwand, false},
    {IDC_NK_KUECHE, &CImmobilie::Kueche, false},
    {IDC_NK_MOEBEL, &CImmobilie::Moebel, false},
    {IDC_NK_MOEBEL_MIETZUSCHLAG, &CImmobilie::MoebelMietzuschlag, false},
    {IDC_NK_EINZAHLUNG, &CImmobilie::IF_EinmaligeEinzahlung, false},
    {IDC_NK_ZUSATZ, &CImmobilie::ZusatzKosten, false},
    {IDC_NK_ZUSATZ_MTL, &CImmobilie::ZusatzKostenMtl, false},
};
// As with the amounts, creation and saving loop over this table while Anzeigen sets each text by
// name.
const TextFeld kTexte[] = {
    {IDC_NK_BANKGEB_BEZ, &CImmobilie::BankgebBez},
    {IDC_NK_KUECHE_BEZ, &CImmobilie::KuecheBezeichnung},
    {IDC_NK_MOEBEL_BEZ, &CImmobilie::MoebelBezeichnung},
    {IDC_NK_ZUSATZ_TEXT, &CImmobilie::ZusatzKostenText},
    {IDC_NK_ZUSATZ_MTL_TEXT, &CImmobilie::ZusatzKostenMtlText},
};
// Whole numbers shown empty for 0; the due year of the rent guarantee shows 0 as it is.
const ZahlFeld kZahlen[] = {
    {IDC_NK_KUECHE_MONAT, &CImmobilie::KuecheAfAabMonat},
    {IDC_NK_KUECHE_JAHR, &CImmobilie::KuecheAfAabJahr},
    {IDC_NK_KUECHE_JAHRE, &CImmobilie::KuecheAfAJahre},
    {IDC_NK_MOEBEL_MONAT, &CImmobilie::MoebelAfAabMonat},
    {IDC_NK_MOEBEL_JAHR, &CImmobilie::MoebelAfAabJahr},
    {IDC_NK_MOEBEL_JAHRE, &CImmobilie::MoebelAfAJahre},
    {IDC_NK_ZUSATZ_MTL_JAHR, &CImmobilie::ZusatzKostenMtlJahr},
};
// Columns stored the same way round as their box. IDC_NK_MIETGARANTIE_FINANZ is left out because
// its column is the negation of the tick, so it is converted by hand in Anzeigen and Speichern.
const ZahlFeld kChecks[] = {
    {IDC_NK_BEREITST, &CImmobilie::BereitstFinanzieren},
    {IDC_NK_MIETPOOLHINWEIS, &CImmobilie::Mietpoolhinweis},
    {IDC_NK_MIETGARANTIE_MWST, &CImmobilie::MietgarantieMwSt},
    {IDC_NK_ZUSCHUSS, &CImmobilie::Denkmalzuschuss},
    {IDC_NK_KUECHE_KP, &CImmobilie::KuecheKP},
    {IDC_NK_MOEBEL_SUPP, &CImmobilie::MoebelSupp},
    {IDC_NK_MOEBEL_KP, &CImmobilie::MoebelKP},
    {IDC_NK_MOEBEL_OBJEKTWERT, &CImmobilie::MoebelZumObjektwert},
};
// Shown only: computed from the record, they pass the focus on.
const int kAnzeigen[] = {
    IDC_NK_KAUFPREIS_OBJEKT,     IDC_NK_SANIERUNG,       IDC_NK_OBJEKTKOSTEN, IDC_NK_GREST, IDC_NK_BANKGEB,
    IDC_NK_BAUZEITZINSEN_BETRAG, IDC_NK_BEREITST_BETRAG, IDC_NK_GESAMTAUFWAND};
// Amounts that set a percentage when they are left.
const int kSetzendeBetraege[] = {IDC_NK_NOTAR, IDC_NK_MAKLER, IDC_NK_MIETGARANTIE_GEBUEHR,
                                 IDC_NK_ZUSCHUSS_BETRAG};
// The furniture fields that its suppression switches off.
const int kMoebelFelder[] = {IDC_NK_MOEBEL_BEZ,
                             IDC_NK_MOEBEL_MONAT,
                             IDC_NK_MOEBEL_MONAT_SPIN,
                             IDC_NK_MOEBEL_JAHR,
                             IDC_NK_MOEBEL_JAHR_SPIN,
                             IDC_NK_MOEBEL_JAHRE,
                             IDC_NK_MOEBEL,
                             IDC_NK_MOEBEL_KP,
                             IDC_NK_MOEBEL_OBJEKTWERT,
                             IDC_NK_MOEBEL_MIETZUSCHLAG};
struct SpinFeld
{
    int spin, feld;
};
// Ties each arrow pair to its number field. The table sets the ranges in OnInitDialog, the
// positions in Anzeigen and the target field in spinSchritt, so an arrow pair missing here would
// have none of the three.
const SpinFeld kSpins[] = {
    {IDC_NK_MIETGARANTIE_JAHR_SPIN, IDC_NK_MIETGARANTIE_JAHR},
    {IDC_NK_KUECHE_MONAT_SPIN, IDC_NK_KUECHE_MONAT},
    {IDC_NK_KUECHE_JAHR_SPIN, IDC_NK_KUECHE_JAHR},
    {IDC_NK_MOEBEL_MONAT_SPIN, IDC_NK_MOEBEL_MONAT},
    {IDC_NK_MOEBEL_JAHR_SPIN, IDC_NK_MOEBEL_JAHR},
    {IDC_NK_ZUSATZ_MTL_JAHR_SPIN, IDC_NK_ZUSATZ_MTL_JAHR},
};

// Whole units without decimals, for the notes on what is not financed.
std::string ohneDezimalen(CMoney betrag)
{
    return CMoney(betrag.value).Str(-2, true);
}

// Strips blanks only; tabs and line breaks stay. For "  Bad " a is 2 and b is 4, so substr(2, 3)
// gives "Bad".
std::string getrimmt(const std::string& text)
{
    const size_t a = text.find_first_not_of(' ');
    // Text that is empty or all blanks has no first character to start from, and substr would
    // throw with npos as its start.
    if (a == std::string::npos)
        return "";
    const size_t b = text.find_last_not_of(' ');
    return text.substr(a, b - a + 1);
}
} // namespace

// Fills the maps of edits, boxes and arrows completely before the window exists. DoDataExchange
// binds the arrows and boxes by walking their maps, so an id that is not entered here is never
// connected to its control.
CImmobilienNebenkostenDlg::CImmobilienNebenkostenDlg(CWnd* parent)
    : CDialog(IDD_NEBENKOSTEN, parent), m_UserVal(0), m_Global(0)
{
    // The settings belong to a user, so the owner has to be set before the first value is read
    // from m_UserVal.
    m_UserVal.SetOwnerID(unsigned(CKvApp::GetCurrentUserID()));
    m_strMaklerBezeichnung = m_UserVal.GetText(kMaklerBezeichnung, "Maklergebühr").c_str();
    for (const BetragFeld& f : kBetraege)
        m_Edits[f.id] = std::make_unique<CEditMoney>();
    for (int id : kAnzeigen)
        m_Edits[id] = std::make_unique<CEditMoney>();
    for (int id : kSetzendeBetraege)
        m_Edits[id] = std::make_unique<CEditMoney>();
    m_Edits[IDC_NK_KAPITALBESCHAFFUNG] = std::make_unique<CEditMoney>();
    for (const TextFeld& f : kTexte)
        m_Edits[f.id] = std::make_unique<CEditStandard>();
    for (const ZahlFeld& f : kZahlen)
        m_Edits[f.id] = std::make_unique<CEditStandard>();
    m_Edits[IDC_NK_MIETGARANTIE_JAHR] = std::make_unique<CEditStandard>();
    m_Edits[IDC_NK_MAKLER_BEZ] = std::make_unique<CEditStandard>();
    for (const ZahlFeld& f : kChecks)
        m_Checks[f.id] = 0;
    m_Checks[IDC_NK_MIETGARANTIE_FINANZ] = 0;
    // Indexing alone creates the arrow control under its id; nothing needs to be assigned.
    for (const SpinFeld& s : kSpins)
        m_Spins[s.spin];
}

CImmobilienNebenkostenDlg::~CImmobilienNebenkostenDlg()
{
    // The record holds a pointer to m_DarlehenSchreiber, a member of this dialog. It is cleared in
    // the destructor body, which runs before any member is destroyed, so no later step of the
    // teardown can reach a dead writer through it.
    m_Immobilie.m_pDarlehenSchreiber = nullptr;
}

// Runs in both directions: UpdateData(TRUE) brings the controls into the maps, UpdateData(FALSE)
// the maps into the controls. The record is not touched here; that is left to Speichern and
// Anzeigen.
void CImmobilienNebenkostenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    feld::editsAustauschen(dx, m_Edits, m_Felder);
    for (auto& [id, spin] : m_Spins)
        DDX_Control(dx, id, spin);
    for (auto& [id, wert] : m_Checks)
        DDX_Check(dx, id, wert);
    DDX_Control(dx, IDC_NK_GREST_AUF, m_comboGrEStAuf);
    DDX_Control(dx, IDC_NK_MIETGARANTIE_TEXT, m_comboMietgarantie);
    DDX_Control(dx, IDC_NK_WERBUNGSKOSTEN, m_ListeWerbungskosten);
    DDX_Control(dx, IDC_NK_WK_ZUORDNEN, m_linkZuordnen);
    DDX_CBIndex(dx, IDC_NK_GREST_AUF, m_nGrEStAuf);
    // The rent guarantee combo takes free text, so its wording is exchanged by hand rather than by
    // index. On the way out it is written only if it differs, which leaves a combo that already
    // shows the text alone.
    if (dx->m_bSaveAndValidate)
        m_Felder[IDC_NK_MIETGARANTIE_TEXT] = m_comboMietgarantie.GetWindowText();
    else if (m_comboMietgarantie.GetWindowText() != m_Felder[IDC_NK_MIETGARANTIE_TEXT])
        m_comboMietgarantie.SetWindowText(m_Felder[IDC_NK_MIETGARANTIE_TEXT]);
}

BOOL CImmobilienNebenkostenDlg::OnInitDialog()
{
    // Creating and filling the controls can fire their change events. Without this flag a handler
    // would save the still empty fields over the record.
    m_bZeigt = true;
    CDialog::OnInitDialog();
    // The position in this list is the stored value of GrunderwerbsteuerAuf: 0 for "Keine", 1 for
    // "auf Grundstück", up to 3 for "auf Objektkosten". Reordering the texts would change the
    // meaning of stored rows.
    for (const char* text : {"Keine", "auf Grundstück", "auf Gebäude und Grundstück", "auf Objektkosten"})
        m_comboGrEStAuf.AddString(text);
    m_Immobilie.SetWerbungskosten();
    m_Immobilie.SetMieteinnahmen();
    m_Immobilie.SetDarlehen();
    // Taken once at opening. Every later Anzeigen hands this same figure to SetHauptdarlehen, so
    // repeated saves start from the equity the property came with and not from the result of the
    // save before.
    m_Eigenkapital = m_Immobilie.Eigenkapital();
    // The writer is attached before the first Anzeigen, which already calls SetHauptdarlehen. It
    // keeps its own undo list, which OnCancel plays back together with that of the property.
    m_DarlehenSchreiber.SetDatabase(m_Immobilie.GetDatabase());
    m_Immobilie.m_pDarlehenSchreiber = &m_DarlehenSchreiber;
    const int kaufJahr = m_Immobilie.Kauf.year;
    for (const SpinFeld& s : kSpins)
    {
        const bool monat = s.feld == IDC_NK_KUECHE_MONAT || s.feld == IDC_NK_MOEBEL_MONAT;
        // Months run from 1 to 12, years from the purchase year to 15 years later: a purchase in
        // 2020 gives 2020 to 2035.
        m_Spins[s.spin].SetRange(monat ? 1 : kaufJahr, monat ? 12 : kaufJahr + 15);
    }
    m_ListeWerbungskosten.Init();
    MietgarantieTexteLaden();
    m_bZeigt = false;
    Anzeigen();
    return TRUE;
}

// No flag of the dialog records the changed state. OnOK later looks at the caption of this button
// to decide whether to save.
void CImmobilienNebenkostenDlg::markieren()
{
    kvdata::SetSpeichernAbbrechen(GetDlgItem(IDOK));
}

// ---- display and save

void CImmobilienNebenkostenDlg::Anzeigen()
{
    // More than a display: it also sets the main loan again and fills gaps in the record, such as
    // missing names and write-off years, which the next save then stores. The flag stays up until
    // the controls are filled, so their events do not start a save from a half-filled form.
    m_bZeigt = true;
    CImmobilie& r = m_Immobilie;
    r.SetWerbungskosten();
    r.SetMieteinnahmen();
    r.SetDarlehen();
    // Comes before the fields are filled, so the sums and fees read below are those of the record
    // after its main loan has been set.
    r.SetHauptdarlehen(m_Eigenkapital, m_UserVal.GetZahl("IMMOASS Darlehen runden", 0),
                       m_UserVal.GetZahl("IMMOASS Eigenkapital in Hoehe der Nebenkosten", 0));

    m_Checks[IDC_NK_BEREITST] = r.BereitstFinanzieren;
    m_Felder[IDC_NK_BANKGEB_BEZ] = r.BankgebBez.c_str();
    // The text the method returns goes back into the column, so that record and combo agree and
    // the next save reads the same wording again.
    r.MietgarantieText = r.MietGarantieText();
    m_Felder[IDC_NK_MIETGARANTIE_TEXT] = r.MietgarantieText.c_str();
    m_Felder[IDC_NK_MIETGARANTIE_MONATE] = CString(r.MietgarantieMonate.ShortText());
    m_Felder[IDC_NK_MIETGARANTIE_GEBUEHR] = CString(r.Mietgarantiegebuehr(0).Text());
    m_Felder[IDC_NK_MIETGARANTIE_JAHR].Format("%d", r.MietgarantieJahr);
    m_Checks[IDC_NK_MIETPOOLHINWEIS] = r.Mietpoolhinweis;
    m_Checks[IDC_NK_MIETGARANTIE_MWST] = r.MietgarantieMwSt;
    // The column says "not financed", the box says "financed": a stored 1 shows as no tick, a
    // stored 0 as a tick. Speichern turns it round again.
    m_Checks[IDC_NK_MIETGARANTIE_FINANZ] = r.MietgaNichtFinanz ? 0 : 1;

    m_Felder[IDC_NK_KAUFPREIS_OBJEKT] = CString(r.KaufpreisObjekt().Text());
    m_Felder[IDC_NK_SANIERUNG] = CString(r.Sanierungskosten().Text());
    m_Felder[IDC_NK_OBJEKTKOSTEN] = CString(r.Kaufpreis().Text());
    m_Felder[IDC_NK_GESAMTAUFWAND] = CString(r.Gesamtaufwand().Text());
    m_Felder[IDC_NK_MAKLER_PRZ] = CString(r.MaklerProzent.ShortText());
    m_nGrEStAuf = r.GrunderwerbsteuerAuf;
    m_Felder[IDC_NK_GREST] = CString(r.Grunderwerbsteuer().Text());
    // With a post code the state's rate at the purchase date stands, not the typed one.
    m_Felder[IDC_NK_GREST_PRZ] = CString(r.GrunderwerbsteuerProzent().ShortText());

    // 50 is the column's default: the share last entered anywhere stands in for it.
    if (r.KapitalbeschaffungProzent.value == 50)
        r.KapitalbeschaffungProzent = m_Global.GetBetrag(kKapitalbeschaffung, 50.0);
    m_Felder[IDC_NK_KAPITALBESCHAFFUNG] = CString(r.KapitalbeschaffungProzent.ShortText());

    m_Felder[IDC_NK_MAKLER] = CString(r.Maklergebuehr().Text());
    m_Felder[IDC_NK_NOTAR_PRZ] = CString(r.NotarProzent.ShortText());
    m_Felder[IDC_NK_NOTAR] = CString(r.Notargebuehr().Text());
    m_Felder[IDC_NK_BANKGEB] = CString(r.sumBearbeitung().Text());
    m_Checks[IDC_NK_ZUSCHUSS] = r.Denkmalzuschuss;
    m_Felder[IDC_NK_ZUSCHUSS_QM] = CString(r.DenkmalzuschussProQm.ShortText());
    m_Felder[IDC_NK_ZUSCHUSS_BETRAG] = CString(r.BautraegerZuschuss().Text());

    if (CWnd* w = GetDlgItem(IDC_NK_BAUZEITZINSEN))
        w->EnableWindow(r.ZinsUndTilgung >= 1);
    // Stays empty when the interest is financed or 0. It is written in either case, since an empty
    // text is what clears a note left by the previous display.
    CString bauzeitText;
    const CMoney bauzeitzinsen = r.BauzeitZinsen(0);
    if (r.BauzeitzinsenFinanzieren)
        m_Felder[IDC_NK_BAUZEITZINSEN_BETRAG] = CString(bauzeitzinsen.Text());
    else
    {
        m_Felder[IDC_NK_BAUZEITZINSEN_BETRAG] = "";
        if (bauzeitzinsen.value != 0)
            bauzeitText.Format("Bauzeitzinsen in Höhe von %s werden nicht finanziert.",
                               ohneDezimalen(bauzeitzinsen).c_str());
    }
    SetDlgItemText(IDC_NK_BAUZEITZINSEN_TEXT, bauzeitText);

    // Same pattern as for the building interest: the amount stands either in the field or, if not
    // financed and not 0, in the note beside it.
    CString bereitText;
    const CMoney bereit = r.sumBereitstellungsZinsen(0);
    if (r.BereitstFinanzieren)
        m_Felder[IDC_NK_BEREITST_BETRAG] = CString(bereit.Text());
    else
    {
        m_Felder[IDC_NK_BEREITST_BETRAG] = "";
        if (bereit.value != 0)
            bereitText.Format("(%s werden nicht mitfinanziert)", ohneDezimalen(bereit).c_str());
    }
    SetDlgItemText(IDC_NK_BEREITST_TEXT, bereitText);

    m_Felder[IDC_NK_KUECHE] = CString(r.Kueche.Text());
    m_Checks[IDC_NK_KUECHE_KP] = r.KuecheKP;
    r.KuecheBezeichnung = getrimmt(r.KuecheBezeichnung);
    if (r.KuecheBezeichnung.empty())
        r.KuecheBezeichnung = kKueche;
    m_Felder[IDC_NK_KUECHE_BEZ] = r.KuecheBezeichnung.c_str();
    // A row that has only a yearly percentage gets its years from it, cut to whole years: 12.5 %
    // gives 8, 15 % gives 6. This must run before the loop over kZahlen below, which puts the
    // years into their field. Since it applies whenever the years are 0, a years field that was
    // emptied fills again while a percentage is stored.
    if (r.KuecheAfAJahre == 0 && r.KuecheProzent.value != 0)
        r.KuecheAfAJahre = int(100 / r.KuecheProzent.value);

    m_Felder[IDC_NK_MOEBEL] = CString(r.Moebel.Text());
    r.MoebelBezeichnung = getrimmt(r.MoebelBezeichnung);
    if (r.MoebelBezeichnung.empty())
        r.MoebelBezeichnung = kMoebel;
    m_Felder[IDC_NK_MOEBEL_BEZ] = r.MoebelBezeichnung.c_str();
    if (r.MoebelAfAJahre == 0 && r.MoebelProzent.value != 0)
        r.MoebelAfAJahre = int(100 / r.MoebelProzent.value);
    m_Felder[IDC_NK_MOEBEL_MIETZUSCHLAG] = CString(r.MoebelMietzuschlag.Text());
    m_Checks[IDC_NK_MOEBEL_SUPP] = r.MoebelSupp;
    m_Checks[IDC_NK_MOEBEL_KP] = r.MoebelKP;
    m_Checks[IDC_NK_MOEBEL_OBJEKTWERT] = r.MoebelZumObjektwert;
    // The caption carries the furniture name, so it is set only after an empty name has been
    // replaced, and it follows a renaming at the next display.
    SetDlgItemText(IDC_NK_MOEBEL_SUPP, Format("%s unterdrücken", r.MoebelBezeichnung.c_str()).c_str());

    for (const ZahlFeld& f : kZahlen)
        m_Felder[f.id] = zahlText(r.*f.spalte);
    m_Felder[IDC_NK_ZUSATZ] = CString(r.ZusatzKosten.Text());
    m_Felder[IDC_NK_ZUSATZ_MTL] = CString(r.ZusatzKostenMtl.Text());
    m_Felder[IDC_NK_EINZAHLUNG] = CString(r.IF_EinmaligeEinzahlung.Text());
    m_Felder[IDC_NK_ERHALTUNGSAUFWAND] = CString(r.Erhaltungsaufwand.Text());
    m_Felder[IDC_NK_ZUSATZ_TEXT] = r.ZusatzKostenText.c_str();
    m_Felder[IDC_NK_ZUSATZ_MTL_TEXT] = r.ZusatzKostenMtlText.c_str();
    m_Felder[IDC_NK_MAKLER_BEZ] = m_strMaklerBezeichnung;

    if (m_ListeWerbungskosten.GetSafeHwnd())
        m_ListeWerbungskosten.LoadData(int(r.ID));
    UpdateData(FALSE);
    // The arrows step from what the field shows.
    for (const SpinFeld& s : kSpins)
        m_Spins[s.spin].SetPos(zahlAus(m_Felder[s.feld]));
    // Runs once the controls hold the new record state, so the furniture fields follow the
    // suppression box at each display and after each save.
    moebelFreigeben();
    m_bZeigt = false;
}

// The suppression box itself is not in kMoebelFelder; it stays enabled so that the furniture can
// be switched on again.
void CImmobilienNebenkostenDlg::moebelFreigeben()
{
    const bool an = m_Immobilie.MoebelSupp == 0;
    for (int id : kMoebelFelder)
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(an);
}

void CImmobilienNebenkostenDlg::Speichern()
{
    // Fetches all controls first, because the maps may still hold the texts of the last display.
    // It does not look at m_bZeigt or m_bEnde; the event handlers check these before they call it.
    UpdateData(TRUE);
    // The broker-fee label is no column: it waits in its member for OK.
    m_strMaklerBezeichnung = m_Felder[IDC_NK_MAKLER_BEZ];
    CImmobilie& r = m_Immobilie;
    r.BereitstFinanzieren = m_Checks[IDC_NK_BEREITST];
    r.BankgebBez = m_Felder[IDC_NK_BANKGEB_BEZ].str();
    // The combo reports -1 while nothing is selected; that is stored as 0, "Keine".
    r.GrunderwerbsteuerAuf = m_nGrEStAuf < 0 ? 0 : m_nGrEStAuf;
    r.KapitalbeschaffungProzent = betragAus(m_Felder[IDC_NK_KAPITALBESCHAFFUNG]);
    // Has to be stored before Anzeigen runs below. Anzeigen replaces a share of 50 by this global
    // value, so a 50 just typed would otherwise turn back into the share entered before it, say
    // 30.
    m_Global.Set(kKapitalbeschaffung, r.KapitalbeschaffungProzent);
    r.MietgarantieText = m_Felder[IDC_NK_MIETGARANTIE_TEXT].str();
    r.MietgarantieJahr = zahlAus(m_Felder[IDC_NK_MIETGARANTIE_JAHR]);
    r.MietgaNichtFinanz = m_Checks[IDC_NK_MIETGARANTIE_FINANZ] ? 0 : 1;
    // The transfer tax field shows the rate from GrunderwerbsteuerProzent(), so GwStPrz receives
    // the rate on display, which can be that of the state.
    for (const BetragFeld& f : kBetraege)
        (r.*f.spalte).value = betragAus(m_Felder[f.id]);
    for (const ZahlFeld& f : kChecks)
        r.*f.spalte = m_Checks[f.id];
    for (const ZahlFeld& f : kZahlen)
        r.*f.spalte = zahlAus(m_Felder[f.id]);
    for (const TextFeld& f : kTexte)
        r.*f.spalte = m_Felder[f.id].str();
    // Names are trimmed and defaulted before UpdateChanged, so that the stored row already holds
    // the final text. Anzeigen repeats this for rows that arrive with a blank name.
    r.KuecheBezeichnung = getrimmt(r.KuecheBezeichnung);
    if (r.KuecheBezeichnung.empty())
        r.KuecheBezeichnung = kKueche;
    r.MoebelBezeichnung = getrimmt(r.MoebelBezeichnung);
    if (r.MoebelBezeichnung.empty())
        r.MoebelBezeichnung = kMoebel;
    r.UpdateChanged();
    // The closing redisplay brings every derived amount up to date: a changed percentage shows its
    // new fee and total as soon as the field is left.
    Anzeigen();
}

void CImmobilienNebenkostenDlg::MietgarantieTexteLaden()
{
    // Emptied first, so that loading again does not list the texts twice.
    m_comboMietgarantie.ResetContent();
    for (const std::string& text : MietgarantieTexte(m_Immobilie.GetDatabase()))
        m_comboMietgarantie.AddString(text.c_str());
}

// ---- events that save

void CImmobilienNebenkostenDlg::OnSpeichern()
{
    // m_bZeigt means the program is filling the controls, m_bEnde that the dialog is closing. A
    // field losing the focus during closing would otherwise write its text again after Cancel has
    // undone it.
    if (m_bZeigt || m_bEnde)
        return;
    Speichern();
}

// For controls whose event itself counts as a change. Leaving an edit field says nothing of the
// kind, so plain OnSpeichern saves without marking the form.
void CImmobilienNebenkostenDlg::OnSpeichernMarkieren()
{
    if (m_bZeigt || m_bEnde)
        return;
    Speichern();
    markieren();
}

// Compares display text with display text: Speichern ends in Anzeigen, which formats the rate
// anew. Typing "3,50" over "3,5" comes back as "3,5" and does not mark the form, and neither does
// a typed rate that the state's rate replaces.
void CImmobilienNebenkostenDlg::OnKillfocusGrestPrz()
{
    if (m_bZeigt || m_bEnde)
        return;
    // Only a changed rate marks the form changed; the field passed through leaves OK as it is.
    const CString vorher = m_Felder[IDC_NK_GREST_PRZ];
    Speichern();
    if (m_Felder[IDC_NK_GREST_PRZ] != vorher)
        markieren();
}

void CImmobilienNebenkostenDlg::OnMarkieren()
{
    // Setting the combo text during a display can raise the same edit event as typing; the flag
    // keeps a mere redisplay from marking the form.
    if (!m_bZeigt)
        markieren();
}

// Typing only marks the form. The text is read at the next save, at the latest when the combo is
// left.
void CImmobilienNebenkostenDlg::OnMietgarantieTippen()
{
    OnMarkieren();
}

// Writes the arrow's new number straight into the edit control, not into m_Felder, because
// Speichern begins by reading the controls and would overwrite the map. If the control is no
// wxSpinButton, the field keeps its text.
void CImmobilienNebenkostenDlg::spinSchritt(NMHDR* hdr, bool speichern)
{
    if (m_bZeigt || m_bEnde || !hdr)
        return;
    for (const SpinFeld& s : kSpins)
        if (int(hdr->idFrom) == s.spin)
        {
            // The arrows have moved already; their field gets the number before the save reads it.
            auto* spin = dynamic_cast<wxSpinButton*>(GetDlgItem(s.spin)->GetWx());
            if (spin)
                if (auto it = m_Edits.find(s.feld); it != m_Edits.end())
                    it->second->SetText(CString(Format("%d", spin->GetValue()).c_str()));
        }
    if (speichern)
        Speichern();
}

void CImmobilienNebenkostenDlg::OnSpin(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    spinSchritt(hdr, true);
}

// The new year stands only in its field until another event or OK saves the form.
void CImmobilienNebenkostenDlg::OnSpinOhneSpeichern(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    spinSchritt(hdr, false);
}

void CImmobilienNebenkostenDlg::OnAnzeigeFokus()
{
    // While the dialog closes, the focus may land on a computed field; it is then not moved on.
    if (!m_bEnde)
        NextDlgCtrl();
}

// Amounts that set a percentage: the record takes the percentage from the amount, its field
// shows it, and the save reads it from there.
void CImmobilienNebenkostenDlg::betragFeldVerlassen(int id)
{
    if (m_bZeigt || m_bEnde)
        return;
    // The amount just typed is still only in the control; this brings it into m_Felder, which text
    // refers to.
    UpdateData(TRUE);
    CImmobilie& r = m_Immobilie;
    const CString& text = m_Felder[id];
    switch (id)
    {
    case IDC_NK_MAKLER:
        r.SetMaklerKosten(text.str());
        m_Felder[IDC_NK_MAKLER_PRZ] = CString(r.MaklerProzent.ShortText());
        break;
    case IDC_NK_NOTAR:
        r.SetNotarKosten(text.str());
        m_Felder[IDC_NK_NOTAR_PRZ] = CString(r.NotarProzent.ShortText());
        break;
    case IDC_NK_MIETGARANTIE_GEBUEHR:
        r.SetMietgarantiegebuehr(text.GetString());
        m_Felder[IDC_NK_MIETGARANTIE_MONATE] = CString(r.MietgarantieMonate.ShortText());
        break;
    case IDC_NK_ZUSCHUSS_BETRAG:
        // The grant is kept per m² of living area: 10000 entered for 80 m² gives 125. With an area
        // of 0 there is nothing to divide by, so the rate becomes 0 and its field empty.
        if (r.Wohnflaeche.value != 0)
        {
            r.DenkmalzuschussProQm = betragAus(text) / r.Wohnflaeche.value;
            m_Felder[IDC_NK_ZUSCHUSS_QM] = CString(r.DenkmalzuschussProQm.ShortText());
        }
        else
        {
            r.DenkmalzuschussProQm = 0;
            m_Felder[IDC_NK_ZUSCHUSS_QM] = "";
        }
        break;
    default:
        break;
    }
    // The new percentage has to reach its control before the save. Speichern starts with
    // UpdateData(TRUE) and would otherwise read the old percentage back and lose the amount just
    // entered. The flag covers only this filling.
    m_bZeigt = true;
    UpdateData(FALSE);
    m_bZeigt = false;
    Speichern();
}

void CImmobilienNebenkostenDlg::OnKillfocusMakler()
{
    betragFeldVerlassen(IDC_NK_MAKLER);
}

void CImmobilienNebenkostenDlg::OnKillfocusNotar()
{
    betragFeldVerlassen(IDC_NK_NOTAR);
}

void CImmobilienNebenkostenDlg::OnKillfocusMietgarantie()
{
    betragFeldVerlassen(IDC_NK_MIETGARANTIE_GEBUEHR);
}

void CImmobilienNebenkostenDlg::OnKillfocusZuschuss()
{
    betragFeldVerlassen(IDC_NK_ZUSCHUSS_BETRAG);
}

void CImmobilienNebenkostenDlg::OnKillfocusBankgebBez()
{
    if (m_bZeigt || m_bEnde)
        return;
    UpdateData(TRUE);
    // An emptied label gets its default wording. It goes into the control as well, since Speichern
    // reads from there; a label of blanks does not count as empty.
    if (m_Felder[IDC_NK_BANKGEB_BEZ].IsEmpty())
    {
        m_Felder[IDC_NK_BANKGEB_BEZ] = "Bankbearbeitungsgebühren";
        m_bZeigt = true;
        UpdateData(FALSE);
        m_bZeigt = false;
    }
    Speichern();
}

// ---- income-related costs

void CImmobilienNebenkostenDlg::OnItemchangedWerbungskosten(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    // Fires for each row whose state changes, so moving the selection brings one event for the row
    // left and one for the row entered. Deleting is allowed for any number of marked rows.
    const UINT markiert = m_ListeWerbungskosten.GetSafeHwnd() ? m_ListeWerbungskosten.GetSelectedCount() : 0;
    if (CWnd* w = GetDlgItem(IDC_NK_WK_LOESCHEN))
        w->EnableWindow(markiert > 0);
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
    // True only for the event that newly selects a row. Editing works on the copy in
    // m_Werbungskosten, which is taken at that moment. If A is selected, B added and A then
    // unmarked, one row remains but the copy is still A, so the edit button stays off.
    const bool neu = nm && (nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED);
    if (CWnd* w = GetDlgItem(IDC_NK_WK_BEARBEITEN))
        w->EnableWindow(markiert == 1 && neu);
    if (markiert != 1 || !neu)
        return;
    if (MYSQL_ROW row = m_ListeWerbungskosten.GetRow(nm->iItem))
    {
        CWerbungskosten zeile;
        // The copy is replaced only if the row could be read; otherwise the previous one stays.
        if (zeile.GetData(row))
            m_Werbungskosten = zeile;
    }
}

// A new row starts with nothing but the property's ID. An existing one is edited as a copy, so
// leaving that dialog without OK changes nothing here.
void CImmobilienNebenkostenDlg::werbungskostenDlg(bool neu)
{
    CWerbungskostenDlg dlg(nullptr);
    if (neu)
        dlg.m_Werbungskosten.IDImmobilie = m_Immobilie.ID;
    else
        dlg.m_Werbungskosten = m_Werbungskosten;
    if (dlg.DoModal() != IDOK)
        return;
    // Anzeigen reloads the list, so the row is selected only afterwards, and by its ID because its
    // position may have changed.
    Anzeigen();
    m_ListeWerbungskosten.UnselectAll();
    m_ListeWerbungskosten.SelectRowByID(dlg.m_Werbungskosten.ID);
}

void CImmobilienNebenkostenDlg::OnWkHinzufuegen()
{
    werbungskostenDlg(true);
}

void CImmobilienNebenkostenDlg::OnWkBearbeiten()
{
    werbungskostenDlg(false);
}

void CImmobilienNebenkostenDlg::OnWkLoeschen()
{
    // With nothing deleted, the form and the selection stay as they are. Otherwise the sums are
    // redone and the first remaining row, if there is one, is selected.
    if (m_ListeWerbungskosten.DeleteSelected(true) == 0)
        return;
    Anzeigen();
    m_ListeWerbungskosten.UnselectAll();
    if (m_ListeWerbungskosten.GetItemCount() > 0)
        m_ListeWerbungskosten.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
}

void CImmobilienNebenkostenDlg::OnWkZuordnen()
{
    CImmobilienSelectDlg dlg(nullptr);
    dlg.m_strTitel = "Folgenden Objekten die vorgegebenen Werbungskosten zuordnen";
    if (dlg.DoModal() == IDOK)
        m_Immobilie.WerbungskostenAnAuswahl();
}

// ---- other dialogs

void CImmobilienNebenkostenDlg::OnZuweisen()
{
    // Saved first, so that the other properties receive what the form shows now. The save stands
    // even if the selection is then cancelled.
    Speichern();
    CImmobilienSelectDlg dlg(nullptr);
    dlg.m_strTitel = "Folgenden Objekten die vorgegebenen Nebenkosten zuweisen";
    if (dlg.DoModal() != IDOK)
        return;
    // The answer decides only on the building interest; the incidental costs are assigned with Yes
    // and No alike.
    if (AfxMessageBox("Sollen die Bauzeitzinsen auch zugewiesen werden?", MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
        m_Immobilie.BauzeitzinsenAnAuswahl();
    m_Immobilie.NebenkostenAnAuswahl();
}

void CImmobilienNebenkostenDlg::OnBauzeitzinsen()
{
    if (RunBauzeitzinsenDlg(nullptr, m_Immobilie) == IDOK)
    {
        // A copy of the record as confirmed in that dialog, kept apart because m_Immobilie goes on
        // changing here. A further OK there replaces it, and OnCancel stores the interest from it.
        m_pBauzeitzinsen = std::make_unique<CImmobilie>(m_Immobilie);
        Anzeigen();
    }
}

// ---- OK and Cancel

void CImmobilienNebenkostenDlg::OnOK()
{
    // If this returns false, the dialog stays open and nothing is stored or cleared.
    if (!EnterOnOkButton(*this))
        return;
    CWnd* ok = GetDlgItem(IDOK);
    // The caption stands for "changed". Without it the final save and the storing of the
    // broker-fee label are skipped, but values stored earlier when fields were left remain, since
    // the undo lists are cleared in both cases.
    if (ok && ok->GetWindowText() == "S&peichern")
    {
        Speichern();
        m_UserVal.Set(kMaklerBezeichnung, m_strMaklerBezeichnung);
    }
    // Set before EndDialog, because from here on a save would record changes that nobody takes
    // back or clears.
    m_bEnde = true;
    m_Immobilie.ClearUndoList();
    m_DarlehenSchreiber.ClearUndoList();
    m_Immobilie.m_pDarlehenSchreiber = nullptr;
    EndDialog(IDOK);
}

void CImmobilienNebenkostenDlg::OnCancel()
{
    // Set before the undo, so that a field losing the focus while the window closes cannot store
    // its text again.
    m_bEnde = true;
    // The property row and the main loan that followed it go back together, newest first.
    CTabelle::UndoChanges({&m_Immobilie, &m_DarlehenSchreiber});
    // Comes after the undo. Building interest confirmed with OK in its own dialog is thus stored
    // again from the copy and outlasts this Cancel.
    if (m_pBauzeitzinsen)
        m_pBauzeitzinsen->BauzeitzinsenSpeichern();
    m_Immobilie.m_pDarlehenSchreiber = nullptr;
    EndDialog(IDCANCEL);
}
