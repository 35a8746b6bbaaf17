/*
 * Edits one unit together with its building and project in a single form. Load reads the three
 * records, ShowData copies them into the fields, OnChangeHandler marks input as pending, and Save
 * copies the fields back and writes project, building and unit in that order, because each needs
 * the id of the one before. Price fields take a shorter path: OnPreisKillFocus puts them into the
 * unit's record as soon as the field is left. m_nFuellen separates the form's own filling from the
 * user's typing, and TIMER_GEMELDET reports changes to the list window a moment later.
 */
#include "propadmin/IMEditDlg.h"

#include "core/Escape.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "platform/afxbase/MessageBox.h"
#include "propadmin/IMBriefpapierSelectDlg.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/IMNotarDlg.h"
#include "propadmin/resource.h"

#include <initializer_list>
#include <utility>

// The range entry sends each lost focus with an id between its two bounds to OnPreisKillFocus. The
// price fields that take input must keep ids inside that block: Save does not read them, so a
// price outside the range would never reach the record.
BEGIN_MESSAGE_MAP(CIMEditDlg, CBkDialog)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_IME_VK_OBJEKT, IDC_IME_EK_PROV, OnPreisKillFocus)
ON_CBN_KILLFOCUS(IDC_IME_OBJEKT, OnKillfocusObjekt)
ON_CBN_SELCHANGE(IDC_IME_OBJEKT, OnSelchangeObjekt)
ON_BN_CLICKED(IDC_IME_OBJEKT_NEU, OnObjektNeu)
ON_BN_CLICKED(IDC_IME_SCHLIESSEN, OnSchliessen)
ON_WM_TIMER()
ON_NOTIFY(NM_CLICK, IDC_IME_ADRESSEN, OnClickAdressen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_IME_ADRESSEN, OnItemchangedAdressen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_IME_MIETEN, OnItemchangedListen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_IME_RESERVIERUNGEN, OnItemchangedListen)
ON_BN_CLICKED(IDC_IME_MIETE_LOESCHEN, OnMieteLoeschen)
ON_BN_CLICKED(IDC_IME_RES_LOESCHEN, OnResLoeschen)
ON_BN_CLICKED(IDC_IME_MIETE_HINZUFUEGEN, OnMieteHinzufuegen)
ON_BN_CLICKED(IDC_IME_MIETE_BEARBEITEN, OnMieteBearbeiten)
ON_NOTIFY(NM_DBLCLK, IDC_IME_MIETEN, OnDblclkMieten)
ON_BN_CLICKED(IDC_IME_RES_HINZUFUEGEN, OnResHinzufuegen)
ON_BN_CLICKED(IDC_IME_RES_BEARBEITEN, OnResBearbeiten)
ON_NOTIFY(NM_DBLCLK, IDC_IME_RESERVIERUNGEN, OnDblclkReservierungen)
ON_BN_CLICKED(IDC_IME_GARAGE, OnGarage)
ON_BN_CLICKED(IDC_IME_GRUNDBUCH, OnGrundbuch)
ON_BN_CLICKED(IDC_IME_BRIEFPAPIER, OnBriefpapier)
ON_BN_CLICKED(IDC_IME_BRIEFPAPIER_CHECK, OnBriefpapierCheck)
ON_BN_CLICKED(IDC_IME_PROTOKOLLIERUNG, OnProtokollierung)
ON_BN_CLICKED(IDC_IME_ANKAUFSMELDUNG, OnAnkaufsmeldung)
ON_BN_CLICKED(IDC_IME_VERKAUFSMELDUNG, OnVerkaufsmeldung)
END_MESSAGE_MAP()

namespace
{
// Per user: whether the purchase and sale notices are printed on letter paper. Stored data
// carries this name.
constexpr const char* kBriefpapierKey = "VAZADAZOR Ankaufsmeldung Briefpapier";
// Asked by unvollstaendigeVerwerfen. Yes means the input is thrown away, so any other answer has
// to keep it.
constexpr const char* kOhneObjektFrage =
    "Die neue Einheit hat weder ein Objekt noch eine Einheitennummer und wird so nicht gespeichert.\n"
    "Sollen die Eingaben verworfen werden?";

// The parties of a unit in list order: the field of the unit or of its building that holds the
// address, and for the buyers the person.
struct Partei
{
    // Does three jobs: it is the text in the address list, the key with which partei finds the
    // entry again, and the role handed to the address card. The texts must therefore differ from
    // each other.
    const char* adressart;
    // Each entry sets exactly one of einheit and objekt. The users of the table test einheit and
    // otherwise follow objekt without a check, so an entry with neither would dereference a null
    // member pointer.
    int CIMEinheit::*einheit;
    int CIMObjekt::*objekt;
    // Null except for the two buyers. Where the unit holds a person id here, AddAdresse shows that
    // person's name in place of the address's Suchbegriff.
    int CIMEinheit::*person;
};
// A new party needs just a line here, since listing, showing and assigning addresses work from
// this table. Parties held by the building are shared: assigning another "Bank" from one unit
// changes it for the other units of that building too.
const Partei kParteien[] = {
    {"Verkäufer", &CIMEinheit::IDVoreigentuemer, nullptr, nullptr},
    {"Notar Ankauf", &CIMEinheit::IDNotarPA, nullptr, nullptr},
    {"Vermittler Ankauf", &CIMEinheit::IDEkVermittler, nullptr, nullptr},
    {"Eigentümer", nullptr, &CIMObjekt::IDAEigentum, nullptr},
    {"Verwaltung WEG", nullptr, &CIMObjekt::IDAGE, nullptr},
    {"Verwaltung SE", nullptr, &CIMObjekt::IDASE, nullptr},
    {"Bank", nullptr, &CIMObjekt::IDABank, nullptr},
    {"Erwerber 1", &CIMEinheit::IDErwerber1, nullptr, &CIMEinheit::IDErwerberP1},
    {"Erwerber 2", &CIMEinheit::IDErwerber2, nullptr, &CIMEinheit::IDErwerberP2},
    {"Notar Verkauf", &CIMEinheit::IDNotarPV, nullptr, nullptr},
    {"Vertrieb", &CIMEinheit::IDVertrieb, nullptr, nullptr},
};

// Compares the whole text and gives null for an unknown one, which both callers test before they
// use the entry.
const Partei* partei(const std::string& adressart)
{
    for (const Partei& p : kParteien)
        if (adressart == p.adressart)
            return &p;
    return nullptr;
}
} // namespace

