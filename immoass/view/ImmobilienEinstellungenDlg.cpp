/*
 * Shows the assistant's settings as boxes, edits and combos, and writes a changed one back to the
 * store it came from. The table kEintraege ties a control to a key, a type, a default and a store.
 * The constructor loads the values into m_Zahl and m_Text, the data exchange moves them between
 * these maps and the controls, and the handlers look up the table row again to save. The combos
 * and the reservation period have no row and go through code of their own.
 */
#include "immoass/view/ImmobilienEinstellungenDlg.h"

#include "core/Escape.h"
#include "immoass/property/ImmoLayout.h"
#include "immoass/property/ObjektAenderungen.h"
#include "immoass/view/ImmoEinstellungenRes.h"
#include "immoass/view/ImmobilienRAPDlg.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"
#include "shell/MainFrame.h"

#include <algorithm>

// Both ranges run from the first to the last id whatever the kind of control, so OnBox and
// OnKillfocusEdit have to filter by table row and type.
BEGIN_MESSAGE_MAP(CImmobilienEinstellungenDlg, CSettingsPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_IE_RESERVIERUNG_TAGE, IDC_IE_BEZUG, OnBox)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_IE_RESERVIERUNG_TAGE, IDC_IE_BEZUG, OnKillfocusEdit)
ON_CBN_SELCHANGE(IDC_IE_WERTSTEIGERUNG, OnWertsteigerung)
ON_CBN_SELCHANGE(IDC_IE_AUFWAND_VK, OnAufwandVK)
ON_CBN_SELCHANGE(IDC_IE_DEZIMALSTELLEN, OnDezimalstellen)
ON_NOTIFY(UDN_DELTAPOS, IDC_IE_RESERVIERUNG_SPIN, OnSpinTage)
ON_BN_CLICKED(IDC_IE_RAP, OnRAP)
END_MESSAGE_MAP()

