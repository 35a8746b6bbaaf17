/*
 * Holds three modal dialogs: one edits an address with its contact person, one searches for an
 * address, one picks a person of an address. The caller sets the input members before DoModal and
 * reads the result members after IDOK. Their OnOK handlers close the dialog only once there is a
 * saved record or a valid choice; otherwise it stays open.
 */
#include "shell/AdresseEditDlg.h"

#include "platform/afx/MessageBox.h"
#include "platform/kvdata/FieldControls.h"
#include "platform/kvimmoass/PAZ.h"
#include "shell/AdminDlgRes.h"

// Address editor

CAdresseEditDlg::CAdresseEditDlg(CWnd* parent) : CDialog(IDD_ADRESSEEDIT, parent) {}

void CAdresseEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ADR_FIRMA, m_strFirma);
    DDX_Text(dx, IDC_ADR_ANREDE, m_strAnrede);
    DDX_Text(dx, IDC_ADR_TITEL, m_strTitel);
    DDX_Text(dx, IDC_ADR_VORNAME, m_strVorname);
    DDX_Text(dx, IDC_ADR_NAME, m_strName);
    DDX_Text(dx, IDC_ADR_STRASSE, m_strStrasse);
    DDX_Text(dx, IDC_ADR_PLZ, m_strPlz);
    DDX_Text(dx, IDC_ADR_ORT, m_strOrt);
    DDX_Text(dx, IDC_ADR_VORWAHL, m_strVorwahl);
    DDX_Text(dx, IDC_ADR_TELEFON, m_strTelefon);
    DDX_Text(dx, IDC_ADR_EMAIL, m_strEmail);
    DDX_Text(dx, IDC_ADR_BEMERKUNG, m_strBemerkung);
}

BOOL CAdresseEditDlg::OnInitDialog()
{
    // Only a stored address is asked for its person; for a new one the person's texts stay as they
    // were.
    if (m_Adresse.ID)
    {
        CPerson person = m_Adresse.GetPerson();
        m_strAnrede = person.Anrede.c_str();
        m_strTitel = person.Titel.c_str();
        m_strVorname = person.Vorname.c_str();
        m_strName = person.Name.c_str();
        m_strEmail = person.Email.c_str();
    }
    m_strFirma = m_Adresse.FirmenName.c_str();
    m_strStrasse = m_Adresse.Strasse.c_str();
    m_strPlz = m_Adresse.Plz.c_str();
    m_strOrt = m_Adresse.Ort.c_str();
    m_strVorwahl = m_Adresse.TelefonVorwahl.c_str();
    m_strTelefon = m_Adresse.Telefon.c_str();
    m_strBemerkung = m_Adresse.Bemerkung.c_str();
    // The members have to be filled before this call, because it copies them into the controls
    // through DoDataExchange.
    BOOL focus = CDialog::OnInitDialog();
    // Each edit holds no more than its column stores, so nothing typed is cut off unseen.
    const CPerson person;
    const std::pair<int, const char*> adresse[] = {
        {IDC_ADR_FIRMA, "FirmenName"}, {IDC_ADR_STRASSE, "Strasse"},        {IDC_ADR_PLZ, "Plz"},
        {IDC_ADR_ORT, "Ort"},          {IDC_ADR_VORWAHL, "TelefonVorwahl"}, {IDC_ADR_TELEFON, "Telefon"}};
    for (const auto& [id, column] : adresse)
        LimitToColumn(GetDlgItem(id), m_Adresse, column);
    const std::pair<int, const char*> personen[] = {{IDC_ADR_ANREDE, "Anrede"},
                                                    {IDC_ADR_TITEL, "Titel"},
                                                    {IDC_ADR_VORNAME, "Vorname"},
                                                    {IDC_ADR_NAME, "Name"},
                                                    {IDC_ADR_EMAIL, "Email"}};
    for (const auto& [id, column] : personen)
        LimitToColumn(GetDlgItem(id), person, column);
    return focus;
}

void CAdresseEditDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Blanks alone do not count as an entry. Trim works on temporary copies, so the texts are
    // saved as typed.
    if (CString(m_strName).Trim().IsEmpty() && CString(m_strFirma).Trim().IsEmpty())
    {
        AfxMessageBox("Bitte geben Sie einen Namen oder eine Firma ein.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The database layer has reported a failed write; the entries stay for another try.
    if (!Speichern())
        return;
    EndDialog(IDOK);
}

// Saves the address, then the person, then their assignment, since each step uses an ID from the
// one before. False means that the address or the person was not written, and OnOK then keeps the
// dialog open.
bool CAdresseEditDlg::Speichern()
{
    m_Adresse.FirmenName = m_strFirma.str();
    m_Adresse.Strasse = m_strStrasse.str();
    m_Adresse.Plz = m_strPlz.str();
    m_Adresse.Ort = m_strOrt.str();
    m_Adresse.TelefonVorwahl = m_strVorwahl.str();
    m_Adresse.Telefon = m_strTelefon.str();
    m_Adresse.Bemerkung = m_strBemerkung.str();
    // Only an empty search term is filled, so an existing one survives a change of name. Name
    // "Weber" with company "Muster GmbH" gives "Weber"; without a name it is "Muster GmbH".
    if (m_Adresse.Suchbegriff.empty())
        m_Adresse.SetSuchbegriff((m_strName.IsEmpty() ? m_strFirma : m_strName).str());
    if (!m_Adresse.QuickSave())
        return false;

    // Starts from the address's current person and overwrites only what the dialog shows, so the
    // person's other fields are kept.
    CPerson person = m_Adresse.GetPerson();
    person.Anrede = m_strAnrede.str();
    person.Titel = m_strTitel.str();
    person.Vorname = m_strVorname.str();
    person.Name = m_strName.str();
    person.Email = m_strEmail.str();
    person.SetAnsprache();
    // For a new address the ID exists only after the QuickSave above.
    person.IDAdr = int(m_Adresse.ID);
    if (!person.QuickSave())
        return false;
    // The persons of an address are those assigned to it: the person picker lists them so.
    CPAZ zuordnung;
    // The assignment has to go to the same database as the address it refers to.
    zuordnung.SetDatabase(m_Adresse.GetDatabase());
    zuordnung.Add(person, int(m_Adresse.ID), "", true);
    m_Adresse.SelectPerson(int(person.ID));
    return true;
}

// Address search

BEGIN_MESSAGE_MAP(CAdresseSuchen, CDialog)
ON_EN_CHANGE(IDC_ADR_SUCHBEGRIFF, OnChangeSuchbegriff)
ON_NOTIFY(NM_DBLCLK, IDC_ADR_LISTE, OnDblclkListe)
END_MESSAGE_MAP()

CAdresseSuchen::CAdresseSuchen(CWnd* parent) : CDialog(IDD_ADRESSESUCHEN, parent) {}

void CAdresseSuchen::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ADR_LISTE, m_Liste);
}

BOOL CAdresseSuchen::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Liste.Init();
    m_Liste.LoadData();
    // The row can be selected only after the list is loaded. Without an ID the search starts with
    // no preselected row.
    if (m_Adresse.ID)
        m_Liste.SelectRowByID(m_Adresse.ID);
    return TRUE;
}

// Runs on each change of the search text and loads the list anew, so the rows always fit what is
// typed.
void CAdresseSuchen::OnChangeSuchbegriff()
{
    CString text;
    GetDlgItemText(IDC_ADR_SUCHBEGRIFF, text);
    m_Liste.SetSuchbegriff(text.str());
    m_Liste.LoadData();
}

void CAdresseSuchen::OnOK()
{
    m_Liste.GetFirstSelectedItem();
    // Takes the first selected row; 0 means that none is selected. Seek then loads the address
    // into m_Adresse, and if that fails the user gets the same message and can choose again.
    const unsigned id = m_Liste.GetNextSelectedID();
    if (!id || !m_Adresse.Seek(int(id)))
    {
        AfxMessageBox("Bitte wählen Sie eine Adresse aus.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_Adresse.SelectPerson(0);
    EndDialog(IDOK);
}

void CAdresseSuchen::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    // The double-clicked row is the one chosen.
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    // A double click beside the rows gives -1. The selection then stays as it is, and OnOK takes
    // the row selected before or asks for one.
    if (item >= 0)
        m_Liste.SelectRow(item);
    OnOK();
}

// Person picker

BEGIN_MESSAGE_MAP(CPersonWaehlenDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ADR_PERSONEN, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_ADR_PERSONEN, OnDblclkListe)
END_MESSAGE_MAP()

CPersonWaehlenDlg::CPersonWaehlenDlg(CWnd* parent) : CDialog(IDD_PERSONWAEHLEN, parent) {}

void CPersonWaehlenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ADR_PERSONEN, m_Liste);
}

BOOL CPersonWaehlenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Liste.Init(nullptr);
    // The persons listed depend on m_nIDAdr, so the caller has to set it before DoModal.
    m_Liste.LoadData(m_nIDAdr);
    return TRUE;
}

void CPersonWaehlenDlg::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    // The row whose state changed, selected or not, is the one the picker holds.
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    // Without a valid row the person held so far stays, so a notification for no particular item
    // does not clear the choice.
    MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr;
    if (row)
        m_Liste.m_Person.GetData(row);
}

void CPersonWaehlenDlg::OnOK()
{
    // Relies on the person that OnItemchangedListe has stored, not on the list's selection; an ID
    // of 0 means that no row has been taken yet.
    if (!m_Liste.m_Person.ID)
    {
        AfxMessageBox("Bitte wählen Sie eine Person aus.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_nIDPerson = int(m_Liste.m_Person.ID);
    EndDialog(IDOK);
}

void CPersonWaehlenDlg::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    // The double-clicked row is the one chosen.
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    // Selecting a row whose state changes brings its person in through OnItemchangedListe, which
    // has to happen before OnOK reads it.
    if (item >= 0)
        m_Liste.SelectRow(item);
    OnOK();
}
