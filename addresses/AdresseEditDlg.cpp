/*
 * Edits an address and its persons and writes to the database while the user moves from field to
 * field, not just at OK. Focus handlers call SaveAdresse or SavePerson, which copy the fields into
 * m_Adresse or m_Person, write the differences from the copies last read (m_AdresseGelesen,
 * m_PersonGelesen) and show the result again. A new address is therefore inserted when the dialog
 * opens, and OnCancel has to undo what was written. The handlers check closing() so that focus
 * changes at the end save nothing.
 */
#include "addresses/AdresseEditDlg.h"

#include "addresses/EheleuteEditDlg.h"
#include "addresses/resource.h"
#include "core/Escape.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"

#include <cctype>
#include <cstdlib>

namespace
{
// A message the dialog posts to itself when the extension field loses the focus, handled by
// OnDurchwahlVerlassen.
const UINT WM_DURCHWAHL_VERLASSEN = WM_USER + 1;
// Each edit with the column it stands for: 'a' of the address, 'p' of the person.
struct EditColumn
{
    int id;
    char table;
    const char* column;
};
// Used in OnInitDialog to limit each edit to the length of its column. The remark is missing here
// although it is in kEdits, so this table sets no limit for it.
const EditColumn kColumns[] = {
    {IDC_KUNDENNUMMER, 'a', "Kundennummer"},
    {IDC_SUCHBEGRIFF, 'a', "Suchbegriff"},
    {IDC_FIRMENNAME, 'a', "FirmenName"},
    {IDC_FIRMENNAME2, 'a', "FirmenName2"},
    {IDC_FIRMENANSPRACHE, 'a', "FirmenAnsprache"},
    {IDC_FIRMENANSPRACHE2, 'a', "FirmenAnsprache2"},
    {IDC_STRASSE, 'a', "Strasse"},
    {IDC_POSTFACH, 'a', "Postfach"},
    {IDC_PLZPOSTFACH, 'a', "Plzpostfach"},
    {IDC_LAND, 'a', "Land"},
    {IDC_PLZ, 'a', "Plz"},
    {IDC_ORT, 'a', "Ort"},
    {IDC_TELEFONVORWAHL, 'a', "TelefonVorwahl"},
    {IDC_TELEFON, 'a', "Telefon"},
    {IDC_DURCHWAHL, 'p', "Durchwahl"},
    {IDC_TELEFAXVORWAHL, 'a', "TelefaxVorwahl"},
    {IDC_TELEFAX, 'a', "Telefax"},
    {IDC_FIRMENEMAIL, 'a', "FirmenEmail"},
    {IDC_URL, 'a', "URL"},
    {IDC_VORNAME, 'p', "Vorname"},
    {IDC_NAME, 'p', "Name"},
    {IDC_GEBURTSNAME, 'p', "Geburtsname"},
    {IDC_MOBILTELEFON, 'p', "Mobiltelefon"},
    {IDC_ABTEILUNG, 'p', "Abteilung"},
    {IDC_POSITION, 'p', "Position"},
    {IDC_BERUF, 'p', "Beruf"},
    {IDC_GEBURTSORT, 'p', "Geburtsort"},
    {IDC_STAATSANG, 'p', "Staatsang"},
    {IDC_ANSPRACHE, 'p', "Ansprache"},
    {IDC_ANSPRACHEPRIVAT, 'p', "AnsprachePrivat"},
    {IDC_EMAIL, 'p', "Email"},
};

// The comparison is exact, so these words must stay the same as the entries that OnInitDialog puts
// into the list. "Firma" is also offered there but is no couple.
bool isCouple(const CString& anrede)
{
    return anrede == "Eheleute" || anrede == "Frau und Herr" || anrede == "Familie";
}

// Writes what changed since the record was read, over what was read.
template <class Record> void writeChanged(Record& record, Record& gelesen)
{
    // The copy serves as a base for comparison only while it belongs to the same row. With another
    // ID, as after a change of person, the record finds its changes without it, and after a
    // successful write it becomes the new copy. After a failure the old copy stays.
    if (gelesen.ID == record.ID)
        record.UpdateChanged(gelesen);
    else if (record.UpdateChanged())
        gelesen = record;
}

bool allDigits(const std::string& text)
{
    if (text.empty())
        return false;
    // unsigned char matters: isdigit is undefined for the negative values that umlauts can have as
    // plain char.
    for (unsigned char c : text)
        if (!std::isdigit(c))
            return false;
    return true;
}
} // namespace