namespace
{
using Typ = CImmobilienEinstellungenDlg::Typ;
using Eintrag = CImmobilienEinstellungenDlg::Eintrag;
// Values for proBenutzer in the table below: U sends a setting to m_UserVal, C to m_Global.
constexpr bool U = true;
constexpr bool C = false;

// The key text is what finds a stored value, here and in the table. Under a changed spelling the
// saved value is no longer found and the default takes its place.
const char* const kTage = "IMMOASS Reservierungen für Tage zulassen";
const char* const kWertsteigerung = "IMMOASS Wertsteigerung-Bezeichnung";
const char* const kAufwandVK = "IMMOASS Aufwand mit/ohne VK";
const char* const kDezimalstellen = "IMMOASS Dezimalstellen in PDF-Ausdruck";
const char* const kMietgarantie = "IMMOASS Mietgarantiehinweis unterdrücken";
constexpr int kTageMax = 99;

// Every setting of the page with the control that shows it; the combos and the reservation
// period are handled on their own.
const Eintrag kEintraege[] = {
    {IDC_IE_FOERDERMITTEL, "IMMOASS Fördermittelerstattung pro m² Wohnfläche", C, Typ::Betrag, "", 155},
    {IDC_IE_INSTANDHALTUNG, "IMMOASS Instandhaltungskosten steuerlich absetzen", C, Typ::Zahl, "", 0},
    {IDC_IE_ALTES_EXPORT, "IMMOASS Altes Exportverfahren verwenden", C, Typ::Zahl, "", 0},
    {IDC_IE_KONDITIONEN, "IMMOASS Finanzierungskonditionen übernehmen", C, Typ::Zahl, "", 1},
    {IDC_IE_ALTE_MASKEN, "IMMOASS alte Finanzierungsmasken verwenden", U, Typ::Zahl, "", 0},
    {IDC_IE_DISAGIO, "IMMOASS Disagio über 5% sofort abschreibbar", U, Typ::Zahl, "", 0},
    {IDC_IE_DENKMAL_RENDITE, "IMMOASS Denkmalschutztabelle Renditebetrachtung", U, Typ::Zahl, "", 0},
    {IDC_IE_MONATLICH_AB, "IMMOASS monatliche Werte ab Jahr nach Fertigstellung", C, Typ::Zahl, "", 0},
    {IDC_IE_VERWALTUNG_WEG, "IMMOASS Verwaltung WEG und SE ausschreiben", C, Typ::Zahl, "", 0},
    {IDC_IE_DEPOT_MOEGL, "IMMOASS Spaltentitel des Depots mit mögl. beschriften", C, Typ::Zahl, "", 0},
    {IDC_IE_DENKMAL_OHNE_ERTRAG, "IMMOASS Denkmalschutztabelle ohne Ertragsbetrachtung", U, Typ::Zahl, "", 0},
    {IDC_IE_ALTE_KAUFVERTRAG, "IMMOASS alte Kaufvetragsdaten verwenden", U, Typ::Zahl, "", 0},
    {IDC_IE_FOERDERPROGRAMM, "IMMOASS Bezeichnung Förderprogramm gebundener Mietwohnraum", C, Typ::Text,
     "Förderprogramm gebundener Mietwohnraum (Eigenkapitalersatz)", 0},
    {IDC_IE_KP_SANIERUNG, "IMMOASS Kaufpreis und Sanierungskosten zusammenfassen", C, Typ::Zahl, "", 0},
    {IDC_IE_KURZ_AUFWAND, "IMMOASS Kurzbetrachtung Aufwand nach Tilgung drucken", C, Typ::Zahl, "", 0},
    {IDC_IE_TILGUNGSANTEIL, "IMMOASS steuerliche Betrachtung Tilgungsanteil drucken", C, Typ::Zahl, "", 1},
    {IDC_IE_SANIERUNG_BEZ, "IMMOASS Sanierungsbezeichnung", C, Typ::Text, "Sanierung laut Baubeschreibung", 0},
    {IDC_IE_VERMITTLER, "IMMOASS Vermittler im Haftungsausschluss", C, Typ::Zahl, "", 0},
    {IDC_IE_VERMITTLER_BEZ, "IMMOASS Vermittler-Bezeichnung", C, Typ::Text, "Ihr Finanzierungsberater", 0},
    {IDC_IE_INFLATION, "IMMOASS Text Inflationsbeding", C, Typ::Zahl, "", 0},
    {IDC_IE_ZUSCHUSS, "IMMOASS Bezeichnung Zuschuss", C, Typ::Text, "", 0},
    {IDC_IE_SCHMALE_LINIEN, "IMMOASS PDF Schmale Titellinien", C, Typ::Zahl, "", 0},
    {IDC_IE_MIETGARANTIE, kMietgarantie, C, Typ::Zahl, "", 0},
    {IDC_IE_VZ_EINFACH, "IMMOASS Vermoegenszuwachsbetrachtung einfach", C, Typ::Zahl, "", 0},
    {IDC_IE_NUR_BARWERT, "IMMOASS Nur Barwertanalyse drucken", C, Typ::Zahl, "", 0},
    {IDC_IE_BARWERT_AB, "IMMOASS Barwert drucken ab", C, Typ::Betrag, "", 4},
    {IDC_IE_FOLGEBERATUNG, "IMMOASS Beratungsprotokoll Folgeberatungen", C, Typ::Zahl, "", 0},
    {IDC_IE_FERTIGSTELLUNG, "IMMOASS Fertigstellungsbezeichnung", C, Typ::Text, "Fertigstellung", 0},
    {IDC_IE_BEZUG, "IMMOASS Bezugsbezeichnung", C, Typ::Text, "Bezug / Vermietung", 0},
};

// Gives null for a control without a table row, such as the combos; the range handlers then leave
// without writing.
const Eintrag* eintrag(int id)
{
    for (const Eintrag& e : kEintraege)
        if (e.id == id)
            return &e;
    return nullptr;
}
} // namespace