namespace
{
// The seven shares of the sale price in the order of the editor's rows.
struct Anteil
{
    // The percentage is a field of the unit, while the amount and the price per square metre are
    // reached through its methods. That is why this is a pointer to data and the others are
    // pointers to functions.
    CMoney CIMEinheit::*prozent;
    CMoney (CIMEinheit::*betrag)();
    void (CIMEinheit::*setBetrag)(CMoney);
    void (CIMEinheit::*setProzent)(CMoney);
    CMoney (CIMEinheit::*proQm)();
    void (CIMEinheit::*setProQm)(CMoney);
};
// The position in this table is also the row of m_Anteil and of the control ids counted from
// IDC_IME_GRUND. Altbau at index 2, for example, owns the ids IDC_IME_GRUND + 6 to + 8. Reordering
// the entries without the dialog's ids would book one share's input under another.
const Anteil kAnteile[7] = {
    {&CIMEinheit::VkGrundPrz, &CIMEinheit::GetGrund, &CIMEinheit::SetGrund, &CIMEinheit::SetGrundPrz,
     &CIMEinheit::GetGrundQm, &CIMEinheit::SetGrundQm},
    {&CIMEinheit::VkAussenanlagenPrz, &CIMEinheit::GetAussenanlagen, &CIMEinheit::SetAussenanlagen,
     &CIMEinheit::SetAussenanlagenPrz, &CIMEinheit::GetAussenanlagenQm, &CIMEinheit::SetAussenanlagenQm},
    {&CIMEinheit::VkAltbauPrz, &CIMEinheit::GetAltbau, &CIMEinheit::SetAltbau, &CIMEinheit::SetAltbauPrz,
     &CIMEinheit::GetAltbauQm, &CIMEinheit::SetAltbauQm},
    {&CIMEinheit::VkNeubauPrz, &CIMEinheit::GetNeubau, &CIMEinheit::SetNeubau, &CIMEinheit::SetNeubauPrz,
     &CIMEinheit::GetNeubauQm, &CIMEinheit::SetNeubauQm},
    {&CIMEinheit::VkNeubauGewerbePrz, &CIMEinheit::GetNeubauGewerbe, &CIMEinheit::SetNeubauGewerbe,
     &CIMEinheit::SetNeubauGewerbePrz, &CIMEinheit::GetNeubauGewerbeQm, &CIMEinheit::SetNeubauGewerbeQm},
    {&CIMEinheit::VkDenkmalPrz, &CIMEinheit::GetDenkmal, &CIMEinheit::SetDenkmal, &CIMEinheit::SetDenkmalPrz,
     &CIMEinheit::GetDenkmalQm, &CIMEinheit::SetDenkmalQm},
    {&CIMEinheit::VkSanierungPrz, &CIMEinheit::GetSanierung, &CIMEinheit::SetSanierung,
     &CIMEinheit::SetSanierungPrz, &CIMEinheit::GetSanierungQm, &CIMEinheit::SetSanierungQm},
};

// An amount or percentage with its own decimals; zero shows an empty field.
void show(CXEdit& edit, CMoney value)
{
    edit.SetText(value.Str(-1));
}

CMoney read(CXEdit& edit)
{
    // Counterpart of show: Save and OnPreisKillFocus turn the field texts back into money values
    // with it.
    return CMoney(edit.Str());
}

int readNumber(CXEdit& edit)
{
    // The text goes through the money parser and is then narrowed to int, as the unit's purchase
    // and sale numbers are whole numbers.
    return int(CMoney::Parse(edit.Str().c_str()));
}
} // namespace

CIMEditDlg::CIMEditDlg(CWnd* parent) : CBkDialog(IDD_IMEDITDLG, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
    m_bSavePosition = 1;
    // Create runs OnInitDialog before it returns, so whatever OnInitDialog uses must be ready by
    // now. This is why m_UserVal gets its user id in the initializer list.
    Create(IDD_IMEDITDLG, parent);
}

CIMEditDlg::~CIMEditDlg()
{
    // Pending changes are stored when the module closes.
    if (GetSafeHwnd())
    {
        // The order matters. A waiting report is stopped first, and with m_pNotifyWnd cleared
        // neither Save nor einheitGeloescht can start the timer again for a window that is about
        // to go. Save has to run before DestroyWindow because it reads the input from the
        // controls.
        KillTimer(TIMER_GEMELDET);
        m_pNotifyWnd = nullptr;
        Save();
    }
    DestroyWindow();
}

// Attaches the member controls to their ids and nothing more. No values are exchanged here: they
// move from record to field in ShowData and back in Save and OnPreisKillFocus.
void CIMEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    const std::pair<int, CXEdit*> edits[] = {
        {IDC_IME_EKN1, &m_EKN1},
        {IDC_IME_EKN2, &m_EKN2},
        {IDC_IME_VKN1, &m_VKN1},
        {IDC_IME_VKN2, &m_VKN2},
        {IDC_IME_STRASSE, &m_Strasse},
        {IDC_IME_PLZ, &m_Plz},
        {IDC_IME_ORT, &m_Ort},
        {IDC_IME_EINHEIT, &m_EinheitEdit},
        {IDC_IME_GARAGEN_TEXT, &m_GaragenText},
        {IDC_IME_SONDERNUTZUNG, &m_Sondernutzung},
        {IDC_IME_WEG_RUECKSTAND, &m_WEGRueckstand},
        {IDC_IME_WEG_RUECKLAGE, &m_WEGRuecklage},
        {IDC_IME_GRUNDSTEUER, &m_Grundsteuer},
        {IDC_IME_GRUNDSTEUER_FOLGE, &m_GrundsteuerFolge},
        {IDC_IME_INSTANDHALTUNG, &m_Instandhaltung},
        {IDC_IME_WOHNGELD, &m_Wohngeld},
        {IDC_IME_VERWALTUNG_SE, &m_VerwaltungSE},
        {IDC_IME_VERWALTUNG_GE, &m_VerwaltungGE},
        {IDC_IME_NK_VORAUS, &m_NKVorauszahlung},
        {IDC_IME_WOHNFLAECHE, &m_Wohnflaeche},
        {IDC_IME_WOHNFLAECHE_MV, &m_WohnflaecheMV},
        {IDC_IME_KAUTION, &m_Kaution},
        {IDC_IME_MIETRUECKSTAND, &m_MietRueckstand},
        {IDC_IME_MIETKUERZUNG, &m_MietKuerzung},
        {IDC_IME_VERKAUFSPREIS, &m_Verkaufspreis},
        {IDC_IME_VK_GARAGEN, &m_VkGaragen},
        {IDC_IME_VK_OBJEKT, &m_VkObjekt},
        {IDC_IME_EK_GARAGEN, &m_EkGaragen},
        {IDC_IME_EK_OBJEKT, &m_EkObjekt},
        {IDC_IME_EK_SUMME, &m_EkSumme},
        {IDC_IME_EK_NK_PRZ, &m_EkNebenkostenPrz},
        {IDC_IME_EK_NK, &m_EkNebenkosten},
        {IDC_IME_EK_PROV_PRZ, &m_EkProvisionPrz},
        {IDC_IME_EK_PROV, &m_EkProvision},
        {IDC_IME_EK_GESAMT, &m_EkGesamt},
    };
    for (const auto& [id, edit] : edits)
        DDX_Control(dx, id, *edit);
    // Needs 21 consecutive ids, three for each share. Row 2, column 1 is IDC_IME_GRUND + 3 * 2 +
    // 1, that is + 7; OnPreisKillFocus undoes the same sum.
    for (int i = 0; i < 7; ++i)
        for (int c = 0; c < 3; ++c)
            DDX_Control(dx, IDC_IME_GRUND + 3 * i + c, m_Anteil[i][c]);
    const std::pair<int, CXWnd*> labels[] = {{IDC_IME_E_INIT, &m_EInitialen},
                                             {IDC_IME_E_JAHR, &m_EJahr},
                                             {IDC_IME_V_INIT, &m_VInitialen},
                                             {IDC_IME_V_JAHR, &m_VJahr}};
    for (const auto& [id, label] : labels)
        DDX_Control(dx, id, *label);
    const std::pair<int, CXComboBox*> boxes[] = {{IDC_IME_PROJEKT, &m_ProjektBox},
                                                 {IDC_IME_OBJEKT, &m_ObjektBox},
                                                 {IDC_IME_ZIMMER, &m_Zimmer},
                                                 {IDC_IME_GEBAEUDE, &m_Gebaeude},
                                                 {IDC_IME_STOCKWERK, &m_Stockwerk},
                                                 {IDC_IME_BALKON, &m_Balkon},
                                                 {IDC_IME_ENERGIEAUSWEIS, &m_Energieausweis},
                                                 {IDC_IME_KAUTION_ART, &m_KautionArt}};
    for (const auto& [id, box] : boxes)
        DDX_Control(dx, id, *box);
    DDX_Control(dx, IDC_IME_GEWERBE, m_Gewerbe);
    DDX_Control(dx, IDC_IME_OBJEKT_NEU, m_Neu);
    DDX_Control(dx, IDC_IME_SCHLIESSEN, m_Schliessen);
    DDX_Control(dx, IDC_IME_MIETEN, m_Mieten);
    DDX_Control(dx, IDC_IME_RESERVIERUNGEN, m_Reservierungen);
    const std::pair<int, CXLink*> links[] = {{IDC_IME_MIETE_HINZUFUEGEN, &m_MieteHinzufuegen},
                                             {IDC_IME_MIETE_BEARBEITEN, &m_MieteBearbeiten},
                                             {IDC_IME_MIETE_LOESCHEN, &m_MieteLoeschen},
                                             {IDC_IME_RES_HINZUFUEGEN, &m_ResHinzufuegen},
                                             {IDC_IME_RES_BEARBEITEN, &m_ResBearbeiten},
                                             {IDC_IME_RES_LOESCHEN, &m_ResLoeschen},
                                             {IDC_IME_BRIEFPAPIER, &m_BriefpapierLink},
                                             {IDC_IME_PROTOKOLLIERUNG, &m_Protokollierung},
                                             {IDC_IME_ANKAUFSMELDUNG, &m_Ankaufsmeldung},
                                             {IDC_IME_VERKAUFSMELDUNG, &m_Verkaufsmeldung},
                                             {IDC_IME_GARAGE, &m_GarageLink},
                                             {IDC_IME_GRUNDBUCH, &m_GrundbuchLink}};
    for (const auto& [id, link] : links)
        DDX_Control(dx, id, *link);
    DDX_Control(dx, IDC_IME_BRIEFPAPIER_CHECK, m_BriefpapierCheck);
    DDX_Control(dx, IDC_IME_ADRESSEN, m_Adressen);
}

