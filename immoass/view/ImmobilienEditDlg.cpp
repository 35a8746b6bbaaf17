/*
 * Edits the data of one property: texts, areas, the breakdown of the purchase price, dates,
 * options and rents. UpdateData moves values between the controls and the maps m_Felder and
 * m_Checks, Speichern takes them from there into m_Immobilie and its row, and Anzeigen goes the
 * opposite way and works out totals, shares and prices per square metre. Many fields store as soon
 * as they are left, so Cancel has to undo writes already made, while OK makes them final. A
 * handler must pull with UpdateData(TRUE) before it reads the maps and push with UpdateData(FALSE)
 * after changing them.
 */
#include "immoass/view/ImmobilienEditDlg.h"

#include "immoass/property/ObjektAenderungen.h"
#include "immoass/view/FeldText.h"
#include "immoass/view/ImmobilienAfAVerteilungDlg.h"
#include "immoass/view/ImmobilienGaragenBezDlg.h"
#include "immoass/view/ImmobilienMietenEditDlg.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/financingdialogs/NextField.h"
#include "immoass/view/ObjektdatenRes.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/Plz.h"

#include <cmath>

// Fields bound to OnSpeichernAnzeigen store at once because other displayed values depend on them;
// those bound to OnGeaendert only mark the form. The ranges with the same ID twice are there
// because a range handler is given the control's ID, which ON_EN_KILLFOCUS does not pass. The
// labels use one real range, so their IDs must lie between IDC_OD_LABEL_GRUND and
// IDC_OD_LABEL_ERHALTUNG.
BEGIN_MESSAGE_MAP(CImmobilienEditDlg, CDialog)
ON_EN_KILLFOCUS(IDC_OD_KP_GRUND, OnSpeichernAnzeigen)
ON_EN_KILLFOCUS(IDC_OD_KP_AUSSENANLAGEN, OnSpeichernAnzeigen)
ON_EN_KILLFOCUS(IDC_OD_KP_ALTBAU, OnSpeichernAnzeigen)
ON_EN_KILLFOCUS(IDC_OD_KP_NEUBAU, OnSpeichernAnzeigen)
ON_EN_KILLFOCUS(IDC_OD_KP_NEUBAU_GEWERBE, OnSpeichernAnzeigen)
ON_EN_KILLFOCUS(IDC_OD_KP_SANIERUNG, OnSpeichernAnzeigen)
ON_EN_KILLFOCUS(IDC_OD_KP_DENKMAL, OnSpeichernAnzeigen)
ON_EN_KILLFOCUS(IDC_OD_KP_ERHALTUNG, OnSpeichernAnzeigen)
ON_EN_KILLFOCUS(IDC_OD_KP_GARAGE, OnSpeichernAnzeigen)
ON_EN_KILLFOCUS(IDC_OD_KP_STELLPLATZ, OnSpeichernAnzeigen)
ON_EN_KILLFOCUS(IDC_OD_ANZAHL_GARAGE, OnSpeichernAnzeigen)
ON_EN_KILLFOCUS(IDC_OD_ANZAHL_STELLPLATZ, OnSpeichernAnzeigen)
ON_EN_KILLFOCUS(IDC_OD_SELBSTGENUTZT, OnSpeichernAnzeigen)
ON_EN_KILLFOCUS(IDC_OD_GRUNDFLAECHE, OnSpeichernAnzeigen)
ON_EN_KILLFOCUS(IDC_OD_JAHR_BAUANTRAG, OnSpeichernAnzeigen)
ON_BN_CLICKED(IDC_OD_FOERDERGEBIET, OnSpeichernAnzeigen)
ON_BN_CLICKED(IDC_OD_NEUBAU_7B, OnSpeichernAnzeigen)
ON_BN_CLICKED(IDC_OD_NEUBAU_6X6, OnSpeichernAnzeigen)
ON_BN_CLICKED(IDC_OD_AFA_GARAGE_ALTBAU, OnGeaendert)
ON_BN_CLICKED(IDC_OD_AFA_GARAGE_NEUBAU, OnGeaendert)
ON_BN_CLICKED(IDC_OD_AFA_GARAGE_7H, OnGeaendert)
ON_BN_CLICKED(IDC_OD_ZT_KAUF, OnGeaendert)
ON_BN_CLICKED(IDC_OD_ZT_FERTIGSTELLUNG, OnGeaendert)
ON_BN_CLICKED(IDC_OD_ZT_BEZUG, OnGeaendert)
ON_BN_CLICKED(IDC_OD_NL_KAUF, OnGeaendert)
ON_BN_CLICKED(IDC_OD_NL_FERTIGSTELLUNG, OnGeaendert)
ON_BN_CLICKED(IDC_OD_NL_BEZUG, OnGeaendert)
ON_BN_CLICKED(IDC_OD_FOERDERMITTEL, OnGeaendert)
ON_BN_CLICKED(IDC_OD_MWST, OnGeaendert)
ON_BN_CLICKED(IDC_OD_BETRIEBSVERMOEGEN, OnGeaendert)
ON_BN_CLICKED(IDC_OD_KFW_NEUTRAL, OnGeaendert)
ON_BN_CLICKED(IDC_OD_MIETSCHUTZPOLICE, OnGeaendert)
ON_BN_CLICKED(IDC_OD_INVZULG3, OnInvZulG3)
ON_BN_CLICKED(IDC_OD_INVZULG3A, OnInvZulG3a)
ON_EN_KILLFOCUS(IDC_OD_TEXT_VERWALTUNG_SO, OnKillfocusTextVerwaltungSO)
ON_EN_KILLFOCUS(IDC_OD_BEZUG, OnKillfocusBezug)
ON_EN_KILLFOCUS(IDC_OD_STRASSE, OnKillfocusStrasseOrt)
ON_EN_KILLFOCUS(IDC_OD_ORT, OnKillfocusStrasseOrt)
ON_EN_KILLFOCUS(IDC_OD_PLZ, OnKillfocusPlz)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_ANTEIL_GRUND, IDC_OD_ANTEIL_GRUND, OnKillfocusAnteil)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_ANTEIL_AUSSENANLAGEN, IDC_OD_ANTEIL_AUSSENANLAGEN, OnKillfocusAnteil)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_ANTEIL_ALTBAU, IDC_OD_ANTEIL_ALTBAU, OnKillfocusAnteil)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_ANTEIL_NEUBAU, IDC_OD_ANTEIL_NEUBAU, OnKillfocusAnteil)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_ANTEIL_NEUBAU_GEWERBE, IDC_OD_ANTEIL_NEUBAU_GEWERBE, OnKillfocusAnteil)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_ANTEIL_SANIERUNG, IDC_OD_ANTEIL_SANIERUNG, OnKillfocusAnteil)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_ANTEIL_DENKMAL, IDC_OD_ANTEIL_DENKMAL, OnKillfocusAnteil)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_ANTEIL_ERHALTUNG, IDC_OD_ANTEIL_ERHALTUNG, OnKillfocusAnteil)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_QM_GRUND, IDC_OD_QM_GRUND, OnKillfocusProQm)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_QM_AUSSENANLAGEN, IDC_OD_QM_AUSSENANLAGEN, OnKillfocusProQm)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_QM_ALTBAU, IDC_OD_QM_ALTBAU, OnKillfocusProQm)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_QM_NEUBAU, IDC_OD_QM_NEUBAU, OnKillfocusProQm)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_QM_NEUBAU_GEWERBE, IDC_OD_QM_NEUBAU_GEWERBE, OnKillfocusProQm)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_QM_SANIERUNG, IDC_OD_QM_SANIERUNG, OnKillfocusProQm)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_QM_DENKMAL, IDC_OD_QM_DENKMAL, OnKillfocusProQm)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OD_QM_ERHALTUNG, IDC_OD_QM_ERHALTUNG, OnKillfocusProQm)
ON_EN_KILLFOCUS(IDC_OD_SUMME, OnKillfocusSumme)
ON_EN_SETFOCUS(IDC_OD_ANTEIL_GRUND, OnSetfocusAnteilGrund)
ON_EN_KILLFOCUS(IDC_OD_GARAGE_GESAMTPREIS, OnKillfocusGesamtpreisGarage)
ON_EN_KILLFOCUS(IDC_OD_STELLPLATZ_GESAMTPREIS, OnKillfocusGesamtpreisStellplatz)
ON_EN_KILLFOCUS(IDC_OD_WOHNFLAECHE, OnKillfocusWohnflaeche)
ON_CONTROL_RANGE(STN_CLICKED, IDC_OD_LABEL_GRUND, IDC_OD_LABEL_ERHALTUNG, OnLabelClicked)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_OD_MIETEN, OnItemchangedMieten)
ON_NOTIFY(NM_DBLCLK, IDC_OD_MIETEN, OnDblclkMieten)
ON_BN_CLICKED(IDC_OD_MIETE_HINZU, OnMieteHinzu)
ON_BN_CLICKED(IDC_OD_MIETE_BEARBEITEN, OnMieteBearbeiten)
ON_BN_CLICKED(IDC_OD_MIETE_LOESCHEN, OnMieteLoeschen)
ON_BN_CLICKED(IDC_OD_TERMINE_ZUWEISEN, OnTermineZuweisen)
ON_BN_CLICKED(IDC_OD_LINK_AFA, OnAfAVerteilung)
ON_BN_CLICKED(IDC_OD_LINK_GARAGEN, OnGaragenBezeichnung)
ON_BN_CLICKED(IDC_OD_LINK_STELLPLAETZE, OnGaragenBezeichnung)
END_MESSAGE_MAP()

