/*
 * Keeps a current address, buyer and property in step with the lists on the form and hands them to
 * the dialogs behind the links. Selecting a single buyer, or a property row, copies the record
 * into the view's members and remembers its ID for the next start. The dialogs get either a copy,
 * which is taken back on success, or a pointer to the view's own record. After a change the list
 * is loaded again and the row found by ID. SetAdresse refreshes whatever depends on the address,
 * and enableLink decides whether a link may be used.
 */
#include "immoass/view/ImmoassView.h"

#include "addresses/AdresseEditDlg.h"
#include "addresses/BriefListDlg.h"
#include "addresses/EigenschaftenBearbeitenDlg.h"
#include "addresses/resource.h"
#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "immoass/financingdialogs/HypoRechnerDlg.h"
#include "immoass/financingdialogs/ImmobilienDarlehenListDlg.h"
#include "immoass/financingdialogs/ImmobilienInvestmentfondsDlg.h"
#include "immoass/exchange/ExchangeOpeners.h"
#include "immoass/property/ErwerberAenderungen.h"
#include "immoass/view/ExposeRes.h"
#include "immoass/view/ImmoassViewRes.h"
#include "immoass/view/ImmobilienPrintOptions.h"
#include "immoass/view/ImmobilienAngebotDlg.h"
#include "immoass/view/BeratungRes.h"
#include "immoass/view/ImmobilienEditDlg.h"
#include "immoass/view/ImmobilienErwerberNew.h"
#include "immoass/view/ImmobilienDeckblattPictureDlg.h"
#include "immoass/view/ImmobilienHiweiseDlg.h"
#include "immoass/view/ImmobilienKaufvertragsdatenDlg.h"
#include "immoass/view/ImmobilienKopierenDlg.h"
#include "immoass/view/ImmobilienReservierungDlg.h"
#include "immoass/view/ImmobilienNebenkostenDlg.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/view/ImmobilienSeparaterSparplanDlg.h"
#include "immoass/view/ImmobilienSteuerdatenDlg.h"
#include "platform/win/WinApp.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/ElementRights.h"
#include "family/kvdata/windows/KvApp.h"
#include "shell/AdresseSuchen.h"
#include "shell/VorgangEditDlg.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNCREATE(CImmoassView, CXFormView)

BEGIN_MESSAGE_MAP(CImmoassView, CXFormView)
ON_BN_CLICKED(IDC_IA_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_IA_BEARBEITEN, OnBearbeiten)
ON_BN_CLICKED(IDC_IA_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_IA_POST, OnPost)
ON_BN_CLICKED(IDC_IA_OBJEKT_LOESCHEN, OnObjektLoeschen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_IA_OBJEKTE, OnItemchangedObjekte)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_IA_ERWERBER, OnItemchangedErwerber)
ON_BN_CLICKED(IDC_IA_ERWERBER_LOESCHEN, OnErwerberLoeschen)
ON_BN_CLICKED(IDC_IA_ERWERBER_SUCHEN, OnSuchen)
ON_BN_CLICKED(IDC_IA_ERWERBER_HINZUFUEGEN, OnErwerberHinzufuegen)
ON_MESSAGE(WM_SHOWADRESSE_PERSON, OnShowAdresse)
ON_BN_CLICKED(IDC_IA_SUCHEN, OnSuchen)
ON_BN_CLICKED(IDC_IA_EIGENSCHAFTEN, OnEigenschaften)
ON_BN_CLICKED(IDC_IA_VORGAENGE, OnVorgaenge)
ON_BN_CLICKED(IDC_IA_ZUSAMMENFASSEN, OnZusammenfassen)
ON_BN_CLICKED(IDC_IA_MONITOR, OnMonitor)
ON_BN_CLICKED(IDC_IA_OBJEKT_HINZUFUEGEN, OnObjektHinzufuegen)
ON_BN_CLICKED(IDC_IA_OBJEKTDATEN, OnObjektdaten)
ON_BN_CLICKED(IDC_IA_FINANZIERUNG, OnFinanzierung)
ON_BN_CLICKED(IDC_IA_SPARKONTO, OnSparkonto)
ON_BN_CLICKED(IDC_IA_SPARPLAN, OnSeparaterSparplan)
ON_BN_CLICKED(IDC_IA_HINWEISE, OnHinweise)
ON_BN_CLICKED(IDC_IA_BILDER, OnBilder)
ON_BN_CLICKED(IDC_IA_NEBENKOSTEN, OnNebenkosten)
ON_BN_CLICKED(IDC_IA_KAUFVERTRAGSDATEN, OnKaufvertragsdaten)
ON_BN_CLICKED(IDC_IA_NEUE_EINHEITEN, OnNeueEinheiten)
ON_BN_CLICKED(IDC_IA_EXPORTIEREN, OnExportieren)
ON_BN_CLICKED(IDC_IA_IMPORTIEREN, OnImportieren)
ON_BN_CLICKED(IDC_IA_RESERVIERUNG, OnReservierung)
ON_BN_CLICKED(IDC_IA_STEUERDATEN, OnSteuerdaten)
ON_BN_CLICKED(IDC_IA_ANGEBOT, OnAngebot)
ON_COMMAND(ID_IA_EXPOSE, OnExpose)
END_MESSAGE_MAP()

