/*
 * Runs a reusable entry form over four records: person, private address, firm address and customer
 * row. Loading goes from records to controls through ShowData and ShowFirma; saving goes back
 * through takeControls and on to PkSpeichern, which writes in one transaction. Two flags steer it:
 * m_bChanged decides whether Save writes, m_bFilling keeps the form's own filling from starting a
 * firm search. An ID of 0 in a record means a row still to be inserted, so the handlers choose
 * between linking a listed firm and copying it by keeping or clearing that ID.
 */
#include "telemarketing/PkEditDlg.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "controls/XControlSupport.h"
#include "family/kvimmoass/records/PersonenSuche.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/SteuerdatenBasis.h"
#include "shell/AdresseSuchen.h"
#include "shell/PersonWaehlenDlg.h"
#include "telemarketing/PersonenRes.h"
#include "telemarketing/PersonenlisteDlg.h"
#include "telemarketing/PkErfassung.h"
#include "telemarketing/TelemarketingListen.h"
#include "telemarketing/TelemarketingRes.h"
#include "telemarketing/Terminleger.h"

#include <iterator>
#include <type_traits>

namespace
{
// The label statics, the two section headings first.
constexpr int kBeschriftungen[] = {IDC_PK_PRIVATANSCHRIFT, IDC_PK_FIRMENDATEN, 1930, 1931, 1934, 1935, 1938, 1940,
                                   1941, 1942, 1945, 1946, 1947, 1948, 1949, 1950, 1952, 1953, 1954, 1955, 1957,
                                   1959};

// Builds the address column from five fields. Empty fields leave double blanks, which
// EinfacheLeerzeichen removes, but the commas stay: with only Name "Meier" and Ort "Ulm" the text
// is "Meier, , Ulm".
int adresseColumnText(CTabelle* table, MYSQL_ROW row, CString& text)
{
    text = EinfacheLeerzeichen(table->GetField(row, "Anrede") + " " + table->GetField(row, "Name") + ", " +
                   table->GetField(row, "Strasse") + ", " + table->GetField(row, "Plz") + " " +
                   table->GetField(row, "Ort"))
               .c_str();
    return 1;
}

// The inputs that EnableFirmaFields locks while a stored firm is linked. The two extension fields
// are left out because they are stored with the person, not with the firm's address. A new firm
// input must be added here as well as in ShowFirma and takeControls.
constexpr int kFirmaFelder[] = {IDC_PK_FIRMENNAME, IDC_PK_FIRMENNAME2, IDC_PK_ORT,     IDC_PK_PLZ,
                                IDC_PK_STRASSE,    IDC_PK_TELEFAX,     IDC_PK_TELEFAXVORWAHL,
                                IDC_PK_TELEFON,    IDC_PK_TELEFONVORWAHL};
} // namespace

// CPkNameEdit

CPkNameEdit::CPkNameEdit()
{
    m_bCompleteInput = true;
}

// Replaces the typed beginning by the full value of the first matching person; without a match the
// text stays as typed. column() picks both the search column and the member read back, and
// whatever is not "Name" yields Vorname, so a subclass with a third column needs its own branch
// here.
void CPkNameEdit::CompleteInput(CString& text)
{
    // An empty beginning fits every name, so an empty field would be filled with some person's
    // name.
    if (text.IsEmpty())
        return;
    // The comparison below goes through std::string because column() returns a char pointer;
    // comparing the pointers would not compare the text.
    CPerson person;
    if (ErstePersonMitAnfang(person, column(), text.str()))
        text = (std::string(column()) == "Name" ? person.Name : person.Vorname).c_str();
}

// CPkEditDlg

