#include "shell/UserEditDlg.h"

#include "core/Datenbank.h"
#include "core/SqlSecretScope.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/NumberText.h"
#include "family/kvdata/windows/KvApp.h"
#include "shell/AddressLink.h"
#include "shell/AdminDlgRes.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

BEGIN_MESSAGE_MAP(CUserEditDlg, CBkDialog)
ON_EN_KILLFOCUS(IDC_ADMIN_RECHTE, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_ADMIN_PASSWORT, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_ADMIN_NAME, OnKillfocusFeld)
ON_EN_CHANGE(IDC_ADMIN_RECHTE, OnChangeRechte)
ON_WM_TIMER()
ON_BN_CLICKED(IDC_ADMIN_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_ADMIN_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_ADMIN_ADRESSE, OnAdresse)
ON_BN_CLICKED(IDC_ADMIN_ZUORDNEN, OnZuordnen)
ON_BN_CLICKED(IDC_ADMIN_UEBERNEHMEN, OnUebernehmen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ADMIN_LISTE, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_ADMIN_LISTE, OnDblclkListe)
END_MESSAGE_MAP()

CUserEditDlg::CUserEditDlg(CWnd* parent) : CBkDialog(IDD_USEREDIT, parent) {}

CUserEditDlg::~CUserEditDlg() = default;

void CUserEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ADMIN_UEBERNEHMEN, m_ctrlUebernehmen);
    DDX_Control(dx, IDC_ADMIN_HINZUFUEGEN, m_ctrlHinzufuegen);
    DDX_Control(dx, IDC_ADMIN_LOESCHEN, m_ctrlLoeschen);
    DDX_Control(dx, IDC_ADMIN_ZUORDNEN, m_ctrlZuordnen);
    DDX_Control(dx, IDC_ADMIN_ADRESSE, m_ctrlAdresse);
    DDX_Control(dx, IDC_ADMIN_TELEFON, m_ctrlTelefonblock);
    DDX_Control(dx, IDC_ADMIN_BRIEFKOPF, m_ctrlBriefkopf);
    DDX_Control(dx, IDC_ADMIN_BEMERKUNG, m_ctrlBemerkung);
    DDX_Control(dx, IDC_ADMIN_LISTE, m_Liste);
    DDX_Control(dx, IDC_ADMIN_SPIN, m_spinRechte);
    DDX_Control(dx, IDC_ADMIN_PASSWORT, m_editPasswort);
    DDX_Control(dx, IDC_ADMIN_NAME, m_editName);
}

BOOL CUserEditDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    // The menu checks the rights too, but the telemarketing module opens this dialog as well.
    m_bDarfAendern = CKvApp::CurrentUserHasMaxRights() != FALSE;
    m_ctrlUebernehmen.Show(m_bUebernehmenZeigen);
    m_Liste.Init();
    m_Liste.LoadData();
    m_spinRechte.SetRange(0, int(CUser::kMaxRightsLevel));
    // The edit holds no more than the column stores.
    LimitToColumn(&m_editName, m_User, "Name");
    m_ctrlHinzufuegen.EnableWindow(m_bDarfAendern);
    Refresh();
    return TRUE;
}

bool CUserEditDlg::darfNochAendern()
{
    if (!m_bDarfAendern)
        return false;
    if (CKvApp::CurrentUserHasMaxRights())
        return true;
    // Lowered or deleted on another desk meanwhile: what was typed here is not stored.
    m_bDarfAendern = false;
    m_ctrlHinzufuegen.EnableWindow(FALSE);
    Refresh();
    AfxMessageBox("Ihre Rechte wurden inzwischen geändert: Sie dürfen die Benutzer nicht mehr bearbeiten.",
                  MB_ICONEXCLAMATION);
    return false;
}

void CUserEditDlg::EnableFields(bool enable)
{
    m_bFelderAktiv = enable && m_bDarfAendern;
    for (CWnd* w : {static_cast<CWnd*>(&m_editName), static_cast<CWnd*>(&m_editPasswort),
                    GetDlgItem(IDC_ADMIN_RECHTE), static_cast<CWnd*>(&m_spinRechte)})
        if (w)
            w->EnableWindow(m_bFelderAktiv);
}

