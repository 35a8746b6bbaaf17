/*
 * Lists stock and books the selected items onto one document; Modus, 0 to 8, decides which, with 0
 * as the plain overview that can start a conversion. OnInitDialog sets up captions, lists and
 * fields from kModi. Where open positions are shown, selecting one decides which stock is listed.
 * Selecting a single stock row loads it into m_ListeWare.m_Ware, to which the edit fields are
 * bound, while OnUebernehmen and the goods-received fields go through the selected IDs with
 * m_Ware. After a booking the lists are reloaded, and the reselection there drives the next
 * refresh.
 */
#include "trade/WarenbestandEditDlg.h"

#include "core/Escape.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvhandel/records/Warenbestand.h"
#include "trade/ArtikelEditDlg.h"
#include "trade/DlgItems.h"
#include "trade/WareUmbauDlg.h"
#include "trade/records/WarenBuchungen.h"
#include "trade/resource.h"

#include <cctype>

BEGIN_MESSAGE_MAP(CWarenbestandEditDlg, CDialogWithFields)
ON_STN_CLICKED(IDC_WB_UEBERNEHMEN, OnUebernehmen)
ON_NOTIFY(NM_DBLCLK, IDC_WB_LISTE, OnDblclkListWarenbestand)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_WB_LISTE, OnItemchangedListWarenbestand)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_WB_OFFENE, OnItemchangedListOffenePos)
ON_EN_CHANGE(IDC_WB_SUCHEN, OnChangeSearchReferenz)
ON_STN_CLICKED(IDC_WB_RESERVIERTE, OnReservierungenBuchen)
ON_EN_KILLFOCUS(IDC_WB_SERIENNUMMER, OnKillfocusSeriennummer)
ON_EN_KILLFOCUS(IDC_WB_EINGANG, OnKillfocusWareneingang)
ON_EN_KILLFOCUS(IDC_WB_EKFREMD, OnKillfocusEinkaufspreisFremd)
ON_STN_CLICKED(IDC_WB_BEARBEITEN, OnEdit)
ON_BN_CLICKED(IDC_WB_MONITOR, OnMonitor)
ON_STN_CLICKED(IDC_WB_EXPANDIEREN, OnListExpand)
END_MESSAGE_MAP()

namespace
{
// What one mode shows: the window title, the caption of the take-over text, and the kinds handed
// to Init of the stock list and of the list of open positions.
struct ModusText
{
    const char* titel;
    const char* uebernehmen;
    int liste;
    int offene; // -1: hidden
};
// Indexed by Modus, so the order is fixed by the mode numbers that callers set; the conversion
// dialog, for one, asks for 7. A placeholder must fit its argument in OnInitDialog: %d takes the
// int from nummer, %s the invoice number as text.
const ModusText kModi[9] = {
    {"Warenbestand", "Umbau verbuchen", 0, -1},
    {"Ware für Auftrag reservieren", "In Auftrag %d übernehmen", 11, -1},
    {"Warenausgang verbuchen", "In Lieferschein %d übernehmen", 1, 7},
    {"Warenausgang auf Auswahl verbuchen", "In Auswahl %d übernehmen", 2, -1},
    {"Warenausgang auf Kollektion verbuchen", "In Kollektion %d übernehmen", 3, -1},
    {"Ausgelieferte Ware verbuchen", "In Rechnung %d übernehmen", 4, 9},
    {"Wareneingang verbuchen", "In Rechnung %s übernehmen", 5, 8},
    {"Ware vom Lager in %s buchen", "In %s übernehmen", 0, -1},
    {"Ware auf Gutschrift buchen", "In Gutschrift %d übernehmen", 6, 10},
};

int nummer(CALR& doc, unsigned id)
{
    // A document that is not found gives 0, so the caption then reads "In Auftrag 0 übernehmen".
    return doc.Seek(int(id)) == 1 ? int(doc.Nummer.Long()) : 0;
}

bool beginntMit(const std::string& text, const std::string& prefix)
{
    // A prefix longer than the text cannot match, and the loop below would read past the end of
    // the text.
    if (prefix.size() > text.size())
        return false;
    // Compares without regard to case: "ab" matches "AB12". The casts are needed because tolower
    // is undefined for negative values, which a plain char can hold for umlauts.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}
} // namespace

CWarenbestandEditDlg::CWarenbestandEditDlg(CWnd* parent)
    : CDialogWithFields(IDD_WARENBESTANDEDIT, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
}

CWarenbestandEditDlg::~CWarenbestandEditDlg() = default;

void CWarenbestandEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogWithFields::DoDataExchange(dx);
    DDX_Control(dx, IDC_WB_LISTE, m_ListeWare);
    DDX_Control(dx, IDC_WB_OFFENE, m_ListeOffen);
    DDX_Control(dx, IDC_WB_EINGANG, m_ctrlEingang);
    DDX_Control(dx, IDC_WB_SERIENNUMMER, m_ctrlSeriennummer);
    DDX_Control(dx, IDC_WB_EKFREMD, m_ctrlEkFremd);
    DDX_Control(dx, IDC_WB_BEARBEITEN, m_ctrlBearbeiten);
    DDX_Control(dx, IDC_WB_UEBERNEHMEN, m_ctrlUebernehmen);
    DDX_Control(dx, IDC_WB_EXPANDIEREN, m_ctrlExpandieren);
    DDX_Control(dx, IDC_WB_RESERVIERTE, m_ctrlReservierte);
    DDX_Control(dx, IDC_WB_MONITOR, m_btnMonitor);
}

