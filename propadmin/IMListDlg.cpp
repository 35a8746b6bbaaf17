/*
 * Runs the main pane of the property administration: a list of units, the filters above it and the
 * side panes opened from it. A filter handler stores its setting per user where one is kept and
 * calls Reload, which gathers the controls into one IMListAuswahl, has m_Abfrage build the query
 * and loads the list. The list shares the record m_Einheit, so a selected row becomes the current
 * unit, which the links, the open side panes and the address assignment all work on. Side panes
 * report back through OnReloadMessage or OnAdresseChanged, after which the list is read again and
 * the row selected anew.
 */
#include "propadmin/IMListDlg.h"

#include "core/Escape.h"
#include "core/Number.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"
#include "propadmin/records/IMListenDruck.h"
#include "propadmin/resource.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

// Focus and drop-down both lead to the first filling of an address box, since either can come
// first. The range entries pass the control's ID on, which is how one handler serves all the
// boxes.
BEGIN_MESSAGE_MAP(CIMListDlg, CBkDialog)
ON_BN_CLICKED(IDC_IML_BESTAND, OnBestand)
ON_BN_CLICKED(IDC_IML_VERKAUFT, OnVerkauft)
ON_BN_CLICKED(IDC_IML_VERMIETET, OnVermietet)
ON_BN_CLICKED(IDC_IML_UNVERMIETET, OnUnvermietet)
ON_CBN_SELCHANGE(IDC_IML_ANKAUFSJAHR, OnAnkaufsjahr)
ON_CBN_SELCHANGE(IDC_IML_VERKAUFSJAHR, OnVerkaufsjahr)
ON_CBN_SELCHANGE(IDC_IML_RESERVIERT, OnReserviert)
ON_CBN_SELCHANGE(IDC_IML_EIGENTUEMER, OnEigentuemer)
ON_CBN_SELCHANGE(IDC_IML_BANK, OnBank)
ON_CBN_SELCHANGE(IDC_IML_SE, OnSE)
ON_CBN_SELCHANGE(IDC_IML_WEG, OnWEG)
ON_CBN_SELCHANGE(IDC_IML_ERWERBER1, OnErwerber1)
ON_CBN_SELCHANGE(IDC_IML_ERWERBER2, OnErwerber2)
ON_CBN_SELCHANGE(IDC_IML_VERTRIEB, OnVertrieb)
// The address boxes lie between these ids; the handler picks them out.
ON_CONTROL_RANGE(CBN_SETFOCUS, IDC_IML_BANK, IDC_IML_ERWERBER2, OnAdressBoxErsteNutzung)
ON_CONTROL_RANGE(CBN_DROPDOWN, IDC_IML_BANK, IDC_IML_ERWERBER2, OnAdressBoxErsteNutzung)
ON_EN_KILLFOCUS(IDC_IML_STICHTAG, OnKillfocusStichtag)
ON_EN_KILLFOCUS(IDC_IML_SUCHEN, OnKillfocusSuchen)
ON_BN_CLICKED(IDC_IML_ALLE_ANZEIGEN, OnAlleAnzeigen)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_IML_LISTE, OnColumnclick)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_MESSAGE(WM_IM_RELOAD, OnReloadMessage)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_IML_LISTE, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_IML_LISTE, OnDblclkListe)
ON_BN_CLICKED(IDC_IML_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_IML_ALLE_MARKIEREN, OnAlleMarkieren)
ON_BN_CLICKED(IDC_IML_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_IML_BEARBEITEN, OnBearbeiten)
ON_BN_CLICKED(IDC_IML_GRUNDBUCH, OnGrundbuch)
ON_BN_CLICKED(IDC_IML_KOPIEREN, OnKopieren)
ON_BN_CLICKED(IDC_IML_GARAGE, OnGarage)
ON_BN_CLICKED(IDC_IML_VERTRIEBE_EINHEIT, OnVertriebeEinheit)
ON_BN_CLICKED(IDC_IML_VERTRIEBE, OnVertriebe)
ON_BN_CLICKED(IDC_IML_PROTOKOLLIERUNG, OnProtokollierung)
ON_BN_CLICKED(IDC_IML_EXPORT, OnExport)
ON_BN_CLICKED(IDC_IML_IMPORT, OnImport)
ON_BN_CLICKED(IDC_IML_AKM_LISTE, OnAkmListe)
ON_BN_CLICKED(IDC_IML_VKM_LISTE, OnVkmListe)
ON_BN_CLICKED(IDC_IML_MIETEN_LISTE, OnMietenListe)
ON_BN_CLICKED(IDC_IML_PREISLISTE, OnPreisliste)
ON_BN_CLICKED(IDC_IML_RESERVIERUNGSLISTE, OnReservierungsliste)
ON_BN_CLICKED(IDC_IML_LISTEN, OnListen)
END_MESSAGE_MAP()

namespace
{
// Names under which the filters are kept in m_UserVal for the current user. A changed name would
// start that filter from its default again, because the stored value would no longer be found.
const char* const kBestand = "VAZADAZOR Liste Bestand";
const char* const kVerkauft = "VAZADAZOR Liste Verkauft";
const char* const kVermietet = "VAZADAZOR Liste Vermietet";
const char* const kUnvermietet = "VAZADAZOR Liste Unvermietet";
const char* const kReserviert = "VAZADAZOR Liste Reserviert";
const char* const kStatusDatum = "VAZADAZOR Liste Status Datum";
const char* const kAnkaufsjahr = "VAZADAZOR Liste Ankaufsjahr";
const char* const kVerkaufsjahr = "VAZADAZOR Liste Verkaufsjahr";
const char* const kJahrFehler = "Bitte geben Sie das Jahr vierstellig ein.";

bool checked(CXButton& box)
{
    return box.GetCheck() != 0;
}
} // namespace

// The window is created right here, modeless, so OnInitDialog has already run when the constructor
// returns. The member initialisers come before that, which is why m_UserVal can be read while the
// controls are being set up.
CIMListDlg::CIMListDlg(CWnd* parent) : CBkDialog(IDD_IMLISTDLG, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
    Create(IDD_IMLISTDLG, parent);
}

// Releases the side panes first and this window last, so the panes still have their parent window
// while they go. The controls are members and outlive the body of the destructor, so they are
// still there when DestroyWindow runs.
CIMListDlg::~CIMListDlg()
{
    // A pane whose parent went first has already let go of its window.
    m_pNotarDlg.reset();
    m_pAdresseDlg.reset();
    m_pEditDlg.reset();
    m_pGrundbuchDlg.reset();
    m_pGarageDlg.reset();
    m_pCopyDlg.reset();
    m_pMieteDlg.reset();
    m_pReservDlg.reset();
    m_pListVertriebeDlg.reset();
    m_pListSelectDlg.reset();
    m_pListEditDlg.reset();
    m_pVertriebDlg.reset();
    m_pTextDlg.reset();
    DestroyWindow();
}

