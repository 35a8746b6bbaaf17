/*
 * Runs a cash desk that is operated mainly from one input field. CWaageEdit sorts the keys:
 * letters search an article, digits form the quantity, arrows move through the articles, and
 * Enter, F5 and F8 call Buchen, NeuerBeleg and DruckeBeleg of the dialog. The dialog's records
 * m_Beleg, m_Position and m_Artikel are tied to the three lists, so selecting a row decides what
 * the next command works on. After a change to a receipt its list is reloaded first, then
 * UpdateSumme renews the lines and the total.
 */
#include "trade/WaageDlg.h"

#include "core/Escape.h"
#include "core/TableRepair.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "trade/BarbelegPDF.h"
#include "trade/KasseRes.h"
#include "trade/PreisschildPDF.h"
#include "trade/records/KassenListen.h"
#include "trade/KassenartikelEditDlg.h"
#include "trade/KassenstatistikDlg.h"
#include "trade/PrintBigText.h"

#include <wx/event.h>
#include <wx/window.h>

#include <algorithm>

BEGIN_MESSAGE_MAP(CWaageDlg, CDialog)
ON_BN_CLICKED(IDC_WAAGE_REPARIEREN, OnReparieren)
ON_BN_CLICKED(IDC_WAAGE_STATISTIK, OnStatistik)
ON_BN_CLICKED(IDC_WAAGE_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_WAAGE_BEARBEITEN, OnBearbeiten)
ON_BN_CLICKED(IDC_WAAGE_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_WAAGE_TEXT_DRUCKEN, OnTextDrucken)
ON_BN_CLICKED(IDC_WAAGE_DRUCKEN, OnDrucken)
ON_BN_CLICKED(IDC_WAAGE_SCHLIESSEN, OnSchliessen)
ON_NOTIFY(NM_RDBLCLK, IDC_WAAGE_POSITIONEN, OnRdblclkPositionen)
ON_NOTIFY(NM_RDBLCLK, IDC_WAAGE_BELEGE, OnRdblclkBelege)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_WAAGE_BELEGE, OnItemchangedBelege)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_WAAGE_ARTIKEL, OnItemchangedArtikel)
END_MESSAGE_MAP()

namespace
{
const char* const kFrage = "Soll die markierte Zeile wirklich gelöscht werden?";

// The toolkit's key code as the virtual-key code the field's handling knows.
UINT virtualKey(int key)
{
    // Letters become capitals, as virtual-key codes use them: 'a' is 97, and 97 - 97 + 65 gives
    // 'A'. Codes not listed pass through unchanged.
    switch (key)
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return VK_RETURN;
    case WXK_ESCAPE:
        return VK_ESCAPE;
    case WXK_UP:
        return VK_UP;
    case WXK_DOWN:
        return VK_DOWN;
    case WXK_F5:
        return VK_F5;
    case WXK_F8:
        return VK_F8;
    default:
        return key >= 'a' && key <= 'z' ? UINT(key - 'a' + 'A') : UINT(key);
    }
}
} // namespace

void CWaageEdit::BindControlEvents()
{
    CEdit::BindControlEvents();
    wxWindow* w = GetWx();
    // Its address is the key under which BindOnce remembers this binding, so a second call does
    // not add the handlers twice and a key is not handled twice.
    static const char tag = 0;
    if (!BindOnce(&tag))
        return;
    // Skip hands the key on to the normal handling. A key that OnKeyDown has used is not skipped,
    // so a search letter does not end up in the field as text.
    w->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        // Shift is how a capital is typed; it still looks the article up.
        if ((e.GetModifiers() & ~wxMOD_SHIFT) != wxMOD_NONE || !OnKeyDown(virtualKey(e.GetKeyCode())))
            e.Skip();
    });
    w->Bind(wxEVT_CHAR, [this](wxKeyEvent& e) {
        const int key = e.GetKeyCode();
        const UINT ch = key == WXK_BACK ? UINT(VK_BACK) : UINT(e.GetUnicodeKey());
        // Lets digits, Backspace and the toolkit's special keys from WXK_START on, such as the
        // cursor keys, through. Other characters, a decimal comma included, are swallowed.
        if (OnChar(ch) || (key != WXK_BACK && key >= WXK_START))
            e.Skip();
    });
}