// The position in this list ties an ID to its control: DoDataExchange binds kEdits[i] to
// m_Edits[i], and show() finds the control by the same index. The array size has to be changed
// together with the list, since missing entries would silently become ID 0.
const std::array<int, 32> CAdresseEditDlg::kEdits = {
    IDC_KUNDENNUMMER, IDC_SUCHBEGRIFF,  IDC_FIRMENNAME,    IDC_FIRMENNAME2,    IDC_FIRMENANSPRACHE,
    IDC_FIRMENANSPRACHE2, IDC_STRASSE,  IDC_POSTFACH,      IDC_PLZPOSTFACH,    IDC_LAND,
    IDC_PLZ,          IDC_ORT,          IDC_TELEFONVORWAHL, IDC_TELEFON,       IDC_DURCHWAHL,
    IDC_TELEFAXVORWAHL, IDC_TELEFAX,    IDC_FIRMENEMAIL,   IDC_URL,            IDC_BEMERKUNG,
    IDC_VORNAME,      IDC_NAME,         IDC_GEBURTSNAME,   IDC_MOBILTELEFON,   IDC_ABTEILUNG,
    IDC_POSITION,     IDC_BERUF,        IDC_GEBURTSORT,    IDC_STAATSANG,      IDC_ANSPRACHE,
    IDC_ANSPRACHEPRIVAT, IDC_EMAIL};

// Person fields that need nothing beyond saving share OnPersonFeld. Town and street share one
// handler, because whichever is filled last completes the pair needed to look up the post code.
BEGIN_MESSAGE_MAP(CAdresseEditDlg, CDialog)
ON_EN_KILLFOCUS(IDC_VORNAME, OnKillfocusVorname)
ON_EN_KILLFOCUS(IDC_NAME, OnKillfocusName)
ON_EN_KILLFOCUS(IDC_FIRMENNAME, OnKillfocusFirmenname)
ON_EN_KILLFOCUS(IDC_PLZ, OnKillfocusPlz)
ON_EN_KILLFOCUS(IDC_ORT, OnKillfocusOrtOderStrasse)
ON_EN_KILLFOCUS(IDC_STRASSE, OnKillfocusOrtOderStrasse)
ON_EN_KILLFOCUS(IDC_TELEFONVORWAHL, OnKillfocusTelefonVorwahl)
ON_EN_KILLFOCUS(IDC_TELEFON, OnKillfocusTelefon)
ON_EN_KILLFOCUS(IDC_DURCHWAHL, OnKillfocusDurchwahl)
ON_MESSAGE(WM_DURCHWAHL_VERLASSEN, OnDurchwahlVerlassen)
ON_EN_KILLFOCUS(IDC_ANSPRACHE, OnKillfocusAnsprache)
ON_EN_KILLFOCUS(IDC_KUNDENNUMMER, OnKillfocusKundennummer)
ON_EN_SETFOCUS(IDC_KUNDENNUMMER, OnSetfocusKundennummer)
ON_EN_KILLFOCUS(IDC_MOBILTELEFON, OnPersonFeld)
ON_EN_KILLFOCUS(IDC_STAATSANG, OnPersonFeld)
ON_CBN_SELCHANGE(IDC_ANREDE, OnPersonFeld)
ON_CBN_KILLFOCUS(IDC_ANREDE, OnPersonFeld)
ON_CBN_SELCHANGE(IDC_FAMILIENSTAND, OnPersonFeld)
ON_CBN_KILLFOCUS(IDC_FAMILIENSTAND, OnPersonFeld)
ON_CBN_SELCHANGE(IDC_TITEL, OnPersonFeld)
ON_CBN_KILLFOCUS(IDC_MOBILVORWAHL, OnPersonFeld)
ON_CBN_SELCHANGE(IDC_FIRMENANREDE, OnSelchangeFamilienanrede)
ON_BN_CLICKED(IDC_PERSONNEU, OnPersonHinzufuegen)
ON_BN_CLICKED(IDC_PERSONLOESCHEN, OnPersonLoeschen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_PERSONEN, OnItemchangedPersonen)
END_MESSAGE_MAP()

CAdresseEditDlg::CAdresseEditDlg(CWnd* parent)
    : CDialog(IDD_ADRESSEEDIT, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
}

CAdresseEditDlg::~CAdresseEditDlg() = default;

void CAdresseEditDlg::DoDataExchange(CDataExchange* dx)
{
    // Only controls are bound here. Values travel through text() and show(), so UpdateData neither
    // fetches nor overwrites what is typed.
    CDialog::DoDataExchange(dx);
    for (size_t i = 0; i < kEdits.size(); ++i)
        DDX_Control(dx, kEdits[i], m_Edits[i]);
    DDX_Control(dx, IDC_GEBURTSDATUM, m_Geburtsdatum);
    DDX_Control(dx, IDC_FIRMENANREDE, m_FirmenAnrede);
    DDX_Control(dx, IDC_ANREDE, m_Anrede);
    DDX_Control(dx, IDC_TITEL, m_Titel);
    DDX_Control(dx, IDC_MOBILVORWAHL, m_MobilVorwahl);
    DDX_Control(dx, IDC_FAMILIENSTAND, m_Familienstand);
    DDX_Control(dx, IDC_KONTAKTEREIGNIS, m_Kontaktereignis);
    DDX_Control(dx, IDC_VERMITTLER, m_ComboVermittler);
    DDX_Control(dx, IDC_POSTFACHANSCHREIBEN, m_Postanschrift);
    DDX_Control(dx, IDC_GEBURTSTAGWICHTIG, m_Wichtig);
    DDX_Control(dx, IDC_PERSONNEU, m_PersonHinzufuegen);
    DDX_Control(dx, IDC_PERSONLOESCHEN, m_PersonLoeschen);
    DDX_Control(dx, IDC_PERSONEN, m_ListePersonen);
}