// Prepares the look and input types of the controls, then connects the records to the database and
// the lists to their records, and fills the combo boxes last. No unit is loaded here; the form
// gets its content from Load.
BOOL CIMEditDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(192, 201, 208));
    m_nFontSize = 12;
    m_crText = RGB(90, 90, 90);
    SetFont("Arial", 12, 400);
    SetEditFont("Arial", 12, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    for (CXComboBox* box : {&m_ProjektBox, &m_ObjektBox, &m_Zimmer, &m_Gebaeude, &m_Stockwerk, &m_Balkon,
                            &m_Energieausweis, &m_KautionArt})
    {
        box->SetButtonBitmap(157);
        box->SetFont("Arial", 12, 400);
    }
    // Whole numbers, matching readNumber in Save; the amounts, areas and percentages below are
    // money values and are read with read.
    for (CXEdit* e : {&m_EKN1, &m_EKN2, &m_VKN1, &m_VKN2})
        e->SetType(CVal::T_ULONG);
    for (CXEdit* e :
         {&m_WEGRueckstand,    &m_WEGRuecklage,  &m_Grundsteuer,    &m_GrundsteuerFolge, &m_Instandhaltung,
          &m_Wohngeld,         &m_VerwaltungSE,  &m_VerwaltungGE,   &m_NKVorauszahlung,  &m_Wohnflaeche,
          &m_WohnflaecheMV,    &m_Kaution,       &m_MietRueckstand, &m_MietKuerzung,     &m_Verkaufspreis,
          &m_VkGaragen,        &m_VkObjekt,      &m_EkGaragen,      &m_EkObjekt,         &m_EkSumme,
          &m_EkNebenkostenPrz, &m_EkNebenkosten, &m_EkProvisionPrz, &m_EkProvision,      &m_EkGesamt})
        e->SetType(CVal::T_MONEY);
    for (auto& zeile : m_Anteil)
        for (CXEdit& e : zeile)
            e.SetType(CVal::T_MONEY);
    // The computed fields take no input.
    for (CXEdit* e : {&m_Verkaufspreis, &m_VkGaragen, &m_EkGaragen, &m_EkSumme, &m_EkGesamt})
    {
        e->SetReadOnly(TRUE);
        e->SetBackgroundcolor(RGB(255, 255, 255));
        e->SetTextcolor(RGB(160, 160, 160));
        e->SetTransparent(true);
    }
    m_GaragenText.SetReadOnly(TRUE);
    m_Schliessen.SetFont("Arial", 12, 400);
    m_Neu.SetFont("Arial", 12, 400);

    // FillComboBoxes at the end of this method queries through these records, so they need their
    // database before it runs.
    CDatenbank* db = GetDefaultDatabase();
    for (CTabelle* t : std::initializer_list<CTabelle*>{&m_Projekt, &m_Objekt, &m_Einheit, &m_Miete,
                                                        &m_Reservierung, &m_AdrTabelle})
        t->SetDatabase(db);

    m_Mieten.ListFont.Set("Arial", 8, 400);
    m_Mieten.SetShadowSize(7, true);
    // The list works on m_Miete itself. OnMieteBearbeiten and OnDblclkMieten take the id of the
    // chosen rent from that record and not from the list; m_Reservierungen is tied to
    // m_Reservierung in the same way.
    m_Mieten.SetTabelle(m_Miete);
    m_Mieten.AddColumn("Ab", 60, "Ab", 0, 2);
    m_Mieten.AddColumn("Miete", 70, "Miete", 1, 1);
    m_Mieten.AddColumn("Mieter", 120, "Mieter");
    m_Mieten.AddColumn("Status", 70, "CStatus");
    m_Mieten.AddColumn("Text", 150, "Text");
    m_Mieten.SetStrechColNo(4);
    m_Reservierungen.ListFont.Set("Arial", 8, 400);
    m_Reservierungen.SetShadowSize(7, true);
    m_Reservierungen.SetTabelle(m_Reservierung);
    m_Reservierungen.AddColumn("Reserviert bis", 90, "Bis", 0, 2);
    m_Reservierungen.AddColumn("Reserviert für", 150, "Kaufinteressent");
    m_Reservierungen.AddColumn("Vertrieb", 150, "Vertrieb");
    m_Reservierungen.AddColumn("Datum", 70, "Datum", 0, 2);
    m_Reservierungen.SetStrechColNo(1);
    for (CXLink* l : {&m_MieteHinzufuegen, &m_MieteBearbeiten, &m_MieteLoeschen})
    {
        l->SetFont("Arial", 9, 400);
        l->SetTextcolor(RGB(0x42, 0x8E, 0x6D));
    }
    for (CXLink* l : {&m_ResHinzufuegen, &m_ResBearbeiten, &m_ResLoeschen})
    {
        l->SetFont("Arial", 9, 400);
        l->SetTextcolor(RGB(0xFA, 0x80, 0x72));
    }
    for (CXLink* l : {&m_BriefpapierLink, &m_Protokollierung, &m_Ankaufsmeldung, &m_Verkaufsmeldung,
                      &m_GarageLink, &m_GrundbuchLink})
        l->SetFont("Arial", 12, 400);
    m_Adressen.ListFont.Set("Arial", 8, 400);
    m_Adressen.SetShadowSize(7, true);
    m_Adressen.SetTabelle(m_AdrTabelle);
    // Adressart has to stay the first column, because zeigeAdresse reads cell 0 of the row to find
    // the party.
    m_Adressen.AddColumn("Adressart", 90, "Adressart");
    m_Adressen.AddColumn("Suchbegriff", 95, "Suchbegriff");
    // The default of 0 leaves the box unticked for a user who has no stored setting yet.
    m_BriefpapierCheck.SetCheck(m_UserVal.GetZahl(kBriefpapierKey, 0) ? 1 : 0);
    FillComboBoxes();
    return TRUE;
}