BEGIN_MESSAGE_MAP(CPkEditDlg, CBkDialog)
ON_BN_CLICKED(IDC_PK_SCHLIESSEN, OnSchliessen)
ON_BN_CLICKED(IDC_PK_SUCHEN, OnSuchen)
ON_BN_CLICKED(IDC_PK_UEBERNEHMEN, OnUebernehmen)
ON_STN_CLICKED(IDC_PK_NEUE_FIRMENDATEN, OnNeueFirmendaten)
ON_EN_CHANGE(IDC_PK_FIRMENNAME, OnChangeFirmenName)
ON_EN_KILLFOCUS(IDC_PK_PLZ, OnKillfocusPlz)
ON_EN_KILLFOCUS(IDC_PK_PRIVAT_PLZ, OnKillfocusPrivatPlz)
ON_EN_KILLFOCUS(IDC_PK_ORT, OnKillfocusOrtStrasse)
ON_EN_KILLFOCUS(IDC_PK_STRASSE, OnKillfocusOrtStrasse)
ON_EN_KILLFOCUS(IDC_PK_PRIVAT_ORT, OnKillfocusPrivatOrtStrasse)
ON_EN_KILLFOCUS(IDC_PK_PRIVAT_STRASSE, OnKillfocusPrivatOrtStrasse)
ON_EN_KILLFOCUS(IDC_PK_VORNAME, OnKillfocusVorname)
ON_EN_KILLFOCUS(IDC_PK_MOBILTELEFONPRIVAT, OnKillfocusMobiltelefonPrivat)
ON_NOTIFY(NM_DBLCLK, IDC_PK_LISTE, OnDblclkListe)
END_MESSAGE_MAP()

CPkEditDlg::CPkEditDlg(CWnd* parent) : CBkDialog(IDD_PKEDIT, parent)
{
    m_bSavePosition = 1;
    // The window is created together with the object, and OnInitDialog runs during this call. The
    // members already have their initial values then, so m_bChanged is false when OnInitDialog
    // calls SaveAndReset.
    Create(IDD_PKEDIT, parent);
}

CPkEditDlg::~CPkEditDlg()
{
    // Destroyed here, while the control members still exist; they are gone by the time the base
    // class destructor runs.
    DestroyWindow();
}

// The caller receives WM_PK_GESPEICHERT after each successful store. OnSchliessen drops it along
// with both capturer IDs, so all three must be set again whenever the form is shown anew. The
// setters return this so that they can be chained.
CPkEditDlg* CPkEditDlg::SetCaller(CWnd* caller)
{
    m_pCaller = caller;
    return this;
}

// The setter on whose behalf the form is filled; 0 means none. The ID is only passed on by Save,
// and PkErfassung.cpp decides whether a new prospect is assigned.
CPkEditDlg* CPkEditDlg::SetTerminleger(int idTerminleger)
{
    m_nIDTerminleger = idTerminleger;
    return this;
}

// The agent on whose behalf the form is filled; 0 means none. When both IDs are set, the history
// sentence names the agent.
CPkEditDlg* CPkEditDlg::SetVermittler(int idVermittler)
{
    m_nIDVermittler = idVermittler;
    return this;
}

void CPkEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PK_ADRESSQUELLE, m_cbAdressquelle);
    DDX_Control(dx, IDC_PK_ANREDE, m_cbAnrede);
    DDX_Control(dx, IDC_PK_TITEL, m_cbTitel);
    DDX_Control(dx, IDC_PK_MOBILVORWAHL, m_cbMobilVorwahl);
    DDX_Control(dx, IDC_PK_POSITION, m_cbPosition);
    DDX_Control(dx, IDC_PK_MOBILVORWAHLPRIVAT, m_cbMobilVorwahlPrivat);
    DDX_Control(dx, IDC_PK_NAME, m_editName);
    DDX_Control(dx, IDC_PK_VORNAME, m_editVorname);
    DDX_Control(dx, IDC_PK_GEBURTSDATUM, m_editGeburtsdatum);
    DDX_Control(dx, IDC_PK_FIRMENNAME, m_editFirmenName);
    DDX_Control(dx, IDC_PK_FIRMENNAME2, m_editFirmenName2);
    DDX_Control(dx, IDC_PK_STRASSE, m_editStrasse);
    DDX_Control(dx, IDC_PK_PLZ, m_editPlz);
    DDX_Control(dx, IDC_PK_ORT, m_editOrt);
    DDX_Control(dx, IDC_PK_TELEFONVORWAHL, m_editTelefonVorwahl);
    DDX_Control(dx, IDC_PK_TELEFON, m_editTelefon);
    DDX_Control(dx, IDC_PK_DURCHWAHL, m_editDurchwahl);
    DDX_Control(dx, IDC_PK_TELEFAXVORWAHL, m_editTelefaxVorwahl);
    DDX_Control(dx, IDC_PK_TELEFAX, m_editTelefax);
    DDX_Control(dx, IDC_PK_DURCHWAHLFAX, m_editDurchwahlFax);
    DDX_Control(dx, IDC_PK_MOBILTELEFON, m_editMobiltelefon);
    DDX_Control(dx, IDC_PK_EMAIL, m_editEmail);
    DDX_Control(dx, IDC_PK_PRIVAT_STRASSE, m_editPrivatStrasse);
    DDX_Control(dx, IDC_PK_PRIVAT_PLZ, m_editPrivatPlz);
    DDX_Control(dx, IDC_PK_PRIVAT_ORT, m_editPrivatOrt);
    DDX_Control(dx, IDC_PK_PRIVAT_TELEFONVORWAHL, m_editPrivatTelefonVorwahl);
    DDX_Control(dx, IDC_PK_PRIVAT_TELEFON, m_editPrivatTelefon);
    DDX_Control(dx, IDC_PK_MOBILTELEFONPRIVAT, m_editMobiltelefonPrivat);
    DDX_Control(dx, IDC_PK_LISTE, m_Liste);
    DDX_Control(dx, IDC_PK_NEUE_FIRMENDATEN, m_linkNeueFirmendaten);
    // The label table here and the array in the header must have the same length, now 22; adding a
    // label to just one of them stops the build.
    static_assert(std::size(kBeschriftungen) == std::extent_v<decltype(m_Beschriftungen)>);
    for (size_t i = 0; i < std::size(kBeschriftungen); ++i)
        DDX_Control(dx, kBeschriftungen[i], m_Beschriftungen[i]);
    DDX_Control(dx, IDOK, m_btnSpeichern);
    DDX_Control(dx, IDCANCEL, m_btnVerwerfen);
    DDX_Control(dx, IDC_PK_SCHLIESSEN, m_btnSchliessen);
    DDX_Control(dx, IDC_PK_SUCHEN, m_btnSuchen);
    DDX_Control(dx, IDC_PK_UEBERNEHMEN, m_btnUebernehmen);
}

BOOL CPkEditDlg::OnInitDialog()
{
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    m_crText = RGB(90, 90, 90);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    SetBackgroundColor(RGB(192, 201, 208));
    CBkDialog::OnInitDialog();

    // Entries 0 and 1 are the section headings, so the order at the start of kBeschriftungen
    // matters.
    for (int i : {0, 1})
    {
        m_Beschriftungen[i].SetFont("Arial", 16, 700);
        m_Beschriftungen[i].SetTextcolor(RGB(115, 123, 165));
    }
    m_btnSpeichern.SetBitmaps(IDB_PK_SPEICHERN, IDB_PK_SPEICHERN_GEDRUECKT, IDB_PK_SPEICHERN_FOKUS);
    m_btnVerwerfen.SetBitmaps(IDB_VERWERFEN, IDB_VERWERFEN_GEDRUECKT, IDB_VERWERFEN_FOKUS);
    m_btnSchliessen.SetBitmaps(IDB_PK_SCHLIESSEN, IDB_PK_SCHLIESSEN_GEDRUECKT, IDB_PK_SCHLIESSEN_FOKUS);
    m_btnSuchen.SetBitmaps(IDB_PK_SUCHEN, IDB_PK_SUCHEN_GEDRUECKT, IDB_PK_SUCHEN_FOKUS);
    m_btnUebernehmen.SetBitmaps(IDB_PK_UEBERNEHMEN, IDB_PK_UEBERNEHMEN_GEDRUECKT, IDB_PK_UEBERNEHMEN_FOKUS);
    // Without the picture the background colour stays.
    if (auto picture = kvafx::FindResourceFile("pictures/PkEditDlg.jpg"))
        SetBackgroundPicture(CString(picture->c_str()), false);

    // Leaving this field has to reach OnKillfocusMobiltelefonPrivat, which marks the form as
    // changed and moves the focus to the save button.
    m_editMobiltelefonPrivat.SetSendKillfocusAlways(true);
    m_editGeburtsdatum.SetType(CVal::T_DATUM);

    m_Liste.SetShadowSize(8);
    m_Liste.SetBordercolor(RGB(120, 120, 120));
    // The result list works on its own address record, so a search does not disturb the firm being
    // edited in m_AdresseFirma.
    m_Liste.SetTabelle(m_AdresseSuche);
    m_Liste.AddColumn("Suchbegriff", 80, "Suchbegriff");
    m_Liste.AddColumn("Adresse", 280, &adresseColumnText);
    m_Liste.AddColumn("Telefon", 100, "telefon");
    m_Liste.AddColumn("Telefax", 100, "telefax");
    m_Liste.AddColumn("Mobiltelefon", 100, "mobiltelefon");
    m_Liste.SetExtendedStyle(LVS_EX_FULLROWSELECT);

    for (CXComboBox* box :
         {&m_cbAdressquelle, &m_cbAnrede, &m_cbTitel, &m_cbMobilVorwahl, &m_cbPosition, &m_cbMobilVorwahlPrivat})
    {
        box->SetFont("Arial", 10, 400);
        box->SetButtonBitmap(IDB_PK_COMBO);
    }
    // Salutation and title have fixed choices and are filled once; FillLists reloads only the
    // other four boxes.
    m_cbAnrede.ResetContent();
    for (const char* anrede : {"Herr", "Frau"})
        m_cbAnrede.AddString(anrede);
    m_cbTitel.ResetContent();
    for (const char* titel : {"Dr.", "Dr. Dr.", "Prof.", "Prof. Dr.", "Prof. Dr. Dr."})
        m_cbTitel.AddString(titel);

    // Nothing is changed yet, so Save returns true without writing, and this call just fills the
    // choice lists and blanks the form.
    SaveAndReset();
    return TRUE;
}