namespace
{
const COLORREF kGrau = RGB(120, 120, 120);
const char* const kLetzteErwerberID = "IMMOASS Letzte Erwerber-ID";
const char* const kSektion = "Immobilienassistent";
// Kept in the application profile, whereas the last buyer's ID is kept with the user's values.
const char* const kLetzteObjektID = "Letzte Objekt-ID";

// The links that need exactly one marked buyer.
const UINT kErwerberLinks[] = {IDC_IA_BEARBEITEN, IDC_IA_LOESCHEN,   IDC_IA_STEUERDATEN, IDC_IA_VORGAENGE,
                               IDC_IA_EIGENSCHAFTEN, IDC_IA_POST, IDC_IA_ANGEBOT};
// The links that need exactly one marked object.
const UINT kObjektLinks[] = {IDC_IA_KAUFVERTRAGSDATEN, IDC_IA_OBJEKTDATEN, IDC_IA_NEUE_EINHEITEN,
                             IDC_IA_SPARKONTO,         IDC_IA_SPARPLAN,    IDC_IA_NEBENKOSTEN,
                             IDC_IA_FINANZIERUNG,      IDC_IA_RESERVIERUNG, IDC_IA_HINWEISE,
                             IDC_IA_BILDER};
// The links whose dialogs are part of the program; the others stay disabled.
const UINT kWired[] = {IDC_IA_HINZUFUEGEN, IDC_IA_BEARBEITEN,        IDC_IA_LOESCHEN,       IDC_IA_SUCHEN,
                       IDC_IA_VORGAENGE,   IDC_IA_EIGENSCHAFTEN,     IDC_IA_POST,           IDC_IA_ERWERBER_SUCHEN,
                       IDC_IA_ERWERBER_LOESCHEN, IDC_IA_OBJEKT_LOESCHEN, IDC_IA_ZUSAMMENFASSEN,
                       IDC_IA_OBJEKT_HINZUFUEGEN, IDC_IA_OBJEKTDATEN, IDC_IA_FINANZIERUNG,
                       IDC_IA_EXPORTIEREN,       IDC_IA_IMPORTIEREN,       IDC_IA_SPARKONTO,
                       IDC_IA_SPARPLAN,          IDC_IA_HINWEISE,          IDC_IA_BILDER,
                       IDC_IA_NEBENKOSTEN,       IDC_IA_KAUFVERTRAGSDATEN, IDC_IA_NEUE_EINHEITEN,
                       IDC_IA_ERWERBER_HINZUFUEGEN, IDC_IA_RESERVIERUNG, IDC_IA_STEUERDATEN,
                       IDC_IA_ANGEBOT};

// The user's number as the unsigned owner ID that the buyer records take.
unsigned currentUser()
{
    return unsigned(CKvApp::GetCurrentUserID());
}

// True only for the change from unmarked to marked. A list also reports focus moves and unmarking:
// old state LVIS_SELECTED with new state LVIS_SELECTED plus focus gives false, and so does a null
// header.
bool selectedNow(const NMHDR* hdr)
{
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
    return nm && (nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED);
}
} // namespace