// Replaces the whole list of a box. A caller that wants a text to remain in the box must set it
// again afterwards, as Save does.
void CIMEditDlg::FillComboBox(CXComboBox& box, const std::vector<std::string>& texte)
{
    box.ResetContent();
    for (const std::string& text : texte)
        box.AddString(text.c_str());
}

// The raised counter makes OnChangeHandler ignore the changes that the refilling reports. Without
// it, filling the boxes would mark the unit as edited and the next Save would write it.
void CIMEditDlg::FillComboBoxes()
{
    ++m_nFuellen;
    FillComboBox(m_ProjektBox, m_Projekt.Namen());
    FillComboBox(m_ObjektBox, m_Objekt.NamenMitEinheiten());
    // The texts are column names handed to Auswahl, so they follow the record's own spelling:
    // "Gebauede" is the field m_Einheit.Gebauede, although the box is called m_Gebaeude.
    const std::pair<CXComboBox*, const char*> spalten[] = {
        {&m_Gebaeude, "Gebauede"}, {&m_Stockwerk, "Stockwerk"},           {&m_Balkon, "Balkon"},
        {&m_Zimmer, "Zimmer"},     {&m_Energieausweis, "Energieausweis"}, {&m_KautionArt, "KautionArt"}};
    for (const auto& [box, spalte] : spalten)
        FillComboBox(*box, m_Einheit.Auswahl(spalte));
    --m_nFuellen;
}

// Sets the seven percentages of the unit to zero and empties the percentage column. It is called
// right after m_Einheit.Blank() when the form goes over to an empty unit.
void CIMEditDlg::ClearAnteile()
{
    for (const Anteil& a : kAnteile)
        m_Einheit.*a.prozent = 0.0;
    for (auto& zeile : m_Anteil)
        zeile[1].SetText("");
}

// Opens a unit and, if idObjekt names another building than the unit's own, shows that building
// with its project. OpenEinheit(0, 7) thus starts an empty unit in building 7. Only the form's
// records change here: nothing counts as edited, and Save links the unit to the building once
// there is input to store. If Load refuses, the building must not be swapped either, because the
// form still shows the earlier unit.
void CIMEditDlg::OpenEinheit(int idEinheit, int idObjekt)
{
    if (!Load(idEinheit))
        return;
    if (idObjekt && idObjekt != m_Einheit.IDIMObjekt)
    {
        m_Objekt.Seek(idObjekt);
        m_Projekt.Seek(m_Objekt.IDIMProjekt);
        ShowData();
    }
}

// Returns true once the form has changed over to the requested unit, where id 0 means a new one.
// False means that the form keeps what it showed. Pending input has to be settled before the first
// Seek or Blank, since Save writes from the same records that are overwritten below.
bool CIMEditDlg::Load(int idEinheit)
{
    // An address was just assigned and its report to the list is still waiting. One call is
    // swallowed in this state and uses up the flag, so the form stays on the unit whose party was
    // changed.
    if (m_bAdresseGemeldet)
    {
        m_bAdresseGemeldet = 0;
        return false;
    }
    // Must come before Save. For a new unit without building and number Save returns true without
    // writing, and the loading below would then drop the input without asking.
    if (!unvollstaendigeVerwerfen())
        return false;
    if (!Save())
    {
        // Input that could not be written stays shown and pending on its own unit; the list
        // selects that unit again.
        if (m_pNotifyWnd && m_Einheit.ID)
        {
            // The id is that of the unit still shown, not the requested idEinheit, so the
            // selection returns to the pending input.
            m_nGemeldeteEinheit = int(m_Einheit.ID);
            SetTimer(TIMER_GEMELDET, 100);
        }
        ShowWindow(SW_SHOW);
        return false;
    }
    // Both values are handed to Speichern for the building and the unit. They are reset when the
    // form turns to other rows, so that nothing from the previous unit goes along with the next
    // store.
    m_EinheitNeu = {};
    m_ObjektNeu = {};
    if (idEinheit == 0)
    {
        m_Einheit.Blank();
        ClearAnteile();
        // A new unit starts with purchase costs of 10 percent. ShowData displays the value, and it
        // is stored unless the user changes it.
        m_Einheit.EkNebenkostenPrz = 10.0;
        m_Objekt.Blank();
        m_Projekt.Blank();
    }
    else
    {
        // A unit or building that cannot be read shows as empty fields.
        if (!m_Einheit.Seek(idEinheit))
            m_Einheit.Blank();
        if (!m_Objekt.Seek(m_Einheit.IDIMObjekt))
            m_Objekt.Blank();
        if (!m_Projekt.Seek(m_Objekt.IDIMProjekt))
            m_Projekt.Blank();
    }
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    ShowData();
    return true;
}

// Fills the form from the three records and overwrites whatever the fields contain. Typed text
// that has not reached the records is lost, so a caller must store it first or mean to drop it.
// While m_nFuellen is raised, the changes made here do not count as edits.
void CIMEditDlg::ShowData()
{
    ++m_nFuellen;
    m_EKN1.SetLong(m_Einheit.EKN1);
    m_EKN2.SetLong(m_Einheit.EKN2);
    // The same initials stand beside the purchase number and the sale number; only the years
    // differ.
    const std::string initialen = m_Einheit.GetInitialien();
    const std::string ankauf = m_Einheit.GetPAJahr();
    const std::string verkauf = m_Einheit.GetPVJahr();
    // The slash joins number and year on screen: a year text of "19" appears as "/19".
    m_EJahr.SetText(("/" + ankauf).c_str());
    m_EInitialen.SetText(initialen.c_str());
    m_VKN1.SetLong(m_Einheit.VKN1);
    m_VKN2.SetLong(m_Einheit.VKN2);
    m_VJahr.SetText(("/" + verkauf).c_str());
    m_VInitialen.SetText(initialen.c_str());

    m_EinheitEdit.SetText(m_Einheit.Einheit);
    show(m_Wohnflaeche, m_Einheit.Wohnflaeche);
    show(m_WohnflaecheMV, m_Einheit.WohnflaecheMV);
    m_GaragenText.SetText(m_Einheit.GetGaragenText());
    m_Zimmer.SetText(m_Einheit.Zimmer);
    m_Balkon.SetText(m_Einheit.Balkon);
    m_Gebaeude.SetText(m_Einheit.Gebauede);
    m_Stockwerk.SetText(m_Einheit.Stockwerk);
    m_Gewerbe.SetCheck(m_Einheit.Gewerbe ? 1 : 0);
    m_Energieausweis.SetText(m_Einheit.Energieausweis);
    show(m_Kaution, m_Einheit.Kaution);
    m_KautionArt.SetText(m_Einheit.KautionArt);
    show(m_MietRueckstand, m_Einheit.MietRueckstand);
    show(m_MietKuerzung, m_Einheit.MietKuerzung);
    m_Sondernutzung.SetText(m_Einheit.Sondernutzungsrechte);
    show(m_Wohngeld, m_Einheit.Wohngeld);
    show(m_VerwaltungGE, m_Einheit.VerwaltungGE);
    show(m_VerwaltungSE, m_Einheit.VerwaltungSE);
    show(m_NKVorauszahlung, m_Einheit.NKVorauszahlung);
    show(m_Instandhaltung, m_Einheit.Instandhaltung);
    show(m_Grundsteuer, m_Einheit.Grundsteuer);
    show(m_GrundsteuerFolge, m_Einheit.GrundsteuerFolgejahre);

    // The price block: every figure from the record's rules.
    show(m_VkObjekt, m_Einheit.VkObjekt);
    // Column 0 holds the amounts, column 1 the percentages and column 2 the prices per square
    // metre. OnPreisKillFocus picks its setter by the same column order.
    for (int i = 0; i < 7; ++i)
        show(m_Anteil[i][0], (m_Einheit.*kAnteile[i].betrag)());
    show(m_VkGaragen, m_Einheit.GetVkGaragen());
    for (int i = 0; i < 7; ++i)
        show(m_Anteil[i][1], m_Einheit.*kAnteile[i].prozent);
    show(m_EkObjekt, m_Einheit.EkObjekt);
    show(m_EkGaragen, m_Einheit.GetEkGaragen());
    show(m_EkSumme, m_Einheit.GetEkSumme());
    show(m_EkGesamt, m_Einheit.GetEkGesamt());
    show(m_EkNebenkosten, m_Einheit.GetEkNebenkosten());
    show(m_EkNebenkostenPrz, m_Einheit.EkNebenkostenPrz);
    show(m_EkProvision, m_Einheit.GetEkProvision());
    show(m_EkProvisionPrz, m_Einheit.EkProvisionPrz);
    show(m_Verkaufspreis, m_Einheit.GetGesamtpreis());
    for (int i = 0; i < 7; ++i)
        show(m_Anteil[i][2], (m_Einheit.*kAnteile[i].proQm)());

    // From here on the values belong to the project and the building. An edit to the street or the
    // WEG amounts therefore applies to the building as a whole, not just to this unit.
    m_ProjektBox.SetText(m_Projekt.Projekt);
    m_ObjektBox.SetText(m_Objekt.Objekt);
    m_Strasse.SetText(m_Objekt.Strasse);
    m_Plz.SetText(m_Objekt.Plz);
    m_Ort.SetText(m_Objekt.Ort);
    show(m_WEGRueckstand, m_Objekt.WEGRueckstand);
    show(m_WEGRuecklage, m_Objekt.WEGRuecklage);
    LoadMieten();
    LoadReservierungen();
    // Still inside the raised counter: reloading the list can report selected rows, and
    // OnItemchangedAdressen must not pass these on to an open address card.
    LoadAdressen();
    UpdateBriefpapier();
    --m_nFuellen;
}