// Finds a link control by its ID. The result is null for an ID that was not entered in
// DoDataExchange, so callers test it before use.
CXLink* CIMListDlg::link(int id)
{
    for (auto& [linkID, ctrl] : m_Links)
        if (linkID == id)
            return ctrl.get();
    return nullptr;
}

// Ties the member controls to the dialog's windows. The links have no members of their own; they
// live in m_Links under their control ID and are fetched with link().
void CIMListDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_IML_TITEL, m_Titel);
    DDX_Control(dx, IDC_IML_ANZAHL, m_Anzahl);
    DDX_Control(dx, IDC_IML_SUCHEN_LABEL, m_SuchenLabel);
    DDX_Control(dx, IDC_IML_SUCHEN, m_Suchen);
    DDX_Control(dx, IDC_IML_ANKAUFSJAHR, m_Ankaufsjahr);
    DDX_Control(dx, IDC_IML_VERKAUFSJAHR, m_Verkaufsjahr);
    DDX_Control(dx, IDC_IML_BESTAND, m_Bestand);
    DDX_Control(dx, IDC_IML_VERKAUFT, m_Verkauft);
    DDX_Control(dx, IDC_IML_VERMIETET, m_Vermietet);
    DDX_Control(dx, IDC_IML_UNVERMIETET, m_Unvermietet);
    DDX_Control(dx, IDC_IML_STICHTAG, m_Stichtag);
    DDX_Control(dx, IDC_IML_RESERVIERT, m_Reserviert);
    DDX_Control(dx, IDC_IML_EIGENTUEMER, m_Eigentuemer);
    DDX_Control(dx, IDC_IML_BANK, m_Bank);
    DDX_Control(dx, IDC_IML_SE, m_SE);
    DDX_Control(dx, IDC_IML_WEG, m_WEG);
    DDX_Control(dx, IDC_IML_ERWERBER1, m_Erwerber1);
    DDX_Control(dx, IDC_IML_ERWERBER2, m_Erwerber2);
    DDX_Control(dx, IDC_IML_VERTRIEB, m_Vertrieb);
    DDX_Control(dx, IDC_IML_LISTE, m_Liste);
    // Made only on the first pass: the exchange can run again, and must then meet the same control
    // objects. They are held by pointer, so their addresses stay put while the vector grows.
    if (m_Links.empty())
        for (int id : {IDC_IML_ALLE_ANZEIGEN, IDC_IML_ALLE_MARKIEREN, IDC_IML_VERTRIEBE_EINHEIT,
                       IDC_IML_LISTEN, IDC_IML_VERTRIEBE, IDC_IML_HINZUFUEGEN, IDC_IML_KOPIEREN,
                       IDC_IML_BEARBEITEN, IDC_IML_LOESCHEN, IDC_IML_GARAGE, IDC_IML_GRUNDBUCH,
                       IDC_IML_PROTOKOLLIERUNG, IDC_IML_AKM_LISTE, IDC_IML_VKM_LISTE, IDC_IML_MIETEN_LISTE,
                       IDC_IML_PREISLISTE, IDC_IML_RESERVIERUNGSLISTE, IDC_IML_IMPORT, IDC_IML_EXPORT})
            m_Links.emplace_back(id, std::make_unique<CXLink>());
    for (auto& [id, ctrl] : m_Links)
        DDX_Control(dx, id, *ctrl);
}

// Sets up the controls, restores the user's filters and loads the list for the first time. The
// dialog's own fonts and colours are set before the base call, the controls only after it, once
// they are bound to their windows.
BOOL CIMListDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(192, 201, 208));
    m_nFontSize = 10;
    m_crText = RGB(90, 90, 90);
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    m_Anzahl.SetText("0");
    // Without a stored value all four boxes start checked, so a new user sees units of every
    // state.
    m_Bestand.SetCheck(m_UserVal.GetZahl(kBestand, 1));
    m_Verkauft.SetCheck(m_UserVal.GetZahl(kVerkauft, 1));
    m_Vermietet.SetCheck(m_UserVal.GetZahl(kVermietet, 1));
    m_Unvermietet.SetCheck(m_UserVal.GetZahl(kUnvermietet, 1));
    for (CXButton* b : {&m_Bestand, &m_Verkauft, &m_Vermietet, &m_Unvermietet})
        b->SetFont("Arial", 10, 400);

    // The order of these entries carries meaning: the index is what is stored and what goes into
    // the filter. 0 takes reserved and unreserved units alike, 1 is reserved, 2 is unreserved. A
    // new entry belongs at the end, or stored settings change their sense.
    for (const char* text : {"Reserviert egal", "Reserviert", "Unreserviert"})
        m_Reserviert.AddString(text);
    m_Reserviert.SetCurSel(m_UserVal.GetZahl(kReserviert, 0));
    for (CXComboBox* box : {&m_Ankaufsjahr, &m_Verkaufsjahr, &m_Reserviert, &m_Eigentuemer, &m_Bank, &m_SE,
                            &m_WEG, &m_Erwerber1, &m_Erwerber2, &m_Vertrieb})
        box->SetFont("Arial", 10, 400);

    m_Stichtag.SetType(CVal::T_DATUM);
    CDatum stichtag = m_UserVal.GetDatum(kStatusDatum);
    // A date of 0 stands for no date and leaves the field empty; Reload then uses today.
    m_Stichtag.SetText(stichtag.Long() ? stichtag.Str(1) : "");

    // The stored years go in before fillBoxes, which empties each box and puts back the text it
    // found there.
    m_Ankaufsjahr.SetText(m_UserVal.GetText(kAnkaufsjahr));
    m_Verkaufsjahr.SetText(m_UserVal.GetText(kVerkaufsjahr));
    fillBoxes();
    enableYearLinks();

    m_Titel.SetFont("Arial bold", 24, 700);
    m_Titel.SetTextcolor(RGB(255, 255, 255));
    m_Titel.SetText("Immobilienadministration");
    m_SuchenLabel.SetFont("Arial", 14, 700);
    m_SuchenLabel.SetTextcolor(RGB(115, 123, 165));

    m_Liste.ListFont.Set("Arial", 10, 400);
    m_Liste.SetShadowSize(7, true);
    // Sorted by the building (or another joined table): the first page alone would join every
    // unit with its building, parties and tenant; the IDs in order need only the sort's tables.
    m_Liste.SetKeysFirst(true);
    m_Einheit.SetDatabase(GetDefaultDatabase());
    // The list works on m_Einheit itself and not on a record of its own, so selecting a row
    // changes the current unit for the whole pane.
    m_Liste.SetTabelle(m_Einheit);
    // Columns are added in the order of Spalten(), because OnColumnclick passes the clicked
    // column's index straight to SortExpression. Adding a column at another place would sort by
    // the wrong field.
    for (int i = 0; i < CIMListAbfrage::kSpalten; ++i)
    {
        const IMListSpalte& c = CIMListAbfrage::Spalten()[i];
        m_Liste.AddColumn(c.titel, c.breite, c.feld, c.align, c.type);
    }
    Reload();
    for (int id : {IDC_IML_ALLE_ANZEIGEN, IDC_IML_ALLE_MARKIEREN})
        if (CXLink* l = link(id))
            l->SetFont("Arial", 10, 400);
    // Sets the links to the current selection; with nothing marked, those that need a unit are
    // greyed.
    enableLinks();
    return TRUE;
}

