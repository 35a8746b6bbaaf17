/*
 * Maintains the accounts of the chart: choosing a row loads it into m_Konto and the fields, and
 * SaveKonto takes the fields back into m_Konto and writes it. Saving is triggered by a new choice
 * of class or by leaving the ASchluessel field; the other fields are written along with it. After
 * a write the list is read again and the account is selected anew, which fills the fields through
 * the list's notification. EnableControls then matches the fields and buttons to the selection and
 * to m_bNeuesKonto. While m_bSaving or m_bClosing is set, SaveKonto does nothing.
 */
#include "fibu/PageKonto.h"

#include "core/Escape.h"
#include "core/Money.h"
#include "fibu/FibuPdf.h"
#include "fibu/KontenrahmenImport.h"
#include "fibu/KontenrahmenRes.h"
#include "fibu/Kontoauszug.h"
#include "fibu/PageAutokorrektur.h"
#include "fibu/PageKontoUmziehen.h"
#include "fibu/records/KontenListe.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "shell/AdresseSuchen.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// A text with a comma, such as "7,5", goes to CMoney::Parse; one without, such as "7.5" or "19",
// is read with a decimal point. On that second path an empty text or one without a leading number
// gives 0.
double KontoProzentLesen(const CString& text)
{
    std::string s = text.GetString();
    if (s.find(',') != std::string::npos)
        return CMoney::Parse(s.c_str());
    return std::strtod(s.c_str(), nullptr);
}

// Writes two decimals with a comma: 7.5 becomes "7,50", which KontoProzentLesen reads by its comma
// branch. Further decimals are rounded away, so 6.666 shows as "6,67" and is stored like that by
// the next save.
CString KontoProzentText(double prozent)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", prozent);
    std::string s = buf;
    if (size_t dot = s.find('.'); dot != std::string::npos)
        s[dot] = ',';
    return CString(s.c_str());
}

BEGIN_MESSAGE_MAP(CPageKonto, CSettingsPage)
ON_BN_CLICKED(IDC_PAGE_KONTO_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_PAGE_KONTO_LOESCHEN, OnLoeschen)
ON_CBN_SELCHANGE(IDC_PAGE_KONTO_ART, OnSelchangeArt)
ON_BN_CLICKED(IDC_PAGE_KONTO_ADRESSE_ZUORDNEN, OnAdresseZuordnen)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_PAGE_KONTO_LISTE, OnColumnclickListe)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_PAGE_KONTO_LISTE, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_PAGE_KONTO_LISTE, OnDblclkListe)
ON_EN_CHANGE(IDC_PAGE_KONTO_SCHLUESSEL, OnChangeSchluessel)
ON_EN_KILLFOCUS(IDC_PAGE_KONTO_ASCHLUESSEL, OnKillfocusASchluessel)
ON_BN_CLICKED(IDC_PAGE_KONTO_NUR_BEBUCHTE, OnNurBebuchte)
ON_BN_CLICKED(IDC_PAGE_KONTO_UMZIEHEN, OnUmziehen)
ON_BN_CLICKED(IDC_PAGE_KONTO_MONITOR, OnMonitor)
ON_BN_CLICKED(IDC_PAGE_KONTO_FEHLENDE, OnFehlende)
ON_BN_CLICKED(IDC_PAGE_KONTO_IMPORT, OnImport)
END_MESSAGE_MAP()

CPageKonto::CPageKonto() : CSettingsPage(IDD_PAGE_KONTO) {}

CPageKonto::~CPageKonto() = default;