BOOL CWarenbestandEditDlg::OnInitDialog()
{
    CDialogWithFields::OnInitDialog();
    m_btnMonitor.SetBitmaps(IDB_FAKT_MONITOR, IDB_FAKT_MONITOR_GEDRUECKT, IDB_FAKT_MONITOR_FOKUS,
                            IDB_FAKT_MONITOR_AUS);
    show(IDC_WB_MONITOR, false);
    // A Modus outside the table shows the captions of row 0, which keeps the index valid.
    // OnUebernehmen tests Modus itself and books nothing for such a value.
    const int modus = Modus >= 0 && Modus <= 8 ? Modus : 0;
    const ModusText& m = kModi[modus];
    std::string titel = m.titel;
    std::string text = m.uebernehmen;
    switch (modus)
    {
    case 1: {
        CAuftrag a;
        text = Format(m.uebernehmen, nummer(a, IDAuftrag));
        break;
    }
    case 2:
    case 3:
    case 4: {
        CLieferschein l;
        text = Format(m.uebernehmen, nummer(l, IDDokument));
        break;
    }
    case 5: {
        CRechnung r;
        text = Format(m.uebernehmen, nummer(r, IDDokument));
        break;
    }
    case 6:
        // Loaded into the member and not into a local as in the modes above: the bookings, the
        // currency label and the price conversion use it later. Mode 7 does the same, but finds
        // the receipt by IDKreditor.
        m_Kreditor.Seek(int(IDDokument));
        text = Format(m.uebernehmen, m_Kreditor.Rechnungsnummer.c_str());
        break;
    case 7:
        m_Kreditor.Seek(int(IDKreditor));
        titel = Format(m.titel, m_Kreditor.Rechnungsnummer.c_str());
        text = Format(m.uebernehmen, m_Kreditor.Rechnungsnummer.c_str());
        break;
    case 8: {
        CGutschrift g;
        text = Format(m.uebernehmen, nummer(g, IDDokument));
        break;
    }
    default:
        break;
    }
    SetWindowText(titel.c_str());
    // The clickable texts draw their caption themselves: a new text goes through it.
    m_ctrlUebernehmen.SetCaption(text.c_str());
    // Modes 1 and 7 are left out because they carry their target in IDAuftrag and IDKreditor.
    if ((modus >= 2 && modus <= 6) || modus == 8)
        m_ListeWare.SetIDDokument(IDDokument);
    // The overview opens as this user last left it, expanded when nothing is stored yet;
    // OnListExpand writes the setting.
    if (modus == 0)
        m_ListeWare.SetExpand(m_UserVal.GetZahl("HANDEL Liste Warenbestand expandieren", 1) != 0);
    m_ListeWare.Init(m.liste);
    show(IDC_WB_RESERVIERTE, modus == 2);
    if (modus == 2)
    {
        CLieferschein l;
        m_ctrlReservierte.SetCaption(
            Format("Reservierte Ware in Lieferschein %d übernehmen", nummer(l, IDDokument)).c_str());
        enable(IDC_WB_RESERVIERTE, true);
    }
    // Only the overview prints its list.
    show(IDC_WB_EXPANDIEREN, modus == 0);
    show(IDC_WB_MONITOR, modus == 0);
    // In goods received the kill-focus handlers write a value to all selected items, so the fields
    // must not also save it into the one record they are bound to.
    if (modus == 6)
    {
        m_ctrlEingang.SetAutomaticSave(false);
        m_ctrlSeriennummer.SetAutomaticSave(false);
        m_ctrlEkFremd.SetAutomaticSave(false);
        CHersteller hersteller;
        SetDlgItemText(
            IDC_WB_EKFREMD_TEXT,
            Format("Einkaufspreis %s", hersteller.GetWaehrung(m_Kreditor.IDParent).c_str()).c_str());
    }
    else
        SetDlgItemText(IDC_WB_EKFREMD_TEXT, "");
    // Bound to the list's own record: selecting a row fills that record, and UpdateElements then
    // shows it in these fields.
    m_ctrlEkFremd.Assign(&m_ListeWare.m_Ware, "EkFremd", 1);
    m_ctrlSeriennummer.Assign(&m_ListeWare.m_Ware, "Seriennummer");
    m_ctrlEingang.Assign(&m_ListeWare.m_Ware, "WarenEingang", 2);
    // Both item records used for writing are registered, each with its goods history: m_Ware for
    // the bookings, the list's record for the bound fields.
    AddTabelle(&m_Ware);
    AddTabelle(&m_Ware.m_Geschichte);
    AddTabelle(&m_ListeWare.m_Ware);
    AddTabelle(&m_ListeWare.m_Ware.m_Geschichte);
    if (m.offene >= 0)
    {
        m_ListeOffen.SetIDDokument(IDDokument);
        m_ListeOffen.Init(m.offene);
        if (modus == 5)
            m_ListeOffen.ModifyStyle(0, LVS_SINGLESEL);
        // No UpdateList_Ware is needed in this branch: selecting the first position triggers it
        // through the notification, and without positions offeneNeuLaden loads the stock itself.
        offeneNeuLaden();
    }
    else
    {
        show(IDC_WB_OFFENE, false);
        UpdateList_Ware();
    }
    return TRUE;
}