// The index of an ID here is the index of its control in m_Links; DoDataExchange and GetLink both
// rely on that. An ID added here needs kAnzahlLinks raised with it, and an entry in kWired before
// the link can be enabled.
const std::array<UINT, CImmoassView::kAnzahlLinks> CImmoassView::kLinkIDs = {
    IDC_IA_HINZUFUEGEN,       IDC_IA_BEARBEITEN,     IDC_IA_LOESCHEN,
    IDC_IA_SUCHEN,            IDC_IA_VORGAENGE,      IDC_IA_EIGENSCHAFTEN,
    IDC_IA_POST,              IDC_IA_STEUERDATEN,    IDC_IA_ERWERBER_SUCHEN,
    IDC_IA_ERWERBER_HINZUFUEGEN, IDC_IA_ERWERBER_LOESCHEN, IDC_IA_OBJEKT_HINZUFUEGEN,
    IDC_IA_NEUE_EINHEITEN,    IDC_IA_OBJEKT_LOESCHEN, IDC_IA_ANGEBOT,
    IDC_IA_OBJEKTDATEN,       IDC_IA_NEBENKOSTEN,    IDC_IA_FINANZIERUNG,
    IDC_IA_SPARKONTO,         IDC_IA_HINWEISE,       IDC_IA_SPARPLAN,
    IDC_IA_KAUFVERTRAGSDATEN, IDC_IA_BILDER,         IDC_IA_RESERVIERUNG,
    IDC_IA_EXPORTIEREN,       IDC_IA_IMPORTIEREN,    IDC_IA_ZUSAMMENFASSEN};

CImmoassView::CImmoassView()
    : CXFormView(UINT(IDD_IMMOASS_VIEW)), m_Erwerber(currentUser()), m_UserVal(currentUser())
{
    // Done once here because OnEigenschaften passes this record to its dialog by pointer.
    m_Eigenschaft.Init("adreigenschaft");
}

CImmoassView::~CImmoassView() = default;

bool CImmoassView::IsWired(UINT id)
{
    return std::find(std::begin(kWired), std::end(kWired), id) != std::end(kWired);
}

// Returns null for an ID outside kLinkIDs, such as the monitor button's, so callers have to test
// the result.
CXLink* CImmoassView::GetLink(UINT id)
{
    for (size_t i = 0; i < kLinkIDs.size(); ++i)
        if (kLinkIDs[i] == id)
            return &m_Links[i];
    return nullptr;
}

void CImmoassView::DoDataExchange(CDataExchange* dx)
{
    CXFormView::DoDataExchange(dx);
    for (size_t i = 0; i < kLinkIDs.size(); ++i)
        DDX_Control(dx, int(kLinkIDs[i]), m_Links[i]);
    DDX_Control(dx, IDC_IA_TITEL, m_ctrlTitel);
    DDX_Control(dx, IDC_IA_MONITOR, m_btnMonitor);
    DDX_Control(dx, IDC_IA_OBJEKTE, m_ListeImmobilien);
    DDX_Control(dx, IDC_IA_ANGEBOTE, m_ListeAngebote);
    DDX_Control(dx, IDC_IA_ERWERBER, m_ListeErwerber);
    DDX_Control(dx, IDC_IA_TELEFONBLOCK, m_ctrlTelefonblock);
    DDX_Control(dx, IDC_IA_BEMERKUNG, m_ctrlBemerkung);
    DDX_Control(dx, IDC_IA_ADRESSE, m_ctrlAdresse);
}