// The maps have to be filled before the first data exchange, which writes them into the controls.
CImmobilienEinstellungenDlg::CImmobilienEinstellungenDlg()
    : CSettingsPage(IDD_IMMOBILIEN_EINSTELLUNGEN), m_bMaxRechte(CKvApp::CurrentUserHasMaxRights() != FALSE)
{
    m_Zahl[IDC_IE_RESERVIERUNG_TAGE] = m_Global.GetZahl(kTage, 8);
    for (const Eintrag& e : kEintraege)
    {
        CGlobal& s = store(e);
        switch (e.typ)
        {
        case Typ::Zahl:
            // zahlDefault is a double because amounts share it; for the boxes it is 0 or 1, so the
            // cast loses nothing.
            m_Zahl[e.id] = s.GetZahl(e.key, int(e.zahlDefault));
            break;
        case Typ::Text:
            m_Text[e.id] = s.GetText(e.key, e.textDefault).c_str();
            break;
        case Typ::Betrag:
            m_Text[e.id] = s.GetBetrag(e.key, e.zahlDefault).Text(-1, true).c_str();
            break;
        }
    }
}

CGlobal& CImmobilienEinstellungenDlg::store(const Eintrag& e)
{
    return e.proBenutzer ? static_cast<CGlobal&>(m_UserVal) : m_Global;
}

bool CImmobilienEinstellungenDlg::darfSchreiben(const Eintrag& e) const
{
    return e.proBenutzer || m_bMaxRechte;
}

void CImmobilienEinstellungenDlg::DoDataExchange(CDataExchange* dx)
{
    CSettingsPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_IE_RESERVIERUNG_SPIN, m_spinTage);
    DDX_Control(dx, IDC_IE_WERTSTEIGERUNG, m_comboWertsteigerung);
    DDX_Control(dx, IDC_IE_AUFWAND_VK, m_comboAufwandVK);
    DDX_Control(dx, IDC_IE_DEZIMALSTELLEN, m_comboDezimalstellen);
    for (const Eintrag& e : kEintraege)
        switch (e.typ)
        {
        case Typ::Zahl:
            // The first exchange creates the control object here. A std::map does not move its
            // elements, so bound objects keep their addresses while later rows are added.
            DDX_Control(dx, e.id, m_Boxen[e.id]);
            DDX_Check(dx, e.id, m_Zahl[e.id]);
            break;
        case Typ::Text:
            DDX_Control(dx, e.id, m_Texte[e.id]);
            DDX_Text(dx, e.id, m_Text[e.id]);
            break;
        case Typ::Betrag:
            DDX_Control(dx, e.id, m_Betraege[e.id]);
            DDX_Text(dx, e.id, m_Text[e.id]);
            break;
        }
    // The period is read leniently: a field left half typed is no reason for a message.
    int& tage = m_Zahl[IDC_IE_RESERVIERUNG_TAGE];
    // The value is taken unclamped: 150 typed stays 150 in m_Zahl until storeTage cuts it to 99.
    if (dx->m_bSaveAndValidate)
        tage = int(GetDlgItemInt(IDC_IE_RESERVIERUNG_TAGE));
    else
        SetDlgItemInt(IDC_IE_RESERVIERUNG_TAGE, UINT(tage));
}

