/*
 * Lets the user pick a property, an activity or a Vermittler and passes it to a CAuswahlZuordnung
 * created for the logged-in user. Change handlers enable the action buttons once there is
 * something to act on. A button's handler carries out its one operation and ends the dialog with
 * IDOK. The dialog stays open when the question before deleting activities is not answered with
 * yes, or when VermittlerZuordnen returns false.
 */
#include "addresses/EigenschaftVorgangZuordnenDlg.h"

#include "addresses/AuswahlZuordnung.h"
#include "addresses/ZuordnenRes.h"
#include "addresses/records/AdressListen.h"
#include "core/Clock.h"
#include "core/Escape.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"

#include <ctime>

// Both combo boxes report choosing, typing and leaving to the same handler. Typing sends no
// CBN_SELCHANGE, so without CBN_EDITCHANGE the buttons would lag behind the text.
BEGIN_MESSAGE_MAP(CEigenschaftVorgangZuordnenDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ZU_EIGENSCHAFTEN, OnItemchangedEigenschaften)
ON_CBN_SELCHANGE(IDC_ZU_VORGANG, OnVorgangGeaendert)
ON_CBN_KILLFOCUS(IDC_ZU_VORGANG, OnVorgangGeaendert)
ON_CBN_EDITCHANGE(IDC_ZU_VORGANG, OnVorgangGeaendert)
ON_CBN_SELCHANGE(IDC_ZU_VERMITTLER, OnVermittlerGeaendert)
ON_CBN_KILLFOCUS(IDC_ZU_VERMITTLER, OnVermittlerGeaendert)
ON_CBN_EDITCHANGE(IDC_ZU_VERMITTLER, OnVermittlerGeaendert)
ON_BN_CLICKED(IDC_ZU_EIGENSCHAFT_ZUORDNEN, OnEigenschaftZuordnen)
ON_BN_CLICKED(IDC_ZU_EIGENSCHAFT_ENTFERNEN, OnEigenschaftEntfernen)
ON_BN_CLICKED(IDC_ZU_VORGANG_ZUORDNEN, OnVorgangZuordnen)
ON_BN_CLICKED(IDC_ZU_VORGANG_ENTFERNEN, OnVorgangEntfernen)
ON_BN_CLICKED(IDC_ZU_VERMITTLER_ZUORDNEN, OnVermittlerZuordnen)
END_MESSAGE_MAP()

CEigenschaftVorgangZuordnenDlg::CEigenschaftVorgangZuordnenDlg(CWnd* parent)
    : CDialog(IDD_EIGENSCHAFT_VORGANG_ZUORDNEN, parent)
{
    m_Eigenschaft.Init("adreigenschaft");
    // Date and time come from a single reading of the clock, so they cannot fall on different
    // sides of midnight. They are set in the constructor because the first data exchange in
    // OnInitDialog already shows them.
    const std::time_t now = RecordNow();
    std::tm t{};
    localtime_r(&now, &t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d.%m.%Y", &t);
    m_strDatum = buf;
    std::strftime(buf, sizeof buf, "%H:%M:%S", &t);
    m_strZeit = buf;
}

CEigenschaftVorgangZuordnenDlg::~CEigenschaftVorgangZuordnenDlg() = default;

void CEigenschaftVorgangZuordnenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ZU_VORGANG_ZUORDNEN, m_btnVorgangZuordnen);
    DDX_Control(dx, IDC_ZU_VORGANG_ENTFERNEN, m_btnVorgangEntfernen);
    DDX_Control(dx, IDC_ZU_VERMITTLER_ZUORDNEN, m_btnVermittlerZuordnen);
    DDX_Control(dx, IDC_ZU_EIGENSCHAFT_ZUORDNEN, m_btnEigenschaftZuordnen);
    DDX_Control(dx, IDC_ZU_EIGENSCHAFT_ENTFERNEN, m_btnEigenschaftEntfernen);
    DDX_Control(dx, IDC_ZU_EIGENSCHAFTEN, m_ListeEigenschaften);
    DDX_Control(dx, IDC_ZU_VORGANG, m_comboVorgang);
    DDX_Control(dx, IDC_ZU_DATUM, m_editDatum);
    DDX_Control(dx, IDC_ZU_VERMITTLER, m_comboVermittler);
    DDX_Text(dx, IDC_ZU_VERMITTLER, m_strVermittler);
    DDX_Text(dx, IDC_ZU_DATUM, m_strDatum);
    DDX_Text(dx, IDC_ZU_ZEIT, m_strZeit);
    DDX_Text(dx, IDC_ZU_VORGANG, m_strVorgang);
}

BOOL CEigenschaftVorgangZuordnenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CEigenschaftText& text = m_Eigenschaft.GetText();
    text.Exists(1);
    m_ListeEigenschaften.SetTabelle(text);
    m_ListeEigenschaften.AddColumn("Eigenschaften", 150, "Text");
    m_ListeEigenschaften.LoadQuery(EigenschaftTextListe(text));
    m_Vermittler.Exists(1);
    // The list text is an SQL expression: Vorname "Anna" and Name "Berg" appear as "Anna Berg".
    // The full name, not an ID, is what OnVermittlerZuordnen passes on later.
    m_comboVermittler.Init(&m_Vermittler, "CONCAT(Vorname, ' ', Name)", &m_strVermittler, "", "Name");
    m_comboVermittler.LoadData();
    m_VorgangStandard.Exists(1);
    m_comboVorgang.Init(&m_VorgangStandard, "Titel", &m_strVorgang);
    m_comboVorgang.LoadData();
    return TRUE;
}

void CEigenschaftVorgangZuordnenDlg::OnOK()
{
    // Return moves on; only the action buttons end the dialog.
    NextDlgCtrl();
}

void CEigenschaftVorgangZuordnenDlg::OnItemchangedEigenschaften(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auto* change = reinterpret_cast<NMLISTVIEW*>(hdr);
    // Moving from one row to another also reports the row that loses the selection. Only a row
    // that becomes selected counts, so deselecting keeps the remembered ID and the state of the
    // buttons.
    if (!(change->uNewState & LVIS_SELECTED) || change->iItem < 0)
        return;
    m_nIDEigenschaftText = m_ListeEigenschaften.GetRowID(change->iItem);
    m_btnEigenschaftZuordnen.EnableWindow(TRUE);
    m_btnEigenschaftEntfernen.EnableWindow(TRUE);
}

void CEigenschaftVorgangZuordnenDlg::OnVorgangGeaendert()
{
    // Brings the text of the controls into the members first; otherwise the test would see the
    // previous title. A title of blanks only counts as empty and disables both buttons.
    UpdateData(TRUE);
    const BOOL titel = !Trim(m_strVorgang.str()).empty();
    m_btnVorgangZuordnen.EnableWindow(titel);
    m_btnVorgangEntfernen.EnableWindow(titel);
}

void CEigenschaftVorgangZuordnenDlg::OnVermittlerGeaendert()
{
    UpdateData(TRUE);
    m_btnVermittlerZuordnen.EnableWindow(!Trim(m_strVermittler.str()).empty());
}

void CEigenschaftVorgangZuordnenDlg::OnEigenschaftZuordnen()
{
    // The ID was stored by OnItemchangedEigenschaften when the row was selected; the list is not
    // asked again.
    CAuswahlZuordnung(CKvApp::GetCurrentUserID()).EigenschaftZuordnen(m_nIDEigenschaftText);
    EndDialog(IDOK);
}

void CEigenschaftVorgangZuordnenDlg::OnEigenschaftEntfernen()
{
    CAuswahlZuordnung(CKvApp::GetCurrentUserID()).EigenschaftEntfernen(m_nIDEigenschaftText);
    EndDialog(IDOK);
}

void CEigenschaftVorgangZuordnenDlg::OnVorgangZuordnen()
{
    UpdateData(TRUE);
    CDatum datum;
    // Only a text of exactly ten characters, such as 05.03.2024, is taken as the date. With
    // 5.3.2024, which has eight, datum stays as constructed.
    if (m_strDatum.GetLength() == 10)
        datum = m_strDatum.str().c_str();
    CZeit zeit;
    zeit = m_strZeit.str();
    // The activities are the logged-in user's, not those of a name kept on the machine.
    CAuswahlZuordnung(CKvApp::GetCurrentUserID())
        .VorgangZuordnen(m_strVorgang.str(), datum, zeit, CKvApp::GetCurrentUserID());
    EndDialog(IDOK);
}

void CEigenschaftVorgangZuordnenDlg::OnVorgangEntfernen()
{
    UpdateData(TRUE);
    CAuswahlZuordnung zuordnung(CKvApp::GetCurrentUserID());
    // The same text is used for counting and for deleting, so the number in the question refers to
    // the same title. It works as a prefix: "Anruf" also covers "Anruf Kunde".
    const std::string titel = m_strVorgang.str();
    CString frage;
    frage.Format("Es werden %d Vorgänge gelöscht, deren Titel mit \"%s\" beginnt. Fortfahren?",
                 zuordnung.VorgaengeZaehlen(titel), titel.c_str());
    if (AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    zuordnung.VorgangEntfernen(titel);
    EndDialog(IDOK);
}

void CEigenschaftVorgangZuordnenDlg::OnVermittlerZuordnen()
{
    UpdateData(TRUE);
    // Blanks around the name are removed before it is looked up. On false the dialog stays open
    // with the entered name, so another can be tried.
    if (CAuswahlZuordnung(CKvApp::GetCurrentUserID()).VermittlerZuordnen(Trim(m_strVermittler.str())))
        EndDialog(IDOK);
}
