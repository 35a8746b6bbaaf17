/*
 * Edits the garages of one unit and lists the rents of the selected one. Load picks the unit and
 * fills the garage list; selecting a row puts it into m_Garage, from which ShowGarage fills the
 * fields and LoadMieten the rents. Typing only sets m_bGeaendert, and Save writes the garage first
 * and its land-register row second, because the row needs the garage's ID. m_nFuellen keeps the
 * pane's own filling from counting as input. Rents and land register open in panes reached through
 * the unit list, so those links stay disabled until SetListDlg has been called.
 */
#include "propadmin/IMGarageEditDlg.h"

#include "family/kvimmoass/records/Adresse.h"
#include "propadmin/GrundbuchEditDlg.h"
#include "propadmin/IMEditDlg.h"
#include "propadmin/IMGarageEditRes.h"
#include "propadmin/IMListDlg.h"

#include <initializer_list>

BEGIN_MESSAGE_MAP(CIMGarageEditDlg, CBkDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_IMG_GARAGEN, OnItemchangedGaragen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_IMG_MIETEN, OnItemchangedMieten)
ON_BN_CLICKED(IDC_IMG_SONDERNUTZUNG, OnSondernutzungsrecht)
ON_BN_CLICKED(IDC_IMG_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_IMG_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_IMG_GRUNDBUCH, OnGrundbuch)
ON_BN_CLICKED(IDC_IMG_MIETE_LOESCHEN, OnMieteLoeschen)
ON_BN_CLICKED(IDC_IMG_MIETE_HINZUFUEGEN, OnMieteHinzufuegen)
ON_BN_CLICKED(IDC_IMG_MIETE_BEARBEITEN, OnMieteBearbeiten)
ON_NOTIFY(NM_DBLCLK, IDC_IMG_MIETEN, OnDblclkMieten)
ON_BN_CLICKED(IDC_IMG_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

namespace
{
constexpr const char* kTitel = "Garagen / Stellplätze ";
}

CIMGarageEditDlg::CIMGarageEditDlg(CWnd* parent) : CBkDialog(IDD_IMGARAGEEDITDLG, parent)
{
    // Set before Create, which runs OnInitDialog before it returns.
    m_bSavePosition = 1;
    Create(IDD_IMGARAGEEDITDLG, parent);
}

CIMGarageEditDlg::~CIMGarageEditDlg()
{
    // Destroys the window while the controls and records are still alive; by the time the base
    // destructor runs, these members are gone.
    DestroyWindow();
}

void CIMGarageEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_IMG_TITEL, m_Titel);
    DDX_Control(dx, IDC_IMG_BESCHREIBUNG, m_Beschreibung);
    DDX_Control(dx, IDC_IMG_EINHEIT, m_EinheitGarage);
    DDX_Control(dx, IDC_IMG_SONDERNUTZUNG, m_Sondernutzungsrecht);
    DDX_Control(dx, IDC_IMG_EK, m_Ek);
    DDX_Control(dx, IDC_IMG_VK, m_Vk);
    DDX_Control(dx, IDC_IMG_GARAGEN, m_Garagen);
    DDX_Control(dx, IDC_IMG_MIETEN, m_Mieten);
    DDX_Control(dx, IDC_IMG_HINZUFUEGEN, m_Hinzufuegen);
    DDX_Control(dx, IDC_IMG_LOESCHEN, m_Loeschen);
    DDX_Control(dx, IDC_IMG_GRUNDBUCH, m_GrundbuchLink);
    DDX_Control(dx, IDC_IMG_MIETE_HINZUFUEGEN, m_MieteHinzufuegen);
    DDX_Control(dx, IDC_IMG_MIETE_BEARBEITEN, m_MieteBearbeiten);
    DDX_Control(dx, IDC_IMG_MIETE_LOESCHEN, m_MieteLoeschen);
    DDX_Control(dx, IDC_IMG_SCHLIESSEN, m_Schliessen);
}

