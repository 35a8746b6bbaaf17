/*
 * Lets the user choose what a property report prints and in which form, then runs it. OnInitDialog
 * fills the controls from the user's stored values and the property row, and SaveOptions carries
 * them back to both. Layouts, their tables and several fields are stored as soon as they change,
 * so leaving by Cancel does not take them back. A run goes through PrepareProperty, which copies
 * the property into a report object behind a handle, then to the PDF writer or an HTML file. A
 * filled m_strAnhang tells the callers that a file was completed. The controls are read back
 * before runs and stores, so values set in code must be shown first.
 */
#include "immoass/view/ImmobilienPrintOptions.h"

#include "core/Escape.h"
#include "immoass/lists/DruckSymbole.h"
#include "immoass/property/DenkmalschutzTabelle.h"
#include "immoass/property/ImmoassPDF.h"
#include "immoass/property/LayoutAbfragen.h"
#include "immoass/property/ReportPages.h"
#include "immoass/property/ReportProperty.h"
#include "immoass/view/DruckoptionenRes.h"
#include "immoass/view/EinkommensteuertabelleDlg.h"
#include "immoass/view/GesamttabelleDlg.h"
#include "immoass/view/GrafikenDlg.h"
#include "immoass/view/ImmoassViewRes.h"
#include "immoass/view/ImmobilienAbEinbaukDlg.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/view/ImmobilienTabellenEditDlg.h"
#include "immoass/financingdialogs/NextField.h"
#include "immoass/view/TrueTypeName.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvimmoass/records/ReportOutput.h"
#include "shell/AdresseSuchen.h"
#include "shell/EmailEditDlg.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>

BEGIN_MESSAGE_MAP(CImmobilienPrintOptions, CDialog)
ON_EN_KILLFOCUS(IDC_PO_LAYOUTNAME, OnLayoutNameVerlassen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_PO_LAYOUTS, OnLayoutItemchanged)
ON_BN_CLICKED(IDC_PO_LAYOUT_HINZUFUEGEN, OnLayoutHinzufuegen)
ON_BN_CLICKED(IDC_PO_LAYOUT_LOESCHEN, OnLayoutLoeschen)
ON_BN_CLICKED(IDC_PO_GESAMTTABELLE, OnGesamttabelle)
ON_BN_CLICKED(IDC_PO_GESAMTTABELLE_BEARBEITEN, OnGesamttabelleBearbeiten)
ON_NOTIFY(NM_CLICK, IDC_PO_TABELLEN, OnTabellenClick)
ON_NOTIFY(NM_DBLCLK, IDC_PO_TABELLEN, OnTabellenDblclk)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_PO_TABELLEN, OnTabellenItemchanged)
ON_BN_CLICKED(IDC_PO_SUBTEXT, OnSubText)
ON_BN_CLICKED(IDC_PO_OHNE_VERTRAUTE, OnOhneVertraute)
ON_BN_CLICKED(IDC_PO_TABELLE_HINZUFUEGEN, OnTabelleHinzufuegen)
ON_BN_CLICKED(IDC_PO_TABELLE_BEARBEITEN, OnTabelleBearbeiten)
ON_BN_CLICKED(IDC_PO_TABELLE_LOESCHEN, OnTabelleLoeschen)
ON_NOTIFY(NM_RCLICK, IDC_PO_SEITEN, OnSeitenRclick)
ON_BN_CLICKED(IDC_PO_ALLE_DRUCKEN, OnAlleDrucken)
ON_BN_CLICKED(IDC_PO_KEINE_DRUCKEN, OnKeineDrucken)
ON_BN_CLICKED(IDC_PO_SEITE_HOCH, OnSeiteHoch)
ON_BN_CLICKED(IDC_PO_SEITE_RUNTER, OnSeiteRunter)
ON_BN_CLICKED(IDC_PO_HTML, OnHtml)
ON_BN_CLICKED(IDC_PO_PDF, OnPdf)
ON_EN_KILLFOCUS(IDC_PO_TITEL, OnTitelVerlassen)
ON_EN_KILLFOCUS(IDC_PO_VERWALTUNG, OnVerwaltungVerlassen)
ON_BN_CLICKED(IDC_PO_GRAFIKEN, OnGrafiken)
ON_BN_CLICKED(IDC_PO_NUR_TABELLEN, OnNurTabellen)
ON_BN_CLICKED(IDC_PO_PARTNERBUERO, OnPartnerbuero)
ON_BN_CLICKED(IDC_PO_KUECHENTEXTE, OnKuechentexte)
ON_BN_CLICKED(IDC_PO_SACHVERSTAENDIGER, OnSachverstaendiger)
ON_BN_CLICKED(IDC_PO_ZUORDNEN, OnZuordnen)
ON_BN_CLICKED(IDC_PO_AUSGABEDATEI, OnAusgabedatei)
ON_BN_CLICKED(IDC_PO_MONITOR, OnMonitor)
ON_BN_CLICKED(IDC_PO_EMAIL, OnEmail)
ON_BN_CLICKED(IDC_PO_WZK, OnWzk)
ON_CBN_SELCHANGE(IDC_PO_SCHRIFT_NORMAL, OnSchriftNormal)
ON_CBN_SELCHANGE(IDC_PO_SCHRIFT_FETT, OnSchriftFett)
ON_BN_CLICKED(IDC_PO_SCHRIFT_NORMAL_SETZEN, OnSchriftNormalSetzen)
ON_BN_CLICKED(IDC_PO_SCHRIFT_FETT_SETZEN, OnSchriftFettSetzen)
ON_COMMAND(IDC_PO_EINKOMMENSTEUERTABELLE, OnEinkommensteuertabelle)
END_MESSAGE_MAP()