void CPageKonto::DoDataExchange(CDataExchange* dx)
{
    CSettingsPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_PAGE_KONTO_ART, m_ctrlKontenart);
    DDX_Control(dx, IDC_PAGE_KONTO_KONTO, m_ctrlKonto);
    DDX_Control(dx, IDC_PAGE_KONTO_BEZEICHNUNG, m_ctrlBezeichnung);
    DDX_Control(dx, IDC_PAGE_KONTO_SCHLUESSEL, m_ctrlSchluessel);
    DDX_Control(dx, IDC_PAGE_KONTO_PROZENT, m_ctrlProzent);
    DDX_Control(dx, IDC_PAGE_KONTO_ASCHLUESSEL, m_ctrlASchluessel);
    DDX_Control(dx, IDC_PAGE_KONTO_LISTE, m_Liste);
    DDX_Control(dx, IDC_PAGE_KONTO_ADRESSE, m_ctrlAdresse);
    DDX_Control(dx, IDC_PAGE_KONTO_TELEFON, m_ctrlTelefon);
    DDX_Control(dx, IDC_PAGE_KONTO_BEMERKUNG, m_ctrlBemerkung);
    DDX_Control(dx, IDC_PAGE_KONTO_HINZUFUEGEN, m_ctrlHinzufuegen);
    DDX_Control(dx, IDC_PAGE_KONTO_LOESCHEN, m_ctrlLoeschen);
    DDX_Control(dx, IDC_PAGE_KONTO_UMZIEHEN, m_ctrlUmziehen);
    DDX_Control(dx, IDC_PAGE_KONTO_ADRESSE_ZUORDNEN, m_ctrlAdresseZuordnen);
    DDX_Control(dx, IDC_PAGE_KONTO_MONITOR, m_ctrlMonitor);
    DDX_Text(dx, IDC_PAGE_KONTO_BEZEICHNUNG, m_strBezeichnung);
    DDX_Text(dx, IDC_PAGE_KONTO_PROZENT, m_strProzent);
    DDX_Text(dx, IDC_PAGE_KONTO_SCHLUESSEL, m_strSchluessel);
    DDX_Text(dx, IDC_PAGE_KONTO_KONTO, m_strKonto);
    // DDX_Check works on an int, so the flag passes through a local one. Copying in and back
    // serves both directions of the exchange.
    int nurBebuchte = m_bNurBebuchte;
    DDX_Check(dx, IDC_PAGE_KONTO_NUR_BEBUCHTE, nurBebuchte);
    m_bNurBebuchte = nurBebuchte;
}

BOOL CPageKonto::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    m_ctrlMonitor.SetToolTipText("Kontenrahmen anzeigen / drucken...");
    m_Liste.SetTabelle(m_Konto);
    m_Liste.AddColumn("Konto", 80, "Konto");
    m_Liste.AddColumn("Bezeichnung", 300, "Bezeichnung");
    m_Liste.AddColumn("Erfasst", 80, "Erfassungsdatum", 0, 2);
    m_Liste.AddColumn("Geändert", 80, "LastChange", 0, 2);
    m_Liste.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_ctrlKontenart.Fill();
    // Needs the columns declared above. EnableControls follows it, so the page starts with its
    // fields locked while no row is selected.
    Refresh();
    EnableControls();
    return TRUE;
}

// UpdateData(TRUE) fetches the check box that limits the list to accounts with bookings, but it
// also reads all text fields. Whoever has changed the string members must therefore call
// UpdateData(FALSE) before Refresh, or the old field contents overwrite them.
void CPageKonto::Refresh()
{
    CWaitCursor wait;
    UpdateData(TRUE);
    m_Liste.LoadData(CErgebnis(KontenLaden(m_Konto, m_bNurBebuchte, m_strSortierung.str())));
}

// The class and ASchluessel go straight into their controls, while the other values only reach the
// string members. The caller has to follow with UpdateData(FALSE) to show them.
void CPageKonto::textsFromRecord()
{
    m_ctrlKontenart.SelectArt(m_Konto.Art);
    m_strKonto = m_Konto.Konto;
    m_strBezeichnung = m_Konto.Bezeichnung;
    m_strSchluessel = m_Konto.Schluessel.Str(false);
    m_strProzent = KontoProzentText(m_Konto.Prozent);
    m_ctrlASchluessel.SetWindowText(m_Konto.ASchluessel.c_str());
}

// A row without data leaves m_Konto as it was.
void CPageKonto::loadRow(int row)
{
    MYSQL_ROW r = m_Liste.GetRow(row);
    if (r)
        m_Konto.GetData(r);
}