void CWarenbestandEditDlg::offeneNeuLaden()
{
    m_ListeOffen.LoadData(std::string());
    // With the old selection gone, selecting the first row counts as a change and
    // OnItemchangedListOffenePos runs for it.
    m_ListeOffen.UnselectAll();
    if (m_ListeOffen.GetCount() > 0)
        m_ListeOffen.SelectFirstRow();
    else
    {
        // Nothing open any more: the stock list shows all its items.
        IDPosition = 0;
        m_ListeWare.LoadData(std::string());
    }
}

void CWarenbestandEditDlg::UpdateList_Ware()
{
    // Chooses the filter for the stock: the caller's article in mode 1, the reference of the
    // selected position in 2, 5 and 6, the position's ID in 8, and none otherwise.
    switch (Modus)
    {
    case 1:
        m_ListeWare.LoadData(ArtikelReferenz);
        break;
    case 2:
    case 5:
    case 6: {
        CTabelle* zeile = m_ListeOffen.GetTabelle();
        const int sel = m_ListeOffen.GetFirstSelectedItem();
        MYSQL_ROW row = sel >= 0 ? m_ListeOffen.GetRow(sel) : nullptr;
        // Without a selected position the reference is empty, which loads the stock unfiltered.
        m_ListeWare.LoadData(row && zeile ? zeile->GetField(row, "Referenz1") : std::string());
        break;
    }
    case 8:
        m_ListeWare.LoadData(IDPosition);
        break;
    default:
        m_ListeWare.LoadData(std::string());
        break;
    }
    // The caption names what a click will do, so it is the opposite of the present state.
    m_ctrlExpandieren.SetCaption(m_ListeWare.GetExpand() ? "Liste komprimieren" : "Liste expandieren");
}

void CWarenbestandEditDlg::OnItemchangedListWarenbestand(NMHDR*, LRESULT* result)
{
    *result = 0;
    const int n = int(m_ListeWare.GetSelectedCount());
    if (Modus == 0)
    {
        // A compressed row stands for several items: only one item is converted or edited.
        enable(IDC_WB_UEBERNEHMEN, n == 1 && m_ListeWare.GetExpand());
        enable(IDC_WB_BEARBEITEN, n == 1 && m_ListeWare.GetExpand());
    }
    else
    {
        // Several items can be booked in one go, but the edit dialog takes one.
        enable(IDC_WB_UEBERNEHMEN, n >= 1);
        enable(IDC_WB_BEARBEITEN, n == 1);
    }
    enable(IDC_WB_MONITOR, n >= 1);
    if (n == 1)
    {
        const int sel = m_ListeWare.GetFirstSelectedItem();
        if (MYSQL_ROW row = sel >= 0 ? m_ListeWare.GetRow(sel) : nullptr)
            m_ListeWare.m_Ware.GetData(row);
        // The order matters: first the record, then the fields showing it, then merke noting the
        // texts shown. Noted any earlier, the old texts would make simply leaving a field look
        // like a change.
        UpdateElements();
        merke();
    }
}