namespace
{
// These strings are the keys of stored values, so changing one cuts the program off from what was
// stored under it. Those for kOhneVertraute and kPartnerbuero are read and written through
// CGlobal(0), the others through the m_UserVal of the current user. kKfwAuswahlTitel is no key but
// a dialog title.
const char* const kLetztesLayout = "IMMOASS letztes ImmoLayout";
const char* const kPdfAusgabe = "IMMOASS Druckoptionen PDFAusgabe";
const char* const kAusgabepfad = "IMMOASS Druckoptionen Ausgabedateipfad";
const char* const kSeitenzahlen = "IMMOASS Druckoptionen Seitenzahlen";
const char* const kRap = "IMMOASS Druckoptionen RAP";
const char* const kZqd = "IMMOASS Druckoptionen ZQD";
const char* const kSteuerVon = "IMMOASS Druckoptionen Steuerliche Betrachtung von";
const char* const kSteuerBis = "IMMOASS Druckoptionen Steuerliche Betrachtung bis";
const char* const kTabellenVon = "IMMOASS Druckoptionen Tabellen von";
const char* const kTabellenBis = "IMMOASS Druckoptionen Tabellen bis";
const char* const kTitel = "IMMOASS Druckoptionen Finanzierungsvorschlag";
const char* const kTilgungssatz = "IMMOASS Tilgung in 12 Jahren Zinssatz";
const char* const kOhneVertraute = "IMMOASS Investitionstext unter Tabelle Aufwandsumme ohne vertraute Kosten";
const char* const kPartnerbuero = "IMMOASS Angebot Mietschutzpolice Partnerbüro";
const char* const kSchriftNormal = "IMMOASS Druckoptionen Schriftart normal";
const char* const kSchriftFett = "IMMOASS Druckoptionen Schriftart Fettdruck";
const char* const kSchriftNormalSetzen = "IMMOASS Druckoptionen Schriftart normal setzen";
const char* const kSchriftFettSetzen = "IMMOASS Druckoptionen Schriftart Fettdruck setzen";
const char* const kKfwAuswahlTitel = "Folgenden Objekten den KFW-Sachverständigen zuweisen";

// The tool buttons with their first picture (normal, pressed, focused and disabled follow) and
// their tool tips.
struct Werkzeug
{
    // The id is looked up by DDX_Control to attach the button at the same index in m_btnWerkzeug.
    int id;
    UINT bild;
    const char* tipp;
};
// The order matters: the index pairs an entry with its m_btnWerkzeug object, and UpdateControls
// addresses HTML and PDF as entries 4 and 5. A new button before them shifts the pressed look to
// the wrong ones unless that loop changes too.
const Werkzeug kWerkzeuge[6] = {
    {IDC_PO_ALLE_DRUCKEN, IDB_PO_ALLE, "Alle Seiten drucken"},
    {IDC_PO_KEINE_DRUCKEN, IDB_PO_KEINE, "Keine Seite drucken"},
    {IDC_PO_SEITE_HOCH, IDB_PO_HOCH, "Seite nach oben"},
    {IDC_PO_SEITE_RUNTER, IDB_PO_RUNTER, "Seite nach unten"},
    {IDC_PO_HTML, IDB_PO_HTML, "Ausgabe als HTML"},
    {IDC_PO_PDF, IDB_PO_PDF, "Ausgabe als PDF"},
};

// Paired by index with m_Spins in DoDataExchange. All six hold years and get the same range in
// OnInitDialog.
const int kSpinIDs[6] = {IDC_PO_STEUER_VON_SPIN,   IDC_PO_STEUER_BIS_SPIN,    IDC_PO_TABELLEN_VON_SPIN,
                         IDC_PO_TABELLEN_BIS_SPIN, IDC_PO_ANLAGEV_JAHR_SPIN, IDC_PO_KOSTEN_AB_JAHR_SPIN};

// One callable for the whole process, shared by all instances of the dialog. As a local static it
// exists from the first call on, and it stays empty until SetAnzeige fills it, so callers test it
// before the call.
CImmobilienPrintOptions::Anzeige& anzeige()
{
    static CImmobilienPrintOptions::Anzeige a;
    return a;
}

// Held like the callable of anzeige(); the member seiteneinrichtung() does the test for empty.
CImmobilienPrintOptions::Seiteneinrichtung& einrichtung()
{
    static CImmobilienPrintOptions::Seiteneinrichtung e;
    return e;
}

unsigned currentUser()
{
    return unsigned(CKvApp::GetCurrentUserID());
}

int aktuellesJahr()
{
    CDatum heute;
    heute.Today();
    return heute.year;
}

// The private data folder of the program, made for the user alone when missing; empty when it
// cannot be made.
std::string privaterOrdner()
{
    // An unset or empty XDG_DATA_HOME falls back to .local/share below HOME, so HOME=/home/u gives
    // /home/u/.local/share.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string basis = xdg && *xdg ? xdg : std::string(std::getenv("HOME") ? std::getenv("HOME") : "") + "/.local/share";
    // A relative base would make the folder depend on the current directory, so it counts as no
    // folder.
    if (basis.empty() || basis[0] != '/')
        return {};
    ::mkdir(basis.c_str(), 0700);
    // The result of making the base folder is not looked at, because a base that is missing makes
    // the next mkdir fail as well.
    const std::string ordner = basis + "/korvane";
    // EEXIST is the normal case from the second start on. The mode 0700 applies to a folder made
    // here; one that exists keeps its rights.
    if (::mkdir(ordner.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return ordner;
}
} // namespace

// Replaces the callable for all later runs. Passing an empty one turns the display off: the report
// is still written and the dialog still closes.
void CImmobilienPrintOptions::SetAnzeige(Anzeige a)
{
    anzeige() = std::move(a);
}

void CImmobilienPrintOptions::SetSeiteneinrichtung(Seiteneinrichtung e)
{
    einrichtung() = std::move(e);
}

std::string CImmobilienPrintOptions::StandardAusgabepfad(const char* name)
{
    return StandardAusgabepfad(name, GetMainDirPath());
}

// Takes the program folder when it is writable, else the private one. When neither can be used the
// path in the program folder is returned all the same, so the failure appears where the file is
// opened and not here.
std::string CImmobilienPrintOptions::StandardAusgabepfad(const char* name, const std::string& programm)
{
    if (!programm.empty() && ::access(programm.c_str(), W_OK) == 0)
        return programm + "/" + name;
    const std::string privat = privaterOrdner();
    return (privat.empty() ? programm : privat) + "/" + name;
}

// m_Erwerber and m_UserVal are bound to the user who is logged on when the dialog is constructed;
// a later change of user does not reach them.
CImmobilienPrintOptions::CImmobilienPrintOptions(CWnd* parent)
    : CDialog(IDD_IMMOBILIEN_PRINTOPTIONS, parent), m_Erwerber(currentUser()), m_UserVal(currentUser())
{
}

CImmobilienPrintOptions::~CImmobilienPrintOptions() = default;

// Attaches the control objects to their windows. OnInitDialog reaches this through
// CDialog::OnInitDialog, so its work on lists, combos, spins and buttons has to come after that
// call.
void CImmobilienPrintOptions::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PO_LAYOUTS, m_ListeLayouts);
    DDX_Control(dx, IDC_PO_SEITEN, m_ListePages);
    DDX_Control(dx, IDC_PO_TABELLEN, m_ListeTabellen);
    DDX_Control(dx, IDC_PO_VERMITTLER, m_comboVermittler);
    DDX_Control(dx, IDC_PO_MONITOR, m_btnMonitor);
    for (int i = 0; i < 6; ++i)
        DDX_Control(dx, kSpinIDs[i], m_Spins[i]);
    for (int i = 0; i < 6; ++i)
        DDX_Control(dx, kWerkzeuge[i].id, m_btnWerkzeug[i]);
    DDX_Control(dx, IDC_PO_SCHRIFT_NORMAL, m_comboSchriftNormal);
    DDX_Control(dx, IDC_PO_SCHRIFT_FETT, m_comboSchriftFett);
}

// Small helpers on the controls

std::string CImmobilienPrintOptions::text(int id)
{
    CString t;
    GetDlgItemText(id, t);
    return t.str();
}

void CImmobilienPrintOptions::setText(int id, const std::string& t)
{
    SetDlgItemText(id, t.c_str());
}

bool CImmobilienPrintOptions::checked(int id)
{
    return IsDlgButtonChecked(id) != 0;
}

void CImmobilienPrintOptions::check(int id, bool on)
{
    CheckDlgButton(id, on ? 1 : 0);
}

void CImmobilienPrintOptions::enable(int id, bool on)
{
    if (CWnd* w = GetDlgItem(id))
        w->EnableWindow(on);
}

// With 2024 as the current year, a purchase in 2019 gives 2019, one in 2018 or with year 0 gives
// 2024, and a planned one in 2026 gives 2026. PrepareProperty uses the same limit of five years,
// and the two must stay alike.
int CImmobilienPrintOptions::startjahr() const
{
    // The run moves a purchase date more than five years back (or none) to today, so the
    // years offered start where the proposal will.
    const int heute = aktuellesJahr();
    const int kauf = m_Immobilie.Kauf.year;
    return kauf >= heute - 5 ? kauf : heute;
}

// Brings the four years into the 50 years from y to y + 49, testing each on its own and leaving
// those inside untouched. With y = 2024, a stored table range of 2010 to 2080 becomes 2024 to
// 2039, and a tax range of 2010 to 2080 becomes 2024 to 2026. A year of 0, which is what
// unreadable text gives, is replaced in the same way.
void CImmobilienPrintOptions::jahreEinpassen(int y)
{
    auto ausserhalb = [y](int jahr) { return jahr < y || jahr > y + 49; };
    if (ausserhalb(m_nTabellenVon))
        m_nTabellenVon = y;
    if (ausserhalb(m_nTabellenBis))
        m_nTabellenBis = y + 15;
    if (ausserhalb(m_nSteuerVon))
        m_nSteuerVon = y;
    if (ausserhalb(m_nSteuerBis))
        m_nSteuerBis = y + 2;
}