const CImmobilienEditDlg::Preisteil CImmobilienEditDlg::kPreisteile[8] = {
    {IDC_OD_KP_GRUND, IDC_OD_ANTEIL_GRUND, IDC_OD_QM_GRUND, IDC_OD_LABEL_GRUND, &CImmobilie::KpGrund},
    {IDC_OD_KP_AUSSENANLAGEN, IDC_OD_ANTEIL_AUSSENANLAGEN, IDC_OD_QM_AUSSENANLAGEN, IDC_OD_LABEL_AUSSENANLAGEN,
     &CImmobilie::KpAussenanlagen},
    {IDC_OD_KP_ALTBAU, IDC_OD_ANTEIL_ALTBAU, IDC_OD_QM_ALTBAU, IDC_OD_LABEL_ALTBAU, &CImmobilie::KpAltbau},
    {IDC_OD_KP_NEUBAU, IDC_OD_ANTEIL_NEUBAU, IDC_OD_QM_NEUBAU, IDC_OD_LABEL_NEUBAU, &CImmobilie::KpNeubau},
    {IDC_OD_KP_NEUBAU_GEWERBE, IDC_OD_ANTEIL_NEUBAU_GEWERBE, IDC_OD_QM_NEUBAU_GEWERBE, IDC_OD_LABEL_NEUBAU_GEWERBE,
     &CImmobilie::KpNeubauGewerbe},
    {IDC_OD_KP_SANIERUNG, IDC_OD_ANTEIL_SANIERUNG, IDC_OD_QM_SANIERUNG, IDC_OD_LABEL_SANIERUNG,
     &CImmobilie::Sanierung},
    {IDC_OD_KP_DENKMAL, IDC_OD_ANTEIL_DENKMAL, IDC_OD_QM_DENKMAL, IDC_OD_LABEL_DENKMAL, &CImmobilie::Denkmal},
    {IDC_OD_KP_ERHALTUNG, IDC_OD_ANTEIL_ERHALTUNG, IDC_OD_QM_ERHALTUNG, IDC_OD_LABEL_ERHALTUNG,
     &CImmobilie::KpErhaltungsaufwand},
};