// Reads the control itself rather than a member, so it returns what is on the screen now. OnOK
// also uses it for the label of the OK button.
CString CAdresseEditDlg::text(int id)
{
    CString value;
    GetDlgItemText(id, value);
    return value;
}

// Shown values are the program's, not the user's: they neither relabel OK nor count as typed.
void CAdresseEditDlg::show(int id, const std::string& value)
{
    for (size_t i = 0; i < kEdits.size(); ++i)
        if (kEdits[i] == id)
        {
            m_Edits[i].SetText(value.c_str());
            return;
        }
    if (id == IDC_GEBURTSDATUM)
    {
        m_Geburtsdatum.SetText(value.c_str());
        return;
    }
    // A text that is already there is not written again, so the redisplay after each save leaves
    // unchanged combos alone.
    if (CWnd* w = GetDlgItem(id); w && w->GetWindowText() != CString(value.c_str()))
        w->SetWindowText(value.c_str());
}

BOOL CAdresseEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // An empty person is enough here: only its column definitions are needed.
    const CPerson columns;
    for (const EditColumn& c : kColumns)
        LimitToColumn(GetDlgItem(c.id), c.table == 'a' ? static_cast<const CTabelle&>(m_Adresse) : columns,
                      c.column);
    for (const char* item : {"Eheleute", "Frau und Herr", "Familie", "Firma"})
        m_FirmenAnrede.AddString(item);
    for (const char* item : {"Frau", "Herr"})
        m_Anrede.AddString(item);
    for (const char* item : {"Dr.", "Dr. Dr.", "Prof.", "Prof. Dr.", "Prof. Dr. Dr."})
        m_Titel.AddString(item);
    for (const char* item : {"verheiratet", "ledig", "geschieden", "verwitwet", "unbekannt"})
        m_Familienstand.AddString(item);

    // The caller puts an existing address into m_Adresse before the dialog runs; ID 0 means a new
    // one. The agent is set before the insert so that the new row already carries it.
    if (!m_Adresse.ID)
    {
        m_bNeu = true;
        m_Adresse.IDVermittler = int(m_Vermittler.GetID(CKvApp::GetCurrentUser().GetString()));
        // The address needs its ID at once, for persons, links and calls; Cancel removes it.
        m_Adresse.Insert();
        // Entry 4 of the list above is "unbekannt". ShowPerson and SavePerson use the same number,
        // so the order of the entries must not change.
        m_Familienstand.SetCurSel(4);
    }
    // Taken after the insert, so the copy has the same ID as the record and writeChanged can
    // compare the two.
    m_AdresseGelesen = m_Adresse;
    LoadMobilVorwahlen();
    showAdresse();

    // The contact person chosen for the address comes first; without one the person is looked up
    // by the address ID.
    if (m_Adresse.getIDPerson())
        m_Person.GetPerson(m_Adresse.getIDPerson());
    else
        m_Person.Get(int(m_Adresse.ID));
    m_PersonGelesen = m_Person;
    ShowPerson();

    m_ListePersonen.Init(&m_PAZ);
    reloadPersonen();

    m_Kontaktereignis.Init(&m_VorgangStandard, "Titel", nullptr, "Kontaktereignis");
    m_Kontaktereignis.LoadData();
    // A contact event can be recorded only together with a new address; OnOK ignores the field for
    // an existing one.
    if (!m_bNeu)
    {
        m_Kontaktereignis.EnableWindow(FALSE);
        if (CWnd* label = GetDlgItem(IDC_KONTAKTEREIGNIS_LABEL))
            label->EnableWindow(FALSE);
    }
    m_ComboVermittler.Init(&m_Vermittler, "CONCAT(Vorname, ' ', Name)", nullptr, "", "Name");
    m_ComboVermittler.LoadData();
    m_ComboVermittler.Select(m_Vermittler.GetVermittler(UINT(m_Adresse.IDVermittler)).c_str());
    // Once an agent is assigned, only users with full rights may change it.
    if (m_Adresse.IDVermittler && !CKvApp::CurrentUserHasMaxRights())
        m_ComboVermittler.EnableWindow(FALSE);

    m_FirmenAnrede.SetFocus();
    return FALSE;
}

void CAdresseEditDlg::LoadMobilVorwahlen()
{
    // Emptying a combo also clears its text field, so the typed prefix is saved and put back.
    const CString typed = m_MobilVorwahl.GetWindowText();
    m_MobilVorwahl.ResetContent();
    for (const std::string& vorwahl : addressentry::MobilVorwahlen())
        m_MobilVorwahl.AddString(vorwahl.c_str());
    m_MobilVorwahl.SetWindowText(typed);
}