BOOL CImmobilienPrintOptions::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The dialog shows the property as it is now: a store compares with what this desk read.
    if (m_Immobilie.ID && m_Immobilie.RowExists() == 1)
        m_Immobilie.Seek(int(m_Immobilie.ID));
    // The owner number 0 makes this a value apart from the current user's settings in m_UserVal.
    CGlobal firma(0);
    check(IDC_PO_OHNE_VERTRAUTE, firma.GetZahl(kOhneVertraute, 0) != 0);

    const unsigned user = currentUser();
    // The layout used last may be gone or never have been stored. GetLayout then supplies one for
    // the user, and its ID is remembered so that the next opening finds it directly.
    if (!m_Layout.Seek(m_UserVal.GetZahl(kLetztesLayout, 0)))
    {
        m_Layout.GetLayout(user);
        m_UserVal.Set(kLetztesLayout, int(m_Layout.ID));
    }

    m_comboVermittler.Init(&m_Vermittler, "CONCAT(Vorname, ' ', Name)", &m_strVermittler, "", "Name");
    m_comboVermittler.LoadData();
    // The broker offered first comes from the address, not from the property; SaveOptions writes
    // the text of the combo into the property.
    m_comboVermittler.Select(CString(m_Vermittler.GetVermittler(UINT(m_Adresse.IDVermittler)).c_str()));

    m_btnMonitor.SetBitmaps(IDB_IA_MONITOR, IDB_IA_MONITOR_GEDRUECKT, IDB_IA_MONITOR_FOKUS, IDB_IA_MONITOR_GESPERRT);
    m_btnMonitor.SetToolTipText("Berechnung anzeigen / drucken...");
    const bool erwerber = m_Erwerber.GetAnzahl() > 0;
    enable(IDC_PO_MONITOR, erwerber);
    enable(IDC_PO_EMAIL, erwerber);

    m_nRAP = m_UserVal.GetZahl(kRap, 0);
    m_nZQD = m_UserVal.GetZahl(kZqd, 0);
    m_nSeitenzahlen = m_UserVal.GetZahl(kSeitenzahlen, 1);
    setText(IDC_PO_TILGUNGSSATZ, m_UserVal.GetBetrag(kTilgungssatz, 7.71).Str(2, true));

    m_ListeLayouts.SetTabelle(m_Layout);
    m_ListeLayouts.AddColumn("Layoutname", 150, "Name");
    m_ListeLayouts.SetStrechColNo(0);
    m_ListeLayouts.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_ListeTabellen.Init();
    m_ListeTabellen.SetTabelle(m_Tab);
    m_ListeTabellen.AddPicColumn("PrintSymbol");
    m_ListeTabellen.AddColumn("Tabellentitel", 140, "Tabellenname");
    // Fills both lists, so it has to wait until both have their record and columns. It also needs
    // the m_Layout found above.
    layoutsLaden(m_Layout.ID);

    m_nPDF = m_UserVal.GetZahl(kPdfAusgabe, 1);
    std::string standard = SaveFolder() + "/Berechnung.html";
    m_strAusgabepfad = m_UserVal.GetText(kAusgabepfad, standard);

    // The start year has to be known before the stored years are read, as it is their default and
    // the lower end of the window. On a first use with y = 2024 the tax range is 2024 to 2024 and
    // the table range 2024 to 2039.
    const int y = startjahr();
    m_nSteuerBis = m_UserVal.GetZahl(kSteuerBis, y);
    m_nSteuerVon = m_UserVal.GetZahl(kSteuerVon, y);
    m_nTabellenVon = m_UserVal.GetZahl(kTabellenVon, y);
    m_nTabellenBis = m_UserVal.GetZahl(kTabellenBis, y + 15);
    // Years stored for another property are shown as the run will take them.
    jahreEinpassen(y);
    // A year of 0 means none was chosen for this property. The computed one is set in the object
    // and reaches the row with the next store.
    if (m_Immobilie.AnlageVJahr == 0)
        m_Immobilie.AnlageVJahr = m_Immobilie.GetAnlageVJahr();

    // The spins may go up to 50 years past the current year, a limit that is not the one of
    // jahreEinpassen. A year beyond that window is brought back at the next run.
    for (CSpinButtonCtrl& spin : m_Spins)
        spin.SetRange(y, aktuellesJahr() + 50);

    // Writes the years and check boxes too, through werteZeigen, so the members must be complete
    // by now. It must also precede UpdateControls, which reads the controls back: from empty
    // fields it would set the years to 0.
    objektZeigen();
    for (int i = 0; i < 6; ++i)
    {
        const UINT b = kWerkzeuge[i].bild;
        m_btnWerkzeug[i].SetBitmaps(b, b + 1, b + 2, b + 3);
        m_btnWerkzeug[i].SetToolTipText(kWerkzeuge[i].tipp);
    }
    if (CWnd* platz = GetDlgItem(IDC_PO_WERKZEUGPLATZ))
        platz->ShowWindow(SW_HIDE);
    for (int id : {IDC_PO_VERBORGEN_1, IDC_PO_VERBORGEN_2})
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(SW_HIDE);
    enable(IDC_PO_SEITE_HOCH, false);
    enable(IDC_PO_SEITE_RUNTER, false);
    // The rate only feeds a page that has no template.
    enable(IDC_PO_TILGUNGSSATZ, false);
    if (m_KeineVorlage.Create(this))
        m_KeineVorlage.AddTool(GetDlgItem(IDC_PO_TILGUNGSSATZ), CImmoPages::kKeineVorlage);

    // The page list needs its layout before UpdateControls, which loads it.
    m_ListePages.Init(int(m_Layout.ID), this);
    UpdateControls();
    if (m_Immobilie.GetDenkmalschutzJahre() != 0)
        SetDlgItemText(IDC_PO_GESAMTTABELLE, "Denkmalschutztabelle");
    UpdateLayoutControls();
    // Set last on purpose: until then OnLayoutItemchanged ignores the notices that filling and
    // selecting rows produce, which would otherwise store a last layout and load the pages too
    // early.
    m_bBereit = true;
    return TRUE;
}

// Shows the property row and, by way of werteZeigen, the run's options. Called at the opening and
// again whenever the row was read anew because another desk had changed it.
void CImmobilienPrintOptions::objektZeigen()
{
    std::string titel = m_Immobilie.Finanzierungsvorschlag;
    // The property's own title wins, then the title this user typed last, then the fixed word.
    // Whichever is shown becomes the property's title at the next SaveOptions.
    if (titel.empty())
        titel = m_UserVal.GetText(kTitel, "Finanzierungsvorschlag");
    setText(IDC_PO_TITEL, titel);
    setText(IDC_PO_KOSTENSTEIGERUNG, CMoney(m_Immobilie.IndexKosten).Str(2, true));
    // No year is shown as an empty field, and atoi turns the empty field back into 0 in
    // SaveOptions, so the value survives the round trip.
    setText(IDC_PO_KOSTEN_AB_JAHR, m_Immobilie.IndexKostenAbJahr ? std::to_string(m_Immobilie.IndexKostenAbJahr) : "");
    setText(IDC_PO_WERTSTEIGERUNG, CMoney(m_Immobilie.IndexObjektwert).Str(2, true));
    setText(IDC_PO_VERWALTUNG, m_Immobilie.TextVerwaltung.empty() ? "Verwaltung" : m_Immobilie.TextVerwaltung);
    werteZeigen();
}