BOOL CIMGarageEditDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(192, 201, 208));
    m_nFontSize = 12;
    m_crText = RGB(90, 90, 90);
    SetFont("Arial", 12, 400);
    SetEditFont("Arial", 12, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    CDatenbank* db = GetDefaultDatabase();
    // The records need their database before LoadGaragen and FillBeschreibungen query through them
    // further down.
    for (CTabelle* t : std::initializer_list<CTabelle*>{&m_Einheit, &m_Garage, &m_Grundbuch, &m_Miete})
        t->SetDatabase(db);

    m_Mieten.ListFont.Set("Arial", 8, 400);
    // Ties the list to m_Miete, so the edit handlers can take the chosen rent's ID from that
    // record.
    m_Mieten.SetTabelle(m_Miete);
    m_Mieten.AddColumn("Ab", 70, "Ab", 0, 2);
    m_Mieten.AddColumn("Miete", 70, "Miete", 1, 1);
    m_Mieten.AddColumn("Mieter", 120, "Mieter");
    m_Mieten.AddColumn("Status", 80, "CStatus");
    m_Mieten.AddColumn("Text", 120, "Text");
    for (CXLink* l : {&m_MieteHinzufuegen, &m_MieteBearbeiten, &m_MieteLoeschen})
        l->SetTextcolor(RGB(0x42, 0x8E, 0x6D));

    m_Titel.SetFont("Arial bold", 16, 700);
    m_Titel.SetTextcolor(RGB(115, 123, 165));
    m_Titel.SetReadOnly(TRUE);
    m_Titel.SetTransparent(true);
    m_Titel.SetBackgroundcolor(RGB(192, 201, 208));
    m_Titel.SetBordercolor(RGB(192, 201, 208));
    m_Titel.SetText(kTitel);

    m_Beschreibung.SetButtonBitmap(157);
    m_Beschreibung.SetFont("Arial", 12, 400);
    FillBeschreibungen();
    m_Ek.SetType(CVal::T_MONEY);
    m_Vk.SetType(CVal::T_MONEY);

    m_Garagen.ListFont.Set("Arial", 12, 400);
    m_Garagen.SetShadowSize(7, true);
    m_Garagen.SetTabelle(m_Garage);
    m_Garagen.AddColumn("Beschreibung", 180, "Beschreibung");
    m_Garagen.AddColumn("Einkaufspreis", 100, "EkGarage", 1, 1);
    m_Garagen.AddColumn("Verkaufspreis", 100, "VkGarage", 1, 1);
    m_Garagen.SetStrechColNo(0);
    LoadGaragen();
    UpdateButtons();
    return TRUE;
}

void CIMGarageEditDlg::FillBeschreibungen()
{
    // A counter rather than a flag, so that a filling method called from another one doesn't lift
    // the guard too early. The text is taken out first because ResetContent empties the box.
    ++m_nFuellen;
    const std::string text = m_Beschreibung.Str();
    m_Beschreibung.ResetContent();
    for (const std::string& beschreibung : m_Garage.Beschreibungen())
        m_Beschreibung.AddString(beschreibung.c_str());
    m_Beschreibung.SetText(text);
    --m_nFuellen;
}

void CIMGarageEditDlg::Load(int idEinheit)
{
    // Must come before the Seek: Save files the garage under m_Einheit.ID, which still names the
    // previous unit here.
    Save();
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    if (!m_Einheit.Seek(idEinheit))
        m_Einheit.Blank();
    m_Titel.SetText((kTitel + m_Einheit.GetBezeichnung()).c_str());
    m_Garagen.UnselectAll();
    LoadGaragen();
    // Input of the previous unit that could not be stored is dropped here.
    m_Garage.Blank();
    // Selecting the row loads it into m_Garage. A unit without garages leaves the record blank,
    // and ShowGarage then clears the fields of the previous garage.
    if (m_Garagen.GetCount() > 0)
        m_Garagen.SelectFirstRow();
    ShowGarage();
    UpdateButtons();
    LoadMieten();
}

void CIMGarageEditDlg::LoadGaragen()
{
    m_Garagen.SetQuery(m_Garage.ListeNachEinheit(int(m_Einheit.ID)));
    m_Garagen.LoadData();
}

void CIMGarageEditDlg::LoadMieten()
{
    m_Mieten.SetQuery(m_Miete.ListeNachGarage(int(m_Garage.ID)));
    m_Mieten.LoadData();
    UpdateMietenButtons();
}

void CIMGarageEditDlg::ShowGarage()
{
    ++m_nFuellen;
    m_Beschreibung.SetText(m_Garage.Beschreibung);
    m_EinheitGarage.SetText(m_Garage.EinheitGarage);
    m_Ek.SetText(m_Garage.EkGarage.Str(-1));
    m_Vk.SetText(m_Garage.VkGarage.Str(-1));
    // A garage not stored yet has no ID and so no row to seek. Blanking keeps the check box from
    // showing the flag of the garage shown before.
    if (!m_Garage.ID || !m_Grundbuch.SeekGarage(int(m_Garage.ID)))
        m_Grundbuch.Blank();
    m_Sondernutzungsrecht.SetCheck(m_Grundbuch.Sondernutzungsrecht ? 1 : 0);
    // The fields now match the record, so nothing is pending. A caller that needs the typed input
    // stored must call Save first.
    m_bGeaendert = 0;
    --m_nFuellen;
    UpdateMietenButtons();
}

void CIMGarageEditDlg::UpdateButtons()
{
    // Deleting takes several rows, the land register exactly one: with three garages selected only
    // the delete link stays enabled.
    const UINT count = m_Garagen.GetSafeHwnd() ? m_Garagen.GetSelectedCount() : 0;
    m_Loeschen.EnableWindow(count >= 1);
    m_GrundbuchLink.EnableWindow(count == 1 && m_pListDlg);
}