void CWarenbestandEditDlg::OnItemchangedListOffenePos(NMHDR*, LRESULT* result)
{
    *result = 0;
    const bool eine = m_ListeOffen.GetSelectedCount() == 1;
    // Stock can be picked only while exactly one position is selected, since that position decides
    // what is listed.
    m_ListeWare.EnableWindow(eine);
    const int sel = eine ? m_ListeOffen.GetFirstSelectedItem() : -1;
    MYSQL_ROW row = sel >= 0 ? m_ListeOffen.GetRow(sel) : nullptr;
    CTabelle* zeile = m_ListeOffen.GetTabelle();
    if (row && zeile)
    {
        // The values taken from the position must be set before the reload below: in mode 8 it
        // filters by IDPosition. Mode 2 needs the order's ID for the booking on the position.
        zeile->GetData(row);
        if (Modus == 2)
            IDAuftrag = unsigned(zeile->GetIntField(row, "IDAuftrag"));
        if (Modus == 8)
            IDPosition = unsigned(zeile->GetIntField(row, "ID"));
    }
    UpdateList_Ware();
}

void CWarenbestandEditDlg::OnChangeSearchReferenz()
{
    CString typed;
    GetDlgItemText(IDC_WB_SUCHEN, typed);
    const std::string text = typed.str();
    if (text.empty())
        return;
    // Modes 2 and 6 search the open positions, and the hit then filters the stock. Modes 5 and 8
    // show positions too, but search the stock list.
    CListe& liste = Modus == 2 || Modus == 6 ? static_cast<CListe&>(m_ListeOffen) : m_ListeWare;
    // The reference column is the first column of the stock list and the second of the open
    // positions; the typed text is compared, never put into a statement.
    const int spalte = &liste == &m_ListeOffen ? 1 : 0;
    for (int i = 0; i < liste.GetCount(); ++i)
        if (beginntMit(liste.GetCellText(i, spalte), text))
        {
            // Clears first, so that the hit ends up as the single selected row. The first match
            // from the top wins; without a match the selection stays as it was.
            liste.UnselectAll();
            liste.SelectRow(i);
            return;
        }
}

std::vector<unsigned> CWarenbestandEditDlg::ausgewaehlt()
{
    std::vector<unsigned> ids;
    // Asks for one selected ID after another until 0 marks the end; with nothing selected the
    // result is empty.
    if (m_ListeWare.GetFirstSelectedItem() >= 0)
        while (unsigned id = m_ListeWare.GetNextSelectedID())
            ids.push_back(id);
    return ids;
}

void CWarenbestandEditDlg::OnDblclkListWarenbestand(NMHDR*, LRESULT* result)
{
    *result = 0;
    // A double click obeys the same state as the clickable text, so a compressed row in the
    // overview starts no conversion.
    if (CWnd* w = GetDlgItem(IDC_WB_UEBERNEHMEN); w && w->IsWindowEnabled())
        OnUebernehmen();
}