// Returns false just when nothing was written and another desk had changed the row. A property
// without an ID has no row to write and counts as stored, and so does an update that wrote nothing
// while no one else had touched the row.
bool CImmobilienPrintOptions::objektSpeichern()
{
    if (!m_Immobilie.ID)
        return true;
    // Only the fields this desk changed are written, and only over what it read. After a
    // refusal the fields show what another desk stored, or their old values would count as
    // changes at the next store.
    const bool gespeichert = m_Immobilie.UpdateChanged() != 0;
    // Asked whether or not the store went through, so the fields also follow when another desk's
    // changes were read along with a successful one.
    if (m_Immobilie.OthersChangedRow())
        objektZeigen();
    return gespeichert || !m_Immobilie.OthersChangedRow();
}

// The counterpart of werteLesen, with two additions: the AnlageV year and the output path are
// shown here but not read back there. SaveOptions reads the year itself, and the path changes in
// OnAusgabedatei.
void CImmobilienPrintOptions::werteZeigen()
{
    check(IDC_PO_RAP, m_nRAP != 0);
    check(IDC_PO_WZK, m_nZQD != 0);
    check(IDC_PO_SEITENZAHLEN, m_nSeitenzahlen != 0);
    setText(IDC_PO_STEUER_VON, std::to_string(m_nSteuerVon));
    setText(IDC_PO_STEUER_BIS, std::to_string(m_nSteuerBis));
    setText(IDC_PO_TABELLEN_VON, std::to_string(m_nTabellenVon));
    setText(IDC_PO_TABELLEN_BIS, std::to_string(m_nTabellenBis));
    setText(IDC_PO_ANLAGEV_JAHR, std::to_string(m_Immobilie.AnlageVJahr));
    pfadZeigen();
}

void CImmobilienPrintOptions::pfadZeigen()
{
    setText(IDC_PO_AUSGABEPFAD, m_strAusgabepfad);
}

// The members are overwritten without a range check. An empty year field gives 0 and "2025x" gives
// 2025; jahreEinpassen puts such years right before a run. m_nPDF is not read here because it
// follows the two buttons and has no box.
void CImmobilienPrintOptions::werteLesen()
{
    m_nRAP = checked(IDC_PO_RAP);
    m_nZQD = checked(IDC_PO_WZK);
    m_nSeitenzahlen = checked(IDC_PO_SEITENZAHLEN);
    // Years read as the record layer reads numbers: what does not parse is 0.
    m_nSteuerVon = std::atoi(text(IDC_PO_STEUER_VON).c_str());
    m_nSteuerBis = std::atoi(text(IDC_PO_STEUER_BIS).c_str());
    m_nTabellenVon = std::atoi(text(IDC_PO_TABELLEN_VON).c_str());
    m_nTabellenBis = std::atoi(text(IDC_PO_TABELLEN_BIS).c_str());
}

// Reloads the layouts and, with them, the tables of the current one. With auswahl 0 no row ends up
// selected and m_Layout keeps what it held, so the caller has to select a row for the two to agree
// again.
void CImmobilienPrintOptions::layoutsLaden(unsigned auswahl)
{
    m_ListeLayouts.SetQuery(immolayout::LayoutListe(m_Layout, currentUser()));
    m_ListeLayouts.LoadData();
    m_ListeLayouts.UnselectAll();
    if (auswahl)
        m_ListeLayouts.SelectRowByID(auswahl);
    // Called for its side effect: it brings m_Layout in line with the selected row, and
    // tabellenLaden takes the layout's ID from there.
    gewaehltesLayout();
    tabellenLaden(0);
}

// Shows the tables of m_Layout, whatever is selected in the layout list. Passing 0 leaves no table
// selected, which suits a change of layout.
void CImmobilienPrintOptions::tabellenLaden(unsigned auswahl)
{
    m_ListeTabellen.SetQuery(immolayout::TabellenListe(m_Tab, m_Layout.ID));
    m_ListeTabellen.LoadData();
    m_ListeTabellen.UnselectAll();
    if (auswahl)
        m_ListeTabellen.SelectRowByID(auswahl);
}

// Returns the ID of the one selected layout and makes sure m_Layout holds it; no selection or
// several give 0 and leave m_Layout alone. The row is read only when another one is selected, so
// m_Layout keeps the state this desk first read, and UpdateChanged can tell from it what others
// changed.
unsigned CImmobilienPrintOptions::gewaehltesLayout()
{
    if (!m_ListeLayouts.GetSafeHwnd() || m_ListeLayouts.GetSelectedCount() != 1)
        return 0;
    const unsigned id = m_ListeLayouts.GetRowID(m_ListeLayouts.GetFirstSelectedItem());
    if (id != m_Layout.ID || m_Layout.ID == 0)
        m_Layout.Seek(int(id));
    // A layout deleted at another desk is still in the list but cannot be loaded. The IDs then
    // differ and the caller gets 0, as if nothing were selected.
    return m_Layout.ID == id ? id : 0;
}

// Works like gewaehltesLayout for the table list. With neuLesen the row is read again even if
// m_Tab holds it already; without it the state read earlier stays as the base for the comparison
// at the store.
unsigned CImmobilienPrintOptions::gewaehlteTabelle(bool neuLesen)
{
    if (!m_ListeTabellen.GetSafeHwnd() || m_ListeTabellen.GetSelectedCount() != 1)
        return 0;
    const unsigned id = m_ListeTabellen.GetRowID(m_ListeTabellen.GetFirstSelectedItem());
    if (neuLesen || id != m_Tab.ID)
        m_Tab.Seek(int(id));
    return m_Tab.ID == id ? id : 0;
}

// Brings everything that depends on the output kind and the check boxes up to date. The boxes are
// read first because their state decides what is enabled below, so a member changed in code must
// already be shown or its old value comes back.
void CImmobilienPrintOptions::UpdateControls()
{
    werteLesen();
    if (CWnd* w = GetDlgItem(IDC_PO_SCHRIFT_NORMAL))
        w->EnableWindow(checked(IDC_PO_SCHRIFT_NORMAL_SETZEN));
    if (CWnd* w = GetDlgItem(IDC_PO_SCHRIFT_FETT))
        w->EnableWindow(checked(IDC_PO_SCHRIFT_FETT_SETZEN));
    // The chosen output kind shows pressed, the other released.
    m_nGedrueckt = m_nPDF ? IDC_PO_PDF : IDC_PO_HTML;
    // Entries 4 and 5 of kWerkzeuge are the HTML and the PDF button.
    for (int i = 4; i < 6; ++i)
    {
        const UINT b = kWerkzeuge[i].bild;
        // The chosen button gets the pressed picture for the normal, pressed and focused states
        // alike, so it stays down wherever the mouse or the focus is. The disabled picture is
        // kept.
        if (kWerkzeuge[i].id == m_nGedrueckt)
            m_btnWerkzeug[i].SetBitmaps(b + 1, b + 1, b + 1, b + 3);
        else
            m_btnWerkzeug[i].SetBitmaps(b, b + 1, b + 2, b + 3);
        m_btnWerkzeug[i].Invalidate();
    }
    // The list is told the output kind before it loads, not after.
    m_ListePages.m_nPDF = m_nPDF;
    m_ListePages.LoadData(int(m_Layout.ID));
    const bool html = m_nPDF == 0;
    // The partner variant replaces the whole HTML report in RunReport, so the extra pages and the
    // tables-only output are offered just when it is off.
    enable(IDC_PO_RAP, html && !m_nZQD);
    enable(IDC_PO_NUR_TABELLEN, html && !m_nZQD);
    enable(IDC_PO_PARTNERBUERO, !html);
    enable(IDC_PO_KUECHENTEXTE, !html);
    // Assigning an expert to other properties makes sense once this property has one; 0 means
    // none.
    enable(IDC_PO_ZUORDNEN, m_Immobilie.IDKFWSachv != 0);
    CGlobal firma(0);
    SetDlgItemText(IDC_PO_PARTNERBUERO,
                   firma.GetZahl(kPartnerbuero, 0) != 0 ? "Partnerbüro ändern..." : "Partnerbüro wählen...");
    enable(IDC_PO_AUSGABEDATEI, html);
    enable(IDC_PO_AUSGABEPFAD, html);
}