// Takes the fields into m_Konto, then adds it as a new account or changes the one that had the old
// number. Afterwards the list is reloaded and the account selected again.
void CPageKonto::SaveKonto()
{
    // A field the page has just disabled loses the focus too; nothing was edited then.
    if (m_bSaving || m_bClosing || !GetSafeHwnd() || !m_ctrlKonto.IsWindowEnabled())
        return;
    // Message boxes and the disabling of fields below move the focus, which would start a second
    // save through OnKillfocusASchluessel. The flag stays set until EnableControls is done.
    m_bSaving = true;
    UpdateData(TRUE);
    // m_Konto still holds the number from before the edit. When 1200 is renumbered to 1210,
    // changeKonto needs 1200 to find the row.
    const CString alt = m_Konto.Konto;
    m_Konto.Art = m_ctrlKontenart.GetArt();
    m_Konto.Bezeichnung = m_strBezeichnung;
    m_Konto.Konto = m_strKonto;
    m_Konto.Prozent = KontoProzentLesen(m_strProzent);
    // Reads the leading digits only; an empty field gives 0.
    m_Konto.Schluessel = int(std::strtol(m_strSchluessel.GetString(), nullptr, 10));
    m_Konto.ASchluessel = m_ctrlASchluessel.GetWindowText().GetString();
    // Limited to a number that is filled in and still free, so the message below does not speak of
    // an account that already exists.
    if (m_bNeuesKonto && m_Konto.Art < 0 && !m_Konto.Konto.IsEmpty() && !m_Kontenrahmen.findKonto(m_Konto.Konto))
    {
        // An account without a class is left out of the balance sheet and the profit and loss
        // statement: it gets the class its number names, and the user is told.
        m_Konto.Art = KontenartAusNummer(m_Konto.Konto);
        // A negative result means the number names no class; the account then stays without one
        // and no message appears.
        if (m_Konto.Art >= 0)
        {
            m_ctrlKontenart.SelectArt(m_Konto.Art);
            CString name;
            m_ctrlKontenart.GetWindowText(name);
            AfxMessageBox(Format("Für das Konto %s war keine Art des Kontos gewählt; es gehört jetzt zu \"%s\".",
                                 m_Konto.Konto.GetString(), name.GetString())
                              .c_str(),
                          MB_OK | MB_ICONINFORMATION);
        }
    }
    // The flag is cleared before the attempt, whatever its outcome. When nothing was added, the
    // fields are filled from m_Konto again. A failed change refills them only if another desk had
    // changed the row; otherwise they keep what was typed.
    if (m_bNeuesKonto)
    {
        m_bNeuesKonto = false;
        if (m_Kontenrahmen.addKonto(m_Konto) == 0)
        {
            textsFromRecord();
            UpdateData(FALSE);
        }
    }
    else if (!m_Kontenrahmen.changeKonto(alt, m_Konto) && m_Konto.OthersChangedRow())
    {
        // Refused over another desk's change: the page shows the account as it now is.
        textsFromRecord();
        UpdateData(FALSE);
    }
    KontenrahmenGeaendert(*this);
    Refresh();
    // With no row selected, selecting the account counts as a fresh and single selection, which is
    // what OnItemchangedListe needs to load it.
    m_Liste.UnselectAll();
    if (m_Kontenrahmen.findKonto(m_Konto.Konto))
    {
        // Looked up in the new result, since sorting or a new number can move the row. It is
        // negative when the list does not contain the account, for instance under the filter for
        // accounts with bookings.
        const int row = m_Kontenrahmen.GetRowByKonto(m_Liste.GetResult(), m_Konto.Konto);
        if (row >= 0)
        {
            m_Liste.SelectRow(row);
            m_Liste.EnsureVisible(row);
        }
    }
    EnableControls();
    m_bSaving = false;
}