// Returns whether the character may enter the field. A digit or Backspace belongs to the quantity
// and therefore ends the running search.
bool CWaageEdit::OnChar(UINT ch)
{
    if ((ch >= '0' && ch <= '9') || ch == VK_BACK)
    {
        m_strSuche.clear();
        return true;
    }
    return false;
}

// Returns true when the key has been used up here and false when the field should treat it
// normally.
bool CWaageEdit::OnKeyDown(UINT key)
{
    if (key >= 'A' && key <= 'Z')
    {
        // The search text grows with each letter: typing B, R looks up "B" and then "BR". It
        // starts afresh after a digit, Backspace, Escape, an arrow key or a booking.
        m_strSuche += char(key);
        if (m_pArtikel)
        {
            CKassenartikel suche;
            m_pArtikel->SelectRowByID(suche.GetIDByBezeichnung(m_strSuche.c_str()));
        }
        return true;
    }
    switch (key)
    {
    case VK_RETURN:
        if (m_pDlg)
            m_pDlg->Buchen();
        return true;
    case VK_ESCAPE:
        m_strSuche.clear();
        return true;
    case VK_UP:
    case VK_DOWN:
        m_strSuche.clear();
        if (m_pArtikel)
        {
            const int row = m_pArtikel->GetFirstSelectedItem();
            if (key == VK_DOWN)
                m_pArtikel->SelectNextRow();
            else if (row > 0)
                m_pArtikel->SelectRow(row - 1);
        }
        return true;
    case VK_F5:
        if (m_pDlg)
            m_pDlg->NeuerBeleg();
        return true;
    case VK_F8:
        if (m_pDlg)
            m_pDlg->DruckeBeleg();
        return true;
    default:
        return false;
    }
}

CWaageDlg::CWaageDlg(CWnd* parent) : CDialog(IDD_WAAGE, parent) {}

CWaageDlg::~CWaageDlg() = default;

void CWaageDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WAAGE_REPARIEREN, m_ctrlReparieren);
    DDX_Control(dx, IDC_WAAGE_STATISTIK, m_ctrlStatistik);
    DDX_Control(dx, IDC_WAAGE_LOESCHEN, m_ctrlLoeschen);
    DDX_Control(dx, IDC_WAAGE_BEARBEITEN, m_ctrlBearbeiten);
    DDX_Control(dx, IDC_WAAGE_HINZUFUEGEN, m_ctrlHinzufuegen);
    DDX_Control(dx, IDC_WAAGE_TEXT_DRUCKEN, m_ctrlTextDrucken);
    DDX_Control(dx, IDC_WAAGE_DRUCKEN, m_ctrlDrucken);
    DDX_Control(dx, IDC_WAAGE_SCHLIESSEN, m_ctrlSchliessen);
    DDX_Control(dx, IDC_WAAGE_BELEGE, m_Belege);
    DDX_Control(dx, IDC_WAAGE_EINGABE, m_Eingabe);
    DDX_Control(dx, IDC_WAAGE_POSITIONEN, m_Positionen);
    DDX_Control(dx, IDC_WAAGE_ARTIKEL, m_ArtikelListe);
}