// Each side pane costs the opening of a window of its own, and most sessions use few of them:
// a pane is made when it is first asked for, after the panes it lies on.
CAdresseDlg* CIMListDlg::GetAdresseDlg()
{
    if (!m_pAdresseDlg)
        m_pAdresseDlg = std::make_unique<CAdresseDlg>(this);
    return m_pAdresseDlg.get();
}

// Makes the unit form on first use. It gets this pane twice, as its list and as the window it
// notifies.
CIMEditDlg* CIMListDlg::GetEditDlg()
{
    if (!m_pEditDlg)
    {
        m_pEditDlg = std::make_unique<CIMEditDlg>(this);
        m_pEditDlg->SetListDlg(this);
        m_pEditDlg->SetNotifyWnd(this);
    }
    return m_pEditDlg.get();
}

CIMCopyDlg* CIMListDlg::GetCopyDlg()
{
    if (!m_pCopyDlg)
    {
        m_pCopyDlg = std::make_unique<CIMCopyDlg>(this);
        m_pCopyDlg->SetListDlg(this);
    }
    return m_pCopyDlg.get();
}

CIMVertriebDlg* CIMListDlg::GetVertriebDlg()
{
    if (!m_pVertriebDlg)
    {
        m_pVertriebDlg = std::make_unique<CIMVertriebDlg>(this);
        m_pVertriebDlg->SetListDlg(this);
    }
    return m_pVertriebDlg.get();
}

// The garage pane lies on the unit form, so asking for it also makes the unit form if there is
// none yet. The land register, rent, reservation, notary and unit sales panes do the same. Code
// that only wants to know whether a pane is open must test the member pointer, since the getter
// would create it.
CIMGarageEditDlg* CIMListDlg::GetGarageDlg()
{
    if (!m_pGarageDlg)
    {
        m_pGarageDlg = std::make_unique<CIMGarageEditDlg>(GetEditDlg());
        m_pGarageDlg->SetListDlg(this);
    }
    return m_pGarageDlg.get();
}

CGrundbuchEditDlg* CIMListDlg::GetGrundbuchDlg()
{
    if (!m_pGrundbuchDlg)
    {
        m_pGrundbuchDlg = std::make_unique<CGrundbuchEditDlg>(GetEditDlg());
        m_pGrundbuchDlg->SetListDlg(this);
    }
    return m_pGrundbuchDlg.get();
}

CIMMieteDlg* CIMListDlg::GetMieteDlg()
{
    if (!m_pMieteDlg)
    {
        m_pMieteDlg = std::make_unique<CIMMieteDlg>(GetEditDlg());
        m_pMieteDlg->SetListDlg(this);
    }
    return m_pMieteDlg.get();
}

CIMReservDlg* CIMListDlg::GetReservDlg()
{
    if (!m_pReservDlg)
    {
        m_pReservDlg = std::make_unique<CIMReservDlg>(GetEditDlg());
        m_pReservDlg->SetListDlg(this);
    }
    return m_pReservDlg.get();
}

CIMListVertriebeDlg* CIMListDlg::GetListVertriebeDlg()
{
    if (!m_pListVertriebeDlg)
        m_pListVertriebeDlg = std::make_unique<CIMListVertriebeDlg>(GetEditDlg());
    return m_pListVertriebeDlg.get();
}

CTextEditDlg* CIMListDlg::GetTextEditDlg()
{
    if (!m_pTextDlg)
        m_pTextDlg = std::make_unique<CTextEditDlg>(this);
    return m_pTextDlg.get();
}

CIMNotarDlg* CIMListDlg::GetNotarDlg()
{
    if (!m_pNotarDlg)
    {
        m_pNotarDlg = std::make_unique<CIMNotarDlg>(GetEditDlg());
        m_pNotarDlg->SetListDlg(this);
        m_pNotarDlg->SetNotifyWnd(this);
    }
    return m_pNotarDlg.get();
}

// Makes the selection pane and the list editor as a pair: the editor lies on the selection pane,
// which in turn is given a plain pointer to it. Both stay owned here.
CIMListSelectDlg* CIMListDlg::GetListSelectDlg()
{
    if (!m_pListSelectDlg)
    {
        m_pListSelectDlg = std::make_unique<CIMListSelectDlg>(this);
        m_pListEditDlg = std::make_unique<CIMListEditDlg>(m_pListSelectDlg.get());
        m_pListSelectDlg->SetEditDlg(m_pListEditDlg.get());
    }
    return m_pListSelectDlg.get();
}

CIMListEditDlg* CIMListDlg::GetListEditDlg()
{
    // Called for its effect: it makes both panes if they are missing, so the pointer below is set.
    GetListSelectDlg();
    return m_pListEditDlg.get();
}

// The year as a number, or 0 for a text that is no four-digit year. The filter code uses the 0
// both as "no filter" and as the sign of a wrong entry.
int CIMListDlg::ParseYear(const std::string& text)
{
    return IMVierstelligesJahr(text);
}

void CIMListDlg::enableYearLinks()
{
    // A year box with any text enables its list; the list itself checks the year.
    if (CWnd* akm = GetDlgItem(IDC_IML_AKM_LISTE))
        akm->EnableWindow(!m_Ankaufsjahr.Str().empty());
    if (CWnd* vkm = GetDlgItem(IDC_IML_VKM_LISTE))
        vkm->EnableWindow(!m_Verkaufsjahr.Str().empty());
}