// The customer row must be read before the addresses, because their IDs come from it.
void CPkEditDlg::loadAll(int idPerson)
{
    m_Person.Seek(idPerson);
    m_PK.GetByPerson(unsigned(idPerson));
    m_AdressePrivat.Seek(int(m_PK.IDAdrPrivat));
    m_AdresseFirma.Seek(int(m_PK.IDAdrFirma));
}

void CPkEditDlg::LoadPerson(int idPerson)
{
    loadAll(idPerson);
    if (GetSafeHwnd())
        m_linkNeueFirmendaten.ShowWindow(m_AdresseFirma.ID ? SW_SHOW : SW_HIDE);
    ShowData();
}

// Copies the records into the controls. takeControls is the way back, so a field added to one must
// be added to the other, or a save would overwrite the stored value or lose the typed one.
void CPkEditDlg::ShowData()
{
    if (!GetSafeHwnd())
        return;
    // Setting the firm name raises the same change notification as typing; the flag makes
    // OnChangeFirmenName ignore it, so loading a prospect starts no search.
    m_bFilling = true;
    m_cbAdressquelle.SetText(m_PK.Adressquelle);
    m_cbAnrede.SetText(m_Person.Anrede);
    m_editDurchwahl = m_Person.Durchwahl;
    m_editDurchwahlFax = m_Person.DurchwahlFax;
    m_editEmail = m_Person.Email;
    m_editGeburtsdatum = m_Person.Geburtsdatum.StandardText();
    m_editMobiltelefon = m_Person.Mobiltelefon;
    m_cbMobilVorwahl.SetText(m_Person.MobilVorwahl);
    m_editMobiltelefonPrivat = m_Person.MobiltelefonPrivat;
    m_cbMobilVorwahlPrivat.SetText(m_Person.MobilVorwahlPrivat);
    m_editName.SetText(m_Person.Name);
    m_cbPosition.SetText(m_Person.Position);
    m_cbTitel.SetText(m_Person.Titel);
    m_editVorname.SetText(m_Person.Vorname);
    m_editPrivatOrt = m_AdressePrivat.Ort;
    m_editPrivatPlz = m_AdressePrivat.Plz;
    m_editPrivatStrasse = m_AdressePrivat.Strasse;
    m_editPrivatTelefon = m_AdressePrivat.Telefon;
    m_editPrivatTelefonVorwahl = m_AdressePrivat.TelefonVorwahl;
    ShowFirma();
    m_bFilling = false;
}

