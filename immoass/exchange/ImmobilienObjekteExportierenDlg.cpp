/*
 * Runs copies between the main database and a second one from a single dialog, whose mode picks
 * the captions, the direction and the copy routine. OnInitDialog dresses the dialog from
 * kAussehen; OnOK checks the input, gets the second database through oeffnen, hands it to one
 * private method per kind of copy and then ends the connection with schliessen. Those methods
 * leave the work on the rows to kvkopie and pass it progress callbacks from fortschritt; where
 * they collect failures, they show them together in one message box. m_nModus and, for mode 0,
 * m_pListe have to be set before the dialog runs.
 */
#include "immoass/exchange/ImmobilienObjekteExportierenDlg.h"

#include "core/Escape.h"
#include "core/KVTabellen.h"
#include "immoass/exchange/ExchangeRes.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvimmoass/records/Konto.h"

#include <string>

namespace
{
// The constructor reads the last database name under this key and OnKillfocusDatenbasis writes it,
// so a changed text would no longer find names already stored.
const char* const kNameSchluessel = "IMMOASS Objektexport Name der Datenbasis";

// One row per supported mode: window title, text of the OK button, and whether the password field
// and its hint are shown.
struct Aussehen
{
    int modus;
    const char* caption;
    const char* knopf;
    bool kennwort;
};
// This table also decides which modes exist: a number without a row, such as 2 or 3, is refused by
// OnInitDialog and OnOK. A new mode needs a row here, a case in OnOK and, if it exports, a place
// in the direction test there.
const Aussehen kAussehen[] = {
    {0, "Objekte exportieren (altes Verfahren)", "Objekte exportieren", true},
    {1, "Objekte importieren", "Objekte importieren", false},
    {4, "Fibu-Daten exportieren", "Fibu-Daten exportieren", true},
    {5, "Fibu-Daten importieren", "Fibu-Daten importieren", false},
    {6, "Datensicherung - Daten exportieren", "Daten exportieren", true},
    {7, "Datensicherung - Daten importieren", "Daten importieren", false},
    {10, "Objekte von korvane online importieren", "Objekte importieren", true},
};

// Linear search by mode. The result points into the constant table, so it stays valid and must not
// be freed; nullptr means the mode is unknown.
const Aussehen* aussehen(int modus)
{
    for (const Aussehen& a : kAussehen)
        if (a.modus == modus)
            return &a;
    return nullptr;
}

// Puts each entry on its own line below the heading, so two failures A and B give three lines.
// Callers ask for the text only after a copy has reported trouble.
CString fehlerText(const std::vector<std::string>& fehler)
{
    CString text = "Folgende Objekte konnten nicht übertragen werden; sie bleiben unverändert:";
    for (const std::string& f : fehler)
        text += ("\n" + f).c_str();
    return text;
}
} // namespace

BEGIN_MESSAGE_MAP(CImmobilienObjekteExportierenDlg, CDialog)
ON_EN_KILLFOCUS(IDC_OBJEXP_DATENBASIS, OnKillfocusDatenbasis)
ON_EN_KILLFOCUS(IDC_OBJEXP_KENNWORT, OnKillfocusKennwort)
ON_BN_CLICKED(IDC_OBJEXP_EINSTELLUNGEN, OnEinstellungen)
END_MESSAGE_MAP()

CImmobilienObjekteExportierenDlg::CImmobilienObjekteExportierenDlg(CWnd* parent)
    : CDialog(IDD_OBJEKTE_EXPORTIEREN, parent)
{
    // Filled before the window exists; the first data exchange in CDialog::OnInitDialog then puts
    // the name into the edit field.
    m_strDatenbasis = m_Global.GetText(kNameSchluessel).c_str();
    // The password is never kept in the main database; an old stored one goes.
    if (!m_Global.GetText(kvkopie::kKennwortSchluessel).empty())
        m_Global.Set(kvkopie::kKennwortSchluessel, std::string());
}

CImmobilienObjekteExportierenDlg::~CImmobilienObjekteExportierenDlg() = default;

void CImmobilienObjekteExportierenDlg::DoDataExchange(CDataExchange* dx)
{
    // The controls are attached here, so the m_edit, m_btn and progress members can be used only
    // after CDialog::OnInitDialog has run the first exchange. Later UpdateData(TRUE) calls copy
    // the typed texts into the two strings.
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_OBJEXP_DATENBASIS, m_editDatenbasis);
    DDX_Control(dx, IDC_OBJEXP_KENNWORT, m_editKennwort);
    DDX_Control(dx, IDC_OBJEXP_FORTSCHRITT, m_Fortschritt);
    DDX_Control(dx, IDC_OBJEXP_FORTSCHRITT_ZEILEN, m_FortschrittZeilen);
    DDX_Control(dx, IDC_OBJEXP_EINSTELLUNGEN, m_btnEinstellungen);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Text(dx, IDC_OBJEXP_DATENBASIS, m_strDatenbasis);
    DDX_Text(dx, IDC_OBJEXP_KENNWORT, m_strKennwort);
}