void CUserEditDlg::Refresh()
{
    m_nSelected = int(m_Liste.GetSelectedCount());
    m_Adresse.SetDatabase(m_User.GetDatabase());
    m_Adresse.GetByIDPerson(int(m_User.IDPerson));
    ShowAddress();
    m_ctrlAdresse.SetCaption(m_Adresse.ID ? "Bearbeiten..." : "Hinzufügen...");

    const bool eine = m_nSelected == 1;
    m_ctrlLoeschen.EnableWindow(m_nSelected > 0 && m_bDarfAendern);
    EnableFields(eine);
    m_ctrlAdresse.EnableWindow(eine && m_bDarfAendern);
    m_ctrlZuordnen.EnableWindow(eine && m_bDarfAendern);
    m_ctrlUebernehmen.EnableWindow(eine);

    // The stored password is a hash: the field shows nothing, and only a typed one is stored.
    m_strName = m_User.Name.c_str();
    m_strPasswort = "";
    m_nRechte = int(m_User.Rights);
    m_bRechteGeaendert = false;
    showFields();
}

void CUserEditDlg::showFields()
{
    const bool showing = std::exchange(m_bZeigeFelder, true);
    SetDlgItemText(IDC_ADMIN_NAME, m_strName);
    SetDlgItemText(IDC_ADMIN_PASSWORT, m_strPasswort);
    SetDlgItemText(IDC_ADMIN_RECHTE, CString(std::to_string(m_nRechte)));
    // The arrows count on from the level shown.
    m_spinRechte.SetPos(m_nRechte);
    m_bZeigeFelder = showing;
}

// An address ID of 0 empties the displays.
void CUserEditDlg::ShowAddress()
{
    const int id = int(m_Adresse.ID);
    m_ctrlBriefkopf.Show(id);
    m_ctrlTelefonblock.Show(id);
    m_ctrlBemerkung.Show(id);
}

void CUserEditDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    m_nSelected = int(m_Liste.GetSelectedCount());
    // The row that is selected, not the notification's item: when a second selected row is
    // deselected, the notification names the row that was left.
    const int item = m_nSelected == 1 ? m_Liste.GetFirstSelectedItem() : -1;
    MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr;
    if (row && m_Liste.m_User.GetData(row))
        m_User = &m_Liste.m_User;
    else
        m_User.Seek(0);
    Refresh();
}

void CUserEditDlg::OnHinzufuegen()
{
    if (!darfNochAendern())
        return;
    EnableFields(true);
    m_User.Seek(0);
    m_User.ID = 0;
    m_User.IDPerson = 0;
    m_strName = "";
    m_strPasswort = "";
    m_nRechte = 0;
    showFields();
    m_Adresse.Blank();
    ShowAddress();
    GotoDlgCtrl(&m_editName);
}

namespace
{
const UINT_PTR kTimerRechte = 1;
}

// The arrows beside the rights field change it while the field itself never has the focus, so
// no focus loss would write the change. It is written once the arrows rest: a write inside
// the press would keep the press down long enough for the arrows to count on by themselves.
void CUserEditDlg::OnChangeRechte()
{
    if (m_bZeigeFelder || GetFocus() == GetDlgItem(IDC_ADMIN_RECHTE))
        return;
    m_bRechteGeaendert = true;
    SetTimer(kTimerRechte, 300);
}

void CUserEditDlg::OnTimer(UINT_PTR id)
{
    if (id == kTimerRechte)
        saveChangedRechte();
}

void CUserEditDlg::saveChangedRechte()
{
    KillTimer(kTimerRechte);
    if (std::exchange(m_bRechteGeaendert, false))
        OnKillfocusFeld();
}

