/*
 * Edits entertainment receipts in place and prints the chosen ones as an HTML page. Selecting a
 * row loads the receipt into m_Beleg, and Show copies it into the fields and reloads both the
 * receipt list and the receipt's persons. Leaving a field or changing the persons runs Save, which
 * reads the fields back, writes the record and calls Show again. m_bFuellt is set while Show
 * works, so that the notifications it raises neither save nor load another receipt. The field and
 * person handlers act only on a loaded receipt, that is, while m_Beleg.ID is not 0.
 */
#include "fibu/BewirtungsbelegeDlg.h"

#include "core/Escape.h"
#include "fibu/AuswahlPersonenEditDlg.h"
#include "fibu/BewirtungRes.h"
#include "fibu/DialogFokus.h"
#include "fibu/records/Bewirtung.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/winbase/TempDir.h"
#include "shell/MainFrame.h"

#include <unistd.h>

namespace
{
// The up-down rests in the middle, so either arrow always makes a step.
constexpr int kRuhe = 50;

// Steps from the latest day (letzter) or the earliest one: a latest day of 14.03. with schritt 1
// gives 15.03. Without a day to step from, today is returned as it is, with no step added.
CDatum grenzTag(CBewirtungsbeleg& beleg, bool letzter, int schritt)
{
    CDatum tag = BewirtungsGrenztag(beleg, letzter);
    if (tag.IsUnset())
    {
        tag.Today();
        return tag;
    }
    return tag + schritt;
}

// Escapes only the value. The name goes into the HTML unchanged, so it has to be a literal label.
std::string zelle(const char* name, const std::string& wert)
{
    return "<tr><td>" + std::string(name) + "</td><td>" + EscapeHtml(wert) + "</td></tr>\n";
}

// One receipt form; an empty receipt (ID 0) gives the blank form.
std::string formular(CBewirtungsbeleg& beleg)
{
    const std::string personen = beleg.ID ? BewirtetePersonen(beleg) : std::string();
    std::string html =
        "<table class=\"beleg\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">\n"
        "<tr><th colspan=\"2\">Bewirtungsbeleg</th></tr>\n";
    html += zelle("Tag der Bewirtung", beleg.ID ? beleg.Tag.StandardText("") : "");
    html += zelle("Anlass der Bewirtung", beleg.ID ? beleg.Anlass.str() : "");
    html += zelle("Bewirtete Personen", personen);
    // The ID is tested because Str is told to show zero: an empty receipt would otherwise print an
    // amount of 0,00 on the blank form.
    html += zelle("Höhe der Aufwendungen", beleg.ID ? std::string(beleg.Betrag.Str(2, true)) : "");
    html += zelle("Ort, Datum, Unterschrift", "");
    return html + "</table>\n";
}
} // namespace

CDatum BewirtungNaechsterTag(CBewirtungsbeleg& beleg)
{
    return grenzTag(beleg, true, 1);
}

CDatum BewirtungVorigerTag(CBewirtungsbeleg& beleg)
{
    return grenzTag(beleg, false, -1);
}

std::string BewirtungsbelegeHtml(const std::vector<unsigned>& ids)
{
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>korvane - Bewirtungsbelege</title>\n</head>\n<body>\n"
                       "<table class=\"aussen\" width=\"100%\" cellspacing=\"12\">\n";
    CBewirtungsbeleg beleg;
    for (size_t i = 0; i < ids.size(); ++i)
    {
        beleg.Seek(int(ids[i]));
        // Even indexes open an outer row and odd ones close it, so three IDs give one full row and
        // one that is still open after the loop.
        if (i % 2 == 0)
            html += "<tr class=\"paar\"><td width=\"50%\">\n" + formular(beleg) + "</td>\n";
        else
            html += "<td width=\"50%\">\n" + formular(beleg) + "</td></tr>\n";
    }
    if (ids.size() % 2)
    {
        // Blank drops the last receipt, so formular leaves the values empty; this form also closes
        // the open row. With no IDs at all the count is even and the table stays without rows.
        beleg.Blank();
        html += "<td width=\"50%\">\n" + formular(beleg) + "</td></tr>\n";
    }
    return html + "</table>\n</body>\n</html>\n";
}

