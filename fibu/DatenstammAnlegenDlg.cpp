/*
 * Creates a data set with its database or edits an existing one, and can take chart of accounts
 * and opening balances over from a data set chosen in the list. The name decides which: GetData
 * loads a stored row into m_Datenstamm, and its ID tells OnOK whether to update or to create.
 * Creating runs in a fixed order: database, registry row, opening, chart, opening balances. A
 * failed step leaves the dialog open. Names pass CheckedDatenstammDatabaseName before they are
 * used as databases.
 */
#include "fibu/DatenstammAnlegenDlg.h"

#include "core/Clock.h"
#include "core/Escape.h"
#include "fibu/DatenstammRes.h"
#include "fibu/DialogFokus.h"
#include "fibu/records/DatenstammAnlegen.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvimmoass/records/Konto.h"
#include "platform/win/WinApp.h"
#include "shell/ComboDatenstamm.h"

#include <ctime>
#include <string>

// These texts are the keys under which m_Global keeps the carry-forward accounts. The constructor
// reads and OnOK writes with them, so changing a text loses sight of the stored value.
const char* const CDatenstammAnlegenDlg::kVortragSachkonten = "FIBU Saldenvortragskonto für Sachkonten";
const char* const CDatenstammAnlegenDlg::kVortragDebitoren = "FIBU Saldenvortragskonto für Debitoren";
const char* const CDatenstammAnlegenDlg::kVortragKreditoren = "FIBU Saldenvortragskonto für Kreditoren";

namespace
{
const char* const kGeschlossen = "Dieser Datenstamm ist geschlossen!";
} // namespace

// Accepts only ten characters, such as 01.01.2024; a shorter text like 1.1.24 gives an unset date
// instead of a guessed one.
CDatum DatenstammDatum(const CString& text)
{
    return text.GetLength() == 10 ? CDatum(text) : CDatum();
}

BEGIN_MESSAGE_MAP(CDatenstammAnlegenDlg, CBkDialog)
ON_EN_KILLFOCUS(IDC_DATENSTAMM_NAME, OnKillfocusName)
ON_EN_KILLFOCUS(IDC_DATENSTAMM_BEGINN, OnKillfocusBeginn)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_DATENSTAMM_LISTE, OnItemchangedListe)
ON_BN_CLICKED(IDC_DATENSTAMM_JETZT_UEBERNEHMEN, OnJetztUebernehmen)
END_MESSAGE_MAP()

CDatenstammAnlegenDlg::CDatenstammAnlegenDlg(CWnd* parent) : CBkDialog(IDD_DATENSTAMM_ANLEGEN, parent)
{
    // The carry-forward accounts stored by the last OK are offered again.
    m_strVortragSachkonten = m_Global.GetText(kVortragSachkonten).c_str();
    m_strVortragDebitoren = m_Global.GetText(kVortragDebitoren).c_str();
    m_strVortragKreditoren = m_Global.GetText(kVortragKreditoren).c_str();
    char jahr[16];
    const std::time_t now = RecordNow();
    std::tm t{};
    localtime_r(&now, &t);
    // The opening balance day starts as the first of January of the current local year; leaving
    // the field for the start of the year replaces it.
    std::strftime(jahr, sizeof jahr, "01.01.%Y", &t);
    m_strEBDatum = jahr;
}

CDatenstammAnlegenDlg::~CDatenstammAnlegenDlg() = default;

void CDatenstammAnlegenDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DATENSTAMM_NAME, m_ctrlName);
    DDX_Control(dx, IDC_DATENSTAMM_FORDERUNGEN, m_ctrlForderungen);
    DDX_Control(dx, IDC_DATENSTAMM_VERBINDLICHKEITEN, m_ctrlVerbindlichkeiten);
    DDX_Control(dx, IDC_DATENSTAMM_BEGINN, m_ctrlBeginn);
    DDX_Control(dx, IDC_DATENSTAMM_ENDE, m_ctrlEnde);
    DDX_Control(dx, IDC_DATENSTAMM_VORTRAG_SACHKONTEN, m_ctrlVortragSachkonten);
    DDX_Control(dx, IDC_DATENSTAMM_VORTRAG_DEBITOREN, m_ctrlVortragDebitoren);
    DDX_Control(dx, IDC_DATENSTAMM_VORTRAG_KREDITOREN, m_ctrlVortragKreditoren);
    DDX_Control(dx, IDC_DATENSTAMM_EB_DATUM, m_ctrlEBDatum);
    DDX_Control(dx, IDC_DATENSTAMM_EB_TEXT, m_ctrlEBText);
    DDX_Control(dx, IDC_DATENSTAMM_LISTE, m_Liste);
    DDX_Text(dx, IDC_DATENSTAMM_NAME, m_strName);
    DDX_Text(dx, IDC_DATENSTAMM_FIRMA, m_strFirma);
    DDX_Text(dx, IDC_DATENSTAMM_ORT, m_strOrt);
    DDX_Text(dx, IDC_DATENSTAMM_FORDERUNGEN, m_strForderungen);
    DDX_Text(dx, IDC_DATENSTAMM_VERBINDLICHKEITEN, m_strVerbindlichkeiten);
    DDX_Text(dx, IDC_DATENSTAMM_BEGINN, m_strBeginn);
    DDX_Text(dx, IDC_DATENSTAMM_ENDE, m_strEnde);
    DDX_Check(dx, IDC_DATENSTAMM_KONTENRAHMEN, m_bKontenrahmen);
    DDX_Check(dx, IDC_DATENSTAMM_EB_WERTE, m_bEBWerte);
    DDX_Text(dx, IDC_DATENSTAMM_VORTRAG_SACHKONTEN, m_strVortragSachkonten);
    DDX_Text(dx, IDC_DATENSTAMM_VORTRAG_DEBITOREN, m_strVortragDebitoren);
    DDX_Text(dx, IDC_DATENSTAMM_VORTRAG_KREDITOREN, m_strVortragKreditoren);
    DDX_Text(dx, IDC_DATENSTAMM_EB_DATUM, m_strEBDatum);
    DDX_Text(dx, IDC_DATENSTAMM_EB_TEXT, m_strEBText);
}

BOOL CDatenstammAnlegenDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_Liste.Init();
    m_Liste.LoadData();
    return TRUE;
}

// Looks the typed name up. A known name fills the form from its row. For an unknown one the record
// is blanked, so that a row loaded earlier is not updated under the new name, while the other
// typed fields stay.
void CDatenstammAnlegenDlg::OnKillfocusName()
{
    UpdateData(TRUE);
    // "Muster GmbH 2" becomes "Muster_GmbH_2". The flag is remembered because OnOK tells the user
    // about it only when a new data set is made.
    if (m_strName.Replace(" ", "_") > 0)
        m_bBlanksErsetzt = true;
    if (m_Datenstamm.GetData(m_strName))
        zeigen();
    else
    {
        m_Datenstamm.Blank();
        UpdateData(FALSE);
    }
}

// Overwrites the typed values with those of the row, both after a look-up and when OnOK finds that
// another desk changed it. Name, carry-forward accounts and opening balance fields are not
// touched.
void CDatenstammAnlegenDlg::zeigen()
{
    m_strBeginn = CString(m_Datenstamm.WirtschaftsjahrVon.StandardText());
    m_strEnde = CString(m_Datenstamm.WirtschaftsjahrBis.StandardText());
    m_strOrt = m_Datenstamm.City;
    m_strFirma = m_Datenstamm.CompanyName;
    m_strForderungen = m_Datenstamm.Forderungskonto;
    m_strVerbindlichkeiten = m_Datenstamm.Verbindlichkeitenkonto;
    UpdateData(FALSE);
}

void CDatenstammAnlegenDlg::OnKillfocusBeginn()
{
    UpdateData(TRUE);
    // Also replaces a day typed into the opening balance field before.
    m_strEBDatum = m_strBeginn;
    UpdateData(FALSE);
}

bool CDatenstammAnlegenDlg::genauEinerGewaehlt()
{
    int first = m_Liste.GetFirstSelectedItem();
    return first >= 0 && m_Liste.GetSelectedCount() == 1;
}

void CDatenstammAnlegenDlg::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    // A take-over needs exactly one source, so its controls are locked with no row or several rows
    // selected.
    bool one = genauEinerGewaehlt();
    for (int id : {IDC_DATENSTAMM_KONTENRAHMEN, IDC_DATENSTAMM_EB_WERTE, IDC_DATENSTAMM_JETZT_UEBERNEHMEN})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(one);
    auto* change = reinterpret_cast<NMLISTVIEW*>(hdr);
    // The record filled here is the one from which quelleDatabase and OnJetztUebernehmen take the
    // name of the source.
    if (one && change && change->iItem >= 0)
        if (MYSQL_ROW row = m_Liste.GetRow(change->iItem))
            m_Liste.m_Datenstamm.GetData(row);
}