namespace
{
using feld::betragAus;
using feld::zahlAus;
using feld::zahlText;

// Stands in for an empty label of the other costs when storing, when displaying and when the field
// is left, so the label is never stored empty from this form.
const char* const kSonstigeKosten = "sonstige nicht umlagefähige Nebenkosten";

// Pairs a control ID with a column of the record through a member pointer, so that one loop stores
// all fields of a kind and another displays them.
struct TextFeld
{
    int id;
    std::string CImmobilie::*spalte;
};
// CMoney columns are not only amounts of money: the number of rooms and the areas are kept in the
// same type and use the same loops.
struct BetragFeld
{
    int id;
    CMoney CImmobilie::*spalte;
};
struct ZahlFeld
{
    int id;
    int CImmobilie::*spalte;
};
struct DatumFeld
{
    int id;
    CDatum CImmobilie::*spalte;
};

const TextFeld kTexte[] = {
    {IDC_OD_BEZEICHNUNG, &CImmobilie::Bezeichnung}, {IDC_OD_EINHEIT, &CImmobilie::Einheit},
    {IDC_OD_ZUSATZTEXT, &CImmobilie::Zusatztext},   {IDC_OD_STRASSE, &CImmobilie::Strasse},
    {IDC_OD_PLZ, &CImmobilie::Plz},                 {IDC_OD_ORT, &CImmobilie::Ort},
};
// A row here is enough for the constructor to make the edit, for Speichern to read it and for
// Anzeigen to fill it. The eight price parts are also in kPreisteile, which ties each amount to
// its share, its price per square metre and its label.
const BetragFeld kBetraege[] = {
    {IDC_OD_ZIMMER, &CImmobilie::Zimmer},
    {IDC_OD_WOHNFLAECHE, &CImmobilie::Wohnflaeche},
    {IDC_OD_SELBSTGENUTZT, &CImmobilie::FlaecheSelbstgenutzt},
    {IDC_OD_GRUNDFLAECHE, &CImmobilie::Grundflaeche},
    {IDC_OD_INSTANDHALTUNG, &CImmobilie::Instandhaltung},
    {IDC_OD_VERWALTUNG, &CImmobilie::Verwaltung},
    {IDC_OD_VERWALTUNG_SE, &CImmobilie::VerwaltungSE},
    {IDC_OD_VERWALTUNG_SO, &CImmobilie::VerwaltungSO},
    {IDC_OD_VERWALTUNG_GA, &CImmobilie::VerwaltungGA},
    {IDC_OD_VERWALTUNG_ST, &CImmobilie::VerwaltungST},
    {IDC_OD_ERBPACHTZINSEN, &CImmobilie::Erbpachtzinsen},
    {IDC_OD_KFW_ZUSCHUSS, &CImmobilie::WDZuschuss},
    {IDC_OD_FGM_ZUSCHUSS, &CImmobilie::FGMZuschuss},
    {IDC_OD_KP_GRUND, &CImmobilie::KpGrund},
    {IDC_OD_KP_AUSSENANLAGEN, &CImmobilie::KpAussenanlagen},
    {IDC_OD_KP_ALTBAU, &CImmobilie::KpAltbau},
    {IDC_OD_KP_NEUBAU, &CImmobilie::KpNeubau},
    {IDC_OD_KP_NEUBAU_GEWERBE, &CImmobilie::KpNeubauGewerbe},
    {IDC_OD_KP_SANIERUNG, &CImmobilie::Sanierung},
    {IDC_OD_KP_DENKMAL, &CImmobilie::Denkmal},
    {IDC_OD_KP_ERHALTUNG, &CImmobilie::KpErhaltungsaufwand},
    {IDC_OD_MARKETING, &CImmobilie::Marketing},
    {IDC_OD_KP_GARAGE, &CImmobilie::KpGarage},
    {IDC_OD_KP_STELLPLATZ, &CImmobilie::KpStellplatz},
};
const ZahlFeld kZahlen[] = {
    {IDC_OD_BAUJAHR, &CImmobilie::Baujahr},
    {IDC_OD_AFA_ALTBAU_JAHRE, &CImmobilie::AfAAltbauJahre},
    {IDC_OD_JAHR_BAUANTRAG, &CImmobilie::JahrBauantrag},
    {IDC_OD_KFW_JAHR, &CImmobilie::WDZuschussJahr},
    {IDC_OD_ANZAHL_GARAGE, &CImmobilie::AnzahlGarage},
    {IDC_OD_GARAGE_SELBST, &CImmobilie::AnzahlGarageSelbstgenutzt},
    {IDC_OD_ANZAHL_STELLPLATZ, &CImmobilie::AnzahlStellplatz},
    {IDC_OD_STELLPLATZ_SELBST, &CImmobilie::AnzahlStellplatzSelbstgenutzt},
};
// Check boxes kept as int columns. They use the struct of the number fields but have their own
// table, because their values travel through m_Checks and not as text.
const ZahlFeld kChecks[] = {
    {IDC_OD_MIETSCHUTZPOLICE, &CImmobilie::Mietschutzpolice},
    {IDC_OD_KFW_NEUTRAL, &CImmobilie::WDZuschussNeutral},
    {IDC_OD_MWST, &CImmobilie::MwStOption},
    {IDC_OD_FOERDERMITTEL, &CImmobilie::bFoerdermittelerstattung},
    {IDC_OD_NEUBAU_7B, &CImmobilie::Neubau_7b},
    {IDC_OD_NEUBAU_6X6, &CImmobilie::Neubau6x6},
    {IDC_OD_BETRIEBSVERMOEGEN, &CImmobilie::Betriebsvermoegen},
    {IDC_OD_INVZULG3, &CImmobilie::InvZulG3},
    {IDC_OD_INVZULG3A, &CImmobilie::InvZulG3a},
    {IDC_OD_FOERDERGEBIET, &CImmobilie::Foerdergebiet},
};
const DatumFeld kDaten[] = {
    {IDC_OD_NOTAR, &CImmobilie::Notar},
    {IDC_OD_KAUF, &CImmobilie::Kauf},
    {IDC_OD_FERTIGSTELLUNG, &CImmobilie::Fertigstellung},
    {IDC_OD_BEZUG, &CImmobilie::Bezug},
};
// Shown only: the totals of the garages and parking spaces and "Summe".
const int kAnzeigen[] = {IDC_OD_SUMME, IDC_OD_GARAGE_GESAMTPREIS, IDC_OD_STELLPLATZ_GESAMTPREIS};

// The amount as the field shows it with two decimals, so the record stores what is shown.
double gerundet(double betrag)
{
    // Goes through the text and back: 33333.333 becomes 33333.33. Without this the record would
    // hold digits that the field does not show, and the next read of the field would change the
    // amount.
    return CMoney::Parse(CMoney(betrag).Str(2, true));
}
} // namespace