void CPkEditDlg::ShowFirma()
{
    // The former value is restored rather than false, because ShowData calls this while its own
    // filling is still going on; other callers come with the flag unset.
    const bool filling = m_bFilling;
    m_bFilling = true;
    m_editFirmenName = m_AdresseFirma.FirmenName;
    m_editFirmenName2 = m_AdresseFirma.FirmenName2;
    m_editOrt = m_AdresseFirma.Ort;
    m_editPlz = m_AdresseFirma.Plz;
    m_editStrasse = m_AdresseFirma.Strasse;
    m_editTelefax = m_AdresseFirma.Telefax;
    m_editTelefaxVorwahl = m_AdresseFirma.TelefaxVorwahl;
    m_editTelefon = m_AdresseFirma.Telefon;
    m_editTelefonVorwahl = m_AdresseFirma.TelefonVorwahl;
    m_bFilling = filling;
}

// A firm with an ID is an existing row: its fields are locked and the link for entering a new firm
// is shown. With ID 0 the fields are open and the link is hidden. Must be called after each change
// of m_AdresseFirma.ID that the form should reflect.
void CPkEditDlg::EnableFirmaFields()
{
    const bool linked = m_AdresseFirma.ID != 0;
    m_linkNeueFirmendaten.ShowWindow(linked ? SW_SHOW : SW_HIDE);
    for (int id : kFirmaFelder)
        if (CWnd* field = GetDlgItem(id))
            field->EnableWindow(linked ? FALSE : TRUE);
}

// Blanks the records and the form but keeps the address source, so several prospects from one
// source can be entered in a row.
void CPkEditDlg::Clear()
{
    // Read before ShowData, which overwrites the box with the source of the blank customer row.
    const std::string quelle = m_cbAdressquelle.Str();
    m_PK.Blank();
    m_Person.Blank();
    m_AdressePrivat.Blank();
    m_AdresseFirma.Blank();
    ShowData();
    EnableFirmaFields();
    m_cbAdressquelle.SetText(quelle);
    // The focus goes to the first box still to be filled: the source if it is blank, otherwise the
    // salutation.
    if (Trim(quelle).empty())
        m_cbAdressquelle.SetFocus();
    else
        m_cbAnrede.SetFocus();
}

// Reloads the choices that come from the telemarketing data. The text of each box is saved first
// and put back afterwards, since emptying a box may lose it.
void CPkEditDlg::FillLists()
{
    struct Liste
    {
        CXComboBox& box;
        TelemarketingAuswahl auswahl;
    };
    const Liste listen[] = {
        {m_cbAdressquelle, TelemarketingAuswahl::Adressquelle},
        {m_cbMobilVorwahl, TelemarketingAuswahl::MobilVorwahl},
        {m_cbMobilVorwahlPrivat, TelemarketingAuswahl::MobilVorwahlPrivat},
        {m_cbPosition, TelemarketingAuswahl::Position},
    };
    for (const Liste& liste : listen)
    {
        const std::string text = liste.box.Str();
        liste.box.ResetContent();
        for (const std::string& value : TelemarketingAuswahlwerte(liste.auswahl))
            liste.box.AddString(value.c_str());
        liste.box.SetText(text);
    }
}

// Stores the form and prepares it for the next prospect. When Save fails it stops before any
// resetting, so whatever Save left in the form remains.
void CPkEditDlg::SaveAndReset()
{
    const std::string quelle = m_cbAdressquelle.Str();
    if (!Save())
        return;
    // The element type is spelled out because the pointers are of different record classes and a
    // plain braced list could not deduce a common one.
    for (CTabelle* table : std::initializer_list<CTabelle*>{&m_PAZ, &m_AdressePrivat, &m_AdresseFirma, &m_Person, &m_PK})
        table->ClearUndoList();
    FillLists();
    // Clear takes the source to keep from this box, so it has to stand there before the call.
    m_cbAdressquelle.SetText(quelle);
    Clear();
    m_Liste.UnselectAll();
}