// Refills a year box with the years found in the given column. The text is taken out first and put
// back last, since ResetContent clears it; a year that is no longer among the entries therefore
// still stands in the box and still filters. The empty first entry lets the user drop the filter.
void CIMListDlg::fillYearBox(CXComboBox& box, const char* column)
{
    const CString text = box.String();
    box.ResetContent();
    box.AddString("");
    m_Abfrage.SetDatabase(m_Einheit.GetDatabase());
    for (const std::string& jahr : m_Abfrage.Jahre(column))
        box.AddString(jahr.c_str());
    box = text;
}

// Each entry keeps the first address ID of its search term, so a selection needs no look-up
// by the (user-editable) text.
void CIMListDlg::fillAddressBox(CXComboBox& box, IMListAdressRolle rolle)
{
    const CString text = box.String();
    box.ResetContent();
    box.AddString("");
    m_Abfrage.SetDatabase(m_Einheit.GetDatabase());
    for (const IMListAdresseEintrag& eintrag : m_Abfrage.Adressen(rolle))
    {
        int index = box.AddString(eintrag.name.c_str());
        // EntryID reads the ID back from here. The empty entry at the top gets none.
        box.SetItemData(index, DWORD_PTR(eintrag.id));
    }
    box = text;
}

// Fills the sales box with names alone, without IDs; auswahl looks the ID up by name. "Bestand" is
// a fixed entry and no sales partner, and auswahl recognises it by exactly this text.
void CIMListDlg::fillVertriebBox()
{
    const CString text = m_Vertrieb.String();
    m_Vertrieb.ResetContent();
    m_Vertrieb.AddString("");
    m_Vertrieb.AddString("Bestand");
    m_Abfrage.SetDatabase(m_Einheit.GetDatabase());
    for (const std::string& name : m_Abfrage.Vertriebe())
        m_Vertrieb.AddString(name.c_str());
    m_Vertrieb = text;
}

// Brings the filter boxes up to date with the database, at the start and after each reload
// message. The year and sales boxes are filled at once, the address boxes only if they have been
// used.
void CIMListDlg::fillBoxes()
{
    fillYearBox(m_Ankaufsjahr, "PADatum");
    fillYearBox(m_Verkaufsjahr, "PVDatum");
    fillVertriebBox();
    // Built once only, because the entries carry the flag that says whether a box has been filled.
    // Building them again would forget which boxes are in use.
    if (m_AdressBoxen.empty())
        m_AdressBoxen = {{IDC_IML_EIGENTUEMER, &m_Eigentuemer, IMListAdressRolle::Eigentuemer, false},
                         {IDC_IML_BANK, &m_Bank, IMListAdressRolle::Bank, false},
                         {IDC_IML_ERWERBER1, &m_Erwerber1, IMListAdressRolle::Erwerber1, false},
                         {IDC_IML_ERWERBER2, &m_Erwerber2, IMListAdressRolle::Erwerber2, false},
                         {IDC_IML_SE, &m_SE, IMListAdressRolle::SE, false},
                         {IDC_IML_WEG, &m_WEG, IMListAdressRolle::WEG, false}};
    // A box in use now is filled anew; the others when they are next used. Each keeps its text.
    for (AdressBox& a : m_AdressBoxen)
    {
        if (a.gefuellt)
            fillAddressBox(*a.box, a.rolle);
        else
        {
            // An unused box gets just the empty entry, but keeps its text; its names are read when
            // it first gets the focus or drops down.
            const CString text = a.box->String();
            a.box->ResetContent();
            a.box->AddString("");
            *a.box = text;
        }
    }
}

// Fills an address box the first time it is used. Other controls whose IDs fall into the range
// match no entry and are passed over.
void CIMListDlg::OnAdressBoxErsteNutzung(UINT id)
{
    for (AdressBox& a : m_AdressBoxen)
        if (a.id == int(id) && !a.gefuellt)
        {
            // From now on further focus and drop-down messages leave the box alone, and fillBoxes
            // takes over refreshing it.
            a.gefuellt = true;
            fillAddressBox(*a.box, a.rolle);
        }
}

// The address ID of the chosen entry as text, or an empty string for no filter. That covers no
// selection (-1), the empty entry (0), a cleared text and an entry without an ID. An entry that
// was filled with address 42 gives "42".
std::string CIMListDlg::EntryID(CXComboBox& box)
{
    const int index = box.GetCurSel();
    if (index <= 0 || box.String().IsEmpty())
        return "";
    const DWORD_PTR id = box.GetItemData(index);
    return id ? std::to_string(id) : "";
}

// Looks up a sales partner by its search term and returns the ID as decimal text, which auswahl
// turns back into a number.
CString CIMListDlg::GetVertriebID(const std::string& suchbegriff)
{
    m_Abfrage.SetDatabase(m_Einheit.GetDatabase());
    return CString(Format("%d", m_Abfrage.VertriebID(suchbegriff)).c_str());
}

void CIMListDlg::AddPreselect(int idEinheit)
{
    m_Abfrage.SetDatabase(m_Einheit.GetDatabase());
    m_Abfrage.AddPreselect(idEinheit);
}

// Collects the state of all filters into one structure for the query. It returns false when a year
// box holds a text that is no year, but still fills everything: that year is 0, and the other
// filters stay in force.
bool CIMListDlg::auswahl(IMListAuswahl& a)
{
    // Only says that a search is on. The search text itself went to m_Abfrage in
    // OnKillfocusSuchen.
    a.suche = !m_Suchen.Str().empty();
    a.bestand = checked(m_Bestand);
    a.verkauft = checked(m_Verkauft);
    a.vermietet = checked(m_Vermietet);
    a.unvermietet = checked(m_Unvermietet);
    // No selection is -1 and is raised to 0, the entry that does not filter by reservation.
    a.reserviert = std::max(0, m_Reserviert.GetCurSel());
    bool ok = true;
    // A year is compared as a number; any other text filters nothing.
    for (auto [box, year] :
         {std::pair{&m_Verkaufsjahr, &a.verkaufsjahr}, std::pair{&m_Ankaufsjahr, &a.ankaufsjahr}})
    {
        const std::string text = box->Str();
        *year = ParseYear(text);
        ok = ok && (text.empty() || *year);
    }
    const std::pair<const std::string*, int*> adressen[] = {
        {&m_strEigentuemer, &a.eigentuemer}, {&m_strBank, &a.bank},           {&m_strSE, &a.se},
        {&m_strGE, &a.ge},                   {&m_strErwerber1, &a.erwerber1}, {&m_strErwerber2, &a.erwerber2}};
    // The parties come from the strings set on selection, not from the text in the boxes, so text
    // typed into a box does not filter by itself. An empty string gives 0.
    for (const auto& [value, id] : adressen)
        *id = value->empty() ? 0 : std::atoi(value->c_str());
    // Three cases: "Bestand" becomes the special value kVertriebBestand, another name becomes the
    // ID looked up for it, and an empty box leaves the structure's initial value. A partner whose
    // search term were "Bestand" could not be chosen here.
    const std::string vertrieb = m_Vertrieb.Str();
    if (vertrieb == "Bestand")
        a.vertrieb = IMListAuswahl::kVertriebBestand;
    else if (!vertrieb.empty())
        a.vertrieb = std::atoi(GetVertriebID(vertrieb).str().c_str());
    a.sort = m_strSort;
    a.direction = m_strDirection;
    return ok;
}

