// The administration's views on the current person (history and appointments windows, the
// properties of the private address, the two data sheets) and its tools.
#include "addresses/EigenschaftenBearbeitenDlg.h"
#include "core/Escape.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "platform/win/WinApp.h"
#include "telemarketing/ListDlg.h"
#include "shell/TableBrowserDlg.h"
#include "telemarketing/AdminRes.h"
#include "telemarketing/ErstterminDatenblatt.h"
#include "telemarketing/PkCsvImport.h"
#include "telemarketing/TelefonmarketingAdmin.h"
#include "telemarketing/TelefonmarketingCutSelection.h"
#include "telemarketing/TelefonmarketingStatistikDlg.h"
#include "telemarketing/TelfonmarketingPkBack.h"
#include "telemarketing/TerminlegerDatenblatt.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace
{
// Name of the global setting that records whether the appointment results were copied: 0 or absent
// means still to do, 1 means finished. A different text would make the copy run once more in
// databases that already have it.
const char* const kKorrigiert = "TELEFONMARKETING Terminergebnis korrigiert";
} // namespace

// Makes the window on the first call and hands back the same one afterwards. The slot passed in
// owns it and is filled on return, so a caller that has to know whether the window is new must
// test the slot before calling. Only the look common to both windows is set here; table and
// columns are the caller's task.
CListDlg* CTelefonmarketingAdmin::detailWindow(std::unique_ptr<CListDlg>& window)
{
    if (!window)
    {
        window = std::make_unique<CListDlg>(this);
        window->EnableEasyMove(1);
        window->m_Title.SetFont("Arial", 20, 700);
        window->m_List.ListFont.Set("Arial", 8, 400);
        window->m_List.SetBordercolor(RGB(120, 120, 120));
        window->m_List.SetShadowSize(7, false);
    }
    return window.get();
}

void CTelefonmarketingAdmin::ShowHistorie()
{
    // Read before detailWindow fills the pointer; tested afterwards it would always be false and
    // the list would never get its columns.
    const bool neu = !m_pHistorieDlg;
    CListDlg& dlg = *detailWindow(m_pHistorieDlg);
    if (neu)
    {
        // Done only for a new window, because a second pass would add the four columns again. The
        // list works on the history record inside m_PK, a member declared before the window and
        // therefore destroyed after it.
        dlg.m_List.SetTabelle(m_PK.m_History);
        dlg.m_List.AddColumn("Datum", 70, "Datum", 0, 2);
        dlg.m_List.AddColumn("Zeit", 55, "Zeit", 0, 3);
        dlg.m_List.AddColumn("Benutzer", 100, "Username", 0, 0);
        dlg.m_List.AddColumn("Text", 400, "Text", 0, 0);
    }
    CPerson person;
    // Without a current person, or when the row is not found, the title is built from a blank
    // record. The query below still runs with m_nIDPerson.
    if (!m_nIDPerson || !person.Seek(m_nIDPerson))
        person.Blank();
    dlg.m_Title.SetText(Format("Historie von %s", person.GetName(0).c_str()).c_str());
    dlg.m_List.SetQuery(m_PK.m_History.ListeDerPersonSql(m_nIDPerson));
    dlg.m_List.LoadData();
    dlg.ShowWindow(SW_SHOW);
}

void CTelefonmarketingAdmin::ShowTermine()
{
    // As in ShowHistorie, taken before the call that creates the window.
    const bool neu = !m_pTermineDlg;
    CListDlg& dlg = *detailWindow(m_pTermineDlg);
    if (neu)
    {
        dlg.m_List.SetTabelle(m_TLTermin);
        dlg.m_List.AddColumn("Datum", 70, "TerminDatum", 0, 2);
        dlg.m_List.AddColumn("Zeit", 55, "TerminZeit", 0, 3);
        dlg.m_List.AddColumn("TE", 20, "TerminErgebnis", 2, 0);
        dlg.m_List.AddColumn("Terminleger", 80, "TLName", 0, 0);
        dlg.m_List.AddColumn("Vermittler", 80, "VMName", 0, 0);
    }
    CPerson person;
    if (!m_nIDPerson || !person.Seek(m_nIDPerson))
        person.Blank();
    dlg.m_Title.SetText(Format("Termine von %s", person.GetName(0).c_str()).c_str());
    dlg.m_List.SetQuery(m_TLTermin.ListeDerPersonSql(m_nIDPerson));
    dlg.m_List.LoadData();
    dlg.ShowWindow(SW_SHOW);
}

// Repeats the Show methods for windows that already exist. The tests matter because those methods
// create a missing window, so that merely choosing another row would open both.
void CTelefonmarketingAdmin::refreshDetails()
{
    if (m_pHistorieDlg && m_pHistorieDlg->GetSafeHwnd())
        ShowHistorie();
    if (m_pTermineDlg && m_pTermineDlg->GetSafeHwnd())
        ShowTermine();
}

void CTelefonmarketingAdmin::OnEigenschaften()
{
    CEigenschaftenBearbeitenDlg dlg(nullptr);
    CEigenschaft eigenschaft;
    eigenschaft.Init("adreigenschaft");
    CAdresse adresse;
    // Without a private address there is nothing to attach properties to, so the command ends
    // before a dialog appears.
    if (!m_PK.IDAdrPrivat || !adresse.Seek(int(m_PK.IDAdrPrivat)))
        return;
    dlg.m_nIDObject = int(adresse.ID);
    // The dialog gets a pointer to a local record; running it modally keeps that record alive for
    // as long as the user works in it.
    dlg.m_pEigenschaft = &eigenschaft;
    dlg.DoModal();
}

