/*
 * Lets the user pick an agent from a list, edit first name and name, and link an address to it. A
 * selection change runs through SelectionChanged, which loads the row into the list's own record
 * and fills the fields, the address displays and the button states from it. The edit handlers
 * change that same record, write it and go through ReloadList back to SelectionChanged. An ID of 0
 * in the record marks a new agent that has no row yet. Writing happens at once, so OK merely drops
 * the undo entries, while Cancel plays them back.
 */
#include "shell/VermittlerEditDlg.h"

#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"
#include "shell/AddressLink.h"
#include "shell/AdminDlgRes.h"

BEGIN_MESSAGE_MAP(CVermittlerEditDlg, CBkDialog)
ON_EN_KILLFOCUS(IDC_ADMIN_NAME, OnKillfocusName)
ON_EN_KILLFOCUS(IDC_ADMIN_VORNAME, OnKillfocusName)
ON_BN_CLICKED(IDC_ADMIN_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_ADMIN_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_ADMIN_ADRESSE, OnAdresse)
ON_BN_CLICKED(IDC_ADMIN_ZUORDNEN, OnZuordnen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ADMIN_LISTE, OnItemchangedListe)
END_MESSAGE_MAP()

CVermittlerEditDlg::CVermittlerEditDlg(CWnd* parent) : CBkDialog(IDD_VERMITTLEREDIT, parent) {}

CVermittlerEditDlg::~CVermittlerEditDlg() = default;

// Binds the controls only; the name texts are not exchanged here but read and set by the handlers
// with GetDlgItemText and SetDlgItemText.
void CVermittlerEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ADMIN_ADRESSE, m_linkAdresse);
    DDX_Control(dx, IDC_ADMIN_TELEFON, m_ctrlTelefonblock);
    DDX_Control(dx, IDC_ADMIN_BRIEFKOPF, m_ctrlBriefkopf);
    DDX_Control(dx, IDC_ADMIN_BEMERKUNG, m_ctrlBemerkung);
    DDX_Control(dx, IDC_ADMIN_ZUORDNEN, m_linkZuordnen);
    DDX_Control(dx, IDC_ADMIN_LISTE, m_Liste);
    DDX_Control(dx, IDC_ADMIN_NAME, m_editName);
    DDX_Control(dx, IDC_ADMIN_VORNAME, m_editVorname);
    DDX_Control(dx, IDC_ADMIN_HINZUFUEGEN, m_btnHinzufuegen);
    DDX_Control(dx, IDC_ADMIN_LOESCHEN, m_btnLoeschen);
}

BOOL CVermittlerEditDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    // The menu checks the rights too, but the telemarketing administration opens this dialog
    // as well.
    m_bDarfAendern = CKvApp::CurrentUserHasMaxRights() != FALSE;
    m_Liste.Init();
    m_Liste.LoadData();
    LimitToColumn(&m_editName, Vermittler(), "Name");
    LimitToColumn(&m_editVorname, Vermittler(), "Vorname");
    m_btnHinzufuegen.EnableWindow(m_bDarfAendern);
    // Called directly so that fields, buttons and address displays match the selection from the
    // start, without waiting for a notification.
    SelectionChanged();
    return TRUE;
}

void CVermittlerEditDlg::EnableFields(bool enable)
{
    // The flag also guards OnKillfocusName, so without the rights nothing is written even if a
    // field loses the focus.
    m_bFelderAktiv = enable && m_bDarfAendern;
    m_editVorname.EnableWindow(m_bFelderAktiv);
    m_editName.EnableWindow(m_bFelderAktiv);
}

void CVermittlerEditDlg::RefreshAdresse()
{
    // The address is looked up in the same database as the agent. No address ID, or one that finds
    // no row, leaves a blank record, and its ID of 0 drives the displays and the link text below.
    m_Adresse.SetDatabase(Vermittler().GetDatabase());
    if (!Vermittler().IDAdr || !m_Adresse.Seek(int(Vermittler().IDAdr)))
        m_Adresse.Blank();
    // An address ID of 0 empties the displays.
    m_ctrlBriefkopf.Show(int(m_Adresse.ID));
    m_ctrlTelefonblock.Show(int(m_Adresse.ID));
    m_ctrlBemerkung.Show(int(m_Adresse.ID));
    m_linkAdresse.SetText(m_Adresse.ID ? "Bearbeiten..." : "Hinzufügen...");
    const bool eine = m_Liste.GetSelectedCount() == 1 && m_bDarfAendern;
    m_linkAdresse.EnableWindow(eine);
    m_linkZuordnen.EnableWindow(eine);
}