void CWarenbestandEditDlg::OnUebernehmen()
{
    if (Modus == 0)
    {
        umbauen();
        return;
    }
    if (Modus < 0 || Modus > 8)
        return;
    if (Modus == 1 && !IDAuftrag)
        return;
    // The IDs are collected before the first booking, so the loop does not depend on the list
    // while items change.
    const std::vector<unsigned> ids = ausgewaehlt();
    CAuftragsPos& position = m_ListeOffen.m_Position;
    for (unsigned id : ids)
    {
        // An item that can no longer be read is skipped and does not stop the others.
        if (m_Ware.Seek(int(id)) != 1)
            continue;
        bool ok = true;
        switch (Modus)
        {
        case 1:
            ok = m_Ware.AddTo(ALR_AUFTRAG, IDAuftrag);
            // Counts the items actually reserved: with three selected and the third refused,
            // Anzahl goes up by 2.
            if (ok)
                Anzahl = CMoney(Anzahl.value + 1);
            break;
        case 2:
            // Another desk may be delivering onto the same position.
            ok = warenbuchung::AufPositionLiefern(m_Ware, position.ID, IDAuftrag, IDDokument);
            break;
        case 3:
            // 5 and 6 are the kinds that the goods history prints as "Auswahllieferschein" and
            // "Kollektionslieferschein".
            ok = m_Ware.AddTo(5, IDDokument);
            break;
        case 4:
            ok = m_Ware.AddTo(6, IDDokument);
            break;
        case 5:
            ok = m_Ware.AddTo(ALR_RECHNUNG, IDDokument);
            break;
        case 6:
            // Books onto the receipt that OnInitDialog loaded into m_Kreditor, as mode 7 does
            // below.
            ok = m_Ware.WareneingangBuchen(m_Kreditor);
            break;
        case 7:
            ok = m_Ware.WarenausgangAufUmbauBuchen(m_Kreditor, IDUmbau);
            break;
        case 8:
            ok = m_Ware.AddTo(ALR_GUTSCHRIFT, IDDokument);
            break;
        default:
            break;
        }
        // The library has said what went wrong; the items after it are not booked.
        if (!ok)
            break;
    }
    // Reserving closes the dialog after one take-over; the other modes stay open for the next.
    // This point is reached after a refused booking too, as the items before it may have been
    // booked.
    if (Modus == 1)
    {
        SetSpeichernAbbrechen();
        CDialog::OnOK();
        return;
    }
    SetSpeichernAbbrechen();
    switch (Modus)
    {
    case 2:
    case 6:
        // Loads the stock unfiltered first; offeneNeuLaden comes last because selecting the first
        // open position narrows it again.
        m_ListeWare.LoadData(std::string());
        m_ListeWare.UnselectAll();
        offeneNeuLaden();
        break;
    case 5:
        offeneNeuLaden();
        break;
    case 8:
        UpdateList_Ware();
        break;
    default:
        UpdateList_Ware();
        m_ListeWare.UnselectAll();
        break;
    }
    // Emptying the field fires its change handler, which returns at once on empty text and so
    // leaves the selection alone. With the focus back here the next reference can be typed
    // straight away.
    SetDlgItemText(IDC_WB_SUCHEN, "");
    if (CWnd* suchen = GetDlgItem(IDC_WB_SUCHEN))
        suchen->SetFocus();
}

void CWarenbestandEditDlg::umbauen()
{
    const unsigned id = m_ListeWare.m_Ware.ID;
    // A compressed row stands for several items, so a conversion needs one selected row in the
    // expanded list.
    if (!id || m_ListeWare.GetSelectedCount() != 1 || !m_ListeWare.GetExpand())
        return;
    CWareUmbauDlg umbau;
    umbau.IDWare = id;
    // Anything but 1 means the conversion was not kept, so list and selection stay as they are.
    if (umbau.Automaticstart() != 1)
        return;
    UpdateList_Ware();
    m_ListeWare.UnselectAll();
    // The old item has gone into the conversion, so the row is looked up by IDUmbau and not by the
    // ID it started from.
    m_ListeWare.SelectRowByID(umbau.IDUmbau);
}

void CWarenbestandEditDlg::OnReservierungenBuchen()
{
    if (Modus != 2)
        return;
    CWaitCursor wait;
    // Disabled before the booking and not enabled again here, so the reservations are taken over
    // once for each opening of the dialog.
    enable(IDC_WB_RESERVIERTE, false);
    m_Ware.ReservierteWareAufLieferscheinBuchen(IDDokument);
    SetSpeichernAbbrechen();
    offeneNeuLaden();
}

void CWarenbestandEditDlg::schreibeAuswahl(const std::function<void(CWare&)>& setzen)
{
    // Each item is read afresh and gets just the one field set by the callback before it is
    // written; items that are not found are passed over.
    for (unsigned id : ausgewaehlt())
        if (m_Ware.Seek(int(id)) == 1)
        {
            setzen(m_Ware);
            m_Ware.UpdateChanged();
        }
    SetSpeichernAbbrechen();
    // The new texts now count as shown, so leaving the field again without typing writes nothing.
    merke();
}