void CUserEditDlg::OnKillfocusFeld()
{
    if (!m_bFelderAktiv || !darfNochAendern())
        return;
    GetDlgItemText(IDC_ADMIN_NAME, m_strName);
    GetDlgItemText(IDC_ADMIN_PASSWORT, m_strPasswort);
    CString rechte;
    GetDlgItemText(IDC_ADMIN_RECHTE, rechte);
    if (!ParseIntInRange(rechte, 0, int(CUser::kMaxRightsLevel), m_nRechte))
    {
        // Said once per refused text: the focus coming back leaves the other fields again.
        if (rechte != m_strRechteAbgelehnt)
        {
            m_strRechteAbgelehnt = rechte;
            AfxMessageBox(NumberRangeMessage(0, int(CUser::kMaxRightsLevel)), MB_ICONEXCLAMATION);
            GotoDlgCtrl(GetDlgItem(IDC_ADMIN_RECHTE));
        }
        return;
    }
    m_strRechteAbgelehnt.Empty();
    // A user without a login name could never log in; nothing is written until it has one.
    if (CString(m_strName).Trim().IsEmpty())
        return;
    // Add would load the existing row of an equal name, and the next save would overwrite
    // that user's password and rights.
    if (const int taken = m_User.OtherUserNamed(m_strName.str(), m_User.ID); taken != 0)
    {
        if (taken > 0)
            AfxMessageBox("Ein Benutzer mit diesem Namen ist bereits vorhanden.", MB_OK | MB_ICONEXCLAMATION);
        m_strName = m_User.Name.c_str();
        SetDlgItemText(IDC_ADMIN_NAME, m_strName);
        return;
    }
    m_User.Name = m_strName.str();
    if (!m_strPasswort.IsEmpty())
        m_User.SetPassword(m_strPasswort.str());
    m_User.Rights = unsigned(m_nRechte);
    SaveRecord();
}

void CUserEditDlg::SaveRecord()
{
    {
        CSqlSecretScope secret;
        if (m_User.ID)
            m_User.UpdateChanged();
        else
            m_User.Add();
    }
    ReloadList();
}

void CUserEditDlg::ReloadList()
{
    const unsigned id = m_User.ID;
    m_Liste.LoadData();
    if (id)
        m_Liste.SelectRowByID(id);
    Refresh();
}

void CUserEditDlg::OnLoeschen()
{
    if (!darfNochAendern())
        return;
    m_Liste.DeleteSelected(true);
    m_Liste.LoadData();
    m_User.Seek(0);
    Refresh();
}

void CUserEditDlg::OnAdresse()
{
    if (m_User.ID && darfNochAendern())
        LinkAddress(EditLinkedAddress(m_Adresse));
}

void CUserEditDlg::OnZuordnen()
{
    if (m_User.ID && darfNochAendern())
        LinkAddress(SearchLinkedAddress(m_Adresse, true));
}

void CUserEditDlg::LinkAddress(const std::optional<AddressLink>& link)
{
    if (!link)
        return;
    m_User.IDPerson = link->idPerson;
    m_User.IDAdr = link->idAdr;
    SaveRecord();
}

void CUserEditDlg::OnUebernehmen()
{
    EndDialog(IDUEBERNEHMEN);
}

void CUserEditDlg::KeepChanges()
{
    m_User.ClearUndoList();
    m_Liste.m_User.ClearUndoList();
}

void CUserEditDlg::OnDblclkListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    KeepChanges();
    EndDialog(IDOK);
}

void CUserEditDlg::OnOK()
{
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok || GetFocus() != ok)
    {
        NextDlgCtrl();
        return;
    }
    saveChangedRechte();
    KeepChanges();
    EndDialog(IDOK);
}

// Both row objects hold undo entries (the record its updates and inserts, the list's row
// object its deletes); they are undone together, newest first, so a row renamed and then
// deleted comes back with its first name.
void CUserEditDlg::OnCancel()
{
    CTabelle::UndoChanges(std::vector<CTabelle*>{&m_User, &m_Liste.m_User});
    EndDialog(IDCANCEL);
}