bool CPkEditDlg::Save()
{
    // An unchanged form counts as success, so SaveAndReset goes on to clear it without a write.
    if (!m_bChanged)
        return true;
    // Blanks alone do not count as a name. The surname is the only field required here; without a
    // firm name PkSpeichern simply saves no business address.
    if (Trim(m_editName.Str()).empty())
    {
        // Nothing is written; the typed data stays for the name to be added.
        AfxMessageBox("Bitte geben Sie einen Namen ein.", MB_OK | MB_ICONEXCLAMATION);
        m_editName.SetFocus();
        return false;
    }
    // Reset before the attempt; only the ordinary failure at the end of the error branch sets it
    // again, so the next save tries once more.
    m_bChanged = false;

    // A failed write leaves the records as they were before, for the next attempt.
    const CPerson person = m_Person;
    // These copies must be taken before takeControls, which overwrites the records with the typed
    // values.
    const CAdresse privat = m_AdressePrivat, firma = m_AdresseFirma;
    const CPotentiellerKunde pk = m_PK;
    takeControls();
    // The records go in by reference, so IDs given to new rows and all derived fields arrive
    // directly in the form's members.
    PkErfassung erfassung{.person = m_Person,
                          .privat = m_AdressePrivat,
                          .firma = m_AdresseFirma,
                          .pk = m_PK,
                          .paz = m_PAZ,
                          .vorgang = m_Vorgang,
                          .adressquelle = m_cbAdressquelle.Str(),
                          .idTerminleger = m_nIDTerminleger,
                          .idVermittler = m_nIDVermittler,
                          .idUser = CKvApp::GetCurrentUserID(),
                          .userName = CKvApp::GetCurrentUser().str()};
    const PkSpeichernErgebnis ergebnis = PkSpeichern(erfassung);
    if (ergebnis == PkSpeichernErgebnis::Fehler)
    {
        // Another desk changed or deleted a row of this prospect meanwhile (told): the form
        // shows the prospect as it is now, so nothing old is stored as a change later.
        if (anderswoGeaendert({{&m_Person, person.ID},
                               {&m_AdressePrivat, privat.ID},
                               {&m_AdresseFirma, firma.ID},
                               {&m_PK, pk.ID}}))
        {
            // What was typed is given up here: the form is either reloaded from the database or
            // blanked when the person is gone or was never stored. The ID comes from the copy, as
            // m_Person may carry one from the rolled back insert.
            m_bChanged = false;
            if (person.ID && m_Person.RowExists() == 1)
                LoadPerson(int(person.ID));
            else
                Clear();
            // Still a failure for the caller, although the form has been refreshed: the typed
            // prospect was not stored.
            return false;
        }
        // The copies also bring back the old IDs. A new person that was given ID 512 in the rolled
        // back transaction returns to 0, so the next attempt inserts it instead of updating a row
        // that does not exist. The controls still hold the typed text.
        m_Person = person;
        m_AdressePrivat = privat;
        m_AdresseFirma = firma;
        m_PK = pk;
        m_bChanged = true;
        return false;
    }
    // Every stored prospect is told, with or without a firm: the caller's lists show both.
    if (m_pCaller && m_pCaller->GetSafeHwnd())
        m_pCaller->PostMessage(WM_PK_GESPEICHERT, 0, LPARAM(m_PK.ID));
    // The message is posted, not sent, and carries the customer ID by value, so SaveAndReset can
    // blank the records before the caller handles it.
    return true;
}

// Pairs each record with the ID it had before the store. For an entirely new prospect all four are
// 0, the answer is false, and Save keeps the typed data for another attempt.
bool CPkEditDlg::anderswoGeaendert(const std::vector<std::pair<CTabelle*, unsigned>>& geladen)
{
    // Only rows loaded before the store count: a new row's ID went with the rollback.
    for (const auto& [table, id] : geladen)
        if (id && (table->OthersChangedRow() || table->RowExists() == 0))
            return true;
    return false;
}