BOOL CImmobilienEinstellungenDlg::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    // Filled after the base call, whose first data exchange binds the combos to their windows, and
    // before enableControls, which selects among these strings.
    for (const char* s : {"Wertsteigerung", "Werterhalt"})
        m_comboWertsteigerung.AddString(s);
    for (const char* s : {"ohne", "mit"})
        m_comboAufwandVK.AddString(s);
    for (const char* s : {"0", "2"})
        m_comboDezimalstellen.AddString(s);
    m_spinTage.SetRange(0, kTageMax);
    m_spinTage.SetPos(std::clamp(m_Zahl[IDC_IE_RESERVIERUNG_TAGE], 0, kTageMax));
    if (!m_bMaxRechte)
    {
        for (const int id : {IDC_IE_RESERVIERUNG_TAGE, IDC_IE_RESERVIERUNG_SPIN, IDC_IE_WERTSTEIGERUNG,
                             IDC_IE_AUFWAND_VK, IDC_IE_DEZIMALSTELLEN})
            GetDlgItem(id)->EnableWindow(FALSE);
        for (const Eintrag& e : kEintraege)
            if (!darfSchreiben(e))
                GetDlgItem(e.id)->EnableWindow(FALSE);
    }
    // The block belongs to a page that has no template: the setting would change nothing.
    GetDlgItem(IDC_IE_FOLGEBERATUNG)->EnableWindow(FALSE);
    if (m_KeineVorlage.Create(this))
        m_KeineVorlage.AddTool(GetDlgItem(IDC_IE_FOLGEBERATUNG), CImmoPages::kKeineVorlage);
    enableControls();
    return TRUE;
}

// Brings the combos and the dependent controls in line with the stored settings, not with what the
// combos show. A handler therefore has to call Set before it calls this; otherwise the old
// selection would come back.
void CImmobilienEinstellungenDlg::enableControls()
{
    // The stored number is the list index: 0 selects "0" and 1 selects "2".
    m_comboDezimalstellen.SetCurSel(m_Global.GetZahl(kDezimalstellen, 0));
    const std::string wert = m_Global.GetText(kWertsteigerung, "Wertsteigerung");
    if (!m_comboWertsteigerung.Select(wert.c_str()))
        m_comboWertsteigerung.SetCurSel(-1);
    if (!m_comboAufwandVK.Select(m_Global.GetText(kAufwandVK, "ohne").c_str()))
        m_comboAufwandVK.SetCurSel(-1);
    // The inflation box works only while the stored word is exactly "Werterhalt", the name field
    // below only while its box is ticked. Both are company-wide and so need the maximum rights as
    // well.
    GetDlgItem(IDC_IE_INFLATION)->EnableWindow(m_bMaxRechte && wert == "Werterhalt");
    GetDlgItem(IDC_IE_VERMITTLER_BEZ)->EnableWindow(m_bMaxRechte && IsDlgButtonChecked(IDC_IE_VERMITTLER));
}

void CImmobilienEinstellungenDlg::OnBox(UINT id)
{
    const Eintrag* e = eintrag(int(id));
    if (!e || e->typ != Typ::Zahl || !darfSchreiben(*e))
        return;
    // Moves the new tick into m_Zahl; without it the next line would store the state before the
    // click.
    UpdateData(TRUE);
    store(*e).Set(e->key, m_Zahl[e->id]);
    if (e->id == IDC_IE_VERMITTLER)
        enableControls();
    // The setting itself is already stored; the answer only decides whether it is also applied to
    // all objects.
    if (e->id == IDC_IE_MIETGARANTIE &&
        AfxMessageBox("Soll diese Option jetzt für alle Objekte gesetzt werden?", MB_YESNO | MB_ICONQUESTION) == IDYES)
    {
        objekte::MietpoolhinweisFuerAlle(m_Zahl[e->id] != 0);
        // Views of open documents could still show the old state, so they are told to update. The
        // template pointer may be null, and the null sender leaves no view out.
        if (CDocTemplate* assistent = ModuleTemplates().m_pImmoassTemplate)
            for (POSITION pos = assistent->GetFirstDocPosition(); pos;)
                if (CDocument* doc = assistent->GetNextDoc(pos))
                    doc->UpdateAllViews(nullptr);
    }
}