CImmobilienEditDlg::CImmobilienEditDlg(CWnd* parent)
    : CDialog(IDD_IMMOBILIEN_EDIT, parent), m_UserVal(0)
{
    // The remembered values, such as the last cost increase and the rounding of loans, belong to
    // the user who is logged in.
    m_UserVal.SetOwnerID(unsigned(CKvApp::GetCurrentUserID()));
    // The edits must exist before the first data exchange, which attaches the controls by walking
    // these maps. A control without an entry here would be neither filled nor read.
    for (const BetragFeld& f : kBetraege)
        m_Edits[f.id] = std::make_unique<CEditMoney>();
    for (const Preisteil& t : kPreisteile)
        for (int id : {t.anteil, t.proQm})
            m_Edits[id] = std::make_unique<CEditMoney>();
    for (int id : kAnzeigen)
        m_Edits[id] = std::make_unique<CEditMoney>();
    for (const TextFeld& f : kTexte)
        m_Edits[f.id] = std::make_unique<CEditStandard>();
    for (const ZahlFeld& f : kZahlen)
        m_Edits[f.id] = std::make_unique<CEditStandard>();
    m_Edits[IDC_OD_TEXT_VERWALTUNG_SO] = std::make_unique<CEditStandard>();
    // The index operator alone creates the entry; the exchange and OnInitDialog then loop over
    // whatever the map holds.
    for (const DatumFeld& f : kDaten)
        m_Datumsfelder[f.id];
    for (const ZahlFeld& f : kChecks)
        m_Checks[f.id] = 0;
    // The list works on the dialog's own record by pointer, so a later Seek on m_Immobilie is seen
    // by the list without setting it again.
    m_ListeMieten.m_pImmobilie = &m_Immobilie;
}

CImmobilienEditDlg::~CImmobilienEditDlg() = default;

void CImmobilienEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    feld::editsAustauschen(dx, m_Edits, m_Felder);
    // The date controls have a map of their own and are exchanged here by hand: the text goes to
    // m_Felder when saving and back to the control when displaying.
    for (auto& [id, edit] : m_Datumsfelder)
    {
        DDX_Control(dx, id, edit);
        if (dx->m_bSaveAndValidate)
            m_Felder[id] = edit.GetWindowText();
        else
            edit.SetText(m_Felder[id].str());
    }
    DDX_Control(dx, IDC_OD_LINK_AFA, m_linkAfA);
    DDX_Control(dx, IDC_OD_LINK_GARAGEN, m_linkGaragen);
    DDX_Control(dx, IDC_OD_LINK_STELLPLAETZE, m_linkStellplaetze);
    DDX_Control(dx, IDC_OD_KFW_JAHR_SPIN, m_spinKfWJahr);
    DDX_Control(dx, IDC_OD_MIETEN, m_ListeMieten);
    for (auto& [id, wert] : m_Checks)
        DDX_Check(dx, id, wert);
    // A radio group gives the position of the chosen button counted from 0. FelderFreigeben relies
    // on this when it treats 2 as the 7H button.
    DDX_Radio(dx, IDC_OD_AFA_GARAGE_ALTBAU, m_nAfAGarageStellplatz);
    DDX_Radio(dx, IDC_OD_ZT_KAUF, m_nZinsUndTilgung);
    DDX_Radio(dx, IDC_OD_NL_KAUF, m_nNutzenUndLasten);
}

BOOL CImmobilienEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Immobilie.SetWerbungskosten();
    m_Immobilie.SetMieteinnahmen();
    m_Immobilie.SetDarlehen();
    // The form shows the row as it is now: a store compares with what this desk read.
    if (m_Immobilie.ID)
        m_Immobilie.Seek(int(m_Immobilie.ID));
    if (m_Immobilie.ID)
    {
        // Taken before the user can change a price, so that OnOK can pass the equity as it was at
        // opening to SetHauptdarlehen.
        m_Eigenkapital = m_Immobilie.Eigenkapital();
        Anzeigen();
    }
    else
    {
        // A property without ID starts with the global setting and this user's last index values.
        // The index values have no field in the tables above, so they stay in the record until
        // Speichern inserts it.
        CGlobal global;
        m_Immobilie.HaftungsausschlussUnterdruecken = global.GetZahl("IMMOASS Haftungsausschluss unterdrücken", 0);
        m_Immobilie.IndexKosten = m_UserVal.GetBetrag("IMMOASS Letzte Kostensteigerung", 0.0).value;
        m_Immobilie.IndexKostenAbJahr = m_UserVal.GetZahl("IMMOASS Letzte ab Jahr Kostensteigerung", 0);
        m_Immobilie.IndexObjektwert = m_UserVal.GetBetrag("IMMOASS Letzte Wertsteigerung", 0.0).value;
        // Presets the second button of the one group and the first of the other. UpdateData(FALSE)
        // below is needed to bring this to the screen, as Anzeigen does not run for a new
        // property.
        m_nZinsUndTilgung = 1;
        m_nNutzenUndLasten = 0;
        UpdateData(FALSE);
    }
    for (auto& [id, edit] : m_Datumsfelder)
        edit.SetType(CVal::T_DATUM);
    const int kaufJahr = m_Immobilie.Kauf.year;
    // A purchase in 2024 gives a range from 2024 to 2074.
    m_spinKfWJahr.SetRange(kaufJahr, kaufJahr + 50);
    m_ListeMieten.Init();
    m_ListeMieten.LoadData();
    if (CWnd* bezeichnung = GetDlgItem(IDC_OD_BEZEICHNUNG))
    {
        GotoDlgCtrl(bezeichnung);
        auto* edit = dynamic_cast<CEdit*>(bezeichnung);
        const int n = bezeichnung->GetWindowText().GetLength();
        // Puts the caret behind the last character with nothing selected, so that typing adds to
        // the name instead of replacing it.
        if (edit)
            edit->SetSel(n, n);
    }
    // FALSE tells the framework that the focus has been set here; with TRUE it would move it to
    // the first control in the tab order.
    return FALSE;
}