// Sets the layout and table controls from the selection. It stores nothing, so it may be called
// after any change and from list notices. The order counts: gewaehltesLayout updates m_Layout
// first, and the name and the switch shown below come from it.
void CImmobilienPrintOptions::UpdateLayoutControls()
{
    const int layouts = m_ListeLayouts.GetCount();
    const unsigned layout = gewaehltesLayout();
    // The last layout cannot be deleted, as the dialog needs one to work on. OnLayoutLoeschen
    // checks this again.
    enable(IDC_PO_LAYOUT_LOESCHEN, layout && layouts > 1);
    enable(IDC_PO_LAYOUTNAME, layout != 0);
    setText(IDC_PO_LAYOUTNAME, layout ? m_Layout.Name : "");
    check(IDC_PO_GESAMTTABELLE, layout && m_Layout.Gesamttabelle);
    // The switch can be changed for PDF output only, while editing that table below needs no more
    // than a layout.
    enable(IDC_PO_GESAMTTABELLE, layout && m_nPDF);
    enable(IDC_PO_TABELLE_HINZUFUEGEN, layout != 0);
    enable(IDC_PO_GESAMTTABELLE_BEARBEITEN, layout != 0);
    // Without a layout no table is looked up, so the table buttons go off together with the
    // layout's.
    const unsigned tabelle = layout ? gewaehlteTabelle() : 0;
    enable(IDC_PO_TABELLE_BEARBEITEN, tabelle != 0);
    enable(IDC_PO_TABELLE_LOESCHEN, tabelle != 0);
    enable(IDC_PO_SUBTEXT, tabelle != 0);
    check(IDC_PO_SUBTEXT, tabelle && m_Tab.SubText);
}

// Stores the options in two places: the user's values first, then the property row. When the row
// is refused the user's values are therefore stored already. The result speaks for the row alone;
// OnOK stays open on false, while the report runs go on with the property in memory.
bool CImmobilienPrintOptions::SaveOptions()
{
    werteLesen();
    m_UserVal.Set(kTilgungssatz, CMoney(text(IDC_PO_TILGUNGSSATZ)));
    m_UserVal.Set(kRap, m_nRAP);
    m_UserVal.Set(kZqd, m_nZQD);
    m_UserVal.Set(kSeitenzahlen, m_nSeitenzahlen);
    m_UserVal.Set(kAusgabepfad, m_strAusgabepfad);
    // The years are stored as typed. They are fitted to the property at the next opening or run,
    // so a range out of place here does no lasting harm.
    m_UserVal.Set(kSteuerBis, m_nSteuerBis);
    m_UserVal.Set(kSteuerVon, m_nSteuerVon);
    m_UserVal.Set(kTabellenVon, m_nTabellenVon);
    m_UserVal.Set(kTabellenBis, m_nTabellenBis);

    // From here on the fields go into the property object. Nothing reaches its row before
    // objektSpeichern at the end.
    m_Immobilie.AnlageVJahr = std::atoi(text(IDC_PO_ANLAGEV_JAHR).c_str());
    m_Immobilie.Finanzierungsvorschlag = text(IDC_PO_TITEL);
    m_Immobilie.Vermittler = text(IDC_PO_VERMITTLER);
    m_Immobilie.IndexKosten = CMoney(text(IDC_PO_KOSTENSTEIGERUNG));
    m_Immobilie.IndexKostenAbJahr = std::atoi(text(IDC_PO_KOSTEN_AB_JAHR).c_str());
    m_Immobilie.IndexObjektwert = CMoney(text(IDC_PO_WERTSTEIGERUNG));

    // The same three index values are kept for the user as well, as the ones entered last,
    // independent of this property.
    m_UserVal.Set("IMMOASS Letzte Kostensteigerung", CMoney(m_Immobilie.IndexKosten));
    m_UserVal.Set("IMMOASS Letzte ab Jahr Kostensteigerung", m_Immobilie.IndexKostenAbJahr);
    m_UserVal.Set("IMMOASS Letzte Wertsteigerung", CMoney(m_Immobilie.IndexObjektwert));
    m_UserVal.Set(kPdfAusgabe, m_nPDF);
    return objektSpeichern();
}

// The Enter key arrives here as OK from whatever field has the focus. It closes the dialog only
// when the OK button itself has the focus; otherwise it moves on to the next field.
void CImmobilienPrintOptions::OnOK()
{
    CWnd* fokus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    // The underlying windows are compared, not the CWnd pointers, as two CWnd objects may stand
    // for one window.
    if (!fokus || !ok || fokus->GetWx() != ok->GetWx())
    {
        MoveToNextField(*this);
        return;
    }
    // Refused because another desk changed the property meanwhile: the dialog stays open with
    // the property as it now is.
    if (!SaveOptions())
        return;
    EndDialog(IDOK);
}

// Skips SaveOptions. What was stored on the way, such as layout names, table switches, the output
// path or the administration text, stays stored.
void CImmobilienPrintOptions::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Layouts

void CImmobilienPrintOptions::OnLayoutNameVerlassen()
{
    if (!gewaehltesLayout())
        return;
    const std::string name = text(IDC_PO_LAYOUTNAME);
    // Leaving the field without a change neither writes nor reloads the lists.
    if (name == m_Layout.Name)
        return;
    m_Layout.Name = name;
    // Only the name is written, over the layout as this desk read it; after a refusal the
    // list and the field show the layout as it now is.
    m_Layout.UpdateChanged();
    layoutsLaden(m_Layout.ID);
    UpdateLayoutControls();
}

void CImmobilienPrintOptions::OnLayoutItemchanged(NMHDR* hdr, LRESULT*)
{
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
    // Lets through changes of the selection alone. With focus as bit 1 and selection as bit 2, a
    // step from 1 to 3 differs by 2 and passes, while one from 0 to 1 is a mere focus change and
    // is dropped.
    if (!m_bBereit || !nm || ((nm->uNewState ^ nm->uOldState) & LVIS_SELECTED) == 0)
        return;
    // Moving from one row to another also reports the row that loses the selection. With no single
    // row selected at that moment, nothing is stored and the page list stays.
    if (const unsigned id = gewaehltesLayout())
    {
        m_UserVal.Set(kLetztesLayout, int(id));
        // A layout made elsewhere may lack pages of the default list.
        m_ListePages.GetPage().Init(id);
        m_ListePages.LoadData(int(id));
    }
    tabellenLaden(0);
    UpdateLayoutControls();
}

void CImmobilienPrintOptions::OnLayoutHinzufuegen()
{
    // Brings m_Layout to the selected row, because its ID is handed to Add below.
    gewaehltesLayout();
    CImmoLayout neu;
    const unsigned id = neu.Add(currentUser(), m_Layout.ID);
    if (!id)
        return;
    m_Layout.Seek(int(id));
    layoutsLaden(id);
    UpdateLayoutControls();
}