// Gives the source database for a take-over. An empty result means there is nothing to take over:
// the box is not ticked, not exactly one row is selected, or the name was refused with a message.
// Both callers then count their step as done.
CString CDatenstammAnlegenDlg::quelleDatabase(BOOL angehakt)
{
    if (!genauEinerGewaehlt() || !angehakt)
        return CString();
    CString error;
    CString database = CheckedDatenstammDatabaseName(m_Liste.m_Datenstamm.DatabaseName, &error);
    if (database.IsEmpty())
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
    return database;
}

void CDatenstammAnlegenDlg::OnOK()
{
    if (!FokusAuf(*this, IDOK))
    {
        NextDlgCtrl();
        return;
    }
    if (!UpdateData(TRUE))
        return;
    // Stored before the name is looked at, so the accounts can be changed with the name left
    // empty; OK then just closes the dialog.
    m_Global.Set(kVortragSachkonten, m_strVortragSachkonten.str());
    m_Global.Set(kVortragDebitoren, m_strVortragDebitoren.str());
    m_Global.Set(kVortragKreditoren, m_strVortragKreditoren.str());
    if (m_strName.Replace(" ", "_") > 0)
        m_bBlanksErsetzt = true;
    if (m_strName.IsEmpty())
    {
        EndDialog(IDOK);
        return;
    }
    CString error;
    CString database = CheckedDatenstammDatabaseName(m_strName, &error);
    if (database.IsEmpty())
    {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The field may not have been left since the name was typed: an existing row is edited.
    if (!m_Datenstamm.ID || m_Datenstamm.DatabaseName != m_strName)
        m_Datenstamm.GetData(m_strName);
    // The periods of both reports are set to the financial year at each OK, also when an existing
    // data set is edited.
    m_Datenstamm.WirtschaftsjahrVon = DatenstammDatum(m_strBeginn);
    m_Datenstamm.SummenUndSaldenListeVon = m_Datenstamm.WirtschaftsjahrVon;
    m_Datenstamm.GewinnVerlustRechnungVon = m_Datenstamm.WirtschaftsjahrVon;
    m_Datenstamm.WirtschaftsjahrBis = DatenstammDatum(m_strEnde);
    m_Datenstamm.SummenUndSaldenListeBis = m_Datenstamm.WirtschaftsjahrBis;
    m_Datenstamm.GewinnVerlustRechnungBis = m_Datenstamm.WirtschaftsjahrBis;
    m_Datenstamm.DatabaseName = m_strName;
    m_Datenstamm.City = m_strOrt;
    m_Datenstamm.CompanyName = m_strFirma;
    m_Datenstamm.Forderungskonto = m_strForderungen;
    m_Datenstamm.Verbindlichkeitenkonto = m_strVerbindlichkeiten;
    if (m_Datenstamm.ID)
    {
        // Only what this desk changed, over the row as it read it; another desk's change of the
        // same fields or its delete is told, and the form shows the row as it is now.
        if (!m_Datenstamm.UpdateChanged())
        {
            if (m_Datenstamm.OthersChangedRow())
                zeigen();
            return;
        }
    }
    else
    {
        // The database first: a data set whose database cannot be made gets no registry row.
        if (m_bBlanksErsetzt)
            AfxMessageBox(Format("Ein Datenstamm heißt ohne Leerzeichen: er wird als \"%s\" angelegt.",
                                 m_strName.GetString())
                              .c_str(),
                          MB_OK | MB_ICONINFORMATION);
        // The checked name in database is used here, while the registry row keeps m_strName.
        if (!DatenbankAnlegen(database))
        {
            AfxMessageBox(Format("Die Datenbank %s für den Datenstamm %s konnte nicht angelegt werden.",
                                 database.str().c_str(), m_strName.str().c_str())
                              .c_str(),
                          MB_OK | MB_ICONERROR);
            return;
        }
        if (!m_Datenstamm.Insert())
            return;
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileString("Aktienverwaltung", "letzter Datenstamm", m_strName);
        CComboDatenstamm::OpenDatenstamm();
        // A failed copy or posting has been told; the dialog stays open on the row now made,
        // so OK tries again and Abbrechen leaves it as it is.
        if (!KontenrahmenKopieren(database))
            return;
        // The offer follows the copy, so its test sees the accounts the copy has brought. Its
        // outcome does not hold up the opening balances.
        StandardKontenrahmenAnbieten(database);
        if (!EBWerteBuchen(database))
            return;
        EndDialog(IDOK);
        return;
    }
    // Reached for an existing row, and also by a second OK after a take-over failed on a new one.
    // The standard chart is not offered on this path.
    if (!KontenrahmenKopieren(database) || !EBWerteBuchen(database))
        return;
    EndDialog(IDOK);
}

// Declining, or a test that says no, leaves the data set without the standard chart. A failure is
// told but not passed on, so OnOK continues.
void CDatenstammAnlegenDlg::StandardKontenrahmenAnbieten(const CString& database)
{
    const std::string datei = kvafx::ResourceFolder() + "/kontenrahmen/SKR03.csv";
    if (!StandardKontenrahmenMoeglich(database, datei))
        return;
    if (AfxMessageBox("Der neue Datenstamm hat noch keine Konten. Soll der mitgelieferte Standardkontenrahmen "
                      "(SKR 03) übernommen werden?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CWaitCursor wait;
    if (StandardKontenrahmenUebernehmen(database, datei) == KontenrahmenErgebnis::nichtGespeichert)
        AfxMessageBox("Der Standardkontenrahmen konnte nicht übernommen werden.", MB_OK | MB_ICONERROR);
}

// False only for a failed copy, which makes OnOK keep the dialog open. No source and a chart that
// already holds accounts both count as done.
bool CDatenstammAnlegenDlg::KontenrahmenKopieren(const CString& database)
{
    CString quelle = quelleDatabase(m_bKontenrahmen);
    if (quelle.IsEmpty())
        return true;
    CWaitCursor wait;
    // The leading :: is needed: inside the class the plain name finds this one-argument method,
    // and the call with two arguments would not compile.
    switch (::KontenrahmenKopieren(database, quelle))
    {
    case KopierErgebnis::kopiert:
        return true;
    case KopierErgebnis::bereitsKonten:
        // A full chart is the user's to know, not a failure.
        AfxMessageBox(Format("Der Kontenrahmen von %s enthält bereits Konten. Es wurde nichts kopiert.",
                             m_strName.str().c_str())
                          .c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
        return true;
    case KopierErgebnis::fehlgeschlagen:
        break;
    }
    return false;
}

// Works like KontenrahmenKopieren: false only when the posting failed. A closed data set is told
// and counts as done, so the dialog can still end.
bool CDatenstammAnlegenDlg::EBWerteBuchen(const CString& database)
{
    CString quelle = quelleDatabase(m_bEBWerte);
    if (quelle.IsEmpty())
        return true;
    CWaitCursor wait;
    // The creditor account stands before the debtor account here. Both are strings, so the
    // compiler would not notice a swap.
    const EBVorgaben vorgaben{m_strVortragSachkonten, m_strVortragKreditoren, m_strVortragDebitoren,
                              DatenstammDatum(m_strEBDatum), m_strEBText};
    switch (::EBWerteBuchen(database, quelle, vorgaben))
    {
    case EBErgebnis::gebucht:
        return true;
    case EBErgebnis::geschlossen:
        AfxMessageBox(kGeschlossen, MB_OK | MB_ICONEXCLAMATION);
        return true;
    case EBErgebnis::fehlgeschlagen:
        break;
    }
    return false;
}

// Takes chart and opening balances over at once, without waiting for OK. The target is the open
// data set that CKonto works on, not the one named in the form, and neither the two check boxes
// nor the carry-forward fields are consulted.
void CDatenstammAnlegenDlg::OnJetztUebernehmen()
{
    CKonto konto;
    if (konto.IsClosed())
    {
        AfxMessageBox(kGeschlossen, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CDatenstamm quelle;
    // The source row is read afresh by its name, and the name from that row is then checked.
    quelle.GetData(m_Liste.m_Datenstamm.DatabaseName);
    CString error;
    CString database = CheckedDatenstammDatabaseName(quelle.DatabaseName, &error);
    if (database.IsEmpty())
    {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CWaitCursor wait;
    // The chart goes first, since the opening balances are booked on accounts. They are dated to
    // the start of the open data set's financial year.
    konto.KontenrahmenUebernehmen(database);
    konto.EBWerteUebernehmen(database, konto.GetWirtschaftsjahrVon(), "9000", "9009", "9008", "1400", "1600",
                             "Eröffnungsbilanzwert");
}
