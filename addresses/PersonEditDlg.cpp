/*
 * Edits one person and the addresses assigned to that person, saving as the user goes. Leaving a
 * field calls SavePerson, which moves the controls into m_Person and stores it; where other fields
 * may depend on the change, ShowPerson writes the record back to the controls. The address list
 * uses m_PAZ as its row record, and marking a row loads m_Adresse from it. m_Person must be filled
 * before the dialog opens, because OnInitDialog already queries by its ID. OK drops the person's
 * undo entries, Cancel applies them.
 */
#include "addresses/PersonEditDlg.h"

#include "addresses/AdressartEditDlg.h"
#include "addresses/AdresseEditDlg.h"
#include "addresses/records/AdressListen.h"
#include "addresses/resource.h"
#include "core/Escape.h"
#include "family/kvdata/windows/FieldControls.h"
#include "shell/AdresseSuchen.h"

BEGIN_MESSAGE_MAP(CPersonEditDlg, CDialog)
ON_CBN_KILLFOCUS(IDC_PERSON_ANREDE, OnKillfocusAnrede)
ON_EN_KILLFOCUS(IDC_PERSON_BRIEFANREDE, OnKillfocusBriefanrede)
ON_EN_KILLFOCUS(IDC_PERSON_BRIEFANREDEPRIVAT, OnKillfocusSpeichern)
ON_EN_KILLFOCUS(IDC_PERSON_EMAIL, OnKillfocusSpeichern)
ON_EN_KILLFOCUS(IDC_PERSON_GEBURTSDATUM, OnKillfocusSpeichern)
ON_EN_KILLFOCUS(IDC_PERSON_MOBILTELEFON, OnKillfocusSpeichern)
ON_EN_KILLFOCUS(IDC_PERSON_VORNAME, OnKillfocusSpeichern)
ON_BN_CLICKED(IDC_PERSON_WICHTIG, OnWichtig)
ON_EN_KILLFOCUS(IDC_PERSON_NAME, OnKillfocusName)
ON_CBN_KILLFOCUS(IDC_PERSON_TITEL, OnKillfocusTitel)
ON_CBN_KILLFOCUS(IDC_PERSON_MOBILVORWAHL, OnKillfocusMobilVorwahl)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_PERSON_ADRESSEN, OnItemchangedAdressen)
ON_STN_CLICKED(IDC_PERSON_ZUORDNEN, OnZuordnen)
ON_STN_CLICKED(IDC_PERSON_HINZUFUEGEN, OnHinzufuegen)
ON_STN_CLICKED(IDC_PERSON_BEARBEITEN, OnBearbeiten)
ON_STN_CLICKED(IDC_PERSON_LOESCHEN, OnLoeschen)
END_MESSAGE_MAP()

CPersonEditDlg::CPersonEditDlg(CWnd* parent) : CDialog(IDD_PERSONEDIT, parent) {}

CPersonEditDlg::~CPersonEditDlg() = default;

// The combo boxes, the list and the address panel are bound as controls only, so UpdateData does
// not carry their contents; ShowPerson and SavePerson move the combo texts with SetText and
// GetText.
void CPersonEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PERSON_TITEL, m_ctrlTitel);
    DDX_Control(dx, IDC_PERSON_MOBILVORWAHL, m_ctrlMobilVorwahl);
    DDX_Control(dx, IDC_PERSON_ANREDE, m_ctrlAnrede);
    DDX_Control(dx, IDC_PERSON_ADRESSEN, m_ctrlListe);
    DDX_Control(dx, IDC_PERSON_BRIEFKOPF, m_ctrlAdresse);
    DDX_Control(dx, IDC_PERSON_ZUORDNEN, m_ctrlZuordnen);
    DDX_Control(dx, IDC_PERSON_HINZUFUEGEN, m_ctrlHinzufuegen);
    DDX_Control(dx, IDC_PERSON_BEARBEITEN, m_ctrlBearbeiten);
    DDX_Control(dx, IDC_PERSON_LOESCHEN, m_ctrlLoeschen);
    DDX_Text(dx, IDC_PERSON_BRIEFANREDE, m_strAnsprache);
    DDX_Text(dx, IDC_PERSON_BRIEFANREDEPRIVAT, m_strAnsprachePrivat);
    DDX_Text(dx, IDC_PERSON_EMAIL, m_strEmail);
    DDX_Check(dx, IDC_PERSON_WICHTIG, m_bWichtig);
    DDX_Text(dx, IDC_PERSON_GEBURTSDATUM, m_strGeburtsdatum);
    DDX_Text(dx, IDC_PERSON_MOBILTELEFON, m_strMobiltelefon);
    DDX_Text(dx, IDC_PERSON_NAME, m_strName);
    DDX_Text(dx, IDC_PERSON_VORNAME, m_strVorname);
}

