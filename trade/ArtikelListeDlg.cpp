/*
 * One list dialog serves several tasks, chosen by Typ before it opens: 0 is the article list, 1 to
 * 3 are backorder lists and 4 picks a target article. OnInitDialog sets texts, buttons and rows
 * for the task, and the selection notification then fills the list's record, on which the commands
 * work. Deletions are written at once and stay open to undo until OnOK empties the undo list or
 * OnCancel plays it back. Uebernommen and Menge hold the outcome for the caller.
 */
#include "trade/ArtikelListeDlg.h"

#include "core/Escape.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvhandel/records/Backorder.h"
#include "trade/ArtikellisteDruckenDlg.h"
#include "trade/ArtikelEditDlg.h"
#include "trade/DlgItems.h"
#include "trade/WarenbestandEditDlg.h"
#include "trade/resource.h"

BEGIN_MESSAGE_MAP(CArtikelListeDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_AL_LISTE, OnItemchangedListArtikel)
ON_STN_CLICKED(IDC_AL_NEU, OnNew)
ON_STN_CLICKED(IDC_AL_BEARBEITEN, OnEdit)
ON_STN_CLICKED(IDC_AL_LOESCHEN, OnDelete)
ON_STN_CLICKED(IDC_AL_UEBERNEHMEN, OnUebernehmen)
ON_EN_CHANGE(IDC_AL_SUCHEN, OnChangeSearchReferenz)
ON_BN_CLICKED(IDC_AL_MONITOR, OnMonitor)
ON_NOTIFY(NM_DBLCLK, IDC_AL_LISTE, OnDblclkListArtikel)
ON_STN_CLICKED(IDC_AL_KOPIE, OnKopie)
END_MESSAGE_MAP()

CArtikelListeDlg::CArtikelListeDlg(CWnd* parent) : CDialog(IDD_ARTIKELLISTE, parent) {}

CArtikelListeDlg::~CArtikelListeDlg() = default;

void CArtikelListeDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_AL_LISTE, m_Liste);
    DDX_Control(dx, IDC_AL_MONITOR, m_btnMonitor);
    DDX_Control(dx, IDC_AL_NEU, m_ctrlNeu);
    DDX_Control(dx, IDC_AL_BEARBEITEN, m_ctrlBearbeiten);
    DDX_Control(dx, IDC_AL_LOESCHEN, m_ctrlLoeschen);
    DDX_Control(dx, IDC_AL_UEBERNEHMEN, m_ctrlUebernehmen);
    DDX_Control(dx, IDC_AL_KOPIE, m_ctrlKopie);
}

BOOL CArtikelListeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnMonitor.SetBitmaps(IDB_FAKT_MONITOR, IDB_FAKT_MONITOR_GEDRUECKT, IDB_FAKT_MONITOR_FOKUS,
                            IDB_FAKT_MONITOR_AUS);
    const int ids[] = {IDC_AL_NEU, IDC_AL_BEARBEITEN, IDC_AL_LOESCHEN, IDC_AL_KOPIE, IDC_AL_UEBERNEHMEN};
    switch (Typ)
    {
    case 1:
    case 2:
    case 3:
        SetWindowText(Typ == 3 ? "Backorder aller Kunden dieses Artikels" : "Backorder");
        // The kind doubles as the layout number of the list, so 1 to 3 must keep their matching
        // values in LA_TYPE.
        m_Liste.Init(LA_TYPE(Typ));
        m_btnMonitor.SetToolTipText("Backorder ansehen / drucken...");
        SetDlgItemText(IDC_AL_SUCHEN_TEXT, "Auf Referenz beschränken");
        for (int id : ids)
            show(id, false);
        show(IDOK, false);
        enable(IDCANCEL, true);
        SetDlgItemText(IDCANCEL, "Schließen");
        show(IDC_AL_HINWEIS, false);
        // Kind 2 loads its rows directly and leaves the search field empty.
        if (Typ == 2)
            m_Liste.LoadData(Referenz);
        else
            // The change notification loads the list.
            SetDlgItemText(IDC_AL_SUCHEN, Referenz.c_str());
        // An empty Referenz leaves the empty search field as it was, so the load does not rest on
        // a change notification here.
        if (Typ != 2 && Referenz.empty())
            m_Liste.LoadData(Referenz);
        break;
    case 4:
        SetWindowText(Format("Umbau des Artikels %s %s", m_Liste.m_Ware.Referenz1.c_str(),
                             m_Liste.m_Ware.Bezeichnung.c_str())
                          .c_str());
        m_Liste.Init(LA_ARTIKEL);
        // The conversion has one target, so only one row can be marked.
        m_Liste.ModifyStyle(0, LVS_SINGLESEL);
        show(IDC_AL_MONITOR, false);
        for (int id : ids)
            show(id, false);
        SetDlgItemText(IDC_AL_SUCHEN, Referenz.c_str());
        // In this kind the search field only moves the selection, so the rows must be loaded
        // explicitly.
        m_Liste.LoadData(Referenz);
        enable(IDCANCEL, true);
        SetDlgItemText(IDC_AL_HINWEIS, "Bitte wählen Sie den Zielartikel des Umbaus aus");
        break;
    default:
        m_Liste.Init(LA_ARTIKEL);
        m_btnMonitor.SetToolTipText("Artikelliste ansehen / drucken...");
        show(IDC_AL_UEBERNEHMEN, Uebernehmen);
        m_Liste.LoadData(Referenz);
        show(IDC_AL_HINWEIS, false);
        break;
    }
    return TRUE;
}