void CImmobilienEditDlg::markChanged()
{
    // OnOK stores only when the button's caption says so, which makes the caption the form's mark
    // for changes.
    kvdata::SetSpeichernAbbrechen(GetDlgItem(IDOK));
}

bool CImmobilienEditDlg::focusOn(int id) const
{
    CWnd* fokus = CWnd::GetFocus();
    CWnd* control = GetDlgItem(id);
    // Compares the native windows and not the CWnd pointers, as two CWnd objects may stand for the
    // same window. Without a focused window the answer is false.
    return fokus && control && fokus->GetWx() == control->GetWx();
}

// ---- save and display

bool CImmobilienEditDlg::Speichern()
{
    // False tells the caller that the store was refused over another desk's change. An inserted
    // property returns true, and so does one whose row is gone, so that the dialog can still be
    // closed.
    UpdateData(TRUE);
    CImmobilie& r = m_Immobilie;
    for (const TextFeld& f : kTexte)
        r.*f.spalte = m_Felder[f.id].str();
    const CString& sonstige = m_Felder[IDC_OD_TEXT_VERWALTUNG_SO];
    r.TextVerwaltungSO = sonstige.IsEmpty() ? kSonstigeKosten : sonstige.str();
    for (const BetragFeld& f : kBetraege)
        (r.*f.spalte).value = betragAus(m_Felder[f.id]);
    for (const ZahlFeld& f : kZahlen)
        r.*f.spalte = zahlAus(m_Felder[f.id]);
    for (const ZahlFeld& f : kChecks)
        r.*f.spalte = m_Checks[f.id];
    for (const DatumFeld& f : kDaten)
    {
        // A text that is no date leaves the stored date as it was (the field said why).
        CDatum datum;
        // The text is converted into a local date first, so the column is touched only once the
        // result is known. An emptied field does clear the stored date.
        datum = m_Felder[f.id];
        if (m_Felder[f.id].IsEmpty() || datum.IsValid())
            r.*f.spalte = datum;
    }
    r.AfAGarageStellplatz = m_nAfAGarageStellplatz;
    r.ZinsUndTilgung = m_nZinsUndTilgung;
    r.NutzenUndLasten = m_nNutzenUndLasten;
    // Once the row is known to be gone, later calls still fill the record from the form but
    // neither write nor repeat the message.
    if (m_bZeileFehlt)
        return true;
    // A new property is inserted by the first handler that saves, not only by OK, since rents and
    // later updates need its ID.
    if (!r.ID)
    {
        r.Insert();
        return true;
    }
    // Another session may have deleted the property: then nothing is written again.
    const int vorhanden = objekte::Vorhanden(r);
    // Only the answer 0 counts as deleted; any other goes on to the update.
    if (vorhanden == 0)
    {
        m_bZeileFehlt = true;
        AfxMessageBox("Das Objekt wurde inzwischen gelöscht. Die Änderungen werden nicht gespeichert.",
                      MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    // Only the fields this desk changed are written, and only over what it read. The form then
    // shows what another desk stored meanwhile, or its old values would count as changes.
    const bool gespeichert = r.UpdateChanged() != 0;
    if (r.OthersChangedRow())
        Anzeigen();
    // A result of 0 from UpdateChanged is a refusal only together with a change by others. With
    // nothing stored and no such change, the caller still gets true.
    return gespeichert || !r.OthersChangedRow();
}

void CImmobilienEditDlg::Anzeigen()
{
    CImmobilie& r = m_Immobilie;
    for (const TextFeld& f : kTexte)
        m_Felder[f.id] = (r.*f.spalte).c_str();
    m_Felder[IDC_OD_TEXT_VERWALTUNG_SO] = r.TextVerwaltungSO.empty() ? kSonstigeKosten : r.TextVerwaltungSO.c_str();
    for (const BetragFeld& f : kBetraege)
        m_Felder[f.id] = CString((r.*f.spalte).CentText(true));
    for (const ZahlFeld& f : kZahlen)
        m_Felder[f.id] = zahlText(r.*f.spalte);
    for (const ZahlFeld& f : kChecks)
        m_Checks[f.id] = r.*f.spalte;
    for (const DatumFeld& f : kDaten)
        m_Felder[f.id] = (r.*f.spalte).StandardText().c_str();
    m_nAfAGarageStellplatz = r.AfAGarageStellplatz;
    m_nZinsUndTilgung = r.ZinsUndTilgung;
    m_nNutzenUndLasten = r.NutzenUndLasten;

    m_Felder[IDC_OD_GARAGE_GESAMTPREIS] = CString(r.KaufpreisGarage().CentText(true));
    m_Felder[IDC_OD_STELLPLATZ_GESAMTPREIS] = CString(r.KaufpreisStellplatz().CentText(true));
    // Adds the eight price parts only; garages and parking spaces have their own totals above.
    double summe = 0;
    for (const Preisteil& t : kPreisteile)
        summe += (r.*t.spalte).value;
    m_Felder[IDC_OD_SUMME] = CString(CMoney(summe).CentText(true));
    PreiseProQmAnzeigen();
    // The share is the part in percent of the total: 50000 of 200000 gives 100 / 200000 * 50000 =
    // 25. With a total of 0 the shares stay empty, which avoids the division.
    for (const Preisteil& t : kPreisteile)
        m_Felder[t.anteil] =
            summe != 0 ? CString(CMoney(100.0 / summe * (r.*t.spalte).value).CentText(true)) : CString();
    UpdateData(FALSE);
    // Comes after the push, because it may reset the radio choice and then pushes the form once
    // more itself.
    FelderFreigeben();
    // The display fills the label of the other costs, which counts as a change.
    markChanged();
}

void CImmobilienEditDlg::PreiseProQmAnzeigen()
{
    const double flaeche = m_Immobilie.Wohnflaeche.value;
    // 180000 at 75 square metres gives 2400. Without a living area the fields are emptied instead
    // of dividing by 0.
    for (const Preisteil& t : kPreisteile)
        m_Felder[t.proQm] = flaeche != 0
                                ? CString(CMoney((m_Immobilie.*t.spalte).value / flaeche).CentText(true))
                                : CString();
    // The decimals are cut off before the test, so an amount below 1, such as 0.99, counts as no
    // new building.
    const bool neubau = std::trunc(m_Immobilie.KpNeubau.value) != 0;
    for (int id : {IDC_OD_FOERDERMITTEL, IDC_OD_NEUBAU_6X6})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(neubau);
    // This pushes every field and not just the prices, so callers must have pulled the form or
    // filled the maps first, or text just typed would be overwritten.
    UpdateData(FALSE);
}

void CImmobilienEditDlg::FelderFreigeben()
{
    // The 7H choice needs both the flag and a Denkmal amount other than 0, so it is checked again
    // whenever one of them may have changed.
    const bool siebenH = m_Immobilie.Foerdergebiet && m_Immobilie.Denkmal.value != 0;
    if (CWnd* w = GetDlgItem(IDC_OD_AFA_GARAGE_7H))
        w->EnableWindow(siebenH);
    // A choice that is no longer allowed falls back to the first button, in the record as well as
    // in the form; otherwise a disabled button would stay selected and be stored.
    if (!siebenH && m_nAfAGarageStellplatz == 2)
    {
        m_Immobilie.AfAGarageStellplatz = 0;
        m_nAfAGarageStellplatz = 0;
        UpdateData(FALSE);
    }
    // As with the new building, decimals do not count: 0.5 square metres of own use leave these
    // fields disabled.
    const bool selbst = std::trunc(m_Immobilie.FlaecheSelbstgenutzt.value) != 0;
    for (int id : {IDC_OD_GARAGE_SELBST, IDC_OD_STELLPLATZ_SELBST, IDC_OD_SELBSTG_LABEL})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(selbst);
    if (CWnd* w = GetDlgItem(IDC_OD_NEUBAU_7B))
        w->EnableWindow(m_Immobilie.Neubau_7b_faehig());
}

// ---- OK and Cancel

void CImmobilienEditDlg::OnOK()
{
    // Enter reaches OnOK from any field. Unless the button itself has the focus, it only goes on
    // to the next field, and the field left runs its own handler.
    if (!focusOn(IDOK))
    {
        MoveToNextField(*this);
        return;
    }
    CWnd* ok = GetDlgItem(IDOK);
    // With any other caption there is nothing to store, and the dialog just closes with IDOK.
    if (ok && ok->GetWindowText() == "S&peichern")
    {
        UpdateData(TRUE);
        // A store refused over another desk's change leaves the dialog open on the row as it is.
        if (!Speichern())
            return;
        // From here on the changes are final: with both lists empty nothing remains to be undone.
        m_Immobilie.ClearUndoList();
        m_MietenUmgerechnet.ClearUndoList();
        // Works out the main loan from the equity kept at opening and the user's two settings. It
        // needs a stored property, so it is left out when the row is gone or there is no ID.
        if (!m_bZeileFehlt && m_Immobilie.ID)
            m_Immobilie.SetHauptdarlehen(m_Eigenkapital, m_UserVal.GetZahl("IMMOASS Darlehen runden", 0),
                                         m_UserVal.GetZahl("IMMOASS Eigenkapital in Hoehe der Nebenkosten", 0));
    }
    EndDialog(IDOK);
}

// Leaving fields has already written to the database, and may even have inserted the property, so
// closing alone would keep those changes.
void CImmobilienEditDlg::OnCancel()
{
    // The rents rescaled with the living area go back with it.
    CTabelle::UndoChanges({&m_Immobilie, &m_MietenUmgerechnet});
    EndDialog(IDCANCEL);
}

// ---- events of the fields

void CImmobilienEditDlg::OnSpeichernAnzeigen()
{
    // The result may be ignored: Anzeigen follows in any case and shows the record as it now is,
    // with totals and shares worked out anew.
    Speichern();
    Anzeigen();
}

void CImmobilienEditDlg::OnGeaendert()
{
    // Nothing is read here; Speichern pulls the state of the buttons itself.
    markChanged();
}

void CImmobilienEditDlg::OnInvZulG3()
{
    UpdateData(TRUE);
    // The two options exclude each other: ticking this one clears the other, while clearing it
    // leaves the other alone, so both may be off.
    if (m_Checks[IDC_OD_INVZULG3])
        m_Checks[IDC_OD_INVZULG3A] = 0;
    UpdateData(FALSE);
    markChanged();
}

void CImmobilienEditDlg::OnInvZulG3a()
{
    UpdateData(TRUE);
    if (m_Checks[IDC_OD_INVZULG3A])
        m_Checks[IDC_OD_INVZULG3] = 0;
    UpdateData(FALSE);
    markChanged();
}

void CImmobilienEditDlg::OnKillfocusTextVerwaltungSO()
{
    UpdateData(TRUE);
    if (m_Felder[IDC_OD_TEXT_VERWALTUNG_SO].IsEmpty())
        m_Felder[IDC_OD_TEXT_VERWALTUNG_SO] = kSonstigeKosten;
    UpdateData(FALSE);
}

void CImmobilienEditDlg::OnKillfocusBezug()
{
    // Storing first gives a new property the ID that the rent test below asks for.
    Speichern();
    // Opens the entry of a first rent only if part of the area is let and no rent exists yet: 30
    // of 80 square metres in own use opens it, 80 of 80 does not.
    if (m_Immobilie.ID && m_Immobilie.FlaecheSelbstgenutzt.value < m_Immobilie.Wohnflaeche.value &&
        m_MietJahr.Vorhanden(m_Immobilie.ID) == 0)
        mieteBearbeiten(true);
    if (CWnd* kauf = GetDlgItem(IDC_OD_ZT_KAUF))
        GotoDlgCtrl(kauf);
}

void CImmobilienEditDlg::OnKillfocusStrasseOrt()
{
    UpdateData(TRUE);
    const CString ort = m_Felder[IDC_OD_ORT];
    const CString strasse = m_Felder[IDC_OD_STRASSE];
    // The search needs both street and town; with one missing, or nothing found, the postcode
    // stays as typed.
    if (ort.IsEmpty() || strasse.IsEmpty())
        return;
    CPlz plz;
    const CString gefunden = plz.GetPlz(strasse, ort);
    if (gefunden.IsEmpty())
        return;
    m_Felder[IDC_OD_PLZ] = gefunden;
    UpdateData(FALSE);
}

void CImmobilienEditDlg::OnKillfocusPlz()
{
    UpdateData(TRUE);
    CPlz plz;
    // The town typed so far goes into the search as well. An empty answer keeps it; a town found
    // is only shown here and reaches the record with the next Speichern.
    const CString ort = plz.GetOrtByPlz(zahlAus(m_Felder[IDC_OD_PLZ]), m_Felder[IDC_OD_ORT]);
    if (ort.IsEmpty())
        return;
    m_Felder[IDC_OD_ORT] = ort;
    UpdateData(FALSE);
}

// ---- the purchase price breakdown

const CImmobilienEditDlg::Preisteil* CImmobilienEditDlg::teilMit(int id, int Preisteil::*welches) const
{
    // The member pointer chooses which ID is compared, so one search serves the share fields, the
    // price fields and the labels. An ID not in the table gives null.
    for (const Preisteil& t : kPreisteile)
        if (t.*welches == id)
            return &t;
    return nullptr;
}

void CImmobilienEditDlg::anteilZuweisen(const Preisteil& teil, CMoney summe, CMoney anteil)
{
    // A total of 200000 and a share of 25 give 50000.
    const double betrag = gerundet(summe.value / 100.0 * anteil.value);
    (m_Immobilie.*teil.spalte).value = betrag;
    m_Felder[teil.betrag] = CString(CMoney(betrag).CentText(true));
    // The new amount must be in the control before Speichern, which pulls the form first and would
    // otherwise put the old text back into the record.
    UpdateData(FALSE);
    Speichern();
    // Only the prices per square metre are renewed. Anzeigen would rebuild the total and the
    // shares from the parts, and OnKillfocusSumme still needs both as typed while it goes through
    // them.
    PreiseProQmAnzeigen();
    if (teil.betrag == IDC_OD_KP_DENKMAL)
        FelderFreigeben();
}

void CImmobilienEditDlg::OnKillfocusAnteil(UINT id)
{
    const Preisteil* teil = teilMit(int(id), &Preisteil::anteil);
    if (!teil)
        return;
    UpdateData(TRUE);
    anteilZuweisen(*teil, betragAus(m_Felder[IDC_OD_SUMME]), betragAus(m_Felder[teil->anteil]));
}

void CImmobilienEditDlg::OnKillfocusProQm(UINT id)
{
    const Preisteil* teil = teilMit(int(id), &Preisteil::proQm);
    if (!teil)
        return;
    UpdateData(TRUE);
    // 75 square metres at 2400 give 180000. The area comes from the record, where leaving its
    // field has stored it.
    const double betrag = gerundet(m_Immobilie.Wohnflaeche.value * betragAus(m_Felder[teil->proQm]));
    m_Felder[teil->betrag] = CString(CMoney(betrag).CentText(true));
    UpdateData(FALSE);
    OnSpeichernAnzeigen();
}

void CImmobilienEditDlg::OnKillfocusSumme()
{
    UpdateData(TRUE);
    const double summe = betragAus(m_Felder[IDC_OD_SUMME]);
    // Without a total there is nothing to distribute, so the focus goes to the first amount and
    // the parts can be entered one by one.
    if (summe == 0)
    {
        if (CWnd* grund = GetDlgItem(IDC_OD_KP_GRUND))
            GotoDlgCtrl(grund);
        return;
    }
    // "Aussenanlagen" and "Erhaltungsaufwand" keep their amounts.
    for (int id : {IDC_OD_ANTEIL_GRUND, IDC_OD_ANTEIL_ALTBAU, IDC_OD_ANTEIL_NEUBAU, IDC_OD_ANTEIL_NEUBAU_GEWERBE,
                   IDC_OD_ANTEIL_SANIERUNG, IDC_OD_ANTEIL_DENKMAL})
    {
        // Needs no test for null, as the IDs in this loop are all in kPreisteile.
        const Preisteil* teil = teilMit(id, &Preisteil::anteil);
        anteilZuweisen(*teil, summe, betragAus(m_Felder[id]));
    }
}

void CImmobilienEditDlg::OnSetfocusAnteilGrund()
{
    UpdateData(TRUE);
    // A share means nothing without a total, so the user is sent on to the amount of the land
    // instead.
    if (m_Felder[IDC_OD_SUMME].IsEmpty())
        if (CWnd* grund = GetDlgItem(IDC_OD_KP_GRUND))
            GotoDlgCtrl(grund);
}

void CImmobilienEditDlg::RestAnteilZuweisen(UINT labelId)
{
    const Preisteil* teil = teilMit(int(labelId), &Preisteil::label);
    if (!teil)
        return;
    // The field being edited is finished by its own handler first.
    if (CWnd* fokus = CWnd::GetFocus())
        if (CWnd* naechstes = GetNextDlgTabItem(fokus, FALSE))
            GotoDlgCtrl(naechstes);
    // Pulled only after the focus has moved, because the handler of the field just left may have
    // changed amounts and shares.
    UpdateData(TRUE);
    const double summe = betragAus(m_Felder[IDC_OD_SUMME]);
    double anteile = 0;
    for (const Preisteil& t : kPreisteile)
        anteile += betragAus(m_Felder[t.anteil]);
    const double eigener = betragAus(m_Felder[teil->anteil]);
    // The sum includes the clicked part's own share, which is therefore added back: with an own
    // share of 10 and a sum of 80 the part gets 100 + 10 - 80 = 30. Of a total of 200000 that is
    // 60000.
    const double neu = 100.0 + eigener - anteile;
    const double betrag = gerundet(summe / 100.0 * neu);
    (m_Immobilie.*teil->spalte).value = betrag;
    m_Felder[teil->betrag] = CString(CMoney(betrag).CentText(true));
    UpdateData(FALSE);
    OnSpeichernAnzeigen();
}

void CImmobilienEditDlg::OnLabelClicked(UINT id)
{
    RestAnteilZuweisen(id);
}

void CImmobilienEditDlg::OnKillfocusGesamtpreisGarage()
{
    UpdateData(TRUE);
    m_Immobilie.SetKaufpreisGarageGesamt(betragAus(m_Felder[IDC_OD_GARAGE_GESAMTPREIS]));
    // The record works out the single price from the total. It has to go into its field before
    // storing, as Speichern reads KpGarage from there and would bring back the old price.
    m_Felder[IDC_OD_KP_GARAGE] = CString(m_Immobilie.KpGarage.CentText(true));
    UpdateData(FALSE);
    OnSpeichernAnzeigen();
}

void CImmobilienEditDlg::OnKillfocusGesamtpreisStellplatz()
{
    UpdateData(TRUE);
    m_Immobilie.SetKaufpreisStellplatzGesamt(betragAus(m_Felder[IDC_OD_STELLPLATZ_GESAMTPREIS]));
    // Same path as for the garages: the single price must be in the field before Speichern reads
    // it.
    m_Felder[IDC_OD_KP_STELLPLATZ] = CString(m_Immobilie.KpStellplatz.CentText(true));
    UpdateData(FALSE);
    OnSpeichernAnzeigen();
}

void CImmobilienEditDlg::OnKillfocusWohnflaeche()
{
    // Read before UpdateData on purpose: the map still holds the area from the last exchange,
    // while the control already has the new one. Swapping these lines would make both values
    // equal.
    const CMoney alt = betragAus(m_Felder[IDC_OD_WOHNFLAECHE]);
    UpdateData(TRUE);
    const CMoney neu = betragAus(m_Felder[IDC_OD_WOHNFLAECHE]);
    // The rents are changed through a table object of its own, whose undo list OnCancel uses to
    // take them back.
    if (m_Immobilie.ID)
        m_MietenUmgerechnet.ChangeMieteByQm(m_Immobilie.ID, alt, neu);
    m_ListeMieten.LoadData();
    m_ListeMieten.UnselectAll();
    // Loading the list again loses the selection, so the rent chosen before is selected by its ID.
    m_ListeMieten.SelectRowByID(m_MietJahr.ID);
    OnSpeichernAnzeigen();
}

// ---- rents

void CImmobilienEditDlg::OnItemchangedMieten(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    // Notices can come before the list has a window; then nothing counts as selected.
    const UINT markiert = m_ListeMieten.GetSafeHwnd() ? m_ListeMieten.GetSelectedCount() : 0;
    if (CWnd* w = GetDlgItem(IDC_OD_MIETE_LOESCHEN))
        w->EnableWindow(markiert > 0);
    if (CWnd* w = GetDlgItem(IDC_OD_MIETE_BEARBEITEN))
        w->EnableWindow(markiert == 1);
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
    // The list also reports changes of focus and rows losing their selection. Only a row that has
    // just become selected goes on.
    if (!nm || !(nm->uNewState & LVIS_SELECTED) || (nm->uOldState & LVIS_SELECTED))
        return;
    if (CWnd* w = GetDlgItem(IDC_OD_MIETE_BEARBEITEN))
        w->EnableWindow(TRUE);
    if (MYSQL_ROW row = m_ListeMieten.GetRow(nm->iItem))
    {
        // Read into a local object first, so that a row that cannot be read leaves the rent chosen
        // before in place.
        CMietJahr zeile;
        if (zeile.GetData(row))
            m_MietJahr = zeile;
    }
}

void CImmobilienEditDlg::OnDblclkMieten(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    mieteBearbeiten(false);
}

void CImmobilienEditDlg::OnMieteHinzu()
{
    mieteBearbeiten(true);
}

void CImmobilienEditDlg::OnMieteBearbeiten()
{
    mieteBearbeiten(false);
}

void CImmobilienEditDlg::mieteBearbeiten(bool neu)
{
    CImmobilienMietenEditDlg dlg(nullptr);
    // Stored first because a rent belongs to a property's ID, which a new property gets only by
    // its insert. If there is still none, the rent dialog does not open.
    Speichern();
    if (!m_Immobilie.ID)
        return;
    // The rent dialog works on a copy of its own, read from the row just stored. For a new rent
    // its m_MietJahr is left as constructed.
    dlg.m_Immobilie.Seek(int(m_Immobilie.ID));
    if (!neu)
        dlg.m_MietJahr = m_MietJahr;
    if (dlg.DoModal() != IDOK)
        return;
    m_Immobilie.Seek(int(dlg.m_Immobilie.ID));
    m_ListeMieten.LoadData();
    m_ListeMieten.UnselectAll();
    // Selects the rent just added or edited; its ID comes from the dialog, since a new one is not
    // known here before.
    m_ListeMieten.SelectRowByID(dlg.m_MietJahr.ID);
}

void CImmobilienEditDlg::OnMieteLoeschen()
{
    // With 0 rows deleted the list and its selection stay as they are.
    if (m_ListeMieten.DeleteSelected(true) == 0)
        return;
    m_ListeMieten.LoadData();
    m_ListeMieten.UnselectAll();
}

// ---- other dialogs

void CImmobilienEditDlg::OnTermineZuweisen()
{
    CImmobilienSelectDlg dlg(nullptr);
    // Takes the dates just typed into the record first, since ObjektdatenDatumAnAuswahl is called
    // on that record.
    Speichern();
    dlg.m_strTitel = "Folgenden Objekten die vorgegebenen Termine zuweisen";
    if (dlg.DoModal() == IDOK)
        m_Immobilie.ObjektdatenDatumAnAuswahl();
}

void CImmobilienEditDlg::OnAfAVerteilung()
{
    CImmobilienAfAVerteilungDlg dlg(nullptr);
    // The dialog gets the record itself and no copy, so what it changes is in m_Immobilie when it
    // closes.
    dlg.m_pImmobilie = &m_Immobilie;
    dlg.DoModal();
    // Each of the split's stores may have read back what another desk stored meanwhile: the
    // form shows it, or its old values would be stored as changes.
    Anzeigen();
}

void CImmobilienEditDlg::OnGaragenBezeichnung()
{
    // Serves the links of both the garages and the parking spaces, and like the dialog above it
    // works directly on this record.
    CImmobilienGaragenBezDlg dlg(nullptr);
    dlg.m_pImmobilie = &m_Immobilie;
    dlg.DoModal();
    // The names' store read back what another desk stored meanwhile: the form shows it, or its
    // old values would be stored as changes.
    if (m_Immobilie.OthersChangedRow())
        Anzeigen();
}