void CIMGarageEditDlg::UpdateMietenButtons()
{
    // A rent belongs to a stored garage; editing takes exactly one row.
    const UINT count = m_Mieten.GetSafeHwnd() ? m_Mieten.GetSelectedCount() : 0;
    const bool mieteDlg = m_pListDlg != nullptr;
    m_MieteHinzufuegen.EnableWindow(mieteDlg && m_Garage.ID);
    m_MieteBearbeiten.EnableWindow(mieteDlg && m_Garage.ID && count == 1);
    m_MieteLoeschen.EnableWindow(m_Garage.ID && count >= 1);
}

void CIMGarageEditDlg::Save()
{
    if (!m_bGeaendert)
        return;
    // A garage is stored only with a description.
    const std::string beschreibung = m_Beschreibung.Str();
    // m_bGeaendert stays set here, so nothing typed is forgotten. If the user enters a price for a
    // new garage first, leaving that field stores nothing; once the description is entered and
    // left, both go out together.
    if (beschreibung.empty())
        return;
    // Cleared ahead of the write, so a Save entered again through a focus change meanwhile returns
    // at once.
    m_bGeaendert = 0;
    m_Garage.IDIMEinheit = int(m_Einheit.ID);
    m_Garage.Beschreibung = beschreibung;
    m_Garage.EinheitGarage = m_EinheitGarage.Str();
    m_Garage.EkGarage = CMoney(m_Ek.Str());
    m_Garage.VkGarage = CMoney(m_Vk.Str());
    // Only what this desk changed is written, over what it read. After another desk's change
    // the pane shows the garage as it now is (the user was told), so its older values are not
    // stored as changes with the next field; a deleted garage gets nothing more.
    const bool gespeichert = m_Garage.SaveChanged() && m_Garage.ID;
    // The pane has no Abbrechen that takes stores back.
    m_Garage.ClearUndoList();
    if (!gespeichert)
    {
        if (m_Garage.OthersChangedRow())
            ShowGarage();
        return;
    }
    // Kept in a local because reloading the list below can leave another row in m_Garage; the ID
    // is then used to select the garage again and, if needed, to read it back.
    const unsigned id = m_Garage.ID;
    // Every stored garage has its land-register row; the one read with the garage is compared
    // with, else the flag shown would be written over another desk's.
    if (m_Grundbuch.IDIMGarage != int(id) && !m_Grundbuch.SeekGarage(int(id)))
    {
        m_Grundbuch.Blank();
        m_Grundbuch.IDIMGarage = int(id);
    }
    m_Grundbuch.Sondernutzungsrecht = m_Sondernutzungsrecht.GetCheck() ? 1 : 0;
    m_Grundbuch.SaveChanged();
    m_Grundbuch.ClearUndoList();

    FillBeschreibungen();
    // Without the guard, putting the text back would mark the garage as changed right after it was
    // stored.
    ++m_nFuellen;
    m_Beschreibung.SetText(beschreibung);
    --m_nFuellen;
    // The selection is dropped before the reload and restored by ID, since a row's position can
    // change with a new or renamed garage.
    m_Garagen.UnselectAll();
    LoadGaragen();
    m_Garagen.SelectRowByID(id);
    if (m_Garage.ID != id)
        m_Garage.Seek(int(id));
    UpdateButtons();
    LoadMieten();
    if (m_pListDlg)
        if (CIMEditDlg* edit = m_pListDlg->GetEditDlg(); edit && edit->IsWindowVisible())
            edit->ShowData();
}

void CIMGarageEditDlg::ShowSondernutzungsrecht(int idGarage)
{
    // With garage 12 shown, a call for 15 changes nothing. ID 0 is turned away as well, or it
    // would match a new garage that has no row yet.
    if (!idGarage || idGarage != int(m_Garage.ID))
        return;
    // Reading the row again also renews what the next Save compares with, so the flag stored by
    // the land register isn't overwritten with the older one.
    if (!m_Grundbuch.SeekGarage(idGarage))
        m_Grundbuch.Blank();
    ++m_nFuellen;
    m_Sondernutzungsrecht.SetCheck(m_Grundbuch.Sondernutzungsrecht ? 1 : 0);
    --m_nFuellen;
}

void CIMGarageEditDlg::OnChangeHandler()
{
    if (m_nFuellen)
        return;
    m_bGeaendert = 1;
}

// Runs for whichever field is left and stores the garage as a whole; without a change Save returns
// at once.
void CIMGarageEditDlg::OnKillFocusHandler()
{
    Save();
}