BEGIN_MESSAGE_MAP(CBewirtungsbelegeDlg, CBkDialog)
ON_BN_CLICKED(IDC_BEWIRTUNG_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_BEWIRTUNG_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_BEWIRTUNG_PERSONEN_WAEHLEN, OnPersonenWaehlen)
ON_BN_CLICKED(IDC_BEWIRTUNG_DRUCKEN, OnDrucken)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_BEWIRTUNG_LISTE, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_BEWIRTUNG_AUSWAHL, OnDblclkAuswahl)
ON_NOTIFY(NM_DBLCLK, IDC_BEWIRTUNG_PERSONEN, OnDblclkPersonen)
ON_CBN_KILLFOCUS(IDC_BEWIRTUNG_ANLASS, OnKillfocusAnlass)
ON_CBN_SELCHANGE(IDC_BEWIRTUNG_ANLASS, OnSelchangeAnlass)
ON_EN_KILLFOCUS(IDC_BEWIRTUNG_TAG, OnKillfocusTag)
ON_EN_KILLFOCUS(IDC_BEWIRTUNG_BETRAG, OnKillfocusBetrag)
ON_NOTIFY(UDN_DELTAPOS, IDC_BEWIRTUNG_TAG_SPIN, OnDeltaposTag)
END_MESSAGE_MAP()

CBewirtungsbelegeDlg::CBewirtungsbelegeDlg(CWnd* parent) : CBkDialog(IDD_BEWIRTUNGSBELEGE, parent) {}

CBewirtungsbelegeDlg::~CBewirtungsbelegeDlg() = default;

void CBewirtungsbelegeDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BEWIRTUNG_LISTE, m_Liste);
    DDX_Control(dx, IDC_BEWIRTUNG_PERSONEN, m_ListePersonen);
    DDX_Control(dx, IDC_BEWIRTUNG_AUSWAHL, m_ListeAuswahl);
    DDX_Control(dx, IDC_BEWIRTUNG_TAG, m_ctrlTag);
    DDX_Control(dx, IDC_BEWIRTUNG_BETRAG, m_ctrlBetrag);
    DDX_Control(dx, IDC_BEWIRTUNG_TAG_SPIN, m_ctrlTagSpin);
    DDX_Control(dx, IDC_BEWIRTUNG_ANLASS, m_ctrlAnlass);
    DDX_Text(dx, IDC_BEWIRTUNG_TAG, m_strTag);
    DDX_Text(dx, IDC_BEWIRTUNG_BETRAG, m_strBetrag);
    DDX_Text(dx, IDC_BEWIRTUNG_ANLASS, m_strAnlass);
    DDX_Check(dx, IDC_BEWIRTUNG_ABSTEIGEND, m_bAbsteigend);
}

BOOL CBewirtungsbelegeDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches the lists, the combo and the
    // up-down to their windows. The calls below need those windows.
    CBkDialog::OnInitDialog();
    // The selection lives in the main database, which makes it on first use.
    CAuswahlPersonen().Exists(1);
    m_Liste.Init();
    m_ListeAuswahl.Init(1);
    m_ListeAuswahl.LoadData();
    m_ListePersonen.Init();
    m_ctrlTagSpin.SetRange(0, 2 * kRuhe);
    m_ctrlTagSpin.SetPos(kRuhe);
    FillAnlass();
    // No receipt is loaded yet, so the form starts empty and without a selected row.
    Show(true);
    return TRUE;
}