bool CImmobilienObjekteExportierenDlg::modusBekannt() const
{
    // Relies on the same table as OnInitDialog, so both accept exactly the same modes.
    return aussehen(m_nModus) != nullptr;
}

BOOL CImmobilienObjekteExportierenDlg::OnInitDialog()
{
    // Has to come first: it attaches the controls that the lines below change.
    CDialog::OnInitDialog();
    const Aussehen* a = aussehen(m_nModus);
    if (!a)
    {
        AfxMessageBox("Diese Funktion steht nicht zur Verfügung.", MB_OK | MB_ICONINFORMATION);
        // The window is already being created, so the dialog is ended rather than never opened;
        // DoModal then returns IDCANCEL. Returning here also keeps the null pointer a from being
        // used.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    SetWindowText(a->caption);
    m_btnOK.SetWindowText(a->knopf);
    const int zeigen = a->kennwort ? SW_SHOW : SW_HIDE;
    m_editKennwort.ShowWindow(zeigen);
    if (CWnd* hinweis = GetDlgItem(IDC_OBJEXP_KENNWORT_HINWEIS))
        hinweis->ShowWindow(zeigen);
    // In mode 10 the database field takes the user's e-mail address instead, because the database
    // name is fixed to kvnet in oeffnen; both hints are reworded to match.
    if (m_nModus == 10)
    {
        SetDlgItemText(IDC_OBJEXP_HINWEIS, "Bitte geben Sie Ihre Emailadresse ein.");
        SetDlgItemText(IDC_OBJEXP_KENNWORT_HINWEIS, "Bitte geben Sie Ihr korvane online Kennwort ein.");
    }
    return TRUE;
}

void CImmobilienObjekteExportierenDlg::OnKillfocusDatenbasis()
{
    // Reads both fields, trims the name and writes it back, so that the field shows what will be
    // used.
    UpdateData(TRUE);
    m_strDatenbasis.Trim();
    m_editDatenbasis.SetText(m_strDatenbasis);
    // The online user's e-mail address is no database name to remember.
    if (m_nModus != 10)
        m_Global.Set(kNameSchluessel, m_strDatenbasis);
}

void CImmobilienObjekteExportierenDlg::OnKillfocusKennwort()
{
    // Trimmed and shown again, never stored.
    UpdateData(TRUE);
    m_strKennwort.Trim();
    m_editKennwort.SetText(m_strKennwort);
}

// Makes sure app->m_pForeignDatenbank is set when it returns true. richtung is passed on to the
// connection: 1 for the exporting modes, 2 for the importing ones.
bool CImmobilienObjekteExportierenDlg::oeffnen(int richtung)
{
    CKvApp* app = GetKvApp();
    if (!app)
        return false;
    // A second database that is already connected is used as it stands, without a name check or a
    // new connection.
    if (kvkopie::Verbunden(app->m_pForeignDatenbank))
        return true;
    CString name = m_nModus == 10 ? CString("kvnet") : m_strDatenbasis;
    // A typed name must pass ZielDatenbank, which refuses the main database and server databases
    // such as mysql, and fills fehler with the reason. The fixed name of mode 10 needs no such
    // check.
    if (m_nModus != 10)
    {
        CString fehler;
        const CString haupt = GetDefaultDatabase() ? GetDefaultDatabase()->m_strName.c_str() : "";
        if (kvkopie::ZielDatenbank(name, haupt, &fehler).IsEmpty())
        {
            AfxMessageBox(fehler, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    // The pointer is tested besides the result because OnOK dereferences it without a further
    // check.
    return app->ConnectToForeignDatabase(this, name, 0, richtung) && app->m_pForeignDatenbank;
}

// Ends what oeffnen began. The application object holds the pointer, but the database is deleted
// here, so no reference to it may be used afterwards.
void CImmobilienObjekteExportierenDlg::schliessen()
{
    if (CKvApp* app = GetKvApp())
    {
        delete app->m_pForeignDatenbank;
        // Cleared at once, so that the next oeffnen does not take a deleted object for an open
        // connection.
        app->m_pForeignDatenbank = nullptr;
        app->DisconnectFromForeignDataServer();
    }
}

// Calls the same connect function as oeffnen, but with 1 as third argument and direction 0, and
// copies nothing. The name goes through the same check, so a refused one ends here with its
// message.
void CImmobilienObjekteExportierenDlg::OnEinstellungen()
{
    UpdateData(TRUE);
    CString fehler;
    const CString haupt = GetDefaultDatabase() ? GetDefaultDatabase()->m_strName.c_str() : "";
    const CString name = m_nModus == 10 ? CString("kvnet") : m_strDatenbasis;
    if (m_nModus != 10 && kvkopie::ZielDatenbank(name, haupt, &fehler).IsEmpty())
    {
        AfxMessageBox(fehler, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (CKvApp* app = GetKvApp())
        app->ConnectToForeignDatabase(this, name, 1, 0);
}

void CImmobilienObjekteExportierenDlg::OnOK()
{
    UpdateData(TRUE);
    // Trimmed again because pressing Enter in the field reaches OnOK without a focus change; a
    // name of blanks only counts as empty and sends the user back to the field.
    m_strDatenbasis.Trim();
    if (m_strDatenbasis.IsEmpty())
    {
        GotoDlgCtrl(&m_editDatenbasis);
        return;
    }
    if (!modusBekannt())
    {
        AfxMessageBox("Diese Funktion steht nicht zur Verfügung.", MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return;
    }
    m_strDatenbasis.MakeUpper();
    // Modes 0, 4 and 6 write into the second database; the other known modes 1, 5, 7 and 10 read
    // from it.
    const int richtung = (m_nModus == 0 || m_nModus == 4 || m_nModus == 6) ? 1 : 2;
    // On failure the dialog stays open, so the user can correct the name and try again.
    if (!oeffnen(richtung))
        return;
    // Valid only until schliessen below, which deletes the object; the copy methods must not keep
    // the reference.
    CDatenbank& zweite = *GetKvApp()->m_pForeignDatenbank;
    switch (m_nModus)
    {
    case 0:
        objekteExportieren(zweite);
        break;
    case 1:
    // Both import properties; objekteImportieren tells them apart by m_nModus and asks for the
    // online user's login in mode 10.
    case 10:
        objekteImportieren(zweite);
        break;
    case 4:
        fibuExportieren(zweite);
        break;
    case 5:
        fibuImportieren(zweite);
        break;
    case 6:
        datensicherungExportieren(zweite);
        break;
    case 7:
        datensicherungImportieren(zweite);
        break;
    default:
        break;
    }
    schliessen();
    EndDialog(IDOK);
}

// Without a list or a selection the result is empty, and an export of an empty selection still
// succeeds and leaves the property tables of the second database empty.
std::vector<unsigned> CImmobilienObjekteExportierenDlg::AusgewaehlteObjekte()
{
    std::vector<unsigned> ids;
    if (!m_pListe || m_pListe->GetFirstSelectedItem() < 0)
        return ids;
    // An ID of 0 marks the end of the selection.
    while (unsigned id = m_pListe->GetNextSelectedID())
        ids.push_back(id);
    return ids;
}

// Connects the upper and lower progress bar to the copy routines. The callbacks capture this, so
// the returned object must not outlive the dialog; the callers keep it as a local variable.
KopieFortschritt CImmobilienObjekteExportierenDlg::fortschritt()
{
    KopieFortschritt f;
    f.obenBereich = [this](int n) { m_Fortschritt.SetRange32(0, n); };
    f.obenPos = [this](int n) { m_Fortschritt.SetPos(n); };
    f.untenBereich = [this](int n) { m_FortschrittZeilen.SetRange32(0, n); };
    f.untenPos = [this](int n) { m_FortschrittZeilen.SetPos(n); };
    return f;
}

void CImmobilienObjekteExportierenDlg::objekteExportieren(CDatenbank& zweite)
{
    // Checked before anything is written, because the export replaces the properties already in
    // the second database. A database without a password yet takes the one entered here as its
    // own.
    if (!kvkopie::KennwortPruefen(zweite, m_strKennwort.str()))
    {
        AfxMessageBox("Das eingegebene Kennwort ist falsch", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    KopieFortschritt f = fortschritt();
    std::vector<std::string> fehler;
    if (!kvkopie::ObjekteExportieren(zweite, AusgewaehlteObjekte(), f, fehler))
        AfxMessageBox(fehlerText(fehler), MB_OK | MB_ICONEXCLAMATION);
}

void CImmobilienObjekteExportierenDlg::objekteImportieren(CDatenbank& zweite)
{
    // -1 stands for an import without an online user; mode 10 replaces it by the ID of the user
    // who logged in.
    int idCompany = -1;
    if (m_nModus == 10)
    {
        // The online account's own password; an empty one never matches.
        CUser user;
        // The user is looked up in the second database, not in the main one.
        user.SetDatabase(&zweite);
        const int id = m_strKennwort.IsEmpty() ? 0 : user.GetUserID(m_strDatenbasis.GetString(), m_strKennwort.GetString());
        if (id <= 0)
        {
            AfxMessageBox("Das eingegebene Kennwort ist falsch", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        idCompany = id;
    }
    KopieFortschritt f = fortschritt();
    std::vector<std::string> fehler;
    // Called with the number of local properties that would be replaced. Answering No makes the
    // import write nothing; it leaves no failure entry of its own, so the message below depends on
    // fehler alone.
    kvkopie::ObjekteImportieren(zweite, idCompany, f, fehler, [](int anzahl) {
        CString frage;
        frage.Format("Es werden %d vorhandene Objekte durch importierte Objekte gleichen Namens ersetzt. Fortfahren?",
                     anzahl);
        return AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) == IDYES;
    });
    if (!fehler.empty())
        AfxMessageBox(fehlerText(fehler), MB_OK | MB_ICONEXCLAMATION);
}

void CImmobilienObjekteExportierenDlg::fibuImportieren(CDatenbank& zweite)
{
    // Chooses how a local table is replaced: with DELETE and insert when the profile value is not
    // 0, otherwise, and by default, by building a new table aside and renaming it.
    const bool mitDelete = AfxGetApp()->GetProfileInt("KV-Import", "Delete", 0) != 0;
    KopieFortschritt f = fortschritt();
    CBuchungszeile zeile;
    CBuchung buchung;
    CKonto konto;
    // The three records live on the stack for the whole loop; the list holds only pointers to
    // them.
    for (CTabelle* t : std::initializer_list<CTabelle*>{&zeile, &buchung, &konto})
        kvkopie::TabelleImportieren(zweite, *t, mitDelete, f);
}

// The tables the import of mode 5 reads, written whole into the second database.
void CImmobilienObjekteExportierenDlg::fibuExportieren(CDatenbank& zweite)
{
    KopieFortschritt f = fortschritt();
    CBuchungszeile zeile;
    CBuchung buchung;
    CKonto konto;
    std::vector<std::string> fehler;
    // A failed table does not stop the loop: the remaining ones are still written, and the names
    // of the failed ones are reported together at the end.
    for (CTabelle* t : std::initializer_list<CTabelle*>{&zeile, &buchung, &konto})
        if (!kvkopie::TabelleExportieren(zweite, *t, f))
            fehler.push_back(t->GetTableName());
    if (!fehler.empty())
    {
        CString text = "Folgende Tabellen konnten nicht exportiert werden:";
        for (const std::string& name : fehler)
            text += ("\n" + name).c_str();
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CImmobilienObjekteExportierenDlg::datensicherungExportieren(CDatenbank& zweite)
{
    KopieFortschritt f = fortschritt();
    CKVTabellen tabellen;
    std::vector<std::string> fehler;
    // GetTabelle delivers one table per call and null after the last, so the loop must call it
    // exactly once per round.
    while (CTabelle* t = tabellen.GetTabelle())
    {
        CString caption;
        caption.Format("Datensicherung - exportiere Tabelle: %s", t->GetTableName().c_str());
        SetWindowText(caption);
        if (!kvkopie::TabelleExportieren(zweite, *t, f))
            fehler.push_back(t->GetTableName());
    }
    if (!fehler.empty())
    {
        CString text = "Folgende Tabellen konnten nicht gesichert werden:";
        for (const std::string& name : fehler)
            text += ("\n" + name).c_str();
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CImmobilienObjekteExportierenDlg::datensicherungImportieren(CDatenbank& zweite)
{
    const bool mitDelete = AfxGetApp()->GetProfileInt("KV-Import", "Delete", 0) != 0;
    KopieFortschritt f = fortschritt();
    CKVTabellen tabellen;
    std::vector<std::string> fehler;
    while (CTabelle* t = tabellen.GetTabelle())
    {
        const std::string name = t->GetTableName();
        // These two tables keep their local content on import; the export has no such exception
        // and writes whatever GetTabelle delivers.
        if (name == "xpicture" || name == "xattachment")
            continue;
        CString caption;
        caption.Format("Datensicherung - importiere Tabelle: %s", name.c_str());
        SetWindowText(caption);
        // A table the second database lacks only changes the caption and is no failure. A failed
        // one is collected for the closing message, and the loop goes on in both cases.
        switch (kvkopie::TabelleImportieren(zweite, *t, mitDelete, f))
        {
        case kvkopie::TabellenImport::Uebersprungen:
            caption.Format("Datensicherung - %s nicht vorhanden - übersprungen", name.c_str());
            SetWindowText(caption);
            break;
        case kvkopie::TabellenImport::Fehlgeschlagen:
            fehler.push_back(name);
            break;
        default:
            break;
        }
    }
    if (!fehler.empty())
    {
        CString text = "Folgende Tabellen konnten nicht übernommen werden; sie bleiben unverändert:";
        for (const std::string& name : fehler)
            text += ("\n" + name).c_str();
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
}