void CImmoassView::OnInitialUpdate()
{
    SetFont("Arial", 10, 400);
    StaticTextColor = kGrau;
    SetBackgroundColor(RGB(212, 208, 200));
    EnableEasyMove(1);
    m_ctrlTitel.SetTextcolor(RGB(255, 255, 255));
    m_ctrlTitel.SetFont("Arial", 28, 700);
    // Binds the controls through the data exchange and also causes a first OnUpdate, which
    // m_bListenBereit still holds back.
    CXFormView::OnInitialUpdate();
    if (CDocument* doc = GetDocument())
        doc->SetTitle(kSektion);

    m_btnMonitor.SetBitmaps(IDB_IA_MONITOR, IDB_IA_MONITOR_GEDRUECKT, IDB_IA_MONITOR_FOKUS, IDB_IA_MONITOR_GESPERRT);
    m_btnMonitor.SetToolTipText("Berechnung anzeigen / drucken...");
    for (CXLink& link : m_Links)
        link.SetFont("Arial", 10, 400);
    // Links the form offers but whose dialogs the program does not have yet.
    for (UINT id : kLinkIDs)
        if (!IsWired(id))
            enableLink(id, false);

    m_ListeErwerber.SetShadowSize(6, true);
    m_ListeErwerber.ListFont.Set("Arial", 8, 400);
    m_ListeErwerber.SetBordercolor(kGrau);
    // The owner is set before loading, here and wherever the buyer list is read again for the
    // user.
    m_ListeErwerber.m_Erwerber.SetOwnerID(currentUser());
    m_ListeErwerber.Init();
    m_ListeErwerber.LoadData();
    // Falls back to ID 1 when nothing is stored; a stored 0, as OnLoeschen leaves it, is used as
    // it is.
    m_ListeErwerber.SelectRowByID(unsigned(m_UserVal.GetZahl(kLetzteErwerberID, 1)));

    m_ListeAngebote.ListFont.Set("Arial", 8, 400);
    m_ListeAngebote.AddColumn("Erstellt", 60, "Datum", 0, 2, -1);
    m_ListeAngebote.AddColumn("Angebotsbezeichnung", 161, "Angebotsbezeichnung", 0, 0, -1);
    m_ListeAngebote.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_ListeAngebote.SetShadowSize(6, true);
    m_ListeAngebote.SetBordercolor(kGrau);

    // Comes after the offer list has its columns, because SetAdresse loads that list. It shows
    // whichever buyer m_Erwerber holds at this point.
    SetAdresse(int(m_Erwerber.IDAdr));

    // Read before the object list is filled, because OnItemchangedObjekte writes to the same
    // profile entry. Without an application object the ID is 0.
    const int letzteObjektID = AfxGetApp() ? int(AfxGetApp()->GetProfileInt(kSektion, kLetzteObjektID, 0)) : 0;
    m_ListeImmobilien.Init();
    m_ListeImmobilien.ListFont.Set("Arial", 8, 400);
    m_ListeImmobilien.LoadData();
    m_ListeImmobilien.SelectRowByID(unsigned(letzteObjektID));
    m_ListeImmobilien.SetBordercolor(kGrau);
    m_ListeImmobilien.SetShadowSize(6, true);

    m_Uebernahme.SetCurrentObject(unsigned(letzteObjektID));
    // From here on OnUpdate may reload the object list.
    m_bListenBereit = true;
}

void CImmoassView::OnUpdate(CView*, LPARAM, CObject*)
{
    // The base initialisation updates too, before the object list has its columns.
    if (!m_bListenBereit)
        return;
    reloadObjekte(true);
}

// Passing true is a request, passing false is final. A link missing from kWired stays off, and so
// does the delete link for a user without the right, which lets the selection handlers pass true
// for a whole group of links without checking each one.
void CImmoassView::enableLink(UINT id, bool on)
{
    if (on && !IsWired(id))
        on = false;
    if (on && id == IDC_IA_LOESCHEN && !mayDeleteAdresse())
        on = false;
    // The window may be absent, so it is tested before use.
    if (CWnd* w = GetDlgItem(int(id)))
        w->EnableWindow(on);
    // A link takes its grey or its colour when its colour is set, not when it is enabled.
    if (CXLink* link = GetLink(id); link && link->GetSafeHwnd())
        link->SetTextcolor(link->GetTextcolor());
}

bool CImmoassView::mayDeleteAdresse() const
{
    // Deleting here removes the address itself: only for those who may do so on the address card.
    return CElementRights::UserMayUse(IDC_AV_LOESCHEN, IDD_ADRESSEVIEW);
}

// Brings everything that depends on the address up to date: the record, the three display
// controls, the offer list, the link for adding a buyer and the take-over state. An ID of 0 stands
// for no address and is what the delete handlers pass to empty the form.
void CImmoassView::SetAdresse(int idAdr)
{
    m_Adresse.Seek(idAdr);
    m_ctrlAdresse.Show(idAdr);
    m_ctrlTelefonblock.Show(idAdr);
    m_ctrlBemerkung.Show(idAdr);
    m_ListeAngebote.LoadData(idAdr);
    // Asks m_Erwerber for the count, so a further buyer can be added only while there is exactly
    // one.
    enableLink(IDC_IA_ERWERBER_HINZUFUEGEN, m_Erwerber.GetAnzahl() == 1);
    // Showing the same address again keeps the calculated mark; going from address 12 to 15, say,
    // clears it.
    m_Uebernahme.ResetForObject(idAdr);
}

// Lets another window show an address here by message: the ID travels in the LPARAM and the WPARAM
// is ignored. The current buyer is not changed.
LRESULT CImmoassView::OnShowAdresse(WPARAM, LPARAM idAdr)
{
    SetAdresse(int(idAdr));
    return 0;
}

// Buyers

