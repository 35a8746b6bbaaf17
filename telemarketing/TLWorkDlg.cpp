/*
 * Runs a list of prospects that serves two kinds of users, told apart by m_nMode, which selects
 * the columns, the query, the heading and the sort slot. InitColumns builds the columns and
 * FillList the query, loads it and sets the links. Choosing a row fills m_PK, from which the
 * handlers take the prospect, and posts its person to the partner window. After a change of data
 * the handlers run FillList again, and where the prospect should stay chosen they note its ID
 * before the reload.
 */
#include "telemarketing/TLWorkDlg.h"

#include "core/Escape.h"
#include "platform/afxbase/Resource.h"
#include "family/kvdata/windows/KVKalender.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "telemarketing/ErstterminDatenblatt.h"
#include "telemarketing/PkEditDlg.h"
#include "telemarketing/TLLayout.h"
#include "telemarketing/TLRes.h"
#include "telemarketing/TelemarketingListen.h"
#include "telemarketing/TelemarketingRes.h"
#include "telemarketing/TelfonmarketingPkBack.h"

namespace
{
constexpr COLORREF kHintergrund = RGB(254, 252, 240);
constexpr COLORREF kGrau = RGB(120, 120, 120);

// The sort of each column title, by mode.
const char* const kSortierung[2][5] = {
    {"WDV, TRIM(CONCAT(P.Name, P.Vorname))", "P.Name, P.Vorname", "A.FirmenName, P.Name, P.Vorname", "TerminSort",
     "PK.Adressquelle, WDV"},
    {"TerminSort", "P.Name, P.Vorname", "A.FirmenName, P.Name, P.Vorname", "WDV, TRIM(CONCAT(P.Name, P.Vorname))",
     "PK.Adressquelle, WDV"},
};

// OnSize shifts these links by the change in height, while the list above them takes up the room.
constexpr int kLinks[] = {IDC_TLW_HINZUFUEGEN, IDC_TLW_BEARBEITEN, IDC_TLW_ZURUECKGEBEN, IDC_TLW_TERMIN,
                          IDC_TLW_DATENBLATT,  IDC_TLW_MODUS,      IDC_TLW_ADMINISTRATION};
} // namespace

BEGIN_MESSAGE_MAP(CTLWorkDlg, CBkDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TLW_LISTE, OnItemchangedListe)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_TLW_LISTE, OnColumnclickListe)
ON_EN_CHANGE(IDC_TLW_SUCHE_NAME, OnChangeName)
ON_EN_CHANGE(IDC_TLW_SUCHE_FIRMA, OnChangeFirma)
ON_EN_SETFOCUS(IDC_TLW_SUCHE_NAME, OnSetfocusName)
ON_EN_SETFOCUS(IDC_TLW_SUCHE_FIRMA, OnSetfocusFirma)
ON_BN_CLICKED(IDC_TLW_KUNDEN, OnKunden)
ON_STN_CLICKED(IDC_TLW_HINZUFUEGEN, OnHinzufuegen)
ON_STN_CLICKED(IDC_TLW_BEARBEITEN, OnBearbeiten)
ON_STN_CLICKED(IDC_TLW_ZURUECKGEBEN, OnZurueckgeben)
ON_STN_CLICKED(IDC_TLW_TERMIN, OnTerminHinzufuegen)
ON_STN_CLICKED(IDC_TLW_DATENBLATT, OnDatenblatt)
ON_STN_CLICKED(IDC_TLW_MODUS, OnModus)
ON_STN_CLICKED(IDC_TLW_ADMINISTRATION, OnAdministration)
ON_MESSAGE(WM_PK_GESPEICHERT, OnNeuLaden)
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CTLWorkDlg::CTLWorkDlg(CWnd* parent) : CBkDialog(IDD_TLWORK, parent)
{
    m_bSavePosition = 1;
    // The window must exist before the editor is built, because the editor takes this dialog as
    // its parent.
    Create(IDD_TLWORK, parent);
    m_pPkEditDlg = new CPkEditDlg(this);
    m_pPkEditDlg->ShowWindow(SW_HIDE);
}