void CAdresseEditDlg::showAdresse()
{
    // The table holds pointers to the record's own strings, so it always shows their present
    // values. FirmenAnrede is a combo and takes the last branch of show().
    const std::pair<int, const std::string*> fields[] = {
        {IDC_KUNDENNUMMER, &m_Adresse.Kundennummer},   {IDC_SUCHBEGRIFF, &m_Adresse.Suchbegriff},
        {IDC_FIRMENANREDE, &m_Adresse.FirmenAnrede},   {IDC_FIRMENNAME, &m_Adresse.FirmenName},
        {IDC_FIRMENNAME2, &m_Adresse.FirmenName2},     {IDC_FIRMENANSPRACHE, &m_Adresse.FirmenAnsprache},
        {IDC_FIRMENANSPRACHE2, &m_Adresse.FirmenAnsprache2}, {IDC_STRASSE, &m_Adresse.Strasse},
        {IDC_POSTFACH, &m_Adresse.Postfach},           {IDC_PLZPOSTFACH, &m_Adresse.Plzpostfach},
        {IDC_LAND, &m_Adresse.Land},                   {IDC_PLZ, &m_Adresse.Plz},
        {IDC_ORT, &m_Adresse.Ort},                     {IDC_TELEFONVORWAHL, &m_Adresse.TelefonVorwahl},
        {IDC_TELEFON, &m_Adresse.Telefon},             {IDC_TELEFAXVORWAHL, &m_Adresse.TelefaxVorwahl},
        {IDC_TELEFAX, &m_Adresse.Telefax},             {IDC_FIRMENEMAIL, &m_Adresse.FirmenEmail},
        {IDC_URL, &m_Adresse.URL},                     {IDC_BEMERKUNG, &m_Adresse.Bemerkung},
    };
    for (const auto& [id, value] : fields)
        show(id, *value);
    m_Postanschrift.SetCheck(m_Adresse.PostfachAnschreiben ? BST_CHECKED : BST_UNCHECKED);
}

void CAdresseEditDlg::ShowPerson()
{
    const std::pair<int, const std::string*> fields[] = {
        {IDC_ANREDE, &m_Person.Anrede},
        {IDC_TITEL, &m_Person.Titel},
        {IDC_VORNAME, &m_Person.Vorname},
        {IDC_NAME, &m_Person.Name},
        {IDC_GEBURTSNAME, &m_Person.Geburtsname},
        {IDC_MOBILVORWAHL, &m_Person.MobilVorwahl},
        {IDC_MOBILTELEFON, &m_Person.Mobiltelefon},
        {IDC_ABTEILUNG, &m_Person.Abteilung},
        {IDC_POSITION, &m_Person.Position},
        {IDC_BERUF, &m_Person.Beruf},
        {IDC_GEBURTSORT, &m_Person.Geburtsort},
        {IDC_STAATSANG, &m_Person.Staatsang},
        {IDC_ANSPRACHE, &m_Person.GetAnsprache()},
        {IDC_ANSPRACHEPRIVAT, &m_Person.AnsprachePrivat},
        {IDC_EMAIL, &m_Person.Email},
        {IDC_DURCHWAHL, &m_Person.Durchwahl},
    };
    for (const auto& [id, value] : fields)
        show(id, *value);
    show(IDC_GEBURTSDATUM, m_Person.Geburtsdatum.StandardText());
    m_Wichtig.SetCheck(m_Person.GeburtstagWichtig ? BST_CHECKED : BST_UNCHECKED);
    // Without a stored person the marital status is shown as "unbekannt" rather than as the
    // record's initial value.
    m_Familienstand.SetCurSel(m_Person.ID ? m_Person.Familienstand : 4);
}