// Moving an account needs exactly one selected row, deleting at least one. The fields are open for
// a single selection or for a new account, which has no row yet.
void CPageKonto::EnableControls()
{
    const UINT n = m_Liste.GetSafeHwnd() ? m_Liste.GetSelectedCount() : 0;
    m_ctrlUmziehen.EnableWindow(n == 1);
    m_ctrlLoeschen.EnableWindow(n > 0);
    const bool felder = n == 1 || m_bNeuesKonto;
    if (!felder)
    {
        m_ctrlAdresse.Show(0);
        m_ctrlTelefon.Show(0);
        m_ctrlBemerkung.Show(0);
    }
    m_ctrlKontenart.EnableWindow(felder);
    m_ctrlKonto.EnableWindow(felder);
    m_ctrlBezeichnung.EnableWindow(felder);
    m_ctrlSchluessel.EnableWindow(felder);
    m_ctrlASchluessel.EnableWindow(felder);
    // The percentage can only be edited beside a key. The control's own text is asked, so this is
    // right even while m_strSchluessel lags behind.
    m_ctrlProzent.EnableWindow(felder && !m_ctrlSchluessel.GetWindowText().IsEmpty());
}

void CPageKonto::OnHinzufuegen()
{
    // Set before EnableControls, which would otherwise lock the fields once the selection is gone.
    // The focus is moved last, as a locked field cannot take it.
    m_bNeuesKonto = true;
    m_ctrlKontenart.SelectArt(-1);
    m_strKonto.Empty();
    m_strBezeichnung.Empty();
    m_strSchluessel.Empty();
    m_strProzent.Empty();
    m_ctrlASchluessel.SetWindowText("");
    m_ctrlAdresse.Show(0);
    m_ctrlTelefon.Show(0);
    m_ctrlBemerkung.Show(0);
    UpdateData(FALSE);
    m_Liste.UnselectAll();
    EnableControls();
    m_ctrlKonto.SetFocus();
    m_ctrlLoeschen.EnableWindow(FALSE);
}

void CPageKonto::OnLoeschen()
{
    if (AfxMessageBox("Sollen die markierten Konten wirklich gelöscht werden?", MB_YESNO) != IDYES)
        return;
    KontenrahmenGeaendert(*this);
    // Numbers are collected first, so deleting does not rely on the list's result rows. An account
    // that could not be deleted keeps its mark until the reload.
    std::vector<std::pair<int, CString>> rows;
    for (int i = m_Liste.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_Liste.GetNextItem(i, LVNI_SELECTED))
        if (MYSQL_ROW r = m_Liste.GetRow(i))
            rows.emplace_back(i, CString(m_Konto.GetField(r, "Konto").c_str()));
    for (const auto& [row, konto] : rows)
    {
        if (KontoLoeschen(m_Konto, konto.str()))
            m_Liste.SetItemState(row, 0, LVIS_SELECTED);
    }
    Refresh();
    EnableControls();
}

void CPageKonto::OnSelchangeArt()
{
    SaveKonto();
    EnableControls();
}

void CPageKonto::OnAdresseZuordnen()
{
    CAdresseSuchen dlg;
    // The search opens on the address assigned so far.
    dlg.m_Adresse.Seek(int(m_Adresse.ID));
    if (dlg.DoModal() != IDOK)
        return;
    m_Adresse.Seek(int(dlg.m_Adresse.ID));
    KontenrahmenGeaendert(*this);
    m_Konto.IDAdr = int(m_Adresse.ID);
    if (!m_Konto.UpdateChanged())
    {
        // Refused and told: the account keeps its address.
        m_Konto.Seek(int(m_Konto.ID));
        m_Adresse.Seek(m_Konto.IDAdr);
        return;
    }
    m_ctrlAdresse.Show(m_Konto.IDAdr);
    m_ctrlTelefon.Show(m_Konto.IDAdr);
    m_ctrlBemerkung.Show(m_Konto.IDAdr);
    // Must come before Refresh, which reads the fields back into the members.
    UpdateData(FALSE);
    Refresh();
    // The account stays selected, so its fields and address stay on show.
    m_Liste.SelectRowByID(m_Konto.ID);
    EnableControls();
}

// Column 1 sorts by name; the number and both date columns sort by number. The row is found again
// by ID because its position changes with the order.
void CPageKonto::SortByColumn(int column)
{
    m_strSortierung = column == 1 ? "Bezeichnung" : "Konto";
    Refresh();
    m_Liste.SelectRowByID(m_Konto.ID);
    EnableControls();
}