BOOL CPersonEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Kept before the first showTitle, which builds each title from this caption; reading the
    // window text later would pile one name upon another.
    GetWindowText(m_strCaption);
    // Each field holds no more than its column stores, so nothing typed is cut off unseen.
    const std::pair<int, const char*> felder[] = {{IDC_PERSON_VORNAME, "Vorname"},
                                                  {IDC_PERSON_NAME, "Name"},
                                                  {IDC_PERSON_EMAIL, "Email"},
                                                  {IDC_PERSON_MOBILTELEFON, "Mobiltelefon"},
                                                  {IDC_PERSON_BRIEFANREDE, "Ansprache"},
                                                  {IDC_PERSON_BRIEFANREDEPRIVAT, "AnsprachePrivat"},
                                                  {IDC_PERSON_GEBURTSDATUM, "Geburtsdatum"}};
    for (const auto& [id, column] : felder)
        LimitToColumn(GetDlgItem(id), m_Person, column);
    // The editor saves every field itself: the boxes never relabel its buttons.
    for (CMyComboBox* box : {&m_ctrlTitel, &m_ctrlMobilVorwahl, &m_ctrlAnrede})
        box->m_SetOK.DoNotSetSpeichernAbbrechen();
    m_ctrlAnrede.ResetContent();
    m_ctrlAnrede.AddString("Frau");
    m_ctrlAnrede.AddString("Herrn");

    m_ctrlListe.SetTabelle(m_PAZ);
    m_ctrlListe.ListFont.Set("Arial", 9, 400);
    m_ctrlListe.AddColumn("Adressart", 108, "Adressart");
    m_ctrlListe.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    LoadAdressen();
    // Marking a row raises LVN_ITEMCHANGED, so OnItemchangedAdressen can run here, before the
    // person's fields are first filled.
    m_ctrlListe.SelectFirstRow();

    FillTitel();
    FillMobilVorwahl();
    return TRUE;
}

void CPersonEditDlg::LoadAdressen()
{
    m_ctrlListe.SetQuery(PAZListeNachPerson(m_PAZ, int(m_Person.ID)));
    m_ctrlListe.LoadData();
}

// Reloads the choices so that a newly saved title is among them, then lets ShowPerson set the
// box's text again. ShowPerson overwrites the other fields too, so unsaved input must go through
// SavePerson first.
void CPersonEditDlg::FillTitel()
{
    m_ctrlTitel.SetQueryString("%s", TitelListe(m_Person).c_str());
    m_ctrlTitel.LoadData("Titel");
    ShowPerson();
}

void CPersonEditDlg::FillMobilVorwahl()
{
    m_ctrlMobilVorwahl.SetQueryString("%s", MobilVorwahlListe(m_Person).c_str());
    m_ctrlMobilVorwahl.LoadData("MobilVorwahl");
    ShowPerson();
}