// Empties m_AdrTabelle, writes one row for each entry of kParteien and lets the list query the
// result. Parties without an address get a row too, so that the user can click them and assign
// one. The method does not raise m_nFuellen itself; both callers do that around it.
void CIMEditDlg::LoadAdressen()
{
    // The rows go in as values through the record, never as text of a statement.
    m_AdrTabelle.Leeren();
    for (const Partei& p : kParteien)
    {
        const int idAdr = p.einheit ? m_Einheit.*p.einheit : m_Objekt.*p.objekt;
        AddAdresse(idAdr, p.adressart, p.person ? m_Einheit.*p.person : 0);
    }
    m_Adressen.SetQuery(m_AdrTabelle.ListeSql());
    m_Adressen.LoadData();
}

// Adds one party's row. The list shows the person's name if idPerson is set and the address's
// Suchbegriff otherwise.
void CIMEditDlg::AddAdresse(int idAdr, const std::string& adressart, int idPerson)
{
    CAdresse adresse;
    adresse.SetDatabase(m_Einheit.GetDatabase());
    // An id of 0 or an address that cannot be read gives an empty text, yet the row is still
    // inserted with the id it was given.
    if (!idAdr || !adresse.Seek(idAdr))
        adresse.Blank();
    std::string text = adresse.Suchbegriff;
    if (idPerson)
    {
        CPerson person;
        person.SetDatabase(m_Einheit.GetDatabase());
        text = person.GetName(idPerson);
    }
    m_AdrTabelle.Blank();
    m_AdrTabelle.IDAdr = idAdr;
    m_AdrTabelle.Suchbegriff = text;
    m_AdrTabelle.Adressart = adressart;
    m_AdrTabelle.QuickInsert();
}

// Opens the address card for one row of the list. The row only supplies the role; the ids come
// from the unit and building records through kParteien. The role text goes along to the card
// because AdresseUebernehmen needs it to find the field for the chosen address.
void CIMEditDlg::zeigeAdresse(int row)
{
    CAdresseDlg* karte = m_pListDlg ? m_pListDlg->GetAdresseDlg() : nullptr;
    // A click beside the rows arrives with row -1 and must do nothing.
    if (!karte || row < 0 || row >= m_Adressen.GetCount())
        return;
    const std::string adressart = m_Adressen.GetCellText(row, 0);
    const Partei* p = partei(adressart);
    if (!p)
        return;
    const int idAdr = p->einheit ? m_Einheit.*p->einheit : m_Objekt.*p->objekt;
    const int idPerson = p->person ? m_Einheit.*p->person : 0;
    // For the role "Bank", a building "Nordhof" and unit 12 the title reads "Bank, Nordhof,
    // Einheit 12".
    const std::string titel =
        Format("%s, %s, Einheit %s", adressart.c_str(), m_Objekt.Objekt.c_str(), m_Einheit.Einheit.c_str());
    karte->ShowAdresse(idAdr, idPerson, CString(titel.c_str()), CString(adressart.c_str()), this);
    karte->SetForegroundWindow();
}

// Opens the card when it is hidden. Together with OnItemchangedAdressen this splits the work: a
// click opens the card, and a changed selection updates one that is already open, so a single
// click does not show the address twice.
void CIMEditDlg::OnClickAdressen(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    CAdresseDlg* karte = m_pListDlg ? m_pListDlg->GetAdresseDlg() : nullptr;
    // An open card follows the selection instead.
    if (!karte || karte->IsWindowVisible())
        return;
    zeigeAdresse(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem);
}

void CIMEditDlg::OnItemchangedAdressen(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    CAdresseDlg* karte = m_pListDlg ? m_pListDlg->GetAdresseDlg() : nullptr;
    // The notification also comes for the row that loses the selection. Testing uNewState lets
    // just the newly selected row through.
    if (m_nFuellen || !karte || !karte->IsWindowVisible() || !(nm->uNewState & LVIS_SELECTED))
        return;
    zeigeAdresse(nm->iItem);
}

void CIMEditDlg::OnAdresseChanged(int idAdr, int idPerson, const CString& rolle)
{
    AdresseUebernehmen(idAdr, idPerson, rolle.str());
}

// Stores an address chosen for a party. The role leads through partei to the one field of the unit
// or building that takes the id, and for a buyer the person is set as well. An unknown role or a
// row not yet stored leaves the records untouched.
void CIMEditDlg::AdresseUebernehmen(int idAdr, int idPerson, const std::string& adressart)
{
    // Typed input is stored first: the form is shown again from the rows below.
    if (!Save())
        return;
    const Partei* p = partei(adressart);
    // A party belongs to a stored unit, a building's party to a stored building.
    if (!p || !m_Einheit.ID || (p->objekt && !m_Objekt.ID))
        return;
    if (p->einheit)
        m_Einheit.*p->einheit = idAdr;
    else
        m_Objekt.*p->objekt = idAdr;
    if (p->person)
        m_Einheit.*p->person = idPerson;
    // Only the party is written, over what this desk read.
    m_Einheit.UpdateChanged();
    if (m_Objekt.ID)
        m_Objekt.UpdateChanged();
    m_Einheit.ClearUndoList();
    m_Objekt.ClearUndoList();
    if (m_Einheit.OthersChangedRow() || m_Objekt.OthersChangedRow())
        ShowData();
    // The address list is rebuilt even if ShowData did not run. LoadAdressen relies on its caller
    // to raise the counter.
    ++m_nFuellen;
    LoadAdressen();
    --m_nFuellen;
    if (m_pNotifyWnd && GetSafeHwnd())
    {
        // The flag distinguishes this report from the one Save makes: OnTimer sends it as WPARAM,
        // and Load reacts to it. Save above may have started the same timer already; SetTimer with
        // the same id restarts it, so the list gets one message instead of two.
        m_bAdresseGemeldet = 1;
        m_nGemeldeteEinheit = int(m_Einheit.ID);
        SetTimer(TIMER_GEMELDET, 100);
    }
    // The changed party may be the owner, on whom the letter paper controls depend.
    UpdateBriefpapier();
}