BOOL CWaageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int id : {IDC_WAAGE_SUMME_TEXT, IDC_WAAGE_WAEHRUNG, IDC_WAAGE_SUMME})
        if (CWnd* w = GetDlgItem(id))
        {
            m_AnzeigeFont.Assign(w);
            m_AnzeigeFont.Set("Arial", 40, 700);
        }
    SetDlgItemText(IDC_WAAGE_WAEHRUNG, "€");
    m_EingabeFont.Assign(&m_Eingabe);
    m_EingabeFont.Set("MS Sans Serif", 24, 400);
    // The field reaches the article list and the dialog through these pointers and does nothing
    // with the keys concerned while they are null.
    m_Eingabe.m_pArtikel = &m_ArtikelListe;
    m_Eingabe.m_pDlg = this;

    // Ties the list to the dialog's record; the columns name the fields they show. This one stays
    // empty until a receipt is chosen, as its query needs the receipt's ID.
    m_Positionen.SetTabelle(m_Position);
    m_Positionen.ListFont.Set("Arial", 10, 400);
    m_Positionen.AddColumn("Bezeichnung", 236, "Bezeichnung1", 0, 0);
    m_Positionen.AddColumn("Menge", 75, "Menge", 1, 7);
    m_Positionen.AddColumn("ME", 45, "ME", 2, 0);
    m_Positionen.AddColumn("€", 80, "Preis", 1, 1);

    m_Belege.SetTabelle(m_Beleg);
    m_Belege.ListFont.Set("Arial", 9, 400);
    m_Belege.AddColumn("Beleg", 120, "DatumZeit", 0, 8);
    m_Belege.AddColumn("Summe", 80, "Summe", 1, 1);
    UpdateList_Belege();

    m_ArtikelListe.SetTabelle(m_Artikel);
    m_ArtikelListe.ListFont.Set("Arial", 10, 400);
    m_ArtikelListe.AddColumn("Artikel", 200, "Bezeichnung1", 0, 0);
    m_ArtikelListe.AddColumn("ME", 48, "ME", 2, 0);
    m_ArtikelListe.AddColumn("€", 68, "VK", 1, 1);
    UpdateList_Artikel();
    UpdateList_Belege();

    // The keyboard stays in the input field: a click into a list still chooses its row.
    CEdit* eingabe = &m_Eingabe;
    for (CMyList* liste : {&m_Belege, &m_Positionen, &m_ArtikelListe})
        if (wxWindow* w = liste->GetWx())
            w->Bind(wxEVT_SET_FOCUS, [w, eingabe](wxFocusEvent& e) {
                // The list must finish its own focus handling first, so the focus is moved back
                // only in a deferred call.
                e.Skip();
                w->CallAfter([eingabe] {
                    // The dialog may have closed before the deferred call runs.
                    if (eingabe->GetSafeHwnd())
                        eingabe->SetFocus();
                });
            });
    m_Eingabe.SetFocus();
    // FALSE tells the dialog that the focus is already set; TRUE would move it to the first
    // control.
    return FALSE;
}

void CWaageDlg::UpdateList_Belege()
{
    m_Belege.SetQuery(kasse::BelegListe(m_Beleg, m_Position));
    m_Belege.LoadData();
}

void CWaageDlg::UpdateList_Positionen()
{
    m_Positionen.SetQuery(kasse::PositionenListe(m_Position, m_Beleg.ID));
    m_Positionen.LoadData();
}

void CWaageDlg::UpdateList_Artikel()
{
    m_ArtikelListe.SetQuery(kasse::ArtikelListe(m_Artikel));
    m_ArtikelListe.LoadData();
}

void CWaageDlg::UpdateSumme()
{
    // The lines are reloaded together with the total, so both belong to the same receipt. Without
    // a receipt the total shows zero.
    UpdateList_Positionen();
    SetDlgItemText(IDC_WAAGE_SUMME, m_Beleg.ID ? m_Beleg.Summe().Str(-1, true) : CMoney(0).Str(-1, true));
}

void CWaageDlg::belegeNeuLaden()
{
    // Reloading drops the selection and with it the loaded receipt; the current one stays current.
    const unsigned id = m_Beleg.ID;
    UpdateList_Belege();
    // Selecting the row loads the receipt again; if the list does not contain it, Seek fetches it
    // directly.
    if (id && m_Belege.SelectRowByID(id))
        return;
    if (id)
        m_Beleg.Seek(int(id));
}