// Reads the list anew from the current filters and key date, then updates the count. All filter
// handlers end here. It does not select a row; callers that want the old row back remember its ID
// and select it afterwards.
void CIMListDlg::Reload()
{
    m_Abfrage.SetDatabase(m_Einheit.GetDatabase());
    CDatum datum = m_Stichtag.Str().empty() ? CDatum(0L) : CDatum(CString(m_Stichtag.Str().c_str()));
    if (!datum.Long())
        datum.Today();
    IMListAuswahl a;
    // A wrong year is reported, yet the list still loads, just without that year as a filter.
    if (!auswahl(a))
        AfxMessageBox(kJahrFehler);
    // The state tables live with the connection. When it was replaced while they were built
    // or read (the layer repeats a lost read silently, on empty tables), they are built once
    // more on the new connection, so the list never shows a state that was lost.
    for (int versuch = 0; versuch < 2; ++versuch)
    {
        // Taken before anything is built, so a change of connection at any point of the pass is
        // noticed in the comparison at its end.
        const IMListVerbindungsstand stand = m_Abfrage.Verbindungsstand();
        // The states come first, for the same filter and the key date, because the list is read
        // from them. On a steady connection one pass is enough.
        m_Abfrage.StandLaden(datum.Long(), CIMListAbfrage::Staende(a));
        m_Liste.SetQuery(m_Abfrage.ListQuery(a));
        m_Liste.LoadData();
        if (!CIMListAbfrage::Gewechselt(stand))
            break;
    }
    CNumber anzahl(m_Liste.GetCount());
    // An empty list counts "0", not an empty label.
    m_Anzahl.SetText(m_Liste.GetCount() ? anzahl.Str(true) : "0");
}

// Sorts by the clicked column. A new column starts ascending; further clicks on it switch between
// "DESC" and an empty direction, so three clicks in a row give ascending, descending, ascending.
void CIMListDlg::OnColumnclick(NMHDR* hdr, LRESULT* result)
{
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    const std::string sort = CIMListAbfrage::SortExpression(nm->iSubItem);
    if (sort == m_strSort)
        m_strDirection = m_strDirection.empty() ? "DESC" : "";
    else
    {
        m_strSort = sort;
        m_strDirection.clear();
    }
    // Remembered before the list is read again, so the same unit can be selected wherever the new
    // order puts it.
    const unsigned current = m_Einheit.ID;
    Reload();
    if (current)
        m_Liste.SelectRowByID(current);
    *result = 0;
}

// Keeps the four boxes as 1 or 0, the form in which OnInitDialog passes them back to SetCheck.
void CIMListDlg::storeChecks()
{
    m_UserVal.Set(kBestand, checked(m_Bestand) ? 1 : 0);
    m_UserVal.Set(kVerkauft, checked(m_Verkauft) ? 1 : 0);
    m_UserVal.Set(kVermietet, checked(m_Vermietet) ? 1 : 0);
    m_UserVal.Set(kUnvermietet, checked(m_Unvermietet) ? 1 : 0);
}

// Keeps at least one box of a pair checked, since with both off no unit could match. With only
// "Bestand" on, clicking it off switches "Verkauft" on, and the list turns from the held units to
// the sold ones.
void CIMListDlg::checkPair(CXButton& clicked, CXButton& other)
{
    if (!checked(clicked))
        other.SetCheck(1);
    storeChecks();
    Reload();
}

void CIMListDlg::OnBestand()
{
    checkPair(m_Bestand, m_Verkauft);
}
void CIMListDlg::OnVerkauft()
{
    checkPair(m_Verkauft, m_Bestand);
}
void CIMListDlg::OnVermietet()
{
    checkPair(m_Vermietet, m_Unvermietet);
}
void CIMListDlg::OnUnvermietet()
{
    checkPair(m_Unvermietet, m_Vermietet);
}

// The year is stored as it stands in the box, also when empty, so a dropped filter stays dropped
// in the next session. The link of the yearly list follows the same text.
void CIMListDlg::OnAnkaufsjahr()
{
    m_UserVal.Set(kAnkaufsjahr, m_Ankaufsjahr.Str());
    Reload();
    enableYearLinks();
}

void CIMListDlg::OnVerkaufsjahr()
{
    m_UserVal.Set(kVerkaufsjahr, m_Verkaufsjahr.Str());
    Reload();
    enableYearLinks();
}

void CIMListDlg::OnReserviert()
{
    m_UserVal.Set(kReserviert, m_Reserviert.GetCurSel());
    Reload();
}

// Keeps the chosen party in the string given by the caller, because auswahl reads those strings
// and not the boxes. The string has to be set before Reload.
void CIMListDlg::OnAdressBox(CXComboBox& box, std::string& value)
{
    value = EntryID(box);
    Reload();
}

void CIMListDlg::OnVertrieb()
{
    Reload();
}

// Only stores the date for the next session, with 0 for an empty field. The list and the reports
// read the field themselves when they next run.
void CIMListDlg::OnKillfocusStichtag()
{
    const std::string text = m_Stichtag.Str();
    m_UserVal.Set(kStatusDatum, text.empty() ? CDatum(0L) : CDatum(CString(text.c_str())));
}

void CIMListDlg::OnKillfocusSuchen()
{
    // The field has the focus when the pane opens: the first click into the list leaves it.
    // Searching again for the same text would unselect the row just clicked, so only a
    // changed text searches.
    const std::string text = m_Suchen.Str();
    if (text == m_strGesucht)
        return;
    // Noted before the search, so leaving the field again with this text does nothing.
    m_strGesucht = text;
    m_Abfrage.SetDatabase(m_Einheit.GetDatabase());
    // The search has to run before Reload, which passes on only whether there is one.
    m_Abfrage.Suchen(text);
    if (text.empty())
    {
        Reload();
        return;
    }
    // With a new search the old selection goes first; after a cleared search it is left as it is.
    m_Liste.UnselectAll();
    Reload();
}