// Locks or frees the controls that edit a single receipt. The receipt's own persons list is not
// among them.
void CBewirtungsbelegeDlg::felderFreigeben(bool an)
{
    for (int id : {IDC_BEWIRTUNG_AUSWAHL, IDC_BEWIRTUNG_ANLASS, IDC_BEWIRTUNG_TAG, IDC_BEWIRTUNG_BETRAG,
                   IDC_BEWIRTUNG_TAG_SPIN})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(an);
}

// Brings fields, receipt list and persons list in line with m_Beleg. With select, only the row of
// m_Beleg ends up selected; without it, several chosen rows survive the reload, ready to be
// printed or deleted. m_bFuellt has to span the whole method, because both reloading and
// reselecting change list items.
void CBewirtungsbelegeDlg::Show(bool select)
{
    m_bFuellt = true;
    m_strAnlass = m_Beleg.Anlass;
    m_strBetrag = m_Beleg.ID ? CString(m_Beleg.Betrag.Str(2, true)) : CString();
    m_strTag = m_Beleg.Tag.StandardText("").c_str();
    UpdateData(FALSE);
    // A reload clears the list's selection; without select the user's choice stays.
    std::vector<unsigned> gewaehlt;
    // IDs are kept instead of row indexes, since after the reload an index need not mean the same
    // receipt. They have to be collected before LoadData.
    if (!select && m_Liste.GetFirstSelectedItem() >= 0)
        while (unsigned id = m_Liste.GetNextSelectedID())
            gewaehlt.push_back(id);
    m_Liste.LoadData();
    if (select)
    {
        m_Liste.UnselectAll();
        if (m_Beleg.ID)
            m_Liste.SelectRowByID(m_Beleg.ID);
    }
    else
        for (int i = 0; i < m_Liste.GetCount(); ++i)
            for (unsigned id : gewaehlt)
                if (m_Liste.GetRowID(i) == id)
                    m_Liste.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    m_ListePersonen.LoadData(int(m_Beleg.ID));
    m_bFuellt = false;
}

// Takes the fields into m_Beleg, writes them and shows the stored state. While Show is filling the
// form it returns at once, so half-filled fields never reach the record.
void CBewirtungsbelegeDlg::Save()
{
    if (m_bFuellt)
        return;
    UpdateData(TRUE);
    kvdata::SetSpeichernAbbrechen(GetDlgItem(IDOK));
    m_Beleg.Anlass = m_strAnlass;
    // Only a text of ten characters, such as 05.03.2024, is read as a day; 5.3.24 or an empty
    // field stores an unset one.
    m_Beleg.Tag = m_strTag.GetLength() == 10 ? CDatum(m_strTag) : CDatum();
    m_Beleg.Betrag = m_strBetrag;
    // Only what this desk changed, over what it read. A refused write has been told: when
    // another desk changed the receipt meanwhile the form shows it as it is now, when it
    // deleted it the form is empty; else the form keeps what was typed.
    if (!m_Beleg.SaveChanged())
    {
        // Only an exact 0 from RowExists counts as deleted. After Blank the else branch is
        // skipped, so Show(true) below empties the form.
        if (m_Beleg.ID && !m_Beleg.OthersChangedRow() && m_Beleg.RowExists() == 0)
            m_Beleg.Blank();
        else if (!m_Beleg.OthersChangedRow())
            return;
        Show(true);
        return;
    }
    Show(true);
}

// Refills the occasions without losing what stands in the field: ResetContent also clears the edit
// part of a combo box, so the text is read before and put back after.
void CBewirtungsbelegeDlg::FillAnlass()
{
    CComboBox* combo = &m_ctrlAnlass;
    if (!combo->GetSafeHwnd())
        return;
    const CString text = combo->GetWindowText();
    combo->ResetContent();
    for (const CString& anlass : BewirtungsAnlaesse())
        combo->AddString(anlass);
    combo->SetWindowText(text);
}