void CImmobilienPrintOptions::OnLayoutLoeschen()
{
    if (AfxMessageBox("Soll das markierte Layout wirklich gelöscht werden?", MB_YESNO) == IDNO)
        return;
    // Checked after the question, when the layout is looked up anew: it must still be loadable,
    // and one other layout must remain.
    if (!gewaehltesLayout() || m_ListeLayouts.GetCount() < 2)
        return;
    m_Layout.DeleteComplete();
    layoutsLaden(0);
    // The reload left no row selected and m_Layout still holds the deleted layout. Selecting the
    // first row lets UpdateLayoutControls load a living one.
    m_ListeLayouts.SelectRow(0);
    UpdateLayoutControls();
}

void CImmobilienPrintOptions::OnGesamttabelle()
{
    if (!gewaehltesLayout())
        return;
    m_Layout.Gesamttabelle = checked(IDC_PO_GESAMTTABELLE);
    // Only the switch is written, over the layout as this desk read it; after a refusal the box
    // shows the layout as it now is, and a layout deleted meanwhile leaves the list.
    if (!m_Layout.UpdateChanged())
        layoutsLaden(m_Layout.ID);
    UpdateLayoutControls();
}

void CImmobilienPrintOptions::OnGesamttabelleBearbeiten()
{
    if (!gewaehltesLayout())
        return;
    CGesamttabelleDlg dlg(nullptr);
    // The dialog gets pointers to this dialog's property and layout, not copies, so what it
    // changes in them is visible here after it closes.
    dlg.m_pImmobilie = &m_Immobilie;
    dlg.m_pLayout = &m_Layout;
    if (dlg.DoModal() == IDOK)
        layoutsLaden(m_Layout.ID);
    // The property's fields show another desk's values read with the store.
    if (dlg.m_bObjektNeuGelesen)
        objektZeigen();
    UpdateLayoutControls();
}

// Tables

void CImmobilienPrintOptions::OnTabellenClick(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    // No row comes back for a click that is not meant for the print symbol, and the click then
    // changes nothing.
    MYSQL_ROW row = DruckSymbolGeklickt(m_ListeTabellen, hdr);
    if (!row)
        return;
    m_Tab.GetData(row);
    // Any value other than 0 counts as printed and is switched to 0.
    m_Tab.ToPrint = m_Tab.ToPrint ? 0 : 1;
    // Only the switch is written, over the row as the list read it.
    m_Tab.UpdateChanged();
    // Selects the table whose symbol was clicked, even if another one was selected before.
    tabellenLaden(m_Tab.ID);
    UpdateLayoutControls();
}

void CImmobilienPrintOptions::OnTabellenDblclk(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    const auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(hdr);
    // A double click outside the rows has the item -1. In the leftmost 20 pixels, on the side of
    // the symbol column, it is left to the single click that switches printing.
    if (!nm || nm->iItem < 0 || nm->ptAction.x < 20)
        return;
    tabelleBearbeiten(m_ListeTabellen.GetRowID(nm->iItem));
}

void CImmobilienPrintOptions::OnTabellenItemchanged(NMHDR*, LRESULT*)
{
    UpdateLayoutControls();
}

void CImmobilienPrintOptions::OnSubText()
{
    // The table as read when its box was shown: the store compares with that.
    if (!gewaehltesLayout() || !gewaehlteTabelle(false))
        return;
    // When the store fails the list is loaded again, and UpdateLayoutControls then shows the box
    // as the row has it.
    m_Tab.SubText = checked(IDC_PO_SUBTEXT);
    if (!m_Tab.UpdateChanged())
        tabellenLaden(m_Tab.ID);
    UpdateLayoutControls();
}

// Stored at once under CGlobal(0), so neither OK nor Cancel has a part in it.
void CImmobilienPrintOptions::OnOhneVertraute()
{
    CGlobal firma(0);
    firma.Set(kOhneVertraute, checked(IDC_PO_OHNE_VERTRAUTE) ? 1 : 0);
}

// Opens the editor on a row it reads for itself and reloads the list however the editor was left.
// With idTab 0, or a table that cannot be read, no editor opens and the list is just refreshed.
void CImmobilienPrintOptions::tabelleBearbeiten(unsigned idTab)
{
    CImmobilienTabellenEditDlg dlg(nullptr);
    if (idTab && dlg.m_Tab.Seek(int(idTab)))
        dlg.DoModal();
    tabellenLaden(idTab);
    UpdateLayoutControls();
}

void CImmobilienPrintOptions::OnTabelleHinzufuegen()
{
    if (!gewaehltesLayout())
        return;
    CImmoassTab neu;
    // The row exists before the editor opens, so a new table stays in the layout even when the
    // editor is cancelled.
    tabelleBearbeiten(neu.New(m_Layout.ID));
}

void CImmobilienPrintOptions::OnTabelleBearbeiten()
{
    if (gewaehltesLayout())
        tabelleBearbeiten(gewaehlteTabelle());
}

// Unlike layouts, the last table may be deleted too. The selection is looked up again after the
// question.
void CImmobilienPrintOptions::OnTabelleLoeschen()
{
    if (AfxMessageBox("Soll die markierte Tabelle wirklich gelöscht werden?", MB_YESNO) == IDNO)
        return;
    if (!gewaehltesLayout() || !gewaehlteTabelle())
        return;
    m_Tab.DeleteComplete();
    tabellenLaden(0);
    m_ListeTabellen.SelectRow(0);
    UpdateLayoutControls();
}

// Pages and output kind

void CImmobilienPrintOptions::OnSeitenRclick(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    const auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(hdr);
    // Printing a single page works through the PDF writer, which takes the page title; the HTML
    // run has no such choice.
    if (!m_nPDF || !nm || nm->iItem < 0)
        return;
    MYSQL_ROW row = m_ListePages.GetRow(nm->iItem);
    if (!row)
        return;
    const std::string titel = m_ListePages.GetPage().GetField(row, "Title");
    if (titel.empty() || titel == "Prognoseberechnung")
        return;
    // Stored before the question, so the options are kept even if the user answers no.
    SaveOptions();
    if (AfxMessageBox(Format("Soll die Seite \"%s\" einzeln ausgegeben werden?", titel.c_str()).c_str(), MB_YESNO) !=
        IDYES)
        return;
    RunReport(m_Layout.ID, titel);
}

void CImmobilienPrintOptions::OnAlleDrucken()
{
    m_ListePages.PrintAll();
}

void CImmobilienPrintOptions::OnKeineDrucken()
{
    m_ListePages.PrintNone();
}

void CImmobilienPrintOptions::OnSeiteHoch()
{
    m_ListePages.MoveUp();
}

void CImmobilienPrintOptions::OnSeiteRunter()
{
    m_ListePages.MoveDown();
}

// The second call is needed because the switch for the total table is enabled by output kind. The
// choice itself is not stored until SaveOptions.
void CImmobilienPrintOptions::OnHtml()
{
    m_nPDF = 0;
    UpdateControls();
    UpdateLayoutControls();
}

void CImmobilienPrintOptions::OnPdf()
{
    m_nPDF = 1;
    UpdateControls();
    UpdateLayoutControls();
}

// The box is read inside UpdateControls, which then enables or disables the controls that the
// partner variant rules out.
void CImmobilienPrintOptions::OnWzk()
{
    UpdateControls();
}

// Fields stored when left

void CImmobilienPrintOptions::OnTitelVerlassen()
{
    // This is the user's default title, offered for properties that have none. The title of this
    // property is written by SaveOptions.
    m_UserVal.Set(kTitel, text(IDC_PO_TITEL));
}

// Written when the field is left and not by SaveOptions. The word shown in place of an empty text
// is stored as well once the field has been visited.
void CImmobilienPrintOptions::OnVerwaltungVerlassen()
{
    m_Immobilie.TextVerwaltung = text(IDC_PO_VERWALTUNG);
    objektSpeichern();
}

// The dialogs of the options

void CImmobilienPrintOptions::OnGrafiken()
{
    CGrafikenDlg dlg(nullptr);
    dlg.DoModal();
}