void CImmoassView::OnItemchangedErwerber(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    // Before the list has a window the count is taken as 0, which switches the buyer links off.
    const UINT marked = m_ListeErwerber.GetSafeHwnd() ? m_ListeErwerber.GetSelectedCount() : 0;
    enableLink(IDC_IA_ERWERBER_LOESCHEN, marked > 0);
    // With no buyer or several marked, the links go off but m_Erwerber and m_Adresse keep their
    // last values.
    if (marked != 1)
    {
        for (UINT id : kErwerberLinks)
            enableLink(id, false);
        return;
    }
    // Unmarking and focus moves end here, so the row is not read again for them.
    if (!selectedNow(hdr))
        return;
    for (UINT id : kErwerberLinks)
        enableLink(id, true);
    // The header can be used without a test because selectedNow has already refused a null one.
    MYSQL_ROW row = m_ListeErwerber.GetRow(reinterpret_cast<NMLISTVIEW*>(hdr)->iItem);
    // A row that could not be read is not remembered.
    if (!row || !m_ListeErwerber.m_Erwerber.GetData(row))
        return;
    m_Erwerber = &m_ListeErwerber.m_Erwerber;
    storeLetzteErwerberID();
    m_Adresse.Seek(int(m_Erwerber.IDAdr));
    SetAdresse(int(m_Erwerber.IDAdr));
}

// Writes the value that OnInitialUpdate uses to select the buyer at the next start.
void CImmoassView::storeLetzteErwerberID()
{
    m_UserVal.Set(kLetzteErwerberID, int(m_Erwerber.ID));
}

// Enters the address as a buyer with a share of 100 percent. If the insert fails, the list and the
// remembered buyer stay as they are.
void CImmoassView::alleinigerErwerber(const CAdresse& adresse)
{
    m_Adresse = adresse;
    if (!m_Erwerber.InsertErwerber(m_Adresse.ID, 100.0))
        return;
    showErwerber();
}

// Call this after a successful insert: it selects the row by m_Erwerber.ID and then remembers that
// ID.
void CImmoassView::showErwerber()
{
    m_ListeErwerber.m_Erwerber.SetOwnerID(currentUser());
    m_ListeErwerber.LoadData();
    m_ListeErwerber.SelectRowByID(m_Erwerber.ID);
    storeLetzteErwerberID();
}