void CImmobilienEinstellungenDlg::OnKillfocusEdit(UINT id)
{
    if (int(id) == IDC_IE_RESERVIERUNG_TAGE)
    {
        if (!m_bMaxRechte)
            return;
        // A field only passed through stores nothing: a default stays a default.
        const int vorher = m_Zahl[IDC_IE_RESERVIERUNG_TAGE];
        // Has to follow the copy into vorher: the exchange overwrites m_Zahl, and the comparison
        // would then find no difference.
        UpdateData(TRUE);
        if (m_Zahl[IDC_IE_RESERVIERUNG_TAGE] != vorher)
            storeTage(m_Zahl[IDC_IE_RESERVIERUNG_TAGE]);
        return;
    }
    const Eintrag* e = eintrag(int(id));
    if (!e || e->typ == Typ::Zahl || !darfSchreiben(*e))
        return;
    const CString vorher = m_Text[e->id];
    UpdateData(TRUE);
    CString& text = m_Text[e->id];
    if (text == vorher)
        return;
    if (e->typ == Typ::Betrag)
    {
        store(*e).Set(e->key, CMoney(text));
        return;
    }
    // These two name a date in the proposal and are never left without a word.
    if ((e->id == IDC_IE_FERTIGSTELLUNG || e->id == IDC_IE_BEZUG) && text.IsEmpty())
    {
        // Clearing the field for IDC_IE_BEZUG gives an empty text that differs from vorher, so
        // "Bezug / Vermietung" goes back into the map and the field and is then stored. The other
        // texts may be stored empty.
        text = e->textDefault;
        SetDlgItemText(e->id, text);
    }
    store(*e).Set(e->key, text);
}

// The period stays within the up-down's range, so what is stored and what the arrows show agree.
void CImmobilienEinstellungenDlg::storeTage(int tage)
{
    // An entry of 150 becomes 99 in the map, the field, the arrows and the store.
    tage = std::clamp(tage, 0, kTageMax);
    // With the map up to date, the next loss of focus sees no difference and does not store the
    // same period again.
    m_Zahl[IDC_IE_RESERVIERUNG_TAGE] = tage;
    SetDlgItemInt(IDC_IE_RESERVIERUNG_TAGE, UINT(tage));
    m_spinTage.SetPos(tage);
    m_Global.Set(kTage, tage);
}

void CImmobilienEinstellungenDlg::OnSpinTage(NMHDR*, LRESULT* result)
{
    // Zero lets the up-down carry out the step.
    if (result)
        *result = 0;
    if (m_bMaxRechte)
        storeTage(m_spinTage.GetPos());
}

void CImmobilienEinstellungenDlg::OnWertsteigerung()
{
    if (!m_bMaxRechte)
        return;
    // Stays empty when nothing is selected, and is then stored empty.
    CString text;
    if (const int i = m_comboWertsteigerung.GetCurSel(); i >= 0)
        m_comboWertsteigerung.GetLBText(i, text);
    m_Global.Set(kWertsteigerung, text);
    enableControls();
}

void CImmobilienEinstellungenDlg::OnAufwandVK()
{
    if (!m_bMaxRechte)
        return;
    CString text;
    if (const int i = m_comboAufwandVK.GetCurSel(); i >= 0)
        m_comboAufwandVK.GetLBText(i, text);
    m_Global.Set(kAufwandVK, text);
    enableControls();
}

void CImmobilienEinstellungenDlg::OnDezimalstellen()
{
    if (!m_bMaxRechte)
        return;
    UpdateData(TRUE);
    // Stores the index, as enableControls expects: "2" is stored as 1, and no selection (-1) as 0.
    m_Global.Set(kDezimalstellen, std::max(m_comboDezimalstellen.GetCurSel(), 0));
}

// The fund assumptions of the pension-building proposal are company settings as well; their
// dialog is offered here.
void CImmobilienEinstellungenDlg::OnRAP()
{
    CImmobilienRAPDlg dlg(this);
    dlg.DoModal();
}