void CArtikelListeDlg::OnItemchangedListArtikel(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    const int n = int(m_Liste.GetSelectedCount());
    enable(IDC_AL_BEARBEITEN, n >= 1);
    enable(IDC_AL_LOESCHEN, n >= 1);
    enable(IDC_AL_UEBERNEHMEN, n == 1);
    enable(IDC_AL_KOPIE, n == 1);
    // Changing the row also reports the one that loses the selection; testing the new state keeps
    // that message from loading the wrong article. While several rows are marked, the record keeps
    // what it held.
    if (n == 1 && nm && nm->iItem >= 0 && (nm->uNewState & LVIS_SELECTED))
        if (MYSQL_ROW row = m_Liste.GetRow(nm->iItem))
            m_Liste.GetTabelle()->GetData(row);
}

// The typed text is bound as a literal prefix by the list and the article record.
void CArtikelListeDlg::OnChangeSearchReferenz()
{
    CString typed;
    GetDlgItemText(IDC_AL_SUCHEN, typed);
    const std::string text = typed.str();
    // Article lists keep all their rows and jump to the match, whereas backorder lists are
    // reloaded with the typed text as their filter.
    if (Typ == 0 || Typ == 4)
    {
        COldArtikel artikel;
        m_Liste.SelectRowByID(text.empty() ? 0 : artikel.GetIDByHKurzReferenz(text));
    }
    else
        m_Liste.LoadData(text);
}

// Loads with the Referenz the dialog was opened with, not with the typed search text. An ID of 0
// leaves no row marked.
void CArtikelListeDlg::neuLaden(unsigned select)
{
    m_Liste.LoadData(Referenz);
    m_Liste.UnselectAll();
    if (select)
        m_Liste.SelectRowByID(select);
}

void CArtikelListeDlg::OnNew()
{
    CArtikelEditDlg dlg;
    dlg.Typ = -1;
    if (dlg.DoModal() == IDOK)
        neuLaden(unsigned(dlg.GetID()));
}

void CArtikelListeDlg::OnEdit()
{
    if (!m_Liste.m_Artikel.ID)
        return;
    CArtikelEditDlg dlg;
    dlg.Typ = -1;
    // The article is read afresh by its ID, so the edit dialog works on its own record and not on
    // the list's.
    dlg.Artikel.Seek(int(m_Liste.m_Artikel.ID));
    if (dlg.DoModal() == IDOK)
        neuLaden(unsigned(dlg.GetID()));
}

void CArtikelListeDlg::OnKopie()
{
    const unsigned quelle = m_Liste.m_Artikel.ID;
    if (!quelle)
        return;
    CArtikelEditDlg dlg;
    dlg.Typ = -1;
    // If the source can no longer be read, stopping here keeps an empty article from being
    // inserted.
    if (dlg.Artikel.Seek(int(quelle)) != 1)
        return;
    // The copy becomes an article of its own: ID 0 for a new row, no prices, and no reference,
    // because the edit dialog refuses one that is already taken.
    dlg.Artikel.ID = 0;
    dlg.Artikel.EkFremd = 0;
    dlg.Artikel.Einzelpreis = 0;
    dlg.Artikel.EvPreis = 0;
    dlg.Artikel.Referenz1.clear();
    // Inserted before the dialog opens, because the copied properties need the new article's ID as
    // their parent.
    if (!dlg.Artikel.Insert())
        return;
    CArtikelEigenschaft& eigenschaft = dlg.Artikel.m_Eigenschaft;
    eigenschaft.CopyFromOtherArtikel(quelle, dlg.Artikel.ID);
    // The properties were copied outside the edit dialog, so keeping them or taking them back is
    // done here, according to how it was closed.
    if (dlg.DoModal() == IDOK)
    {
        eigenschaft.ClearUndoList();
        neuLaden(dlg.Artikel.ID);
    }
    else
        eigenschaft.UndoChanges(false);
}