// Lists the rents of the current unit by its id. The buttons are updated after loading because
// they depend on how many rows are selected.
void CIMEditDlg::LoadMieten()
{
    m_Mieten.SetQuery(m_Miete.ListeNachEinheit(int(m_Einheit.ID)));
    m_Mieten.LoadData();
    UpdateListButtons();
}

void CIMEditDlg::LoadReservierungen()
{
    m_Reservierungen.SetQuery(m_Reservierung.ListeNachEinheit(int(m_Einheit.ID)));
    m_Reservierungen.LoadData();
    UpdateListButtons();
}

// Decides which actions are possible at the moment. With two rents selected, for example, deleting
// is enabled and editing is not; for a new unit with ID 0 both are off, and so is adding. The
// GetSafeHwnd tests allow a call while a list has no window yet.
void CIMEditDlg::UpdateListButtons()
{
    // Rents and reservations belong to a stored unit; editing takes exactly one row.
    const bool gespeichert = m_Einheit.ID != 0;
    // The rent and reservation panes are the unit list's, made when first opened.
    const bool mieteDlg = m_pListDlg != nullptr;
    const bool reservDlg = m_pListDlg != nullptr;
    m_MieteHinzufuegen.EnableWindow(gespeichert && mieteDlg);
    m_MieteBearbeiten.EnableWindow(gespeichert && mieteDlg && m_Mieten.GetSafeHwnd() &&
                                   m_Mieten.GetSelectedCount() == 1);
    m_ResHinzufuegen.EnableWindow(gespeichert && reservDlg);
    m_ResBearbeiten.EnableWindow(gespeichert && reservDlg && m_Reservierungen.GetSafeHwnd() &&
                                 m_Reservierungen.GetSelectedCount() == 1);
    m_MieteLoeschen.EnableWindow(gespeichert && m_Mieten.GetSafeHwnd() && m_Mieten.GetSelectedCount() >= 1);
    m_ResLoeschen.EnableWindow(gespeichert && m_Reservierungen.GetSafeHwnd() &&
                               m_Reservierungen.GetSelectedCount() >= 1);
    // The garages and the land register belong to a stored unit.
    m_GarageLink.EnableWindow(gespeichert && m_pListDlg);
    m_GrundbuchLink.EnableWindow(gespeichert && m_pListDlg);
    // The notary pane is reached through the unit list and needs m_pListDlg. The two notices below
    // are printed straight from here, so a stored unit is enough for them.
    m_Protokollierung.EnableWindow(gespeichert && m_pListDlg);
    m_Ankaufsmeldung.EnableWindow(gespeichert);
    m_Verkaufsmeldung.EnableWindow(gespeichert);
}

// Letter paper is chosen for an owner, not for a unit. Without an owner in the building there is
// nothing to choose, so the link and the check box are disabled.
void CIMEditDlg::UpdateBriefpapier()
{
    const bool eigentuemer = m_Objekt.IDAEigentum != 0;
    m_BriefpapierLink.EnableWindow(eigentuemer);
    m_BriefpapierCheck.EnableWindow(eigentuemer);
}

void CIMEditDlg::OnItemchangedListen(NMHDR*, LRESULT* result)
{
    *result = 0;
    UpdateListButtons();
}

void CIMEditDlg::OnMieteLoeschen()
{
    // The list is reloaded only if rows were really deleted. The buttons are updated in either
    // case, as the selection may be different now.
    if (m_Mieten.DeleteSelected(true) > 0)
        LoadMieten();
    UpdateListButtons();
}

void CIMEditDlg::OnResLoeschen()
{
    if (m_Reservierungen.DeleteSelected(true) > 0)
        LoadReservierungen();
    UpdateListButtons();
}

// Opens the rent pane for the current unit. An id of 0, as passed by OnMieteHinzufuegen, stands
// for a new rent. The unit must have been stored, since the rent refers to its ID.
void CIMEditDlg::openMiete(int idMiete)
{
    CIMMieteDlg* miete = m_pListDlg ? m_pListDlg->GetMieteDlg() : nullptr;
    if (!miete || !m_Einheit.ID)
        return;
    miete->Open(int(m_Einheit.ID), idMiete, 0);
    miete->SetForegroundWindow();
}

// Works like openMiete, with 0 for a new reservation.
void CIMEditDlg::openReservierung(int idReservierung)
{
    CIMReservDlg* reserv = m_pListDlg ? m_pListDlg->GetReservDlg() : nullptr;
    if (!reserv || !m_Einheit.ID)
        return;
    reserv->Open(int(m_Einheit.ID), idReservierung);
    reserv->SetForegroundWindow();
}

void CIMEditDlg::OnMieteHinzufuegen()
{
    openMiete(0);
}

void CIMEditDlg::OnMieteBearbeiten()
{
    // m_Miete can stand for just one row, so editing is refused while several are selected.
    if (m_Mieten.GetSelectedCount() == 1 && m_Miete.ID)
        openMiete(int(m_Miete.ID));
}

void CIMEditDlg::OnDblclkMieten(NMHDR*, LRESULT* result)
{
    *result = 0;
    // The list has loaded the clicked row into the rent.
    if (m_Mieten.GetSelectedCount() >= 1 && m_Miete.ID)
        openMiete(int(m_Miete.ID));
}

void CIMEditDlg::OnResHinzufuegen()
{
    openReservierung(0);
}

void CIMEditDlg::OnResBearbeiten()
{
    if (m_Reservierungen.GetSelectedCount() == 1 && m_Reservierung.ID)
        openReservierung(int(m_Reservierung.ID));
}

void CIMEditDlg::OnDblclkReservierungen(NMHDR*, LRESULT* result)
{
    *result = 0;
    // The double-clicked row decides here, so other selected rows do no harm, unlike in
    // OnResBearbeiten.
    if (m_Reservierungen.GetSelectedCount() >= 1 && m_Reservierung.ID)
        openReservierung(int(m_Reservierung.ID));
}

void CIMEditDlg::OnGarage()
{
    if (m_pListDlg && m_Einheit.ID)
        if (CIMGarageEditDlg* garagen = m_pListDlg->GetGarageDlg())
            garagen->Load(int(m_Einheit.ID));
}

void CIMEditDlg::OnGrundbuch()
{
    if (m_pListDlg && m_Einheit.ID)
        if (CGrundbuchEditDlg* gb = m_pListDlg->GetGrundbuchDlg())
            gb->Load(int(m_Einheit.ID), 0);
}

void CIMEditDlg::OnBriefpapier()
{
    if (!m_Objekt.IDAEigentum)
        return;
    // DoModal returns when the dialog has been closed, so the ShowData that follows already works
    // with the user's choice.
    CIMBriefpapierSelectDlg dlg(nullptr);
    dlg.m_nIDAEigentum = m_Objekt.IDAEigentum;
    dlg.DoModal();
    // The initials in the unit numbers may have changed.
    ShowData();
}

void CIMEditDlg::OnBriefpapierCheck()
{
    // Written at once and without touching m_bGeaendert: the tick belongs to the user's settings,
    // not to the unit, and OnCancel does not take it back.
    m_UserVal.Set(kBriefpapierKey, m_BriefpapierCheck.GetCheck() ? 1 : 0);
}

void CIMEditDlg::OnProtokollierung()
{
    // The notary pane gets just the id, so typed values have to be stored before it opens. The ID
    // is tested after Save because Save can change it: a new unit receives one, and a unit deleted
    // by another user leaves 0.
    Save();
    if (m_pListDlg && m_Einheit.ID)
        m_pListDlg->ZeigeNotar(int(m_Einheit.ID));
}