// Reads the controls without touching the IDs, which decide later between insert and update. The
// address source is not copied here; Save passes it separately, and it reaches the customer row
// through SaveForPerson.
void CPkEditDlg::takeControls()
{
    m_Person.Anrede = m_cbAnrede.Str();
    m_Person.Durchwahl = m_editDurchwahl.Str();
    m_Person.DurchwahlFax = m_editDurchwahlFax.Str();
    m_Person.Email = m_editEmail.Str();
    m_Person.Geburtsdatum = CDatum(m_editGeburtsdatum.Str().c_str());
    m_Person.Mobiltelefon = m_editMobiltelefon.Str();
    m_Person.MobilVorwahl = m_cbMobilVorwahl.Str();
    m_Person.MobiltelefonPrivat = m_editMobiltelefonPrivat.Str();
    m_Person.MobilVorwahlPrivat = m_cbMobilVorwahlPrivat.Str();
    m_Person.Name = m_editName.Str();
    m_Person.Position = m_cbPosition.Str();
    m_Person.Titel = m_cbTitel.Str();
    m_Person.Vorname = m_editVorname.Str();

    m_AdressePrivat.Ort = m_editPrivatOrt.Str();
    m_AdressePrivat.Plz = m_editPrivatPlz.Str();
    m_AdressePrivat.Strasse = m_editPrivatStrasse.Str();
    m_AdressePrivat.Telefon = m_editPrivatTelefon.Str();
    m_AdressePrivat.TelefonVorwahl = m_editPrivatTelefonVorwahl.Str();

    m_AdresseFirma.FirmenName = m_editFirmenName.Str();
    m_AdresseFirma.FirmenName2 = m_editFirmenName2.Str();
    m_AdresseFirma.Ort = m_editOrt.Str();
    m_AdresseFirma.Plz = m_editPlz.Str();
    m_AdresseFirma.Strasse = m_editStrasse.Str();
    m_AdresseFirma.Telefax = m_editTelefax.Str();
    m_AdresseFirma.TelefaxVorwahl = m_editTelefaxVorwahl.Str();
    m_AdresseFirma.Telefon = m_editTelefon.Str();
    m_AdresseFirma.TelefonVorwahl = m_editTelefonVorwahl.Str();
}

// Enter in an input field also arrives as IDOK. Only with the focus on the save button does it
// save; elsewhere it moves on to the next control.
void CPkEditDlg::OnOK()
{
    if (GetFocus() == GetDlgItem(IDOK))
    {
        // Without this check, pressing the button on a loaded but unchanged prospect would clear
        // it, since SaveAndReset resets the form even when there is nothing to write.
        if (m_bChanged)
            SaveAndReset();
        return;
    }
    NextDlgCtrl();
}

// Blanks the form and leaves the window open; the base handler, which would end the dialog, is
// deliberately not called.
void CPkEditDlg::OnCancel()
{
    Clear();
}

void CPkEditDlg::OnSchliessen()
{
    if (m_bChanged)
        SaveAndReset();
    // Forgotten only after the save above, which still needs the caller and both capturer IDs. The
    // window is just hidden, so the same object can be shown again.
    m_pCaller = nullptr;
    m_nIDTerminleger = 0;
    m_nIDVermittler = 0;
    ShowWindow(SW_HIDE);
}

void CPkEditDlg::SearchFirma(const std::string& text)
{
    if (text.empty())
        return;
    CWaitCursor wait;
    m_Liste.LoadQuery(PkFirmenSuche(text));
}

// Loads the selected list row into the firm record and the form. Without a selection, a row ID or
// a readable address, the current firm stays as it is.
void CPkEditDlg::TakeOverAdresse()
{
    const int row = m_Liste.GetFirstSelectedItem();
    if (row < 0)
        return;
    const unsigned id = m_Liste.GetRowID(row);
    if (!id)
        return;
    // Read into a local record first, so a failed read cannot spoil m_AdresseFirma.
    CAdresse listed;
    if (!listed.Seek(int(id)))
        return;
    m_AdresseFirma = listed;
    m_AdresseFirma.ID = id;
    ShowFirma();
}

// Takes the listed firm as a template: with the ID cleared, saving inserts a new address and the
// fields stay open for editing. A double click on the list links the existing address instead.
void CPkEditDlg::OnUebernehmen()
{
    TakeOverAdresse();
    // A new address with the listed data.
    m_AdresseFirma.ID = 0;
    m_bChanged = true;
    EnableFirmaFields();
}

// Links the listed firm itself: its ID is kept, so saving points the prospect to the existing row
// and the firm fields are locked.
void CPkEditDlg::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    // The index is -1 for a double click beside the rows; the present selection is used then.
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    if (item >= 0)
        m_Liste.SelectRow(item);
    TakeOverAdresse();
    m_bChanged = true;
    EnableFirmaFields();
}

// Gives up the linked firm and opens the fields for a new one. The fields must be enabled before
// the focus is set, because a disabled window cannot take it.
void CPkEditDlg::OnNeueFirmendaten()
{
    m_AdresseFirma.Blank();
    ShowFirma();
    EnableFirmaFields();
    m_editFirmenName.SetFocus();
}