void CImmoassView::OnHinzufuegen()
{
    CAdresseEditDlg dlg(nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    alleinigerErwerber(dlg.m_Adresse);
}

void CImmoassView::OnBearbeiten()
{
    CAdresseEditDlg dlg(nullptr);
    // The dialog edits a copy, so cancelling leaves the current address untouched.
    dlg.m_Adresse = m_Adresse;
    if (dlg.DoModal() != IDOK)
        return;
    m_Adresse = dlg.m_Adresse;
    SetAdresse(int(m_Adresse.ID));
    m_ListeErwerber.m_Erwerber.SetOwnerID(currentUser());
    // Read again because its rows can show data of the edited address.
    m_ListeErwerber.LoadData();
}

void CImmoassView::OnLoeschen()
{
    // The right is tested here as well, not just when the link is enabled. An ID of 0 means there
    // is no address to delete.
    if (!mayDeleteAdresse() || m_Adresse.ID == 0)
        return;
    if (AfxMessageBox("Soll die aktuelle Adresse wirklich gelöscht werden?", MB_YESNO) == IDNO)
        return;
    // The dependent offer data goes first, while m_Adresse still carries the ID it is found by.
    erwerber::AngebotsdatenLoeschen(m_Adresse.ID);
    m_Adresse.QuickDelete("");
    // Puts a buyer without an address, ID 0 with a full share, in place for the user.
    m_Erwerber.InsertErwerber(0, 100.0);
    m_ListeErwerber.m_Erwerber.SetOwnerID(currentUser());
    m_ListeErwerber.LoadData();
    m_ListeErwerber.UnselectAll();
    m_ListeErwerber.SelectRow(0);
    // These resets follow SelectRow because selecting a row can run OnItemchangedErwerber, which
    // sets the address and stores a buyer ID of its own. Moved further up, they could be
    // overwritten.
    m_Adresse.Seek(0);
    SetAdresse(0);
    m_UserVal.Set(kLetzteErwerberID, 0);
    m_ListeErwerber.m_Erwerber.SetOwnerID(currentUser());
}

// Serves both search links. The address found is entered at 100 percent, unlike in
// OnErwerberHinzufuegen, where a second dialog supplies the share.
void CImmoassView::OnSuchen()
{
    CAdresseSuchen dlg(nullptr);
    dlg.m_Adresse = m_Adresse;
    if (dlg.DoModal() != IDOK)
        return;
    alleinigerErwerber(dlg.m_Adresse);
}

// Runs two dialogs in a row, the search and then the share. The current address is replaced only
// after both end with OK, so cancelling either one changes nothing.
void CImmoassView::OnErwerberHinzufuegen()
{
    CAdresseSuchen suche(nullptr);
    suche.m_Adresse = m_Adresse;
    if (suche.DoModal() != IDOK)
        return;
    CImmobilienErwerberNew dlg(nullptr);
    dlg.m_nIDAdr = int(suche.m_Adresse.ID);
    if (dlg.DoModal() != IDOK)
        return;
    m_Adresse = suche.m_Adresse;
    if (!m_Erwerber.InsertErwerber(m_Adresse.ID, dlg.m_Anteil.value))
        return;
    showErwerber();
}

void CImmoassView::OnErwerberLoeschen()
{
    // Nothing deleted (the question answered No): the shares stay as they are.
    if (m_ListeErwerber.DeleteSelected(true) == 0)
        return;
    const unsigned user = currentUser();
    // The remaining buyers' shares are reset before the list is read, so the list shows the new
    // values.
    erwerber::AnteileZuruecksetzen(m_Erwerber, user);
    m_ListeErwerber.m_Erwerber.SetOwnerID(user);
    m_ListeErwerber.LoadData();
    m_ListeErwerber.UnselectAll();
    m_ListeErwerber.SelectRow(0);
    // With a buyer left, the list's own record becomes the current one. With an empty list,
    // address 0 clears the address controls and the offers.
    if (m_ListeErwerber.GetCount() > 0)
    {
        m_Erwerber = &m_ListeErwerber.m_Erwerber;
        m_Adresse.Seek(int(m_Erwerber.IDAdr));
        SetAdresse(int(m_Erwerber.IDAdr));
    }
    else
    {
        m_Adresse.Seek(0);
        SetAdresse(0);
    }
    storeLetzteErwerberID();
    m_ListeErwerber.m_Erwerber.SetOwnerID(user);
}

void CImmoassView::OnPost()
{
    CBriefListDlg dlg(nullptr);
    // The dialog gets the view's own record, not a copy; it is modal, so the pointer stays valid
    // for as long as it runs.
    dlg.SetAdresse(&m_Adresse);
    dlg.DoModal();
}

void CImmoassView::OnVorgaenge()
{
    CVorgangEditDlg dlg(nullptr);
    dlg.m_nIDAdr = int(m_Adresse.ID);
    dlg.DoModal();
}

void CImmoassView::OnEigenschaften()
{
    CEigenschaftenBearbeitenDlg dlg(nullptr);
    dlg.m_nIDObject = int(m_Adresse.ID);
    dlg.m_pEigenschaft = &m_Eigenschaft;
    dlg.DoModal();
}

// The dialog works on a copy of the address and its result is not looked at, so nothing flows back
// into the view.
void CImmoassView::OnSteuerdaten()
{
    CImmobilienSteuerdatenDlg dlg(nullptr);
    dlg.m_Adresse = m_Adresse;
    dlg.DoModal();
}

void CImmoassView::OnAngebot()
{
    CImmobilienAngebotDlg dlg(nullptr);
    // The property is passed by pointer and the buyer by address ID; the same ID is used below for
    // the offer list and for loading.
    dlg.m_pImmobilie = &m_Immobilie;
    dlg.m_nIDAdr = m_Erwerber.IDAdr;
    const INT_PTR result = dlg.DoModal();
    // Saved, overwritten or deleted offers show whatever the dialog ended with.
    m_ListeAngebote.LoadData(int(m_Erwerber.IDAdr));
    // Only the dialog's load button goes on from here; any other ending leaves the calculation
    // alone.
    if (result != IDC_ANG_LADEN)
        return;
    bool geladen = false;
    {
        // The inner braces end this object's life right after the load, before the message box
        // reports a failure.
        CInsertFailureToldByCaller toldHere;
        geladen = dlg.m_ImmobilienAngebot.LoadWithCopies(m_Immobilie, m_Erwerber.IDAdr);
    }
    if (!geladen)
    {
        AfxMessageBox("Das Angebot konnte nicht geladen werden; die Berechnung ist unverändert.",
                      MB_OK | MB_ICONERROR);
        return;
    }
    reloadObjekte(true);
}

// Objects

void CImmoassView::OnItemchangedObjekte(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    const UINT marked = m_ListeImmobilien.GetSafeHwnd() ? m_ListeImmobilien.GetSelectedCount() : 0;
    enableLink(IDC_IA_OBJEKT_LOESCHEN, marked > 0);
    enableLink(IDC_IA_EXPORTIEREN, marked > 0);
    // The dialogs behind these links handle one property, while deleting and exporting accept
    // several.
    for (UINT id : kObjektLinks)
        enableLink(id, marked == 1);
    if (!selectedNow(hdr))
        return;
    CImmobilie& zeile = m_ListeImmobilien.m_Immobilie;
    MYSQL_ROW row = m_ListeImmobilien.GetRow(reinterpret_cast<NMLISTVIEW*>(hdr)->iItem);
    // A row that could not be read is neither shown nor remembered.
    if (!row || !zeile.GetData(row))
        return;
    // With several rows marked, AskTakeOver is not called and the take-over state keeps its
    // object. When called, it makes this row the current object and returns false, so no loans are
    // copied. The test stands before the assignment because m_Immobilie.ID still names the
    // previous property here.
    if (marked == 1 && m_Uebernahme.AskTakeOver(zeile.ID))
        zeile.CopyLoans(m_Immobilie.ID);
    m_Immobilie = &zeile;
    // The ID is set before the three calls that follow, and it is also what the profile entry and
    // reloadObjekte use to find the property again.
    m_Immobilie.ID = zeile.ID;
    m_Immobilie.SetWerbungskosten();
    m_Immobilie.SetMieteinnahmen();
    m_Immobilie.SetDarlehen();
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kSektion, kLetzteObjektID, int(m_Immobilie.ID));
}