void CAdresseEditDlg::SaveAdresse()
{
    const std::string firma = text(IDC_FIRMENNAME).str();
    // Without a firm's name or a surname there is nothing to store yet; what was stored stays.
    if (firma.empty() && text(IDC_NAME).IsEmpty())
        return;
    m_Adresse.Bemerkung = text(IDC_BEMERKUNG).str();
    m_Adresse.PostfachAnschreiben = m_Postanschrift.GetCheck() == BST_CHECKED ? 1 : 0;
    m_Adresse.FirmenAnrede = text(IDC_FIRMENANREDE).str();
    m_Adresse.FirmenName = firma;
    m_Adresse.FirmenName2 = text(IDC_FIRMENNAME2).str();
    // Clearing the first salutation line asks for a generated one: the record makes both lines
    // anew, and text in the second field is replaced too. With text in the first line both fields
    // are taken as they are.
    if (text(IDC_FIRMENANSPRACHE).IsEmpty())
    {
        m_Adresse.Briefanrede();
        show(IDC_FIRMENANSPRACHE, m_Adresse.FirmenAnsprache);
        show(IDC_FIRMENANSPRACHE2, m_Adresse.FirmenAnsprache2);
    }
    else
    {
        m_Adresse.FirmenAnsprache = text(IDC_FIRMENANSPRACHE).str();
        m_Adresse.FirmenAnsprache2 = text(IDC_FIRMENANSPRACHE2).str();
    }
    m_Adresse.FirmenEmail = text(IDC_FIRMENEMAIL).str();
    // Uses the ID given when the dialog opened. In automatic mode the result replaces whatever the
    // field holds, so it is shown at once.
    m_Adresse.Kundennummer = addressentry::Kundennummer(text(IDC_KUNDENNUMMER).str(), m_Adresse.ID, m_Global);
    show(IDC_KUNDENNUMMER, m_Adresse.Kundennummer);
    m_Adresse.Land = text(IDC_LAND).str();
    m_Adresse.Ort = text(IDC_ORT).str();
    m_Adresse.Plz = text(IDC_PLZ).str();
    m_Adresse.Plzpostfach = text(IDC_PLZPOSTFACH).str();
    m_Adresse.Postfach = text(IDC_POSTFACH).str();
    m_Adresse.Strasse = text(IDC_STRASSE).str();
    // The name fields may be newer than m_Person, since the address can be saved before the
    // person. A temporary record therefore carries the names on the screen to the search term.
    CPerson typed;
    typed.Name = text(IDC_NAME).str();
    typed.Vorname = text(IDC_VORNAME).str();
    typed.Titel = text(IDC_TITEL).str();
    m_Adresse.SetSuchbegriff(addressentry::Suchbegriff(text(IDC_SUCHBEGRIFF).str(), firma, typed));
    m_Adresse.Telefax = text(IDC_TELEFAX).str();
    m_Adresse.TelefaxVorwahl = text(IDC_TELEFAXVORWAHL).str();
    m_Adresse.TelefonVorwahl = text(IDC_TELEFONVORWAHL).str();
    m_Adresse.Telefon = text(IDC_TELEFON).str();
    m_Adresse.URL = text(IDC_URL).str();
    m_Adresse.IDVermittler = int(m_Vermittler.GetID(text(IDC_VERMITTLER).GetString()));
    m_Adresse.LastEdit.Today();
    // Checked right before writing. A deleted row has then been reported to the user, and neither
    // the address nor its calls are written.
    if (!adresseVorhanden())
        return;
    // An ID of 0 is still possible here if the insert on opening gave none; the insert is then
    // tried again.
    if (m_Adresse.ID)
        writeChanged(m_Adresse, m_AdresseGelesen);
    else if (m_Adresse.Insert())
        m_AdresseGelesen = m_Adresse;
    // Calls from these numbers are assigned to the address; person 0 means none in particular.
    // SavePerson assigns calls with the person's ID.
    m_Anrufe.Assign(m_Adresse.GetTelefonnummer(), int(m_Adresse.ID), 0);
    m_Anrufe.Assign(m_Adresse.GetTelefaxnummer(), int(m_Adresse.ID), 0);
    showAdresse();
}

void CAdresseEditDlg::SavePerson()
{
    m_Person.Anrede = text(IDC_ANREDE).str();
    m_Person.Beruf = text(IDC_BERUF).str();
    m_Person.Vorname = text(IDC_VORNAME).str();
    m_Person.Name = text(IDC_NAME).str();
    m_Person.Email = text(IDC_EMAIL).str();
    // GetCurSel gives -1 when nothing is selected, which is stored as 4, "unbekannt".
    m_Person.Familienstand = m_Familienstand.GetCurSel() >= 0 ? m_Familienstand.GetCurSel() : 4;
    m_Person.Titel = text(IDC_TITEL).str();
    m_Person.MobilVorwahl = text(IDC_MOBILVORWAHL).str();
    m_Person.Mobiltelefon = text(IDC_MOBILTELEFON).str();
    m_Person.Geburtsdatum = text(IDC_GEBURTSDATUM);
    m_Person.Geburtsname = text(IDC_GEBURTSNAME).str();
    m_Person.Geburtsort = text(IDC_GEBURTSORT).str();
    m_Person.AnsprachePrivat = text(IDC_ANSPRACHEPRIVAT).str();
    m_Person.Abteilung = text(IDC_ABTEILUNG).str();
    m_Person.Position = text(IDC_POSITION).str();
    m_Person.Durchwahl = text(IDC_DURCHWAHL).str();
    m_Person.GeburtstagWichtig = m_Wichtig.GetCheck() == BST_CHECKED ? 1 : 0;
    // The salutation is generated from the record until the user types one. The flag belongs to
    // the person in the fields and is cleared when another one is shown.
    if (!m_bAnspracheGetippt)
        m_Person.SetAnsprache();
    m_Person.Staatsang = text(IDC_STAATSANG).str();
    addressentry::SplitName(m_Person);
    // Nothing of an address another desk deleted is written: not its person nor its calls.
    if (!adresseVorhanden())
        return;
    // A stored person is updated; one without an ID is inserted once it has a first name or
    // surname; with neither, nothing is written. The address is assigned before the insert so that
    // the row carries it, while the link in m_PAZ comes after it because it needs the new person.
    if (m_Person.ID)
        writeChanged(m_Person, m_PersonGelesen);
    else if (!m_Person.Vorname.empty() || !m_Person.Name.empty())
    {
        m_Person.AssignAdresse(int(m_Adresse.ID));
        if (m_Person.Insert())
            m_PersonGelesen = m_Person;
        m_PAZ.Add(m_Person, int(m_Adresse.ID), "", false);
    }
    // Puts a suggestion into the field alone; the next SaveAdresse reads it from there and stores
    // it.
    if (text(IDC_FIRMENNAME).IsEmpty() && text(IDC_SUCHBEGRIFF).IsEmpty() && !m_Person.Name.empty())
        show(IDC_SUCHBEGRIFF, addressentry::PersonSuchbegriff(m_Person.Name, m_Person.Vorname, m_Person.Titel));
    m_Adresse.SelectPerson(int(m_Person.ID));
    m_Anrufe.Assign(m_Adresse.GetTelefonnummer(), int(m_Adresse.ID), int(m_Person.ID));
    m_Anrufe.Assign(m_Person.GetMobiltelefonnummer(), int(m_Adresse.ID), int(m_Person.ID));
    // Shows what the record made of the input: "Anna Muster" typed as first name without a surname
    // now stands in both fields.
    ShowPerson();
}