// The current person is a person key, while the sheet is filled with prospect keys, hence the
// lookup. Nothing is printed when the person has no prospect row.
void CTelefonmarketingAdmin::OnErsttermindatenblatt()
{
    CPotentiellerKunde pk;
    if (!m_nIDPerson || !pk.GetByPerson(unsigned(m_nIDPerson)))
        return;
    CErstterminDatenblatt blatt;
    blatt.AddID(int(pk.ID));
    blatt.MakePdfFile("Ersttermindatenblatt", true);
}

void CTelefonmarketingAdmin::OnMarketingdatenblatt()
{
    CTerminlegerDatenblatt blatt;
    bool gefuellt = false;
    // The focus decides what is printed: with three rows selected in the focused right list the
    // sheet gets three prospects, otherwise just the one belonging to the current person.
    if (CWnd::GetFocus() == &m_Rechts && m_Rechts.GetSelectedCount() > 0)
    {
        m_Rechts.GetFirstSelectedItem();
        // Starts the walk over the selection, its result is not needed. A key of 0 ends the loop.
        while (unsigned id = m_Rechts.GetNextSelectedID())
        {
            blatt.AddID(int(id));
            gefuellt = true;
        }
    }
    else
    {
        CPotentiellerKunde pk;
        if (m_nIDPerson && pk.GetByPerson(unsigned(m_nIDPerson)))
        {
            blatt.AddID(int(pk.ID));
            gefuellt = true;
        }
    }
    if (!gefuellt)
        return;
    blatt.SetTerminleger(m_Terminleger);
    blatt.MakePdfFile("Terminlegerdatenblatt", true);
}

void CTelefonmarketingAdmin::OnStatistik()
{
    CTelefonmarketingStatistikDlg dlg(nullptr);
    dlg.DoModal();
}

void CTelefonmarketingAdmin::OnRueckgabemaske()
{
    CTelfonmarketingPkBack dlg(nullptr);
    dlg.m_bFragenBearbeiten = true;
    dlg.DoModal();
}

void CTelefonmarketingAdmin::OnAuswahlEinschraenken()
{
    CTelefonmarketingCutSelection dlg(nullptr);
    dlg.DoModal();
}

void CTelefonmarketingAdmin::KorrigiereTerminergebnisse()
{
    CGlobal global(0);
    // A setting that was never written reads as 0, so a new database goes through the run as well.
    if (global.GetZahl(kKorrigiert, 0) != 0)
        return;
    CPotentiellerKunde pk;
    std::vector<unsigned> ids;
    // When the keys cannot be read the setting stays untouched and the next call tries again.
    if (!pk.MitTerminDatum(ids))
        return;
    CWaitCursor warten;
    int nr = 0;
    for (unsigned id : ids)
    {
        AfxSetMessageText(Format("Importiere Terminergebnis %d/%d", ++nr, int(ids.size())));
        // A failed copy stops the run; the setting stays 0 so the next opening repeats it, and
        // Store updates the appointments already copied instead of adding them again.
        if (!pk.TLTerminUebernehmen(id))
            return;
    }
    // Reached after every key was copied, or at once when there was none; in both cases later
    // calls return at the top.
    global.Set(kKorrigiert, 1);
}

void CTelefonmarketingAdmin::OnCsvImport()
{
    std::error_code fehler;
    // A file dialog can change the working directory of the whole process, so it is remembered
    // here and put back at the end, also after a cancel or a read error.
    const std::filesystem::path ordner = std::filesystem::current_path(fehler);
    {
        CWaitCursor warten;
        CTableBrowserDlg browser(this);
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "CSV Dateien (*.csv)|*.csv||", this);
        dlg.m_strTitle = "Adressen aus csv-Datei importieren";
        if (dlg.DoModal() == IDOK)
        {
            // A failed read stops here only if the table has an error text to show. Otherwise the
            // browser presents the rows, and its OK starts the import.
            if (!browser.m_Table.ReadCsvFile(dlg.GetPathName().str().c_str(), ";", 0) &&
                !browser.m_Table.CsvError().empty())
                AfxMessageBox(browser.m_Table.CsvError().c_str(), MB_OK | MB_ICONEXCLAMATION);
            else if (browser.DoModal() == IDOK)
            {
                const std::string meldung = ImportCsv(browser.m_Table);
                // The lists are refreshed before the message appears, so the user sees the new
                // state behind it.
                FillPkListe();
                UpdateModus();
                AfxMessageBox(meldung.c_str());
            }
        }
    }
    if (!ordner.empty())
        std::filesystem::current_path(ordner, fehler);
}

// Asks nothing and shows no message box: progress goes to the status text through the callback,
// and the result is returned as text for the caller to show.
std::string CTelefonmarketingAdmin::ImportCsv(CTable& table)
{
    CWaitCursor warten;
    const PkCsvImportResult result = ImportProspects(
        table, [](int nr, int anzahl) { AfxSetMessageText(Format("Importiere %d/%d", nr, anzahl)); });
    return result.Message();
}