// Puts every filter back to "show all" and stores that state. The key date and the sorting stay as
// they are.
void CIMListDlg::OnAlleAnzeigen()
{
    for (CXComboBox* box : {&m_Eigentuemer, &m_Bank, &m_SE, &m_WEG, &m_Erwerber1, &m_Erwerber2, &m_Vertrieb,
                            &m_Ankaufsjahr, &m_Verkaufsjahr})
    {
        // Setting a box from code sends no selection message, so no handler runs here. That is why
        // the party strings and stored years are reset by hand below, and why one Reload at the
        // end is enough.
        box->SetCurSel(-1);
        *box = CString("");
    }
    m_Suchen.SetText("");
    // Forgotten as well, so typing the same text again later starts a new search.
    m_strGesucht.clear();
    for (std::string* value :
         {&m_strEigentuemer, &m_strBank, &m_strSE, &m_strGE, &m_strErwerber1, &m_strErwerber2})
        value->clear();
    for (CXButton* b : {&m_Bestand, &m_Verkauft, &m_Vermietet, &m_Unvermietet})
        b->SetCheck(1);
    m_Reserviert.SetCurSel(0);
    enableYearLinks();
    storeChecks();
    m_UserVal.Set(kVerkaufsjahr, std::string());
    m_UserVal.Set(kAnkaufsjahr, std::string());
    m_UserVal.Set(kReserviert, 0);
    Reload();
}

// Moves the controls along with the window. The first size is only recorded as the starting point;
// later ones shift by the difference. Growing from 800 x 600 to 900 x 650 moves the upper right
// controls by 100 across, the lower links by 50 down, import and export by both, and stretches the
// list by both.
void CIMListDlg::OnSize(UINT, int cx, int cy)
{
    if (m_sizeClient.cx == 0 && m_sizeClient.cy == 0)
    {
        m_sizeClient = CSize(cx, cy);
        return;
    }
    const int dx = cx - m_sizeClient.cx, dy = cy - m_sizeClient.cy;
    for (int id : {IDC_IML_SUCHEN_LABEL, IDC_IML_SUCHEN, IDC_IML_ALLE_ANZEIGEN, IDC_IML_ALLE_MARKIEREN,
                   IDC_IML_VERTRIEBE})
        MoveCtrl(id, dx, 0);
    for (int id : {IDC_IML_HINZUFUEGEN, IDC_IML_BEARBEITEN, IDC_IML_LOESCHEN, IDC_IML_KOPIEREN,
                   IDC_IML_GARAGE, IDC_IML_GRUNDBUCH, IDC_IML_PROTOKOLLIERUNG, IDC_IML_AKM_LISTE,
                   IDC_IML_VKM_LISTE, IDC_IML_MIETEN_LISTE, IDC_IML_PREISLISTE, IDC_IML_RESERVIERUNGSLISTE})
        MoveCtrl(id, 0, dy);
    MoveCtrl(IDC_IML_IMPORT, dx, dy);
    MoveCtrl(IDC_IML_EXPORT, dx, dy);
    StrechCtrl(IDC_IML_LISTE, dx, dy);
    // The new size is the base for the next difference; without it each shift would be added
    // again.
    m_sizeClient = CSize(cx, cy);
}

void CIMListDlg::OnClose()
{
    // The pane is the module: its close box closes the module's frame, which destroys the
    // view and with it this pane, so that goes after this handler has returned.
    if (CFrameWnd* frame = m_pParentWnd ? m_pParentWnd->GetParentFrame() : nullptr)
        frame->PostMessage(WM_CLOSE);
}

// Takes notice that data has changed. With wParam 0 the unit whose ID is in lParam gets selected;
// any other value, such as the 1 sent after an import, only refreshes. The boxes come first, since
// the change may have brought new years or parties, and they keep their texts for the Reload that
// follows.
LRESULT CIMListDlg::OnReloadMessage(WPARAM wParam, LPARAM lParam)
{
    fillBoxes();
    Reload();
    if (wParam == 0)
        m_Liste.SelectRowByID(unsigned(lParam));
    return 0;
}

// Enables the links according to the number of marked rows. It can run before the list has a
// window and then counts 0. The links of the two yearly lists are not handled here, as they depend
// on the year boxes and not on the selection.
void CIMListDlg::enableLinks()
{
    // A unit's panes take one selected row; the lists and the export take any selection.
    const UINT count = m_Liste.GetSafeHwnd() ? m_Liste.GetSelectedCount() : 0;
    if (CXLink* loeschen = link(IDC_IML_LOESCHEN))
        loeschen->EnableWindow(count >= 1);
    if (CXLink* bearbeiten = link(IDC_IML_BEARBEITEN))
        bearbeiten->EnableWindow(count == 1);
    if (CXLink* grundbuch = link(IDC_IML_GRUNDBUCH))
        grundbuch->EnableWindow(count == 1);
    if (CXLink* kopieren = link(IDC_IML_KOPIEREN))
        kopieren->EnableWindow(count == 1);
    if (CXLink* garage = link(IDC_IML_GARAGE))
        garage->EnableWindow(count == 1);
    if (CXLink* protokoll = link(IDC_IML_PROTOKOLLIERUNG))
        protokoll->EnableWindow(count == 1);
    if (CXLink* hinzufuegen = link(IDC_IML_HINZUFUEGEN))
        hinzufuegen->EnableWindow(TRUE);
    if (CXLink* vertriebe = link(IDC_IML_VERTRIEBE_EINHEIT))
        vertriebe->EnableWindow(count == 1);
    if (CXLink* vertriebe = link(IDC_IML_VERTRIEBE))
        vertriebe->EnableWindow(TRUE);
    for (int id : {IDC_IML_EXPORT, IDC_IML_MIETEN_LISTE, IDC_IML_PREISLISTE, IDC_IML_RESERVIERUNGSLISTE})
        if (CXLink* auswahl = link(id))
            auswahl->EnableWindow(count >= 1);
    if (CXLink* listen = link(IDC_IML_LISTEN))
        listen->EnableWindow(count >= 1);
}

void CIMListDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    // The list has loaded the newly selected row into the unit; its building follows.
    if (m_Einheit.IDIMObjekt != int(m_Objekt.ID) || !m_Objekt.ID)
    {
        // Read only when the unit belongs to another building than the one loaded, or none is
        // loaded, so moving through the units of one building costs no further query.
        m_Objekt.SetDatabase(m_Einheit.GetDatabase());
        m_Objekt.Seek(m_Einheit.IDIMObjekt);
    }
    enableLinks();
    followSelection();
    *result = 0;
}