CTLWorkDlg::~CTLWorkDlg()
{
    // The editor goes first, while its parent window still exists.
    delete m_pPkEditDlg;
    DestroyWindow();
}

void CTLWorkDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TLW_LISTE, m_Liste);
    DDX_Control(dx, IDC_TLW_SUCHE_NAME, m_editName);
    DDX_Control(dx, IDC_TLW_SUCHE_FIRMA, m_editFirma);
    DDX_Control(dx, IDC_TLW_KUNDEN, m_btnKunden);
    DDX_Control(dx, IDC_TLW_KOPF, m_ctrlKopf);
    DDX_Control(dx, IDC_TLW_HINZUFUEGEN, m_linkHinzufuegen);
    DDX_Control(dx, IDC_TLW_BEARBEITEN, m_linkBearbeiten);
    DDX_Control(dx, IDC_TLW_ZURUECKGEBEN, m_linkZurueckgeben);
    DDX_Control(dx, IDC_TLW_TERMIN, m_linkTermin);
    DDX_Control(dx, IDC_TLW_DATENBLATT, m_linkDatenblatt);
    DDX_Control(dx, IDC_TLW_MODUS, m_linkModus);
    DDX_Control(dx, IDC_TLW_ADMINISTRATION, m_linkAdministration);
}

BOOL CTLWorkDlg::OnInitDialog()
{
    SetBackgroundColor(kHintergrund);
    m_crText = kGrau;
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    SetEditBordercolor(RGB(194, 192, 180));
    SetNoBorder(1);
    // The base call binds the member controls through DoDataExchange, so they are styled after it.
    CBkDialog::OnInitDialog();

    m_btnKunden.SetTextColor(RGB(0, 0, 102));
    m_ctrlKopf.SetFont("Arial", 14, 700);
    m_ctrlKopf.SetTextcolor(RGB(115, 123, 165));

    // From here on m_PK holds the row chosen in the list; the handlers read it only after checking
    // the selection count or its ID.
    m_Liste.SetTabelle(m_PK);
    m_Liste.SetShadowSize(0, true);
    m_Liste.FlatHeader = true;
    m_Liste.HeaderBackColor = kHintergrund;
    m_Liste.ItemBackColor = kHintergrund;
    m_Liste.HeaderTextColor = kGrau;
    m_Liste.TitleUnderline(2, RGB(0, 0, 0));
    InitColumns();
    return TRUE;
}

// Switches to the setter's list and loads it. The agent ID of an earlier SetVermittler is kept,
// because the link that changes the mode shows only when both IDs are set.
void CTLWorkDlg::SetTerminleger(int id)
{
    m_nMode = 0;
    m_nIDTerminleger = id;
    if (!m_Terminleger.Seek(id))
        m_Terminleger.Blank();
    // The user is reached through the setter's record, so the setter must be read first. An
    // unknown one is blanked, or the heading would keep the previous name.
    if (!m_User.Seek(int(m_Terminleger.IDUser)))
        m_User.Blank();
    InitColumns();
    FillList();
}

void CTLWorkDlg::SetVermittler(int id)
{
    m_nMode = 1;
    m_nIDVermittler = id;
    if (!m_Vermittler.Seek(id))
        m_Vermittler.Blank();
    InitColumns();
    FillList();
}