// The order matters. The first exchange fetches the sort direction from the check box, Show then
// puts the new day into the field, and Save reads the fields back. Without Show in between, Save
// would take the previous receipt's texts into the new one.
void CBewirtungsbelegeDlg::OnHinzufuegen()
{
    UpdateData(TRUE);
    m_Beleg.Blank();
    m_Beleg.Tag = m_bAbsteigend ? BewirtungVorigerTag(m_Beleg) : BewirtungNaechsterTag(m_Beleg);
    Show(false);
    Save();
    felderFreigeben(true);
    GotoDlgCtrl(GetDlgItem(IDC_BEWIRTUNG_BETRAG));
}

// The form is emptied as soon as one receipt was deleted, even if the loaded one was not among
// them. With nothing deleted it stays as it is.
void CBewirtungsbelegeDlg::OnLoeschen()
{
    if (m_Liste.DeleteSelected(true) > 0)
    {
        m_Beleg.Blank();
        Show(false);
    }
}

void CBewirtungsbelegeDlg::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    const UINT gewaehlt = m_Liste.GetSelectedCount();
    // Button and fields follow the selection before the m_bFuellt test, so they are also right
    // after Show has selected rows itself.
    if (CWnd* w = GetDlgItem(IDC_BEWIRTUNG_LOESCHEN))
        w->EnableWindow(gewaehlt > 0);
    felderFreigeben(gewaehlt == 1);
    auto* change = reinterpret_cast<NMLISTVIEW*>(hdr);
    // Loads only on the step from unselected to selected. Focus changes and deselections arrive
    // here too and must not replace the loaded receipt.
    if (m_bFuellt || !change || change->iItem < 0 || !(change->uNewState & LVIS_SELECTED) ||
        (change->uOldState & LVIS_SELECTED))
        return;
    const unsigned id = m_Liste.GetRowID(change->iItem);
    // Selecting the loaded receipt again does nothing, so typed text is not overwritten from the
    // table.
    if (!id || id == m_Beleg.ID)
        return;
    // Show(false) keeps the other chosen rows: adding a second row to the selection loads it
    // without dropping the first.
    if (m_Beleg.Seek(int(id)))
        Show(false);
}

// Takes the row index of a double-click, which is -1 beside the entries; that, or no loaded
// receipt, ends without a change. The closing Save also writes pending field texts, and its Show
// reloads the receipt's persons.
void CBewirtungsbelegeDlg::PersonHinzufuegen(int row)
{
    MYSQL_ROW r = row >= 0 && m_Beleg.ID ? m_ListeAuswahl.GetRow(row) : nullptr;
    if (!r)
        return;
    const int idPerson = m_ListeAuswahl.m_Person.GetIntField(r, "IDPerson");
    if (!BewirtetePersonHinzufuegen(m_Personen, m_Beleg.ID, idPerson))
        return;
    Save();
}

void CBewirtungsbelegeDlg::PersonEntfernen(int row)
{
    MYSQL_ROW r = row >= 0 && m_Beleg.ID ? m_ListePersonen.GetRow(row) : nullptr;
    if (!r)
        return;
    // The person's ID is read before Save, because Show reloads this very list and the row pointer
    // may not outlast that.
    const int idPerson = m_ListePersonen.m_Person.GetIntField(r, "IDPerson");
    if (!BewirtetePersonEntfernen(m_Personen, m_Beleg.ID, idPerson))
        return;
    Save();
}

void CBewirtungsbelegeDlg::OnDblclkAuswahl(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    PersonHinzufuegen(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem);
}

void CBewirtungsbelegeDlg::OnDblclkPersonen(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    PersonEntfernen(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem);
}

void CBewirtungsbelegeDlg::OnKillfocusAnlass()
{
    if (!m_Beleg.ID)
        return;
    // Saving comes first, so that BewirtungsAnlaesse is asked after the typed occasion has been
    // written.
    Save();
    FillAnlass();
}