// Takes the open side panes along to the newly selected unit. It tests the member pointers and
// does not use the getters, so a pane that was never opened is not created, and a hidden one stays
// where it is.
void CIMListDlg::followSelection()
{
    const unsigned id = m_Einheit.ID;
    if (!id)
        return;
    // A reload that selects the current unit again is no new selection: the unit form that
    // "Hinzufügen" opened on a new unit stays on it.
    const bool anderer = id != m_nGefolgt;
    m_nGefolgt = id;
    // The notary pane stores the previous unit before it moves.
    if (anderer && m_pNotarDlg && m_pNotarDlg->IsWindowVisible() && m_Liste.GetSelectedCount() == 1 &&
        id != m_pNotarDlg->Einheit().ID)
    {
        // Moves only with exactly one marked row, so marking several units neither stores nor
        // changes the notary pane.
        m_pNotarDlg->Save();
        m_pNotarDlg->OpenEinheit(int(id));
    }
    if (anderer && m_pEditDlg && m_pEditDlg->IsWindowVisible() && m_pEditDlg->m_Einheit.ID != id)
        m_pEditDlg->OpenEinheit(int(id), 0);
    if (anderer && m_pGarageDlg && m_pGarageDlg->IsWindowVisible() && m_pGarageDlg->m_Einheit.ID != id)
        m_pGarageDlg->Load(int(id));
    if (anderer && m_pGrundbuchDlg && m_pGrundbuchDlg->IsWindowVisible() && m_pGrundbuchDlg->m_Einheit.ID != id)
        m_pGrundbuchDlg->Load(int(id), 0);
    if (anderer && m_pListVertriebeDlg && m_pListVertriebeDlg->IsWindowVisible() &&
        m_pListVertriebeDlg->m_Einheit.ID != id)
        m_pListVertriebeDlg->LoadEinheit(int(id));
    // Not tied to a new current unit: marking or unmarking further rows changes the set of units
    // for the lists even when the current unit stays the same.
    const bool editor = m_pListEditDlg && m_pListEditDlg->IsWindowVisible();
    if (editor || (m_pListSelectDlg && m_pListSelectDlg->IsWindowVisible()))
        OnListen();
    // OnListen has put the new units into the editor's list, so the editor is opened again on that
    // list to show them.
    if (editor)
        m_pListEditDlg->Open(int(m_pListEditDlg->m_List.ID));
}

// Hands the marked units and the key date to the list panes and shows the selection pane.
// followSelection calls it too while one of them is open, so it has to bear being called
// repeatedly.
void CIMListDlg::OnListen()
{
    const CDatum stichtag = stichtagOderHeute();
    CIMListEditDlg* editor = GetListEditDlg();
    CIMList& liste = editor->m_List;
    liste.Stichtag = stichtag;
    editor->m_Katalog.Stichtag = stichtag;
    // Emptied first, so units of an earlier selection do not stay in the list.
    liste.ClearEinheiten();
    for (int id : markierteEinheiten())
        liste.AddEinheit(id);
    GetListSelectDlg()->Show();
}

// Opens the notary pane on a unit and brings it to the front. Whatever the pane held before is
// stored first, as it is when the selection moves on. An ID of 0 does nothing.
void CIMListDlg::ZeigeNotar(int idEinheit)
{
    if (!idEinheit)
        return;
    CIMNotarDlg* notar = GetNotarDlg();
    notar->Save();
    notar->OpenEinheit(idEinheit);
    notar->SetForegroundWindow();
}

void CIMListDlg::OnProtokollierung()
{
    if (m_Einheit.ID)
        ZeigeNotar(int(m_Einheit.ID));
}

// Deletes the marked units and reads the list again only if something was deleted. The selection
// is cleared after that, so no remaining row appears chosen. The links are set in either case.
void CIMListDlg::OnLoeschen()
{
    if (m_Liste.DeleteSelected(true) > 0)
    {
        Reload();
        m_Liste.UnselectAll();
    }
    enableLinks();
}

void CIMListDlg::OnAlleMarkieren()
{
    m_Liste.SelectAll();
}

// Opens the unit form with ID 0, which stands for a new unit. OnAlleAnzeigen also overwrites the
// user's stored filters.
void CIMListDlg::OnHinzufuegen()
{
    // Every unit shows, so the new one can be found once it is stored.
    OnAlleAnzeigen();
    GetEditDlg()->OpenEinheit(0, 0);
}

// An ID of 0 means there is no current unit. The link is then greyed, but a double click gets here
// as well, so the test is needed. The next handlers guard themselves in the same way.
void CIMListDlg::OnBearbeiten()
{
    if (m_Einheit.ID)
        GetEditDlg()->OpenEinheit(int(m_Einheit.ID), 0);
}

void CIMListDlg::OnGrundbuch()
{
    if (m_Einheit.ID)
        GetGrundbuchDlg()->Load(int(m_Einheit.ID), 0);
}

void CIMListDlg::OnKopieren()
{
    if (m_Einheit.ID)
        GetCopyDlg()->Load(int(m_Einheit.ID));
}

void CIMListDlg::OnGarage()
{
    if (m_Einheit.ID)
        GetGarageDlg()->Load(int(m_Einheit.ID));
}

void CIMListDlg::OnVertriebeEinheit()
{
    if (m_Einheit.ID)
        GetListVertriebeDlg()->LoadEinheit(int(m_Einheit.ID));
}

void CIMListDlg::OnVertriebe()
{
    CIMVertriebDlg* vertrieb = GetVertriebDlg();
    vertrieb->Show();
    vertrieb->SetForegroundWindow();
}

namespace
{
// Ties a role cell to its address pane. The title must equal the list's column title letter for
// letter, or a double click opens the unit form. The caption takes the building name for its %s.
// The role word travels to the pane and comes back in OnAdresseSelected, where it picks the column
// to write.
struct Rolle
{
    const char* titel;
    const char* caption;
    const char* rolle;
};
// The role cells by column title: the caption of the address pane and the role word.
const Rolle kRollen[] = {
    {"Mieter", "Mieter, %s", "Mieter"},
    {"Eigentümer", "Eigentümer, %s", "Eigentümer"},
    {"Bank", "Bank, %s", "Bank"},
    {"Verwaltung SE", "Verwalter Sondereigentum, %s", "Verwaltung SE"},
    {"Verwaltung WEG", "Verwalter Gemeinschaftseigentum, %s", "Verwaltung WEG"},
    {"Erwerber1", "Erwerber1, %s", "Erwerber1"},
    {"Erwerber2", "Erwerber2, %s", "Erwerber2"},
};
} // namespace