void CIMGarageEditDlg::OnItemchangedGaragen(NMHDR*, LRESULT* result)
{
    *result = 0;
    // The list has loaded the selected row into the garage; with none selected nothing changes.
    if (m_nFuellen || m_Garagen.GetSelectedCount() == 0)
    {
        UpdateButtons();
        return;
    }
    ShowGarage();
    UpdateButtons();
    LoadMieten();
    // A visible land-register pane follows the selection to the new garage; a hidden one isn't
    // brought up by it.
    if (m_pListDlg)
        if (CGrundbuchEditDlg* gb = m_pListDlg->GetGrundbuchDlg(); gb && gb->IsWindowVisible() && m_Garage.ID)
            gb->Load(0, int(m_Garage.ID));
}

void CIMGarageEditDlg::OnItemchangedMieten(NMHDR*, LRESULT* result)
{
    *result = 0;
    UpdateMietenButtons();
}

// A click is stored at once instead of waiting for the focus to leave. Without a description it
// stays pending like any other input.
void CIMGarageEditDlg::OnSondernutzungsrecht()
{
    if (m_nFuellen)
        return;
    m_bGeaendert = 1;
    Save();
}

void CIMGarageEditDlg::OnHinzufuegen()
{
    // Pending input has to be stored before Blank clears the record it belongs to.
    Save();
    m_Garage.Blank();
    // Under the guard OnItemchangedGaragen only updates the buttons and leaves the blank record
    // alone.
    ++m_nFuellen;
    m_Garagen.UnselectAll();
    --m_nFuellen;
    ShowGarage();
    UpdateButtons();
    LoadMieten();
    // The description comes first because Save stores nothing without it.
    m_Beschreibung.SetFocus();
}

void CIMGarageEditDlg::OnLoeschen()
{
    if (m_Garagen.DeleteSelected(true) <= 0)
        return;
    // Load begins with Save; with the mark still set, it would try to write input of the garage
    // just deleted.
    m_bGeaendert = 0;
    // Loading the same unit again selects its first remaining garage, or shows blank fields when
    // none is left.
    Load(int(m_Einheit.ID));
    if (m_pListDlg)
        if (CIMEditDlg* edit = m_pListDlg->GetEditDlg(); edit && edit->IsWindowVisible())
            edit->ShowData();
}

void CIMGarageEditDlg::OnGrundbuch()
{
    if (!m_pListDlg || !m_Garage.ID)
        return;
    if (CGrundbuchEditDlg* gb = m_pListDlg->GetGrundbuchDlg())
        gb->Load(0, int(m_Garage.ID));
}

void CIMGarageEditDlg::OnMieteLoeschen()
{
    if (m_Mieten.DeleteSelected(true) > 0)
        LoadMieten();
    UpdateMietenButtons();
}

void CIMGarageEditDlg::openMiete(int idMiete)
{
    // Needs both the rent pane and a stored garage. The unit comes from the garage, and from the
    // pane when the garage carries 0: a garage with unit 0 in a pane on unit 7 opens its rent
    // under 7.
    CIMMieteDlg* miete = m_pListDlg ? m_pListDlg->GetMieteDlg() : nullptr;
    if (!miete || !m_Garage.ID)
        return;
    miete->Open(m_Garage.IDIMEinheit ? m_Garage.IDIMEinheit : int(m_Einheit.ID), idMiete, int(m_Garage.ID));
    miete->SetForegroundWindow();
}

void CIMGarageEditDlg::OnMieteHinzufuegen()
{
    openMiete(0);
}

void CIMGarageEditDlg::OnMieteBearbeiten()
{
    if (m_Mieten.GetSelectedCount() == 1 && m_Miete.ID)
        openMiete(int(m_Miete.ID));
}

void CIMGarageEditDlg::OnDblclkMieten(NMHDR*, LRESULT* result)
{
    *result = 0;
    // Unlike the edit link, a double click also works with several rows selected and opens the
    // rent that m_Miete holds.
    if (m_Mieten.GetSelectedCount() >= 1 && m_Miete.ID)
        openMiete(int(m_Miete.ID));
}

void CIMGarageEditDlg::OnSchliessen()
{
    Save();
    // The window is only hidden, so the next Load can show it again without creating it.
    ShowWindow(SW_HIDE);
}

// Enter acts as a step to the next control, and the field left is stored through
// OnKillFocusHandler. Only with the focus on the close link does it close the pane. The base
// handler isn't called, as it would end the dialog.
void CIMGarageEditDlg::OnOK()
{
    if (GetFocus() == &m_Schliessen)
    {
        OnSchliessen();
        return;
    }
    NextDlgCtrl();
}

// Works because typed text reaches m_Garage only in Save: refilling the fields from the record
// discards it and clears the mark.
void CIMGarageEditDlg::OnCancel()
{
    // Typed text that was not stored yet is dropped; the pane stays open.
    ShowGarage();
}