// Reads the object list again and selects the current property by ID. With unselectFirst the marks
// are removed beforehand, so the row goes from unmarked to marked, the one change selectedNow
// accepts, and its record can be read anew. Callers that have just set m_Immobilie themselves
// mostly pass false.
void CImmoassView::reloadObjekte(bool unselectFirst)
{
    m_ListeImmobilien.LoadData();
    if (unselectFirst)
        m_ListeImmobilien.UnselectAll();
    m_ListeImmobilien.SelectRowByID(m_Immobilie.ID);
}

void CImmoassView::OnObjektLoeschen()
{
    if (m_ListeImmobilien.DeleteSelected(true) == 0)
        return;
    m_ListeImmobilien.LoadData();
    m_ListeImmobilien.UnselectAll();
    // The current property may be among those deleted, so the first row is chosen instead of
    // searching by its ID.
    m_ListeImmobilien.SelectRow(0);
}

void CImmoassView::OnZusammenfassen()
{
    CImmobilienSelectDlg dlg(nullptr);
    dlg.m_strTitel = "Folgenden Objekte zu einer neuen Einheit zusammenfassen";
    if (dlg.DoModal() != IDOK)
        return;
    CImmobilie neu;
    // Gets no list of objects: the record works from the selection made in the dialog before. An
    // empty message means success.
    std::string meldung = neu.ZusammenfassenAnAuswahl();
    if (!meldung.empty())
    {
        // The message carries HTML line breaks, which a message box would show as plain text; each
        // becomes a blank line.
        Replace(meldung, "<br>", "\n\n");
        AfxMessageBox(meldung.c_str(), MB_OK);
        return;
    }
    m_Immobilie = neu;
    reloadObjekte(false);
}

// The property goes in as a copy and comes back on OK only. The take-over state is shared by
// pointer, so a calculation noted there counts even if the dialog is cancelled.
void CImmoassView::OnMonitor()
{
    CImmobilienPrintOptions dlg(nullptr);
    dlg.m_Adresse = m_Adresse;
    dlg.m_pUebernahme = &m_Uebernahme;
    dlg.m_Immobilie = m_Immobilie;
    if (RunWithFrameHidden(dlg) == IDOK)
    {
        m_Immobilie = dlg.m_Immobilie;
        reloadObjekte(false);
    }
}

void CImmoassView::OnObjektHinzufuegen()
{
    CImmobilienEditDlg dlg(nullptr);
    // Set before the dialog opens, so the new property starts with the general setting, or 0 if
    // there is none.
    dlg.m_Immobilie.SetMietpool(CGlobal().GetZahl("IMMOASS Mietgarantiehinweis unterdrücken", 0));
    if (dlg.DoModal() != IDOK)
        return;
    m_Immobilie = &dlg.m_Immobilie;
    m_Immobilie.ID = dlg.m_Immobilie.ID;
    reloadObjekte(false);
}

void CImmoassView::OnObjektdaten()
{
    CImmobilienEditDlg dlg(nullptr);
    RunDataDialog(dlg, dlg.m_Immobilie);
}