void CBewirtungsbelegeDlg::OnSelchangeAnlass()
{
    CComboBox* combo = &m_ctrlAnlass;
    const int index = combo->GetSafeHwnd() ? combo->GetCurSel() : -1;
    if (index < 0 || !m_Beleg.ID)
        return;
    CString text;
    combo->GetLBText(index, text);
    // At this notification the edit part still holds the old text. The chosen entry is put there
    // by hand, because Save reads the field and not the list index.
    combo->SetWindowText(text);
    Save();
}

void CBewirtungsbelegeDlg::OnKillfocusTag()
{
    // Save tests m_bFuellt itself, but the jump to the amount field must not happen during filling
    // either.
    if (!m_Beleg.ID || m_bFuellt)
        return;
    Save();
    GotoDlgCtrl(GetDlgItem(IDC_BEWIRTUNG_BETRAG));
}

void CBewirtungsbelegeDlg::OnKillfocusBetrag()
{
    if (m_Beleg.ID)
        Save();
}

void CBewirtungsbelegeDlg::OnDeltaposTag(NMHDR*, LRESULT* result)
{
    // A nonzero result keeps the up-down from carrying out the step itself.
    if (result)
        *result = 1;
    const int position = m_ctrlTagSpin.GetPos();
    m_ctrlTagSpin.SetPos(kRuhe);
    if (position == kRuhe)
        return;
    CDatum tag(m_ctrlTag.GetWindowText());
    // A field that gives no day counts as today, so a step up from it leads to tomorrow.
    if (tag.IsUnset())
        tag.Today();
    tag += position > kRuhe ? 1 : -1;
    // The day is only put into the field here. The next Save, for instance on leaving the amount
    // field, writes it.
    m_ctrlTag.SetText(tag.StandardText("").c_str());
    GotoDlgCtrl(GetDlgItem(IDC_BEWIRTUNG_BETRAG));
}

void CBewirtungsbelegeDlg::OnPersonenWaehlen()
{
    CAuswahlPersonenEditDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        m_ListeAuswahl.LoadData();
}

// Without a selection the page is still written, just without forms. An empty name comes back when
// the file could not be written.
CString CBewirtungsbelegeDlg::Drucken()
{
    std::vector<unsigned> ids;
    if (m_Liste.GetFirstSelectedItem() >= 0)
        while (unsigned id = m_Liste.GetNextSelectedID())
            ids.push_back(id);
    const std::string folder = PrivateTempDir();
    const std::string file = folder + "/Bewirtungsbelege.html";
    const std::string html = BewirtungsbelegeHtml(ids);
    // An empty folder name and a failed creation both give -1 and so end in the same message
    // below.
    int fd = folder.empty() ? -1 : CreatePrivateFile(file, true);
    bool ok = fd >= 0;
    for (size_t done = 0; ok && done < html.size();)
    {
        // write may take fewer bytes than offered, so the loop goes on from done until the whole
        // page is out; 0 or an error ends it.
        ssize_t n = ::write(fd, html.data() + done, html.size() - done);
        ok = n > 0;
        done += ok ? size_t(n) : 0;
    }
    // close stands first in the condition so that it also runs after a failed write. Its result
    // counts because a write error may only show up there.
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    if (!ok)
    {
        AfxMessageBox(Format("Die Datei %s konnte nicht geschrieben werden.", file.c_str()).c_str(),
                      MB_OK | MB_ICONERROR);
        return CString();
    }
    if (auto* frame = dynamic_cast<CMainFrame*>(kvafx::MainFrame()))
        frame->Navigate(file.c_str());
    return file.c_str();
}

void CBewirtungsbelegeDlg::OnDrucken()
{
    Drucken();
}

void CBewirtungsbelegeDlg::OnOK()
{
    // Enter in a field arrives here as well; it only moves the focus on, and the field's handler
    // saves as the focus leaves.
    if (!FokusAuf(*this, IDOK))
    {
        NextDlgCtrl();
        return;
    }
    EndDialog(IDOK);
}