void CImmobilienPrintOptions::OnPartnerbuero()
{
    // The partner office is kept under CGlobal(0), not in the user's values.
    CGlobal firma(0);
    CAdresseSuchen suche(nullptr);
    suche.m_Adresse.Seek(firma.GetZahl(kPartnerbuero, 0));
    if (suche.DoModal() != IDOK)
        return;
    firma.Set(kPartnerbuero, int(suche.m_Adresse.ID));
    // Changes the button's wording from choosing to changing once an office is stored.
    UpdateControls();
}

void CImmobilienPrintOptions::OnKuechentexte()
{
    CImmobilienAbEinbaukDlg dlg(nullptr);
    // The starting texts come from methods of the property, not straight from the fields that are
    // written below.
    dlg.m_strText1 = m_Immobilie.AB_EinbaukuecheText1();
    dlg.m_strText2 = m_Immobilie.AB_EinbaukuecheText2();
    dlg.m_pImmobilie = &m_Immobilie;
    if (dlg.DoModal() != IDOK)
        return;
    m_Immobilie.ABEinbaukuecheText1 = dlg.m_editText1.Str();
    m_Immobilie.ABEinbaukuecheText2 = dlg.m_editText2.Str();
    objektSpeichern();
}

void CImmobilienPrintOptions::OnSachverstaendiger()
{
    CAdresseSuchen suche(nullptr);
    suche.m_Adresse.Seek(m_Immobilie.IDKFWSachv);
    if (suche.DoModal() != IDOK)
        return;
    m_Immobilie.IDKFWSachv = int(suche.m_Adresse.ID);
    objektSpeichern();
    // Enables the button that hands the expert on to other properties, which needs IDKFWSachv to
    // be set.
    UpdateControls();
}

void CImmobilienPrintOptions::OnZuordnen()
{
    CImmobilienSelectDlg auswahl(nullptr);
    auswahl.m_strTitel = kKfwAuswahlTitel;
    if (auswahl.DoModal() == IDOK)
        m_Immobilie.KFWSachverstaendigerAnAuswahl();
}

void CImmobilienPrintOptions::OnAusgabedatei()
{
    CFileDialog dlg(FALSE, "html", m_strAusgabepfad.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                    "HTML Datei (*.html)|*.html|", this);
    if (dlg.DoModal() == IDOK)
    {
        m_strAusgabepfad = dlg.GetPathName().str();
        // The path is kept with forward slashes, the form in which it is shown, stored and opened
        // later.
        Replace(m_strAusgabepfad, "\\", "/", false);
        pfadZeigen();
        // Stored right away, so the choice outlasts a Cancel.
        m_UserVal.Set(kAusgabepfad, m_strAusgabepfad);
    }
}

// Hidden font controls: stored when changed, never filled.

void CImmobilienPrintOptions::OnSchriftNormal()
{
    m_UserVal.Set(kSchriftNormal, text(IDC_PO_SCHRIFT_NORMAL));
}

void CImmobilienPrintOptions::OnSchriftFett()
{
    m_UserVal.Set(kSchriftFett, text(IDC_PO_SCHRIFT_FETT));
}

void CImmobilienPrintOptions::OnSchriftNormalSetzen()
{
    m_UserVal.Set(kSchriftNormalSetzen, checked(IDC_PO_SCHRIFT_NORMAL_SETZEN) ? 1 : 0);
    UpdateControls();
}

void CImmobilienPrintOptions::OnSchriftFettSetzen()
{
    m_UserVal.Set(kSchriftFettSetzen, checked(IDC_PO_SCHRIFT_FETT_SETZEN) ? 1 : 0);
    UpdateControls();
}

// Fills the combo with the installed font files as "file (family)", or the file name alone when no
// family name can be read. A file name stands for one entry per path found.
void CImmobilienPrintOptions::SchriftartenFuellen(CComboBox& combo)
{
    // The set removes duplicates: a font collection is listed once for each face it holds, always
    // with the same file.
    std::set<std::string> dateien;
    FcPattern* muster = FcPatternCreate();
    FcObjectSet* felder = FcObjectSetBuild(FC_FILE, nullptr);
    // The null configuration stands for the current one, and an empty pattern matches all fonts.
    // If an allocation failed the list stays null, and the loop and the clean-up skip it.
    FcFontSet* schriften = muster && felder ? FcFontList(nullptr, muster, felder) : nullptr;
    for (int i = 0; schriften && i < schriften->nfont; ++i)
    {
        FcChar8* datei = nullptr;
        // The string belongs to the pattern and dies with the font set, so it is copied into the
        // set of paths here.
        if (FcPatternGetString(schriften->fonts[i], FC_FILE, 0, &datei) == FcResultMatch && datei)
            dateien.insert(reinterpret_cast<const char*>(datei));
    }
    if (schriften)
        FcFontSetDestroy(schriften);
    if (felder)
        FcObjectSetDestroy(felder);
    if (muster)
        FcPatternDestroy(muster);

    std::vector<std::pair<std::string, std::string>> eintraege;
    for (const std::string& pfad : dateien)
    {
        // Without a slash rfind gives npos, and npos + 1 is 0, so the whole text is taken as the
        // name.
        const std::string name = pfad.substr(pfad.rfind('/') + 1);
        const std::string familie = TrueTypeFamiliennameDatei(pfad);
        eintraege.emplace_back(name, familie.empty() ? name : Format("%s (%s)", name.c_str(), familie.c_str()));
    }
    // The pairs sort by file name first, so the family name in the shown text has no influence on
    // the order unless two names are equal.
    std::sort(eintraege.begin(), eintraege.end());
    combo.ResetContent();
    // The empty first entry allows choosing no font.
    combo.AddString("");
    for (const auto& e : eintraege)
        combo.AddString(e.second.c_str());
}

// The options are out of sight while the tax table is open and return however it was closed.
void CImmobilienPrintOptions::OnEinkommensteuertabelle()
{
    ShowWindow(SW_HIDE);
    CEinkommensteuertabelleDlg dlg(this);
    dlg.DoModal();
    ShowWindow(SW_SHOW);
}

// The report run

void CImmobilienPrintOptions::seiteneinrichtung(const char* orientation)
{
    if (einrichtung())
        einrichtung()(orientation);
}

void CImmobilienPrintOptions::OnMonitor()
{
    SaveOptions();
    seiteneinrichtung("1");
    // The handover is optional. It has to come before ShowAndClose, which may end the dialog.
    if (m_pUebernahme)
    {
        m_pUebernahme->SetCurrentObject(m_Immobilie.ID);
        m_pUebernahme->SetCalculated();
    }
    ShowAndClose();
}

void CImmobilienPrintOptions::OnEmail()
{
    SaveOptions();
    seiteneinrichtung("1");
    // The file goes with the mail: the written PDF, or the HTML output.
    m_bOeffnen = false;
    // An empty page title asks for the whole layout. The run is finished when the call returns, so
    // the flag that suppresses opening can be set back straight after it.
    RunReport(m_Layout.ID, "");
    m_bOeffnen = true;
    // A file that could not be written was reported; there is nothing to send.
    if (m_strAnhang.empty())
        return;
    std::string pfad = m_strAnhang;
    Replace(pfad, "\\", "/", false);
    CEmailEditDlg dlg(this);
    dlg.AddAnhang(pfad);
    dlg.DoModal();
}

void CImmobilienPrintOptions::OnNurTabellen()
{
    SaveOptions();
    seiteneinrichtung("2");
    ShowTablesOnly(m_Layout.ID);
}