void CPersonEditDlg::ShowPerson()
{
    // The stored letter salutation, or while none is stored the one that follows the name.
    m_strAnsprache = m_Person.Briefanrede().c_str();
    m_strAnsprachePrivat = m_Person.AnsprachePrivat.c_str();
    m_ctrlAnrede.SetText(m_Person.Anrede.c_str());
    m_ctrlMobilVorwahl.SetText(m_Person.MobilVorwahl.c_str());
    m_ctrlTitel.SetText(m_Person.Titel.c_str());
    m_strEmail = m_Person.Email.c_str();
    m_bWichtig = m_Person.GeburtstagWichtig;
    // Written with leading zeros, for instance 5 March 1970 as "05.03.1970": ten characters, the
    // length SavePerson demands when it reads the field back.
    const CDatum& geboren = m_Person.Geburtsdatum;
    m_strGeburtsdatum =
        geboren.IsUnset() ? "" : Format("%02d.%02d.%04d", geboren.day, geboren.month, geboren.year).c_str();
    m_strMobiltelefon = m_Person.Mobiltelefon.c_str();
    m_strName = m_Person.Name.c_str();
    m_strVorname = m_Person.Vorname.c_str();
    UpdateData(FALSE);
    showTitle();
}

// The title says whose data these are, and follows a name as soon as it is stored.
void CPersonEditDlg::showTitle()
{
    const std::string name = m_Person.GetName();
    SetWindowText(name.empty() ? m_strCaption
                               : CString(Format("%s – %s", m_strCaption.GetString(), name.c_str()).c_str()));
}

// Leaves m_strAnsprache out: the field may show a salutation merely derived from the name, and
// storing that would stop it from following later name changes. Only OnKillfocusBriefanrede stores
// it. A date such as "1.2.1980" has 8 characters instead of 10 and leaves the birthday unset.
void CPersonEditDlg::SavePerson()
{
    readControls();
    CString text;
    m_Person.AnsprachePrivat = m_strAnsprachePrivat.str();
    m_ctrlAnrede.GetText(text);
    m_Person.Anrede = text.str();
    m_ctrlMobilVorwahl.GetText(text);
    m_Person.MobilVorwahl = text.str();
    m_ctrlTitel.GetText(text);
    m_Person.Titel = text.str();
    m_Person.Email = m_strEmail.str();
    m_Person.GeburtstagWichtig = m_bWichtig;
    // Only a date typed in full (dd.mm.yyyy) is taken; any other form empties it.
    m_Person.Geburtsdatum = m_strGeburtsdatum.GetLength() == 10 ? CDatum(m_strGeburtsdatum) : CDatum();
    m_Person.Mobiltelefon = m_strMobiltelefon.str();
    m_Person.Name = m_strName.str();
    m_Person.Vorname = m_strVorname.str();
    m_Person.SaveChanged();
    showTitle();
}

void CPersonEditDlg::OnKillfocusAnrede()
{
    SavePerson();
    ShowPerson();
}

// SetAnsprache comes before SavePerson, so the salutation is stored in the same save; ShowPerson
// then displays whatever Briefanrede() gives for it.
void CPersonEditDlg::OnKillfocusBriefanrede()
{
    readControls();
    m_Person.SetAnsprache(m_strAnsprache.str());
    SavePerson();
    ShowPerson();
}

void CPersonEditDlg::OnKillfocusSpeichern()
{
    SavePerson();
}

void CPersonEditDlg::OnWichtig()
{
    SavePerson();
}

// The letter salutation may follow the name, so the fields are shown again after the save.
void CPersonEditDlg::OnKillfocusName()
{
    SavePerson();
    ShowPerson();
}

void CPersonEditDlg::OnKillfocusTitel()
{
    SavePerson();
    FillTitel();
}

void CPersonEditDlg::OnKillfocusMobilVorwahl()
{
    SavePerson();
    FillMobilVorwahl();
}

void CPersonEditDlg::OnItemchangedAdressen(NMHDR*, LRESULT* result)
{
    *result = 0;
    // One marked row enables both buttons, three enable only deleting, none disables both.
    const UINT selected = m_ctrlListe.GetSelectedCountAtLastChange();
    m_ctrlBearbeiten.EnableWindow(selected == 1);
    m_ctrlLoeschen.EnableWindow(selected > 0);
    if (!m_PAZ.ID || !m_PAZ.IDAdr)
        return;
    // Choosing an address here makes the person its contact person, at once.
    if (m_Adresse.Seek(m_PAZ.IDAdr))
        m_Adresse.StorePerson(m_PAZ.IDPerson, false);
    m_ctrlAdresse.Show(int(m_Adresse.ID));
}