bool CAdresseEditDlg::adresseVorhanden()
{
    // A person for an address another desk deleted would belong to nothing.
    if (!m_Adresse.ID || m_Adresse.RowExists() != 0)
        return true;
    m_Adresse.TellRowDeleted();
    return false;
}

void CAdresseEditDlg::reloadPersonen()
{
    // Filling the list can send selection notifications. The flag keeps OnItemchangedPersonen from
    // taking them for a choice by the user and switching persons.
    m_bLoadingList = true;
    m_ListePersonen.LoadData(int(m_Adresse.ID));
    m_bLoadingList = false;
}

void CAdresseEditDlg::duplicateCheck()
{
    // The result is not used: the warning informs and does not stop the entry. The check works on
    // the records, so the callers save first.
    m_Vorhanden.Check(m_Adresse, m_Person);
}

void CAdresseEditDlg::OnKillfocusVorname()
{
    if (closing())
        return;
    SavePerson();
    reloadPersonen();
}

void CAdresseEditDlg::OnKillfocusName()
{
    if (closing())
        return;
    SavePerson();
    reloadPersonen();
    duplicateCheck();
}

void CAdresseEditDlg::OnKillfocusFirmenname()
{
    if (closing())
        return;
    SaveAdresse();
    duplicateCheck();
}

void CAdresseEditDlg::OnKillfocusPlz()
{
    if (closing())
        return;
    // A post code is a number: one with letters finds no town and what was typed stays.
    const std::string plz = Trim(text(IDC_PLZ).str());
    if (allDigits(plz))
    {
        // The lookup takes a number, so "01067" is searched as 1067. The town already typed is
        // passed along, and an empty result leaves it in the field.
        const CString ort = m_Plz.GetOrtByPlz(std::atoi(plz.c_str()), text(IDC_ORT));
        if (!ort.IsEmpty())
            show(IDC_ORT, ort.str());
    }
    SaveAdresse();
}

void CAdresseEditDlg::OnKillfocusOrtOderStrasse()
{
    if (closing())
        return;
    const CString ort = text(IDC_ORT), strasse = text(IDC_STRASSE);
    // The reverse lookup needs both town and street. A post code that is found replaces the typed
    // one; without a result the typed one stays.
    if (!ort.IsEmpty() && !strasse.IsEmpty())
    {
        const CString plz = m_Plz.GetPlz(strasse, ort);
        if (!plz.IsEmpty())
            show(IDC_PLZ, plz.str());
    }
    SaveAdresse();
}

void CAdresseEditDlg::OnKillfocusTelefonVorwahl()
{
    // The filled prefix is only shown here and reaches the record with the next SaveAdresse. The
    // setting counts as on when the user has never set it.
    if (closing() || !m_UserVal.GetZahl("ADRESSEN Eingabe Telefaxnummer automatisch einsetzen", 1))
        return;
    show(IDC_TELEFAXVORWAHL,
         addressentry::TelefaxVorwahl(text(IDC_TELEFONVORWAHL).str(), text(IDC_TELEFAXVORWAHL).str()));
}

void CAdresseEditDlg::OnKillfocusTelefon()
{
    if (closing())
        return;
    // The telefax is filled before SaveAdresse so that it is stored in the same step. The search
    // for similar addresses follows, since it compares the saved telephone number.
    if (m_UserVal.GetZahl("ADRESSEN Eingabe Telefaxnummer automatisch einsetzen", 1))
        show(IDC_TELEFAX, addressentry::Telefax(text(IDC_TELEFON).str(), text(IDC_TELEFAX).str()));
    SaveAdresse();
    duplicateCheck();
}