// Makes the property ready and returns the handle of a report copy, or 0 if there is none. The
// caller owns the handle and must pass it to DeleteProperty. With an open window SaveOptions has
// to run beforehand: werteZeigen rewrites the AnlageV year from the property, and a year just
// typed would be lost.
int CImmobilienPrintOptions::PrepareProperty()
{
    CDatum heute;
    heute.Today();
    // In 2024 a purchase in 2018 becomes today and one in 2019 stays. The property object itself
    // is changed, so the store below writes the new date to the row.
    if (m_Immobilie.Kauf.year < heute.year - 5)
        m_Immobilie.Kauf = heute;
    // An empty completion or occupancy date is no old date: it stays empty in the stored row
    // (the calculation takes the date before it in the chain).
    for (CDatum* datum : {&m_Immobilie.Fertigstellung, &m_Immobilie.Bezug})
        if (!datum->IsUnset() && datum->year < heute.year - 5)
            *datum = heute;
    // Without a window there are no fields to read, and the members are used as they were set.
    if (GetSafeHwnd())
        werteLesen();
    jahreEinpassen(m_Immobilie.Kauf.year);
    if (GetSafeHwnd())
    {
        // The corrected years must be in the fields before SaveOptions, which reads them back and
        // would otherwise bring the old ones in again.
        werteZeigen();
        SaveOptions();
    }
    const int handle = CreateProperty();
    CImmobilie* bericht = ReportProperty(handle);
    if (!bericht)
        return 0;
    // Set before the copy is made, so that the report object carries the table range too.
    m_Immobilie.TabellenVon = m_nTabellenVon;
    m_Immobilie.TabellenBis = m_nTabellenBis;
    *bericht = m_Immobilie;
    // Completes the report copy and not the property being edited.
    m_Immobilie.SetImmobilienDaten(currentUser(), bericht, 0);
    return handle;
}

// Gathers what the layout prints, so that the pages can be counted before the first is written. It
// reads the stored rows of the layout, while the tax years come from the members and the forecast
// and pictures from the report copy.
BerichtDaten CImmobilienPrintOptions::LeseBerichtDaten(unsigned idLayout, int handle)
{
    BerichtDaten daten;
    // One object must serve the whole loop: GetPageToPrint hands out the next title at each call
    // and an empty one at the end.
    CImmoPages seiten;
    seiten.SetOwnerID(currentUser());
    for (std::string titel = seiten.GetPageToPrint(idLayout); !titel.empty(); titel = seiten.GetPageToPrint(idLayout))
        daten.seiten.push_back(titel);
    CImmoLayout layout;
    // A layout that cannot be read counts as one without the total table.
    daten.gesamttabelle = layout.Seek(int(idLayout)) && layout.Gesamttabelle;
    daten.tabellen = immolayout::GedruckteTabellen(idLayout);
    daten.steuerVon = m_nSteuerVon;
    daten.steuerBis = m_nSteuerBis;
    // For a purchase in 2024 and tables up to 2039 this gives 2039 - 2024 + 1 = 16 years, hence
    // two forecast pages.
    if (CImmobilie* bericht = ReportProperty(handle))
    {
        // The forecast writes a page for every started ten years from the purchase year on.
        daten.prognoseJahre = bericht->TabellenBis - bericht->Kauf.year + 1;
        for (const CImmoGrafik& g : bericht->Grafiken)
            daten.grafiken += g.Drucken ? 1 : 0;
    }
    return daten;
}

// Writes the report as PDF or HTML and leaves its path in m_strAnhang; an empty m_strAnhang
// afterwards means no completed file. The page title is used for PDF alone.
void CImmobilienPrintOptions::RunReport(unsigned idLayout, const std::string& page)
{
    // Cleared first, so an early return cannot leave the path of a previous run behind.
    m_strAnhang.clear();
    ReportDatabase(m_Immobilie.GetDatabase());
    const int handle = PrepareProperty();
    CImmobilie* bericht = ReportProperty(handle);
    if (!bericht)
        return;
    // Deletes the report copy on every way out from here on, including the early returns. The
    // pointer bericht is valid just as long.
    struct Freigabe
    {
        int handle;
        ~Freigabe() { DeleteProperty(handle); }
    } freigabe{handle};
    bericht->SeitenzahlDrucken = m_nSeitenzahlen;

    if (m_nPDF)
    {
        CImmoassPDF pdf;
        pdf.Programmverzeichnis = GetMainDirPath();
        pdf.SteuerJahrVon = m_nSteuerVon;
        pdf.SteuerJahrBis = m_nSteuerBis;
        GesamtTabFarbenEintragen(pdf);
        // The run for the mail writes the file without opening it.
        pdf.open = m_bOeffnen;
        if (pdf.Output("Berechnung", bericht, idLayout, page, false))
            m_strAnhang = pdf.Ausgabedatei;
        return;
    }

    const int datei = OpenOutpuFile(m_strAusgabepfad.c_str());
    if (!datei)
        return;
    if (m_nZQD)
    {
        // The partner variant alone; the layout and the pension-building pages stay out.
        bericht->AktuelleSeite = 0;
        ::ZQD(handle, 1, 0);
    }
    else
    {
        // These pages are written ahead of the layout. The page counter is set to 0 after them, so
        // the numbering starts with the layout's own pages.
        if (m_nRAP)
            ::RAP(handle);
        const BerichtDaten daten = LeseBerichtDaten(idLayout, handle);
        bericht->AktuelleSeite = 0;
        // The total has to be in the report object before the first page is written, since the
        // pages are produced one after the other and cannot be completed later.
        bericht->AnzahlSeiten = BerichtSeitenZaehlen(daten);
        m_nLetzteSeitenzahl = bericht->AnzahlSeiten;
        CBerichtAufrufe standard;
        // A caller may supply its own page calls through m_pAufrufe; otherwise the standard ones
        // are used.
        BerichtSeitenSchreiben(daten, handle, m_pAufrufe ? *m_pAufrufe : standard);
    }
    // A report that could not be completed was reported and is not offered as written.
    if (CloseReportFile(datei))
        m_strAnhang = m_strAusgabepfad;
}

void CImmobilienPrintOptions::ShowAndClose()
{
    RunReport(m_Layout.ID, "");
    // A file that could not be written was reported; the dialog stays for another try.
    if (m_strAnhang.empty())
        return;
    // The PDF run was told by pdf.open whether to open its file, so the callable is used for HTML
    // output alone.
    if (!m_nPDF && anzeige())
        anzeige()(CString(m_strAnhang.c_str()));
    EndDialog(IDOK);
}

// Writes the layout's tables as HTML to a file with a fixed name, leaving the output path chosen
// by the user alone. The variants behind the RAP and WZK boxes are not looked at.
void CImmobilienPrintOptions::ShowTablesOnly(unsigned idLayout)
{
    const int handle = PrepareProperty();
    if (!ReportProperty(handle))
        return;
    // As in RunReport, the report copy is deleted on each return after this point.
    struct Freigabe
    {
        int handle;
        ~Freigabe() { DeleteProperty(handle); }
    } freigabe{handle};
    const std::string pfad = StandardAusgabepfad("Tabellen.html");
    ReportDatabase(m_Immobilie.GetDatabase());
    // After the databases are set, so the file watches the connection the pages read through.
    const int datei = OpenOutpuFile(pfad.c_str());
    // A file that could not be written was reported; the dialog stays.
    if (!datei)
        return;
    BerichtDaten daten = LeseBerichtDaten(idLayout, handle);
    // The rest of the layout's data is kept, but its page list gives way to the tables page.
    daten.seiten = {"Tabellen"};
    CBerichtAufrufe standard;
    BerichtSeitenSchreiben(daten, handle, m_pAufrufe ? *m_pAufrufe : standard);
    if (!CloseReportFile(datei))
        return;
    m_strAnhang = pfad;
    if (anzeige())
        anzeige()(CString(pfad.c_str()));
    EndDialog(IDOK);
}