void CTLWorkDlg::InitColumns()
{
    if (!GetWx())
        return;
    // The position of a column is also its index in kSortierung for the mode. Moving a column here
    // means moving its sort there, or a click on its title sorts by another field.
    m_Liste.DeleteAllColumns();
    if (m_nMode == 0)
    {
        m_Liste.AddColumn("Wiedervorl.", 70, "TLWdvDatum", 2, 2, -1);
        m_Liste.AddColumn("Person", 120, "TitelVornameName", 0, 0, -1);
        m_Liste.AddColumn("Firma", 180, "Firma", 0, 0, -1);
        m_Liste.AddColumn("Termin", 70, "TerminDatum", 2, 2, -1);
        m_Liste.AddColumn("Adressquelle", 95, "Adressquelle", 0, 0, -1);
        m_linkModus.SetText("Termine");
        m_ctrlKopf.SetText(m_User.Name.c_str());
    }
    else
    {
        m_Liste.AddColumn("Termin", 70, "TerminDatum", 2, 2, -1);
        m_Liste.AddColumn("Person", 120, "TitelVornameName", 0, 0, -1);
        m_Liste.AddColumn("Firma", 180, "Firma", 0, 0, -1);
        m_Liste.AddColumn("Wiedervorl.", 70, "VMWdvDatum", 2, 2, -1);
        m_Liste.AddColumn("Adressquelle", 95, "Adressquelle", 0, 0, -1);
        m_linkModus.SetText("Telefonmarketing");
        m_ctrlKopf.SetText(m_Vermittler.GetName().c_str());
    }
    m_linkZurueckgeben.ShowWindow(m_nMode == 1 ? SW_SHOW : SW_HIDE);
    m_linkDatenblatt.ShowWindow(m_nMode == 1 ? SW_SHOW : SW_HIDE);
    m_linkAdministration.ShowWindow(CKvApp::CurrentUserHasMaxRights() ? SW_SHOW : SW_HIDE);
    m_linkModus.ShowWindow(m_nIDTerminleger && m_nIDVermittler ? SW_SHOW : SW_HIDE);
}

// Loads the list for the mode, the customer filter and the mode's own sort. Without a setter or
// agent the query is empty, which search() also takes as nothing to look through. An unset sort
// becomes that of the first column.
void CTLWorkDlg::FillList()
{
    if (!GetWx())
        return;
    const bool nurKunden = m_btnKunden.GetCheck() != 0;
    if (m_nMode == 0)
    {
        if (m_strSort[0].empty())
            m_strSort[0] = kSortierung[0][0];
        m_Liste.SetQuery(m_nIDTerminleger == 0 ? std::string()
                                               : TerminlegerArbeitsliste(m_nIDTerminleger, nurKunden, m_strSort[0]));
    }
    else
    {
        if (m_strSort[1].empty())
            m_strSort[1] = kSortierung[1][0];
        m_Liste.SetQuery(m_nIDVermittler == 0 ? std::string()
                                              : VermittlerArbeitsliste(m_nIDVermittler, nurKunden, m_strSort[1]));
    }
    m_Liste.LoadData();
    // Loading can change the selection, so the links are set afterwards.
    enableLinks();
}

// The data sheet takes several prospects, while the other three actions work on the single row in
// m_PK.
void CTLWorkDlg::enableLinks()
{
    const int selected = m_Liste.GetSelectedCount();
    m_linkBearbeiten.EnableWindow(selected == 1);
    m_linkZurueckgeben.EnableWindow(selected == 1);
    m_linkTermin.EnableWindow(selected == 1);
    m_linkDatenblatt.EnableWindow(selected >= 1);
}

// Posted rather than sent, so the card loads after the running list handler has returned. Person 0
// tells it that no prospect is chosen.
void CTLWorkDlg::postToCard(int idPerson)
{
    if (m_pPartner && m_pPartner->GetWx())
        m_pPartner->PostMessage(WM_TM_KARTE_LADEN, WPARAM(m_nMode), LPARAM(idPerson));
}

void CTLWorkDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    enableLinks();
    // Losing the selection, as a reload does, leaves the card on the person it shows.
    if (m_Liste.GetSelectedCount() == 0)
        return;
    postToCard(int(m_PK.IDPerson));
}

void CTLWorkDlg::OnColumnclickListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    OnColumnClick(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
}