// Runs at every keystroke, so typing "Mei" searches for "M", "Me" and "Mei" in turn. Emptying the
// field starts no search and leaves the last results listed.
void CPkEditDlg::OnChangeFirmenName()
{
    if (m_bFilling)
        return;
    const std::string text = m_editFirmenName.Str();
    if (!text.empty())
        SearchFirma(text);
}

void CPkEditDlg::fillOrt(CXEdit& plz, CXEdit& ort)
{
    // The code is looked up as a number, so "01067" becomes 1067 and an empty field becomes 0. The
    // town already entered is passed along, and it stays when nothing is found.
    const CString gefunden = m_Plz.GetOrtByPlz(atoi(plz.Str().c_str()), ort.Str().c_str());
    if (!gefunden.IsEmpty())
        ort = gefunden.str();
}

// Needs both town and street, since a town can have several post codes. If nothing is found, the
// entered code stays.
void CPkEditDlg::fillPlz(CXEdit& ort, CXEdit& strasse, CXEdit& plz)
{
    if (ort.Str().empty() || strasse.Str().empty())
        return;
    const CString gefunden = m_Plz.GetPlz(strasse.Str().c_str(), ort.Str().c_str());
    if (!gefunden.IsEmpty())
        plz = gefunden.str();
}

void CPkEditDlg::OnKillfocusPlz()
{
    fillOrt(m_editPlz, m_editOrt);
}

void CPkEditDlg::OnKillfocusPrivatPlz()
{
    fillOrt(m_editPrivatPlz, m_editPrivatOrt);
}

// Serves both fields, so their order does not matter: leaving the town while the street is empty
// does nothing, and leaving the street afterwards looks up the code.
void CPkEditDlg::OnKillfocusOrtStrasse()
{
    fillPlz(m_editOrt, m_editStrasse, m_editPlz);
}

void CPkEditDlg::OnKillfocusPrivatOrtStrasse()
{
    fillPlz(m_editPrivatOrt, m_editPrivatStrasse, m_editPrivatPlz);
}

void CPkEditDlg::OnKillfocusVorname()
{
    CheckDuplicate();
}

// Looks for persons with the typed first name and surname and lets the user decide in a list.
// Result 1 loads the chosen person over the typed data, 2 blanks the form, and any other result
// leaves the entry as it is.
void CPkEditDlg::CheckDuplicate()
{
    const std::string name = m_editName.Str(), vorname = m_editVorname.Str();
    // The lookup may return no answer at all; that is treated like no duplicate, so entry goes on.
    if (!PersonGleichenNamensVorhanden(name, vorname).value_or(false))
        return;
    CPersonenlisteDlg liste(this);
    liste.m_strName = name.c_str();
    liste.m_strVorname = vorname.c_str();
    const INT_PTR result = liste.DoModal();
    if (result == 1)
    {
        loadAll(int(liste.m_Person.ID));
        ShowData();
        EnableFirmaFields();
    }
    else if (result == 2)
        Clear();
}

// Marks the form even when this field was left untouched, then puts the focus on the save button,
// where Enter makes OnOK save.
void CPkEditDlg::OnKillfocusMobiltelefonPrivat()
{
    m_bChanged = true;
    if (CWnd* speichern = GetDlgItem(IDOK))
        speichern->SetFocus();
}

// Finds a prospect by address: a search dialog gives the address, then its persons decide. None
// ends with a message, a single one is loaded directly, and with several the user picks one.
// Cancelling either dialog leaves the form unchanged.
void CPkEditDlg::OnSuchen()
{
    CAdresseSuchen suche(this);
    if (suche.DoModal() != IDOK)
        return;
    // A reference into the search dialog's object, valid because that object lives until the end
    // of this method.
    CAdresse& adresse = suche.m_Adresse;
    const int anzahl = adresse.GetAnzahlPersonen();
    if (anzahl == 0)
    {
        AfxMessageBox("In der von Ihnen gewählten Adresse befindet sich keine Person!");
        return;
    }
    int idPerson = 0;
    if (anzahl == 1)
        idPerson = int(adresse.GetPerson().ID);
    else
    {
        CPersonWaehlenDlg waehlen(this);
        waehlen.m_nIDAdr = int(adresse.ID);
        if (waehlen.DoModal() != IDOK)
            return;
        idPerson = waehlen.m_nIDPerson;
    }
    LoadPerson(idPerson);
}