void CPageKonto::OnColumnclickListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    SortByColumn(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
}

void CPageKonto::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    // Lets through only a row that becomes selected. With several rows selected the fields keep
    // their contents, and EnableControls locks them.
    if (!(nm->uNewState & LVIS_SELECTED) || (nm->uOldState & LVIS_SELECTED))
        return;
    if (m_Liste.GetSelectedCount() == 1)
    {
        const int row = m_Liste.GetNextItem(-1, LVNI_SELECTED);
        loadRow(row);
        textsFromRecord();
        m_Adresse.Seek(m_Konto.IDAdr);
        m_ctrlAdresse.Show(m_Konto.IDAdr);
        m_ctrlTelefon.Show(m_Konto.IDAdr);
        m_ctrlBemerkung.Show(m_Konto.IDAdr);
    }
    UpdateData(FALSE);
    EnableControls();
}

void CPageKonto::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const int row = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    // Ignores a double click on empty space, where the row is -1, and one made with several rows
    // selected.
    if (m_Liste.GetSelectedCount() != 1 || row < 0)
        return;
    loadRow(row);
    CKontoauszug dlg;
    dlg.SetKonto(m_Konto.Konto);
    dlg.DoModal();
}

// Runs with every change of the key, so the percentage field opens at the first character and
// closes when the key is emptied. Nothing is saved here.
void CPageKonto::OnChangeSchluessel()
{
    m_strSchluessel = m_ctrlSchluessel.GetWindowText();
    EnableControls();
}

void CPageKonto::OnKillfocusASchluessel()
{
    SaveKonto();
}

// Refresh itself reads the new state of the check box.
void CPageKonto::OnNurBebuchte()
{
    Refresh();
    EnableControls();
}

void CPageKonto::OnUmziehen()
{
    CPageKontoUmziehen dlg(this);
    // The dialog loads its own copy of the account by ID. After OK, the row selected is the one
    // the dialog's record then stands on.
    dlg.m_Konto.Seek(int(m_Konto.ID));
    if (dlg.DoModal() != IDOK)
        return;
    Refresh();
    m_Liste.SelectRowByID(dlg.m_Konto.ID);
    EnableControls();
}

void CPageKonto::OnMonitor()
{
    CFibuPdf pdf;
    // The PDF follows the order chosen in the list.
    pdf.m_strSortierung = m_strSortierung;
    pdf.MakePdfFile("Kontenrahmen", true);
}

void CPageKonto::OnFehlende()
{
    // Runs on a temporary record, so the account shown on the page stays loaded.
    CKonto().FehlendeKontenAuflisten();
}

void CPageKonto::OnImport()
{
    // The file dialog may move the current folder; other features write files into it.
    std::error_code ec;
    const std::filesystem::path ordner = std::filesystem::current_path(ec);
    // Without a known folder there is nothing to return to, so the import is not started.
    if (ec)
        return;
    CFileDialog dlg(TRUE, "xls", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "XLS Dateien (*.xls)|*.xls||", this);
    dlg.m_strTitle = "Kontenrahmen aus einer Datei des Steuerprogramms importieren";
    if (dlg.DoModal() == IDOK)
    {
        CWaitCursor wait;
        std::string fehler;
        // Zero or more counts as success. A negative result shows the error text if there is one;
        // the list is reloaded either way.
        if (KontenrahmenImportieren(m_Konto, dlg.GetPathName().GetString(), fehler) >= 0)
            KontenrahmenGeaendert(*this);
        else if (!fehler.empty())
            AfxMessageBox(fehler.c_str(), MB_OK);
        Refresh();
        EnableControls();
    }
    // Reached after OK and after Cancel alike. The form with ec reports a failure there instead of
    // throwing.
    std::filesystem::current_path(ordner, ec);
}

void CPageKonto::OnCancel()
{
    // Comes before the undo, so that a field losing the focus during closing cannot save the
    // account again.
    m_bClosing = true;
    m_Konto.UndoChanges(false);
    CPropertyPage::OnCancel();
}