// Editing needs exactly one selected row, deleting one or more. With two rows selected, anzahl is
// 2, item becomes -1 and row null: the fields are disabled, while the record and the texts keep
// their last values.
void CVermittlerEditDlg::SelectionChanged()
{
    const int anzahl = int(m_Liste.GetSelectedCount());
    m_btnLoeschen.EnableWindow(anzahl > 0 && m_bDarfAendern);
    // The row that is selected, not the notification's item: when a second selected row is
    // deselected, the notification names the row that was left.
    const int item = anzahl == 1 ? m_Liste.GetFirstSelectedItem() : -1;
    MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr;
    if (row && Vermittler().GetData(row))
    {
        EnableFields(true);
        m_strVorname = Vermittler().Vorname.c_str();
        m_strName = Vermittler().Name.c_str();
        SetDlgItemText(IDC_ADMIN_VORNAME, m_strVorname);
        SetDlgItemText(IDC_ADMIN_NAME, m_strName);
    }
    else
        EnableFields(false);
    RefreshAdresse();
}

void CVermittlerEditDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    SelectionChanged();
}

// Writes nothing yet. Setting the ID to 0 makes OnKillfocusName take its Add branch once a name
// has been entered.
void CVermittlerEditDlg::OnHinzufuegen()
{
    if (!m_bDarfAendern)
        return;
    EnableFields(true);
    Vermittler().ID = 0;
    m_strVorname = "";
    m_strName = "";
    SetDlgItemText(IDC_ADMIN_VORNAME, "");
    SetDlgItemText(IDC_ADMIN_NAME, "");
    GotoDlgCtrl(&m_editVorname);
}

void CVermittlerEditDlg::OnKillfocusName()
{
    if (!m_bFelderAktiv)
        return;
    // Both fields are read whichever one was left, because the duplicate check needs the full
    // name. The trimming below works on copies, so blanks typed around a name are kept.
    GetDlgItemText(IDC_ADMIN_VORNAME, m_strVorname);
    GetDlgItemText(IDC_ADMIN_NAME, m_strName);
    // An agent without any name could not be found again; nothing is written until it has one.
    if (CString(m_strVorname).Trim().IsEmpty() && CString(m_strName).Trim().IsEmpty())
        return;
    // A positive result is a name already taken and brings the message; a negative one puts the
    // old texts back without a message. Either way nothing is written.
    if (const int taken = Vermittler().OtherAgentNamed(m_strVorname.str(), m_strName.str(), Vermittler().ID);
        taken != 0)
    {
        if (taken > 0)
            AfxMessageBox("Ein Vermittler mit diesem Namen ist bereits vorhanden.",
                          MB_OK | MB_ICONEXCLAMATION);
        // A new agent has no stored name; the record still holds the row selected before.
        const bool stored = Vermittler().ID != 0;
        m_strVorname = stored ? Vermittler().Vorname.c_str() : "";
        m_strName = stored ? Vermittler().Name.c_str() : "";
        SetDlgItemText(IDC_ADMIN_VORNAME, m_strVorname);
        SetDlgItemText(IDC_ADMIN_NAME, m_strName);
        return;
    }
    // The record takes the new names only after the check, since the refusal above restores the
    // fields from the stored names in it.
    Vermittler().Vorname = m_strVorname.str();
    Vermittler().Name = m_strName.str();
    if (Vermittler().ID)
        Vermittler().UpdateChanged();
    else
        Vermittler().Add();
    ReloadList();
}

void CVermittlerEditDlg::ReloadList()
{
    // The ID is saved first because the record belongs to the list, and a selection change during
    // the reload can load another row into it. With an ID of 0 no row is selected again.
    const unsigned id = Vermittler().ID;
    m_Liste.LoadData();
    if (id)
        m_Liste.SelectRowByID(id);
    SelectionChanged();
}

void CVermittlerEditDlg::SaveRow()
{
    // A new agent without a row is not written here; the list is merely loaded again.
    if (Vermittler().ID)
        Vermittler().UpdateChanged();
    ReloadList();
}

void CVermittlerEditDlg::OnLoeschen()
{
    if (!m_bDarfAendern)
        return;
    m_Liste.DeleteSelected(true);
    m_Liste.LoadData();
    SelectionChanged();
}

void CVermittlerEditDlg::OnAdresse()
{
    // Needs a stored agent, as SaveRow writes the link only for a record with an ID.
    if (m_bDarfAendern && Vermittler().ID)
        LinkAddress(EditLinkedAddress(m_Adresse));
}

// An agent points at an address only, so no person is picked.
void CVermittlerEditDlg::OnZuordnen()
{
    if (m_bDarfAendern && Vermittler().ID)
        LinkAddress(SearchLinkedAddress(m_Adresse, false));
}

void CVermittlerEditDlg::LinkAddress(const std::optional<AddressLink>& link)
{
    // An empty link means that nothing was chosen, and the agent keeps its address.
    if (!link)
        return;
    Vermittler().IDAdr = link->idAdr;
    SaveRow();
}

void CVermittlerEditDlg::OnOK()
{
    // Return arrives here as IDOK too. Unless the OK button has the focus, it just moves on to the
    // next control; a name field left that way is written by OnKillfocusName.
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok || GetFocus() != ok)
    {
        NextDlgCtrl();
        return;
    }
    Vermittler().ClearUndoList();
    EndDialog(IDOK);
}

void CVermittlerEditDlg::OnCancel()
{
    Vermittler().UndoChanges(false);
    EndDialog(IDCANCEL);
}