// Reloads first so that a new assignment has a row to mark, and clears the old marks so that it is
// the only one. Marking it also raises OnItemchangedAdressen.
void CPersonEditDlg::SelectAssignment(unsigned id)
{
    LoadAdressen();
    m_ctrlListe.UnselectAll();
    m_ctrlListe.SelectRowByID(id);
}

// Asks for the kind of address, then for the address itself; cancelling either dialog leaves
// before anything is written.
void CPersonEditDlg::OnZuordnen()
{
    CAdressartEditDlg art(this);
    if (art.DoModal() != IDOK)
        return;
    CAdresseSuchen suche(this);
    if (suche.DoModal() != IDOK)
        return;
    SelectAssignment(m_PAZ.Add(m_Person, int(suche.m_Adresse.ID), art.m_strArt.str(), false));
}

void CPersonEditDlg::OnHinzufuegen()
{
    CAdressartEditDlg art(this);
    if (art.DoModal() != IDOK)
        return;
    CAdresse adresse;
    adresse.SelectPerson(int(m_Person.ID));
    // Inserted before the editor opens, because the assignment below needs the new address's ID.
    // Local records are used so that m_PAZ and m_Adresse stay with the marked row.
    adresse.Insert();
    CPAZ zuordnung;
    const unsigned id = zuordnung.Add(m_Person, int(adresse.ID), art.m_strArt.str(), false);
    CAdresseEditDlg dlg(this);
    dlg.m_Adresse = adresse;
    if (dlg.DoModal() != IDOK)
    {
        // Neither the address nor the assignment stays.
        zuordnung.UndoChanges(false);
        // Taken back after the assignment, so that no assignment is left naming a missing address.
        adresse.UndoChanges(false);
        return;
    }
    SelectAssignment(id);
}

void CPersonEditDlg::OnBearbeiten()
{
    // There is no ID while no address is loaded, for example after OnLoeschen has blanked the
    // record.
    if (!m_Adresse.ID)
        return;
    CAdresseEditDlg dlg(this);
    dlg.m_Adresse = m_Adresse;
    if (dlg.DoModal() != IDOK)
        return;
    // Noted before UnselectAll, since the change of marks may alter m_PAZ. Marking the row again
    // lets OnItemchangedAdressen seek the address anew, as the editor worked on a copy.
    const unsigned id = m_PAZ.ID;
    m_ctrlListe.UnselectAll();
    m_ctrlListe.SelectRowByID(id);
    m_ctrlAdresse.Show(int(m_Adresse.ID));
}

void CPersonEditDlg::OnLoeschen()
{
    // Only the marked assignments go, never the addresses; "Abbrechen" keeps this too.
    if (m_ctrlListe.DeleteSelected(true) <= 0)
        return;
    m_ctrlListe.UnselectAll();
    m_ctrlBearbeiten.EnableWindow(FALSE);
    m_ctrlLoeschen.EnableWindow(FALSE);
    // Blanked along with the panel, so that OnBearbeiten cannot open the address of a deleted
    // assignment.
    m_Adresse.Blank();
    m_ctrlAdresse.Show(0);
}

void CPersonEditDlg::OnOK()
{
    // Return moves on from field to field; only "OK" itself ends the editor.
    CWnd* focus = GetFocus();
    if (focus != GetDlgItem(IDOK))
    {
        // Moving the focus triggers the left field's kill-focus handler, and that is what saves
        // its input.
        NextDlgCtrl();
        return;
    }
    // Nothing needs saving here: the last field was stored when the focus went to the button.
    m_Person.ClearUndoList();
    EndDialog(IDOK);
}

// Undoes the changes to m_Person only; assignments added or removed meanwhile stay as they are.
void CPersonEditDlg::OnCancel()
{
    m_Person.UndoChanges(false);
    EndDialog(IDCANCEL);
}