void CIMEditDlg::OnAnkaufsmeldung()
{
    Save();
    if (m_Einheit.ID)
        IMMeldungDrucken(false, int(m_Einheit.ID));
}

// Differs from OnAnkaufsmeldung in the first argument: true prints the sale notice, false the
// purchase notice.
void CIMEditDlg::OnVerkaufsmeldung()
{
    Save();
    if (m_Einheit.ID)
        IMMeldungDrucken(true, int(m_Einheit.ID));
}

// Called by Save when the unit's row no longer exists. Empties and hides the form, tells the user
// that the changes are lost and has the list reload.
void CIMEditDlg::einheitGeloescht()
{
    // Cleared before anything else. Hiding the window and opening the message box move the focus,
    // and a Save started by that would otherwise try to write the lost unit again.
    m_bGeaendert = 0;
    // Kept for the message, because Blank empties the record.
    const std::string name = m_Einheit.Einheit;
    m_Einheit.Blank();
    ClearAnteile();
    m_Objekt.Blank();
    m_Projekt.Blank();
    m_EinheitNeu = {};
    m_ObjektNeu = {};
    ShowData();
    ShowWindow(SW_HIDE);
    AfxMessageBox(
        Format("Die Einheit %s wurde inzwischen von einem anderen Benutzer gelöscht. Ihre Änderungen "
               "wurden nicht gespeichert.",
               name.c_str())
            .c_str(),
        MB_OK | MB_ICONEXCLAMATION);
    // The list drops the row.
    if (m_pNotifyWnd && GetSafeHwnd())
    {
        // Reports 0 because there is no unit left for the list to select.
        m_nGemeldeteEinheit = 0;
        SetTimer(TIMER_GEMELDET, 100);
    }
}

// Stores the pending input. False means that writing failed or could not be checked, and callers
// must then leave the form as it is. True does not always mean stored: it is also returned if
// nothing was pending, if a new unit still lacks building and number, and if the unit was found
// deleted. The price fields that take input are missing from the assignments below because
// OnPreisKillFocus has already put them into m_Einheit.
bool CIMEditDlg::Save()
{
    if (!m_bGeaendert)
        return true;
    // Every field goes into the records before anything is written, so a store that fails
    // (a dropped connection) keeps them shown and pending for the next one.
    m_Objekt.Objekt = m_ObjektBox.Str();
    m_Objekt.Strasse = m_Strasse.Str();
    m_Objekt.Plz = m_Plz.Str();
    m_Objekt.Ort = m_Ort.Str();
    m_Objekt.WEGRueckstand = read(m_WEGRueckstand);
    m_Objekt.WEGRuecklage = read(m_WEGRuecklage);
    m_Einheit.EKN1 = readNumber(m_EKN1);
    m_Einheit.EKN2 = readNumber(m_EKN2);
    m_Einheit.VKN1 = readNumber(m_VKN1);
    m_Einheit.VKN2 = readNumber(m_VKN2);
    m_Einheit.Einheit = m_EinheitEdit.Str();
    m_Einheit.Gebauede = m_Gebaeude.Str();
    m_Einheit.Stockwerk = m_Stockwerk.Str();
    m_Einheit.Zimmer = m_Zimmer.Str();
    m_Einheit.Balkon = m_Balkon.Str();
    m_Einheit.Energieausweis = m_Energieausweis.Str();
    m_Einheit.Sondernutzungsrechte = m_Sondernutzung.Str();
    m_Einheit.Wohnflaeche = read(m_Wohnflaeche);
    m_Einheit.WohnflaecheMV = read(m_WohnflaecheMV);
    m_Einheit.Gewerbe = m_Gewerbe.GetCheck() ? 1 : 0;
    m_Einheit.Grundsteuer = read(m_Grundsteuer);
    m_Einheit.GrundsteuerFolgejahre = read(m_GrundsteuerFolge);
    m_Einheit.Instandhaltung = read(m_Instandhaltung);
    m_Einheit.Wohngeld = read(m_Wohngeld);
    m_Einheit.VerwaltungGE = read(m_VerwaltungGE);
    m_Einheit.VerwaltungSE = read(m_VerwaltungSE);
    m_Einheit.NKVorauszahlung = read(m_NKVorauszahlung);
    m_Einheit.Kaution = read(m_Kaution);
    m_Einheit.KautionArt = m_KautionArt.Str();
    m_Einheit.MietRueckstand = read(m_MietRueckstand);
    m_Einheit.MietKuerzung = read(m_MietKuerzung);

    // A new unit is written once it has a building or a number: an empty row would only stand
    // in the list unnamed. Until then its input stays pending.
    if (ohneObjektUndNummer())
        return true;

    // A unit another session deleted meanwhile gets nothing written, not even its building.
    if (m_Einheit.ID)
    {
        // Three outcomes: a negative value means the question could not be answered, so the input
        // stays pending for another try; 0 means the row is gone; a positive value lets the store
        // go on.
        const int vorhanden = m_Einheit.Vorhanden();
        if (vorhanden < 0)
            return false;
        if (vorhanden == 0)
        {
            einheitGeloescht();
            return true;
        }
    }

    // Names are looked up as values, never as part of the statement's text.
    const std::string projekt = m_ProjektBox.Str();
    // Finds the project by its name or adds it. An ID of 0 is accepted for an empty name, which
    // means no project; after a typed name it shows that the lookup failed, and nothing further is
    // written.
    m_Projekt.FindOrInsert(projekt);
    if (!projekt.empty() && m_Projekt.ID == 0)
        return false;
    m_Objekt.IDIMProjekt = int(m_Projekt.ID);
    // The building goes first because a new one gets its ID by being stored. If it becomes 31, the
    // unit is written with IDIMObjekt 31. If storing it fails, the unit is skipped, so it never
    // refers to a building that was not saved.
    bool gespeichert = m_Objekt.Speichern(m_ObjektNeu);
    if (gespeichert)
    {
        m_Einheit.IDIMObjekt = int(m_Objekt.ID);
        gespeichert = m_Einheit.Speichern(m_EinheitNeu);
    }
    // What another desk stored meanwhile is shown, or the form's older values would be written
    // as changes with the next store; a refused input is dropped with that (the user was told).
    if (m_Objekt.OthersChangedRow() || m_Einheit.OthersChangedRow())
    {
        m_bGeaendert = 0;
        ShowData();
    }
    if (!gespeichert)
        return false;
    m_bGeaendert = 0;

    // The lists show the new values; each box keeps its saved text.
    const std::string texte[] = {m_Projekt.Projekt,        m_Objekt.Objekt,     m_Einheit.Gebauede,
                                 m_Einheit.Stockwerk,      m_Einheit.Balkon,    m_Einheit.Zimmer,
                                 m_Einheit.Energieausweis, m_Einheit.KautionArt};
    FillComboBoxes();
    // Must list the boxes in the order of texte, since the loop pairs them by index: index 2 is
    // Gebaeude in both arrays. The texts were copied before the boxes were refilled.
    CXComboBox* boxes[] = {&m_ProjektBox, &m_ObjektBox, &m_Gebaeude,       &m_Stockwerk,
                           &m_Balkon,     &m_Zimmer,    &m_Energieausweis, &m_KautionArt};
    ++m_nFuellen;
    for (int i = 0; i < 8; ++i)
        boxes[i]->SetText(texte[i]);
    --m_nFuellen;

    if (m_pNotifyWnd && GetSafeHwnd())
    {
        // Read after Speichern, because a new unit has its ID only from then on.
        m_nGemeldeteEinheit = int(m_Einheit.ID);
        SetTimer(TIMER_GEMELDET, 100);
    }
    return true;
}