void CTLWorkDlg::OnColumnClick(int column)
{
    if (column < 0 || column > 4)
        return;
    setSort(kSortierung[m_nMode][column]);
}

// The selected ID is noted before FillList, because the reload drops the selection. Each mode has
// its own slot, so a sort set for the setter does not touch the agent's.
bool CTLWorkDlg::setSort(const std::string& sort)
{
    if (CompareNoCase(sort, m_strSort[m_nMode]) == 0)
        return false;
    m_strSort[m_nMode] = sort;
    const unsigned current = m_Liste.GetSelectedCount() ? m_PK.ID : 0;
    FillList();
    if (current)
        m_Liste.SelectRowByID(current);
    return true;
}

// Brings the list into the order of the searched field, then looks the text up in the list's own
// query and selects the hit. With the list sorted by appointment, typing a name first reloads it
// by "P.Name, P.Vorname" and then calls FindName. Without a hit nothing stays selected.
void CTLWorkDlg::search(bool byName, const std::string& text)
{
    if (text.empty() || m_bSearching)
        return;
    // Entries 1 and 2 are the same in both rows of kSortierung, so row 0 serves either mode.
    setSort(byName ? kSortierung[0][1] : kSortierung[0][2]);
    const std::string query = m_Liste.GetQuerystring();
    if (query.empty())
        return;
    const unsigned id = byName ? m_PKSuche.FindName(text, query) : m_PKSuche.FindFirmenName(text, query);
    if (id)
        m_Liste.SelectRowByID(id);
    else
        m_Liste.UnselectAll();
}

void CTLWorkDlg::OnChangeName()
{
    search(true, m_editName.Str());
}

void CTLWorkDlg::OnChangeFirma()
{
    search(false, m_editFirma.Str());
}

// Only one search box holds text at a time. The flag keeps the change notice of the box being
// cleared from starting a search.
void CTLWorkDlg::OnSetfocusName()
{
    m_bSearching = true;
    m_editFirma.SetText("");
    m_bSearching = false;
}

void CTLWorkDlg::OnSetfocusFirma()
{
    m_bSearching = true;
    m_editName.SetText("");
    m_bSearching = false;
}

void CTLWorkDlg::OnKunden()
{
    FillList();
}

void CTLWorkDlg::OnHinzufuegen()
{
    // The editor is told the current setter and agent before it is loaded with person 0, which
    // stands for a new one.
    m_pPkEditDlg->SetTerminleger(m_nIDTerminleger)->SetVermittler(m_nIDVermittler)->SetCaller(this);
    m_pPkEditDlg->LoadPerson(0);
    m_pPkEditDlg->ShowWindow(SW_SHOW);
}

void CTLWorkDlg::OnBearbeiten()
{
    if (m_Liste.GetSelectedCount() != 1)
        return;
    m_pPkEditDlg->SetCaller(this);
    m_pPkEditDlg->LoadPerson(int(m_PK.IDPerson));
    m_pPkEditDlg->ShowWindow(SW_SHOW);
}

void CTLWorkDlg::OnZurueckgeben()
{
    if (m_Liste.GetSelectedCount() != 1)
        return;
    // The dialog works on its own record, read afresh by ID; a prospect deleted meanwhile ends the
    // action here.
    CTelfonmarketingPkBack back(nullptr);
    if (!back.m_PK.Seek(int(m_PK.ID)))
        return;
    if (back.DoModal() != IDOK)
        return;
    m_Liste.UnselectAll();
    FillList();
}

void CTLWorkDlg::OnDatenblatt()
{
    CErstterminDatenblatt sheet;
    // Starts the walk over the selected rows from the top; GetNextSelectedID then yields one ID
    // after the other until 0.
    m_Liste.GetFirstSelectedItem();
    while (unsigned id = m_Liste.GetNextSelectedID())
        sheet.AddID(int(id));
    if (sheet.MakePdfFile("Ersttermindatenblatt", true))
        m_strDatenblatt = sheet.GetFileName();
}