// Goods received: a field's value goes to every selected item. Serial numbers are taken item
// after item: type, Tab, and the next row is selected with the caret at the field's end.
void CWarenbestandEditDlg::OnKillfocusSeriennummer()
{
    if (!geaendert(0, m_ctrlSeriennummer))
        return;
    // Text, row and number of selected rows are read first, because the reload below can change
    // both the selection and the field.
    const std::string text = m_ctrlSeriennummer.GetWindowText().str();
    const int sel = m_ListeWare.GetFirstSelectedItem();
    const bool eine = m_ListeWare.GetSelectedCount() == 1;
    schreibeAuswahl([&text](CWare& w) { w.Seriennummer = text; });
    UpdateList_Ware();
    // SelectNextRow steps on from the selected row, so the old one is selected again first: from
    // row 2 the selection goes back to 2 and then to 3. With several items selected there is no
    // next one to move to.
    if (eine && sel >= 0)
    {
        m_ListeWare.UnselectAll();
        m_ListeWare.SelectRow(sel);
        m_ListeWare.SelectNextRow();
        m_ctrlSeriennummer.SetFocus();
        m_ctrlSeriennummer.SetCursorToEnd();
    }
}

void CWarenbestandEditDlg::OnKillfocusWareneingang()
{
    if (!geaendert(1, m_ctrlEingang))
        return;
    const CString text = m_ctrlEingang.GetWindowText();
    schreibeAuswahl([&text](CWare& w) { w.WarenEingang = text.GetString(); });
    UpdateList_Ware();
}

void CWarenbestandEditDlg::OnKillfocusEinkaufspreisFremd()
{
    if (!geaendert(2, m_ctrlEkFremd))
        return;
    CMoney preis;
    preis = m_ctrlEkFremd.GetWindowText();
    // The own-currency price is the foreign price times the receipt's factor: 100 at a factor of
    // 0.5 gives 50. Both are written together so that they keep matching. The factor is there
    // because geaendert lets just mode 6 through, where m_Kreditor was loaded.
    const double faktor = m_Kreditor.Waehrungsfaktor.value;
    schreibeAuswahl([&](CWare& w) {
        w.EkFremd = preis;
        w.Einkaufspreis = CMoney(preis.value * faktor);
    });
    UpdateList_Ware();
}

void CWarenbestandEditDlg::merke()
{
    // The positions 0, 1 and 2 must match the numbers the kill-focus handlers pass to geaendert.
    m_Gezeigt[0] = m_ctrlSeriennummer.GetWindowText();
    m_Gezeigt[1] = m_ctrlEingang.GetWindowText();
    m_Gezeigt[2] = m_ctrlEkFremd.GetWindowText();
}

bool CWarenbestandEditDlg::geaendert(int feld, CEditFeld& control)
{
    // Tabbing through an untouched field must not write it to all selected items, hence the
    // comparison with the text last shown. Outside goods received the answer is false, and the
    // handlers do nothing.
    return Modus == 6 && control.GetWindowText() != m_Gezeigt[feld];
}

void CWarenbestandEditDlg::OnEdit()
{
    const unsigned id = m_ListeWare.m_Ware.ID;
    if (!id)
        return;
    CArtikelEditDlg dlg;
    dlg.Typ = 8;
    // The edit dialog reads the item afresh into its own record, so the list's copy is not touched
    // while editing.
    if (dlg.Ware.Seek(int(id)) != 1)
        return;
    if (dlg.DoModal() != IDOK)
        return;
    UpdateList_Ware();
    m_ListeWare.UnselectAll();
    // Selected by ID because the edited item may stand in another row after the reload.
    m_ListeWare.SelectRowByID(id);
}

// The selected items as PDF, one line per item or, compressed, one per article.
void CWarenbestandEditDlg::OnMonitor()
{
    const std::vector<unsigned> ids = ausgewaehlt();
    if (ids.empty())
        return;
    CWarenbestand bestand;
    // Takes over the list's state, so the PDF is grouped the same way as the rows on screen.
    bestand.m_bExpand = m_ListeWare.GetExpand();
    for (unsigned id : ids)
        bestand.AddIDWare(id);
    bestand.MakePdfFile("Warenbestand", true);
}

void CWarenbestandEditDlg::OnListExpand()
{
    const bool expand = !m_ListeWare.GetExpand();
    // Must be set before the reload, which lists by it and also turns the caption round. The
    // stored setting is read when the overview is next opened.
    m_ListeWare.SetExpand(expand);
    m_UserVal.Set("HANDEL Liste Warenbestand expandieren", expand ? 1 : 0);
    UpdateList_Ware();
}