void CAdresseEditDlg::OnKillfocusDurchwahl()
{
    // Where the focus went is known once it has arrived.
    if (!closing())
        PostMessage(WM_DURCHWAHL_VERLASSEN, 0, 0);
}

LRESULT CAdresseEditDlg::OnDurchwahlVerlassen(WPARAM, LPARAM)
{
    // Moving on to the next field (Enter) leads to the telefax, where only the extension is left to
    // type at the end of the number; a field the user clicked keeps the focus.
    CWnd* durchwahl = GetDlgItem(IDC_DURCHWAHL);
    // If the focus is on the next tab stop, the user moved on in order and is led to the telefax.
    // If it is elsewhere, or the telefax is empty, nothing happens.
    if (closing() || !durchwahl || GetFocus() != GetNextDlgTabItem(durchwahl) ||
        text(IDC_TELEFAX).IsEmpty())
        return 0;
    for (size_t i = 0; i < kEdits.size(); ++i)
        if (kEdits[i] == IDC_TELEFAX)
        {
            m_Edits[i].SetFocus();
            // Equal start and end select nothing and place the caret there: after "4711-" it is
            // SetSel(5, 5), ready for the extension.
            const int end = m_Edits[i].GetWindowText().GetLength();
            m_Edits[i].SetSel(end, end);
        }
    return 0;
}

void CAdresseEditDlg::OnKillfocusAnsprache()
{
    if (closing())
        return;
    const CString typed = text(IDC_ANSPRACHE);
    // Only a text that differs from the record counts as typed. The flag has to be set before
    // SavePerson, which would otherwise generate the salutation again.
    if (typed.str() != m_Person.GetAnsprache())
    {
        m_Person.SetAnsprache(typed.str());
        m_bAnspracheGetippt = true;
    }
    SavePerson();
}

void CAdresseEditDlg::OnKillfocusKundennummer()
{
    if (closing())
        return;
    // The number is only checked here and is stored with the next SaveAdresse. If it is taken, the
    // focus goes back to the field.
    if (m_Adresse.IstKundennummerBereitsVergeben(text(IDC_KUNDENNUMMER).str()))
    {
        AfxMessageBox("Diese Kundennummer ist bereits vergeben!", MB_OK);
        GetDlgItem(IDC_KUNDENNUMMER)->SetFocus();
    }
}

void CAdresseEditDlg::OnSetfocusKundennummer()
{
    // Automatic numbers follow from the ID: there is nothing to type.
    if (!closing() && m_Global.GetZahl("ADRESSEN Kundennummern automatisch vergeben", 0))
        NextDlgCtrl();
}

void CAdresseEditDlg::OnPersonFeld()
{
    if (!closing())
        SavePerson();
}

void CAdresseEditDlg::OnSelchangeFamilienanrede()
{
    if (closing() || !m_bNeu)
        return;
    CString anrede;
    // The selected list entry is read instead of the text field, which may still show the old text
    // during this notification. Without a selection the string stays empty and is no couple.
    const int sel = m_FirmenAnrede.GetCurSel();
    if (sel >= 0)
        m_FirmenAnrede.GetLBText(sel, anrede);
    if (!isCouple(anrede))
        return;
    // The couples dialog works directly on this dialog's records through the pointers below, so
    // the chosen form of address is put into the record first.
    m_Adresse.FirmenAnrede = anrede.str();
    CEheleuteEditDlg dlg(this);
    dlg.m_pAdresse = &m_Adresse;
    dlg.m_pPerson1 = &m_Person;
    dlg.m_pPerson2 = &m_Partner;
    dlg.m_pPAZ = &m_PAZ;
    if (dlg.DoModal() != IDOK)
        return;
    NextDlgCtrl();
    show(IDC_FIRMENANREDE, m_Adresse.FirmenAnrede);
    show(IDC_FIRMENNAME, m_Adresse.FirmenName);
    show(IDC_FIRMENANSPRACHE, m_Adresse.FirmenAnsprache);
    // The second line continues the first ("Sehr geehrte Frau Muster, sehr geehrter ...").
    std::string zweite = m_Adresse.FirmenAnsprache2;
    if (!zweite.empty())
        zweite = ToLower(zweite.substr(0, 1)) + zweite.substr(1);
    show(IDC_FIRMENANSPRACHE2, zweite);
    show(IDC_SUCHBEGRIFF, m_Adresse.Suchbegriff);
    // The couples dialog wrote both records whole.
    m_AdresseGelesen = m_Adresse;
    m_PersonGelesen = m_Person;
    reloadPersonen();
    // The person must be shown before SaveAdresse, which reads the names from the fields. It also
    // stores the second salutation line as shown, with its small first letter.
    ShowPerson();
    SaveAdresse();
}

void CAdresseEditDlg::OnPersonHinzufuegen()
{
    // The person in the fields is saved before the record is emptied. The address is assigned
    // after Blank, which would clear it, and the flag is reset so that the new person gets a
    // generated salutation.
    SavePerson();
    reloadPersonen();
    m_Person.Blank();
    m_Person.AssignAdresse(int(m_Adresse.ID));
    m_bAnspracheGetippt = false;
    ShowPerson();
    m_Anrede.SetFocus();
}