// Stores an empty receipt with the current time and makes it the current one. After a failure
// m_Beleg is blank, and Buchen recognises this by ID 0.
void CWaageDlg::NeuerBeleg()
{
    m_Beleg.Blank();
    m_Beleg.DatumZeit.Now();
    if (!m_Beleg.QuickInsert(false))
    {
        m_Beleg.Blank();
        return;
    }
    // The ID is kept aside because reloading the list drops the loaded receipt.
    const unsigned id = m_Beleg.ID;
    UpdateList_Belege();
    m_Belege.UnselectAll();
    m_Beleg.Seek(int(id));
    m_Belege.SelectRowByID(id);
    UpdateSumme();
}

// Books the typed quantity of the selected article on the current receipt, opening a receipt first
// if there is none. An empty or zero quantity, or no selected article, changes nothing.
void CWaageDlg::Buchen()
{
    CMoney menge(m_Eingabe.GetWindowText());
    if (menge.value == 0)
        return;
    if (m_ArtikelListe.GetFirstSelectedItem() < 0 || !m_Artikel.ID)
        return;
    if (!m_Beleg.ID)
    {
        NeuerBeleg();
        if (!m_Beleg.ID)
            return;
    }
    // For articles sold by the kilogram the entry is in grams: 250 is booked as 0.25. For other
    // articles 3 stays 3.
    if (m_Artikel.IstKg())
        menge.value /= 1000;
    m_Position.Blank();
    // Takes the article's data over first; the receipt and quantity are set afterwards so that
    // they are not overwritten by it.
    m_Position = &m_Artikel;
    m_Position.IDParent = m_Beleg.ID;
    m_Position.Menge = menge.value;
    // The typed quantity is cleared only once the line is written, so a failed write can be
    // repeated with Enter.
    if (!m_Position.Insert())
        return;
    // In this dialog OnCancel only empties the input and the search text, ready for the next
    // article.
    OnCancel();
    // Must run before UpdateSumme, which works with the receipt that is current after the reload.
    belegeNeuLaden();
    UpdateSumme();
}

void CWaageDlg::DruckeBeleg()
{
    CBarbelegPDF pdf;
    // The PDF loads the receipt into a record of its own, leaving the dialog's record alone.
    if (m_Beleg.ID)
        pdf.Beleg.Seek(int(m_Beleg.ID));
    pdf.MakePdfFile("Barbeleg", true);
    m_strLetzteDatei = pdf.GetFileName();
}

void CWaageDlg::OnOK()
{
    CDialog::OnOK();
}

// Replaces the usual closing, so Escape merely clears the entry. The dialog is left through
// OnSchliessen, which ends it directly.
void CWaageDlg::OnCancel()
{
    m_Eingabe.m_strSuche.clear();
    m_Eingabe.SetWindowText("");
}

void CWaageDlg::OnSchliessen()
{
    EndDialog(IDCANCEL);
}