void CArtikelListeDlg::OnDelete()
{
    if (Typ != 0)
        return;
    if (AfxMessageBox("Sollen die markierten Artikel gelöscht werden?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The IDs are gathered first, so the walk over the selection is over before any row is deleted
    // or a question appears.
    std::vector<unsigned> ids;
    if (m_Liste.GetFirstSelectedItem() >= 0)
        while (unsigned id = m_Liste.GetNextSelectedID())
            ids.push_back(id);
    COldArtikel& artikel = m_Liste.m_Artikel;
    int geloescht = 0;
    for (unsigned id : ids)
    {
        if (artikel.Seek(int(id)) != 1)
            continue;
        CWare ware;
        // Stock is looked up by reference, so an article without one is deleted without this
        // second question. Answering No skips this article only; the loop goes on with the rest.
        if (!artikel.Referenz1.empty() && ware.GetIDByReferenz(artikel.Referenz1))
        {
            const std::string frage = Format(
                "Für den Artikel\n\n%s   %s   \n\nist Ware angelegt. Er sollte keinesfalls gelöscht werden!  "
                "\n\nSoll der Artikel trotzdem gelöscht werden?",
                artikel.Referenz1.c_str(), artikel.Bezeichnung.c_str());
            if (AfxMessageBox(frage.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
                continue;
        }
        if (artikel.Delete(""))
            ++geloescht;
    }
    if (geloescht > 0)
    {
        m_Liste.UnselectAll();
        m_Liste.LoadData(Referenz);
    }
}

void CArtikelListeDlg::OnUebernehmen()
{
    // Where taking over is not offered, a double click still ends up here and opens the editor
    // instead.
    if (!Uebernehmen)
    {
        OnEdit();
        return;
    }
    Uebernommen = true;
    // OnOK closes only while the OK button has the focus and otherwise just moves to the next
    // control, so the focus is put there first.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetFocus();
    OnOK();
}

void CArtikelListeDlg::OnDblclkListArtikel(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auto* nm = reinterpret_cast<NMITEMACTIVATE*>(hdr);
    if (Typ != 0 || !nm || nm->iItem < 0)
        return;
    // Read from the clicked row itself, because the selection notification fills the record only
    // when a single row is marked.
    if (MYSQL_ROW row = m_Liste.GetRow(nm->iItem))
        m_Liste.m_Artikel.GetData(row);
    // This column opens a second instance of the dialog with the backorders of the clicked
    // article; the list behind it stays as it is.
    if (nm->iSubItem == 7)
    {
        CArtikelListeDlg offen;
        offen.Typ = 3;
        offen.Referenz = m_Liste.m_Artikel.Referenz1;
        offen.DoModal();
        return;
    }
    // A double click on the stock figures reserves items for the document first.
    if ((nm->iSubItem == 3 || nm->iSubItem == 5) && IDBeleg)
    {
        CWarenbestandEditDlg dlg;
        dlg.Modus = 1;
        dlg.ArtikelReferenz = m_Liste.m_Artikel.Referenz1;
        dlg.IDAuftrag = unsigned(IDBeleg);
        // Cancelling the reservation leaves the list open and takes nothing over; otherwise the
        // number reserved becomes the quantity for the caller.
        if (dlg.DoModal() == IDCANCEL)
            return;
        Menge = dlg.Anzahl;
    }
    OnUebernehmen();
}

void CArtikelListeDlg::OnMonitor()
{
    if (Typ == 0)
    {
        CArtikellisteDruckenDlg dlg;
        dlg.DoModal();
        return;
    }
    if (Typ < 1 || Typ > 3)
        return;
    // The backorder report reads the customer of its list; the filter is shown in the list.
    CBackorder backorder;
    // Only kind 2 is tied to a customer; the other two pass 0.
    backorder.m_nIDAdr = Typ == 2 ? m_Liste.m_nIDAdr : 0;
    backorder.MakePdfFile("Backorder", true);
}

// Enter moves on; only the OK button itself closes, and then the deletions are final.
void CArtikelListeDlg::OnOK()
{
    CWnd* focus = CWnd::GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok || !focus || focus->GetSafeHwnd() != ok->GetSafeHwnd())
    {
        if (focus)
            kvdata::MoveToNextControl(*focus);
        return;
    }
    // OK on the one marked article takes it over as "Übernehmen" does: the caller would
    // otherwise go on with an empty position.
    if (Uebernehmen && !Uebernommen && m_Liste.GetSelectedCount() == 1)
        Uebernommen = true;
    m_Liste.m_Artikel.ClearUndoList();
    CDialog::OnOK();
}

void CArtikelListeDlg::OnCancel()
{
    // Deleted articles are already gone from the table at this point, so they are put back before
    // the dialog closes.
    m_Liste.m_Artikel.UndoChanges(false);
    CDialog::OnCancel();
}