// Opens the address pane for a cell that shows a party, or the unit form for any other cell. The
// party's ID comes from one of three places: the rent for the tenant, the unit for the purchasers,
// the building for the rest.
void CIMListDlg::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const auto* nm = reinterpret_cast<NMITEMACTIVATE*>(hdr);
    // A double click beside the rows or columns can carry an index of -1, which is no cell.
    if (!m_Einheit.ID || nm->iSubItem < 0 || nm->iSubItem >= m_Liste.GetColumnCount())
        return;
    const std::string titel = m_Liste.GetTitleText(nm->iSubItem);
    const Rolle* rolle = nullptr;
    for (const Rolle& r : kRollen)
        if (titel == r.titel)
            rolle = &r;
    // The other cells open the unit editor on the unit.
    if (!rolle)
    {
        OnBearbeiten();
        return;
    }
    CDatenbank* db = m_Einheit.GetDatabase();
    m_Objekt.SetDatabase(db);
    if (int(m_Objekt.ID) != m_Einheit.IDIMObjekt)
        m_Objekt.Seek(m_Einheit.IDIMObjekt);
    // 0 means no party is entered yet; the pane opens all the same, so one can be chosen. Only the
    // two purchasers also have a contact person.
    int idAdr = 0, idPerson = 0;
    const std::string wort = rolle->rolle;
    if (wort == "Mieter")
    {
        // The row the assignment writes: the latest actual rent up to today.
        CDatum heute;
        heute.Today();
        idAdr = int(m_Einheit.GetMieteStatusStichtag(0, heute).IDMieter);
    }
    else if (wort == "Eigentümer")
        idAdr = m_Objekt.IDAEigentum;
    else if (wort == "Bank")
        idAdr = m_Objekt.IDABank;
    else if (wort == "Verwaltung SE")
        idAdr = m_Objekt.IDASE;
    else if (wort == "Verwaltung WEG")
        idAdr = m_Objekt.IDAGE;
    else if (wort == "Erwerber1")
        idAdr = m_Einheit.IDErwerber1, idPerson = m_Einheit.IDErwerberP1;
    else if (wort == "Erwerber2")
        idAdr = m_Einheit.IDErwerber2, idPerson = m_Einheit.IDErwerberP2;
    // Noted before the pane is shown, because its choices come back to this object and are
    // accepted only for this unit and role.
    m_nRolleEinheit = m_Einheit.ID;
    m_strRolle = wort;
    // For the bank of a building named "Haus A" this gives "Bank, Haus A".
    const std::string caption = Format(rolle->caption, m_Objekt.Objekt.c_str());
    GetAdresseDlg()->ShowAdresse(idAdr, idPerson, CString(caption.c_str()), CString(wort.c_str()), this);
}

// The address pane's call back into this pane; it only converts the role word and passes the
// choice on.
void CIMListDlg::OnAdresseChanged(int idAdr, int idPerson, const CString& rolle)
{
    OnAdresseSelected(idAdr, idPerson, rolle.str());
}

// Stores the address chosen in the pane as the party in the given role, then shows the unit's row
// again. The tenant goes into a rent, every other role into a column of the unit or its building.
void CIMListDlg::OnAdresseSelected(int idAdr, int idPerson, const std::string& rolle)
{
    // Bound to the unit the role cell was opened on: once the selection moved on, the pane
    // may be browsed without touching any unit.
    const unsigned idEinheit = m_nRolleEinheit;
    if (!idEinheit || m_Einheit.ID != idEinheit || rolle != m_strRolle)
        return;
    CDatenbank* db = m_Einheit.GetDatabase();
    if (rolle == "Mieter")
    {
        CDatum heute;
        heute.Today();
        CIMMiete miete = m_Einheit.GetMieteStatusStichtag(0, heute);
        miete.SetDatabase(db);
        // Needed for a new rent, which has no unit yet. Garage 0 ties it to the unit itself, and
        // status 0 is the one the look-up above asked for, so the next look-up finds this row.
        miete.IDIMEinheit = int(idEinheit);
        miete.IDIMGarage = 0;
        miete.IDMieter = idAdr;
        miete.Status = 0;
        // Only the tenant (or a new rent), so what another desk stores into the row stays.
        miete.SaveChanged();
        miete.ClearUndoList();
    }
    else
    {
        // Records of their own, read fresh from the database: the list's current unit stays
        // untouched, and only the difference to what is stored now gets written.
        CIMEinheit einheit;
        einheit.SetDatabase(db);
        CIMObjekt objekt;
        objekt.SetDatabase(db);
        // The unit may have been deleted since the pane was opened; then nothing is written.
        if (!einheit.Seek(int(idEinheit)))
            return;
        objekt.Seek(einheit.IDIMObjekt);
        // Maps each role word to the field it writes. The fields of the building count for all its
        // units, so a new "Bank" chosen on one unit shows on the others of that building too. The
        // table knows more roles than the list has cells for. A word that is not in it changes
        // nothing.
        const std::pair<const char*, int*> felder[] = {{"Verkäufer", &einheit.IDVoreigentuemer},
                                                       {"Eigentümer", &objekt.IDAEigentum},
                                                       {"Vermittler Ankauf", &einheit.IDEkVermittler},
                                                       {"Verwaltung WEG", &objekt.IDAGE},
                                                       {"Verwaltung SE", &objekt.IDASE},
                                                       {"Bank", &objekt.IDABank},
                                                       {"Notar Ankauf", &einheit.IDNotarPA},
                                                       {"Notar Verkauf", &einheit.IDNotarPV},
                                                       {"Erwerber1", &einheit.IDErwerber1},
                                                       {"Erwerber2", &einheit.IDErwerber2},
                                                       {"Vertrieb", &einheit.IDVertrieb}};
        for (const auto& [wort, feld] : felder)
            if (rolle == wort)
                *feld = idAdr;
        // The contact person goes along with the purchaser, also as 0, so the person of the former
        // purchaser does not remain.
        if (rolle == "Erwerber1")
            einheit.IDErwerberP1 = idPerson;
        if (rolle == "Erwerber2")
            einheit.IDErwerberP2 = idPerson;
        // Only the party's columns, so what another desk stores into the rows meanwhile stays.
        einheit.UpdateChanged();
        einheit.ClearUndoList();
        // A unit without a building has no building row to update.
        if (objekt.ID)
        {
            objekt.UpdateChanged();
            objekt.ClearUndoList();
        }
    }
    Reload();
    // The same unit is selected again, so followSelection sees no new one and leaves the open
    // panes in place.
    m_Liste.SelectRowByID(idEinheit);
}