void CWaageDlg::OnRdblclkPositionen(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    // A double click beside the rows gives item -1. Otherwise the clicked row is loaded into
    // m_Position, so exactly that line is deleted, whatever was selected.
    MYSQL_ROW row = item >= 0 ? m_Positionen.GetRow(item) : nullptr;
    if (!row || !m_Position.GetData(row) || !m_Position.ID)
        return;
    if (AfxMessageBox(kFrage, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_Position.Delete("");
    m_Positionen.UnselectAll();
    belegeNeuLaden();
    UpdateSumme();
}

void CWaageDlg::OnRdblclkBelege(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    if (item >= 0)
        m_Belege.SelectRow(item);
    // Only a receipt whose total is zero can be deleted; one with an amount must have its lines
    // removed first.
    if (!m_Beleg.ID || m_Beleg.Summe().value != 0)
        return;
    if (AfxMessageBox(kFrage, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_Beleg.Delete("");
    UpdateList_Belege();
    m_Belege.UnselectAll();
    // Leaves no current receipt, so UpdateSumme shows zero and the next booking opens a new one.
    m_Beleg.Blank();
    UpdateSumme();
}

void CWaageDlg::OnItemchangedBelege(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    // One click can send several notifications, for the row losing the selection as well. Only the
    // change to selected reloads the lines and total.
    if ((nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED))
        UpdateSumme();
}

void CWaageDlg::OnItemchangedArtikel(NMHDR*, LRESULT* result)
{
    *result = 0;
    const UINT gewaehlt = m_ArtikelListe.GetSelectedCount();
    // Editing needs exactly one article, while deleting and price labels work with several.
    m_ctrlBearbeiten.EnableWindow(gewaehlt == 1);
    m_ctrlLoeschen.EnableWindow(gewaehlt >= 1);
    m_ctrlDrucken.EnableWindow(gewaehlt >= 1);
}

void CWaageDlg::artikelAuswahlNachDialog(unsigned id)
{
    UpdateList_Artikel();
    // The list allows several selected rows, so the old selection is cleared to leave just the
    // stored article chosen.
    m_ArtikelListe.UnselectAll();
    m_ArtikelListe.SelectRowByID(id);
}

void CWaageDlg::OnHinzufuegen()
{
    CKassenartikelEditDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK)
        artikelAuswahlNachDialog(dlg.m_Artikel.ID);
    m_Eingabe.SetFocus();
}

void CWaageDlg::OnBearbeiten()
{
    if (!m_Artikel.ID)
        return;
    CKassenartikelEditDlg dlg(nullptr);
    // The edit dialog works on its own copy, loaded by ID, so cancelling it leaves m_Artikel as it
    // was.
    dlg.m_Artikel.Seek(int(m_Artikel.ID));
    if (dlg.DoModal() == IDOK)
        artikelAuswahlNachDialog(dlg.m_Artikel.ID);
    m_Eingabe.SetFocus();
}

void CWaageDlg::OnLoeschen()
{
    if (m_ArtikelListe.DeleteSelected(true))
        UpdateList_Artikel();
    m_Eingabe.SetFocus();
}

void CWaageDlg::OnDrucken()
{
    CPreisschildPDF pdf;
    // The labels are made from the list control itself rather than from m_Artikel, as several
    // articles can be selected.
    pdf.Liste = &m_ArtikelListe;
    pdf.MakePdfFile("Preisschilder", true);
    m_strLetzteDatei = pdf.GetFileName();
}

void CWaageDlg::OnTextDrucken()
{
    CPrintBigText dlg(nullptr);
    dlg.DoModal();
    m_Eingabe.SetFocus();
}

void CWaageDlg::OnStatistik()
{
    CKassenstatistikDlg dlg(nullptr);
    dlg.DoModal();
    m_Eingabe.SetFocus();
}

void CWaageDlg::OnReparieren()
{
    std::vector<TableRepairResult> ergebnisse;
    {
        // The block ends the wait cursor before the message box waits for the user.
        CWaitCursor wait;
        // Objects of their own: the dialog's keep their rows and cursors.
        CKassenbeleg beleg;
        CKassenartikel artikel;
        CKassenposition position;
        ergebnisse = RepairTables({&beleg, &artikel, &position});
    }
    // One table that failed is enough to turn the report's icon into a warning.
    const bool alleOk =
        std::all_of(ergebnisse.begin(), ergebnisse.end(), [](const TableRepairResult& r) { return r.ok; });
    AfxMessageBox(TableRepairReport(ergebnisse).c_str(), alleOk ? MB_ICONINFORMATION : MB_ICONEXCLAMATION);
    UpdateList_Artikel();
    UpdateList_Belege();
    // After the repair the first receipt becomes the current one, not the one chosen before.
    m_Belege.SelectFirstRow();
    UpdateSumme();
}