// A user setting other than 0 opens the older loan list instead of the calculator. Both work
// directly on m_Immobilie through a pointer. The loan list is followed by a reload however it
// ends, the calculator only after OK.
void CImmoassView::OnFinanzierung()
{
    if (m_UserVal.GetZahl("IMMOASS alte Finanzierungsmasken verwenden", 0) != 0)
    {
        CImmobilienDarlehenListDlg liste(nullptr);
        liste.m_pImmobilie = &m_Immobilie;
        liste.m_pErwerber = &m_Adresse;
        liste.DoModal();
        reloadObjekte(true);
        return;
    }
    CHypoRechnerDlg dlg(nullptr);
    dlg.m_pImmobilie = &m_Immobilie;
    dlg.m_pErwerber = &m_Adresse;
    if (RunWithFrameHidden(dlg) == IDOK)
        reloadObjekte(true);
}

void CImmoassView::OnSparkonto()
{
    CImmobilienInvestmentfondsDlg dlg(nullptr);
    RunDataDialog(dlg, dlg.m_Immobilie);
}

void CImmoassView::OnSeparaterSparplan()
{
    CImmobilienSeparaterSparplanDlg dlg(nullptr);
    RunDataDialog(dlg, dlg.m_Immobilie);
}

void CImmoassView::OnHinweise()
{
    CImmobilienHiweiseDlg dlg(nullptr);
    RunDataDialog(dlg, dlg.m_Immobilie);
}

void CImmoassView::OnBilder()
{
    CImmobilienDeckblattPictureDlg dlg(nullptr);
    RunDataDialog(dlg, dlg.m_Immobilie);
}

void CImmoassView::OnNebenkosten()
{
    CImmobilienNebenkostenDlg dlg(nullptr);
    RunDataDialog(dlg, dlg.m_Immobilie);
}

void CImmoassView::OnKaufvertragsdaten()
{
    CImmobilienKaufvertragsdatenDlg dlg(nullptr);
    // Works on the view's record itself, so there is no copy to take back and RunDataDialog is not
    // needed.
    dlg.m_pImmobilie = &m_Immobilie;
    if (dlg.DoModal() == IDOK)
        reloadObjekte(true);
}

void CImmoassView::OnNeueEinheiten()
{
    CImmobilienKopierenDlg dlg(nullptr);
    dlg.m_Immobilie = &m_Immobilie;
    if (dlg.DoModal() == IDOK)
        reloadObjekte(false);
}

void CImmoassView::OnReservierung()
{
    // The reservations are written as the buttons are pressed: the record comes back either way.
    CImmobilienReservierungDlg dlg(nullptr);
    RunDataDialog(dlg, dlg.m_Immobilie, true);
}

void CImmoassView::OnExportieren()
{
    // Receives the list control itself, and with it the marked rows.
    ObjekteExportierenAusAnsicht(m_ListeImmobilien);
}

void CImmoassView::OnImportieren()
{
    if (ObjekteImportierenInAnsicht())
        reloadObjekte(false);
}

// The helpers of the data dialogs

INT_PTR CImmoassView::RunDataDialog(CDialog& dlg, CImmobilie& dialogRecord, bool takeBackUnlessZero)
{
    // The record passed in must be the one the dialog edits, which is why callers hand over a
    // member of that same dialog. It has to be filled before DoModal, when the dialog's controls
    // are still to be set up.
    dialogRecord = m_Immobilie;
    const INT_PTR result = dlg.DoModal();
    // Normally only IDOK takes the record back. With takeBackUnlessZero any result except 0 does,
    // so IDCANCEL, which is 2, also brings the reservation dialog's record into the view.
    if (takeBackUnlessZero ? result != 0 : result == IDOK)
    {
        m_Immobilie = dialogRecord;
        reloadObjekte(false);
    }
    return result;
}

// Hides the module window while the dialog runs. The destructor of the local object shows it again
// on every way out, an exception included, and before the caller gets the result, so a reload by
// the caller happens with the window visible. Without a parent frame the dialog simply runs.
INT_PTR CImmoassView::RunWithFrameHidden(CDialog& dlg)
{
    CFrameWnd* frame = GetParentFrame();
    struct ShowAgain
    {
        CFrameWnd* frame;
        ~ShowAgain()
        {
            if (frame)
                frame->ShowWindow(SW_SHOW);
        }
    } showAgain{frame};
    if (frame)
        frame->ShowWindow(SW_HIDE);
    return dlg.DoModal();
}