// Sends the delayed report to the list window. The message carries the address flag in WPARAM and
// the unit's id in LPARAM, where 0 stands for no unit.
void CIMEditDlg::OnTimer(UINT_PTR id)
{
    if (id != TIMER_GEMELDET)
        return;
    // A Windows timer keeps firing until it is stopped; killing it here turns it into a single
    // report.
    KillTimer(TIMER_GEMELDET);
    if (m_pNotifyWnd)
        m_pNotifyWnd->PostMessage(WM_IM_RELOAD, WPARAM(m_bAdresseGemeldet), LPARAM(m_nGemeldeteEinheit));
    // Reset after posting, as the message already carries the value. The next report from Save
    // then goes out as an ordinary one.
    m_bAdresseGemeldet = 0;
}

void CIMEditDlg::OnChangeHandler()
{
    // Refilling the combo boxes reports their texts as changed; that is no edit.
    if (m_nFuellen)
        return;
    // Stays set until Save has stored the input, or until einheitGeloescht,
    // unvollstaendigeVerwerfen or OnCancel drops it. A failed store alone leaves it set, so the
    // next lost focus tries again.
    m_bGeaendert = 1;
}

// Stores the input when a field is left. Showing the records again afterwards brings the figures
// the unit computes, such as sums and prices per square metre, into line with the new value.
void CIMEditDlg::OnKillFocusHandler()
{
    // After a failed store the fields keep what was typed.
    if (Save())
        ShowData();
}

// Takes a price field into the unit's record when it loses the focus. The first block handles the
// 21 share fields by calculation, the second the single fields by name. Nothing is written to the
// database here; that is left to Save.
void CIMEditDlg::OnPreisKillFocus(UINT id)
{
    if (id >= UINT(IDC_IME_GRUND) && id < UINT(IDC_IME_GRUND + 21))
    {
        // Undoes the id sum of DoDataExchange. For IDC_IME_GRUND + 7 the division gives row 2 and
        // the remainder column 1, so the value goes to SetAltbauPrz.
        const int zeile = int(id - IDC_IME_GRUND) / 3;
        const CMoney wert = read(m_Anteil[zeile][(id - IDC_IME_GRUND) % 3]);
        const Anteil& a = kAnteile[zeile];
        switch ((id - IDC_IME_GRUND) % 3)
        {
        case 0:
            (m_Einheit.*a.setBetrag)(wert);
            break;
        case 1:
            (m_Einheit.*a.setProzent)(wert);
            break;
        default:
            (m_Einheit.*a.setProQm)(wert);
        }
        return;
    }
    const std::pair<int, CXEdit*> felder[] = {
        {IDC_IME_VK_OBJEKT, &m_VkObjekt},         {IDC_IME_EK_OBJEKT, &m_EkObjekt},
        {IDC_IME_EK_NK_PRZ, &m_EkNebenkostenPrz}, {IDC_IME_EK_NK, &m_EkNebenkosten},
        {IDC_IME_EK_PROV_PRZ, &m_EkProvisionPrz}, {IDC_IME_EK_PROV, &m_EkProvision}};
    // Stays at its initial value for an id that is not in the table; the switch below ignores such
    // an id too, so the record is not touched.
    CMoney wert;
    for (const auto& [feldID, edit] : felder)
        if (UINT(feldID) == id)
            wert = read(*edit);
    switch (id)
    {
    case IDC_IME_VK_OBJEKT:
        // The prices and the percentages are plain fields and are assigned directly. The amounts
        // for costs and commission have no such assignment here and go through the unit's setters.
        m_Einheit.VkObjekt = wert.value;
        break;
    case IDC_IME_EK_OBJEKT:
        m_Einheit.EkObjekt = wert.value;
        break;
    case IDC_IME_EK_NK_PRZ:
        m_Einheit.EkNebenkostenPrz = wert.value;
        break;
    case IDC_IME_EK_NK:
        m_Einheit.SetEkNebenkosten(wert);
        break;
    case IDC_IME_EK_PROV_PRZ:
        m_Einheit.EkProvisionPrz = wert.value;
        break;
    case IDC_IME_EK_PROV:
        m_Einheit.SetEkProvision(wert);
        break;
    default:
        break;
    }
}

// Save takes the box's text as the name of the building now loaded. Typing over a name therefore
// alters that building's record, while picking an entry loads another building in
// OnSelchangeObjekt, and OnObjektNeu starts an empty one.
void CIMEditDlg::OnKillfocusObjekt()
{
    Save();
}

// Moves the unit to the building picked from the list and stores this at once.
void CIMEditDlg::OnSelchangeObjekt()
{
    // During this notification the box's edit field can still hold the previous text, so the name
    // is taken from the list entry. Without a selection the typed text is used.
    const int index = m_ObjektBox.GetCurSel();
    CString name;
    if (index >= 0)
        m_ObjektBox.GetLBText(index, name);
    else
        name = m_ObjektBox.String();
    m_Objekt.SeekObjekt(name.str());
    m_Projekt.Seek(m_Objekt.IDIMProjekt);
    // Needed before Save, which reads the fields back into m_Objekt. Otherwise the previous
    // building's street, town and WEG amounts would be written into the one just picked.
    ShowData();
    // Set by hand: ShowData suppresses the change reports, and without the flag Save would return
    // at once and the unit would keep its old building.
    m_bGeaendert = 1;
    Save();
}

// Swaps the building for an empty record, so that the next store does not alter the one shown
// before. The project remains, and nothing counts as edited until the user types.
void CIMEditDlg::OnObjektNeu()
{
    m_Objekt.Blank();
    ShowData();
    m_ObjektBox.SetFocus();
}

// Tells whether a new unit is still too empty to be stored. Blanks do not count as text, and one
// of the two fields is enough. A unit that already has an ID never falls under this rule, even if
// both fields were cleared.
bool CIMEditDlg::ohneObjektUndNummer()
{
    return !m_Einheit.ID && Trim(m_ObjektBox.Str()).empty() && Trim(m_EinheitEdit.Str()).empty();
}

// Returns true if the caller may go on, either because there is nothing to lose or because the
// user agreed to drop the input. Otherwise the form is brought back with the focus on the building
// box, where the missing entry can be made.
bool CIMEditDlg::unvollstaendigeVerwerfen()
{
    if (!m_bGeaendert || !ohneObjektUndNummer())
        return true;
    if (AfxMessageBox(kOhneObjektFrage, MB_YESNO | MB_ICONQUESTION) != IDYES)
    {
        ShowWindow(SW_SHOW);
        m_ObjektBox.SetFocus();
        return false;
    }
    // Without the flag, the Save that follows in Load or OnSchliessen returns at once and leaves
    // the dropped input alone.
    m_bGeaendert = 0;
    return true;
}

void CIMEditDlg::OnSchliessen()
{
    // Asked before hiding, because Save would leave an incomplete new unit pending in a window
    // nobody sees.
    if (!unvollstaendigeVerwerfen())
        return;
    Save();
    ShowWindow(SW_HIDE);
}

// Handles Enter without the default that would end the dialog. It closes the form if the
// Schliessen control has the focus and moves on to the next field otherwise; leaving the field
// then triggers the usual storing.
void CIMEditDlg::OnOK()
{
    if (GetFocus() == &m_Schliessen)
    {
        OnSchliessen();
        return;
    }
    NextDlgCtrl();
}

void CIMEditDlg::OnCancel()
{
    // Typed text that was not stored yet is dropped; the window stays open.
    m_bGeaendert = 0;
    m_EinheitNeu = {};
    m_ObjektNeu = {};
    ShowData();
}