void CAdresseEditDlg::OnPersonLoeschen()
{
    // Zero or less means that no person was deleted, so there is nothing to refresh.
    if (m_ListePersonen.DeleteSelected(true) <= 0)
        return;
    reloadPersonen();
    // The person in the fields may be one of those deleted.
    CPerson still;
    // The test uses a record of its own, so a person who still exists keeps the unsaved changes
    // held in m_Person.
    if (m_Person.ID && !still.Seek(int(m_Person.ID)))
    {
        m_Person.Blank();
        m_Person.AssignAdresse(int(m_Adresse.ID));
        m_Adresse.SelectPerson(0);
        ShowPerson();
    }
}

void CAdresseEditDlg::OnItemchangedPersonen(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (closing() || m_bLoadingList)
        return;
    const int item = m_ListePersonen.GetFirstSelectedItem();
    m_PersonLoeschen.EnableWindow(item >= 0);
    if (item < 0)
        return;
    const unsigned id = m_ListePersonen.GetRowID(item);
    // A click on the person already shown must not reload it, as that would discard what is typed
    // in the fields.
    if (!id || id == m_Person.ID)
        return;
    // The order matters: SavePerson stores the fields for the former person and selects that one
    // for the address. After that the new person is loaded, copied as the base for comparison and
    // selected instead, and the address row is written so that the choice lasts.
    SavePerson();
    m_Person.Seek(int(id));
    m_PersonGelesen = m_Person;
    m_bAnspracheGetippt = false;
    ShowPerson();
    m_Adresse.SelectPerson(int(id));
    writeChanged(m_Adresse, m_AdresseGelesen);
}

void CAdresseEditDlg::OnOK()
{
    // Enter in a field moves on; only the OK button itself ends the dialog.
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok || GetFocus() != ok)
    {
        NextDlgCtrl();
        return;
    }
    // A contact event is demanded only for a new address, with the setting switched on and while
    // the button reads "S&peichern". The dialog stays open until one is chosen.
    if (text(IDOK) == "S&peichern" && m_bNeu && m_Global.GetZahl("ADRESSEN Kontaktereignis ist Pflicht", 0) &&
        text(IDC_KONTAKTEREIGNIS).IsEmpty())
    {
        AfxMessageBox("Bitte wählen Sie ein Kontaktereignis!", MB_OK);
        m_Kontaktereignis.SetFocus();
        return;
    }
    // The same condition under which SaveAdresse would return without storing, caught here so that
    // the user is told.
    if (text(IDC_FIRMENNAME).IsEmpty() && text(IDC_NAME).IsEmpty())
    {
        AfxMessageBox("Bitte geben Sie einen Firmen- oder Nachnamen ein.", MB_OK);
        GetDlgItem(IDC_FIRMENNAME)->SetFocus();
        return;
    }
    SaveAdresse();
    SavePerson();
    const CString kontakt = text(IDC_KONTAKTEREIGNIS);
    if (m_bNeu && !kontakt.IsEmpty())
    {
        CVorgang vorgang;
        vorgang.InsertUserVorgang(m_Adresse.ID, kontakt.str());
    }
    // Set only after the checks, so that the handlers keep working if the dialog stays open. From
    // here on, focus changes caused by closing save nothing more.
    m_bClosing = true;
    // Dropping the undo lists makes the changes written so far final. These are the same five
    // records that OnCancel undoes; a record added to one list belongs in the other as well.
    for (CTabelle* t : {static_cast<CTabelle*>(&m_Adresse), static_cast<CTabelle*>(&m_Person),
                        static_cast<CTabelle*>(&m_Partner), static_cast<CTabelle*>(&m_PAZ),
                        static_cast<CTabelle*>(&m_ListePersonen.m_Person)})
        t->ClearUndoList();
    m_Anrufe.Forget();
    EndDialog(IDOK);
}

void CAdresseEditDlg::OnCancel()
{
    // Set first, because a field losing the focus while the dialog closes would otherwise save
    // again what is being undone. For a new address the undo also removes the row inserted on
    // opening.
    m_bClosing = true;
    // The person list deletes through a record of its own; its deletions are undone as well.
    CTabelle::UndoChanges({&m_Adresse, &m_Person, &m_Partner, &m_PAZ, &m_ListePersonen.m_Person});
    // The calls assigned during the saves are kept apart from the records' undo lists and are
    // taken back separately.
    m_Anrufe.Revert();
    EndDialog(IDCANCEL);
}

bool EditAdresse(CAdresse& adresse)
{
    CAdresseEditDlg dlg(nullptr);
    // A record without an ID starts a new address, and other values it may hold are not taken
    // over. The caller's record is replaced only after OK; after Cancel it stays as it was.
    if (adresse.ID)
        dlg.m_Adresse = adresse;
    if (dlg.DoModal() != IDOK)
        return false;
    adresse = dlg.m_Adresse;
    return true;
}