void CTLWorkDlg::OnTerminHinzufuegen()
{
    if (m_Liste.GetSelectedCount() != 1 || !m_PK.ID)
        return;
    const std::string autor = m_nMode == 0 ? Format("Terminleger %s", m_Terminleger.GetName().c_str())
                                           : Format("Vermittler %s", m_Vermittler.Name.c_str());
    CKVKalender kalender(nullptr);
    // Cancelling the calendar leaves the record and the history untouched.
    if (kalender.DoModal() != IDOK)
        return;
    m_PK.TerminDatum = kalender.m_Datum;
    m_PK.TerminZeit = kalender.m_Zeit;
    // The result belonged to the previous appointment and must not carry over to the new one.
    m_PK.TerminErgebnis = 0;
    // Date and time are padded to two digits, so hour 9 and minute 5 read 09:05.
    m_PK.m_History.Add(int(m_PK.IDPerson), "Termin am %02d.%02d.%04d um %02d:%02d vereinbart von %s",
                       m_PK.TerminDatum.day, m_PK.TerminDatum.month, m_PK.TerminDatum.year, m_PK.TerminZeit.hour,
                       m_PK.TerminZeit.minute, autor.c_str());
    m_PK.SetLastContact();
    if (m_nMode == 0)
        m_PK.InsertTLTermin();
    InitColumns();
    // The rows are read again so that the "Termin" column shows the new appointment; the
    // prospect stays chosen.
    const unsigned id = m_PK.ID;
    FillList();
    m_Liste.UnselectAll();
    m_Liste.SelectRowByID(id);
    postToCard(int(m_PK.IDPerson));
}

// Carries the chosen prospect over to the other list. It may not be listed there; then the card is
// told person 0, so that it does not show someone the list has not selected.
void CTLWorkDlg::OnModus()
{
    const unsigned current = m_Liste.GetSelectedCount() ? m_PK.ID : 0;
    m_nMode = m_nMode == 0 ? 1 : 0;
    InitColumns();
    FillList();
    m_Liste.UnselectAll();
    if (current && m_Liste.SelectRowByID(current))
        postToCard(int(m_PK.IDPerson));
    else
        postToCard(0);
}

void CTLWorkDlg::OnAdministration()
{
    if (CWnd* view = GetParent())
        view->PostMessage(WM_TM_ADMINISTRATION, 0, 0);
}

// Answers WM_PK_GESPEICHERT. The saved prospect is selected by its ID; with 0 nothing stays
// selected.
LRESULT CTLWorkDlg::OnNeuLaden(WPARAM, LPARAM id)
{
    FillList();
    m_Liste.UnselectAll();
    if (id)
        m_Liste.SelectRowByID(unsigned(id));
    return 0;
}

void CTLWorkDlg::OnSize(UINT, int cx, int cy)
{
    // The first call only records the size, as there is nothing to compare with. Later, going from
    // 800 x 500 to 820 x 560 moves the links down by 60 and makes the list 20 wider and 60 higher.
    if (m_sizeLast.cx && m_sizeLast.cy)
    {
        const int dx = cx - m_sizeLast.cx;
        const int dy = cy - m_sizeLast.cy;
        for (int id : kLinks)
            MoveCtrl(id, 0, dy);
        StrechCtrl(IDC_TLW_LISTE, dx, dy);
    }
    m_sizeLast = CSize(cx, cy);
}

void CTLWorkDlg::OnWindowPosChanged(void* pos)
{
    CBkDialog::OnWindowPosChanged(pos);
    // Resizing here brings this handler up again; ReachViewBottom then finds the height already
    // right and changes nothing, which ends the recursion. The upper limit, 1048576 pixels, is in
    // effect none.
    ReachViewBottom(*this, 200, 1 << 20);
}
