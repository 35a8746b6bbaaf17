/*
 * Edits the activities of one address, whose ID the caller must set in m_nIDAdr before the dialog
 * opens. A selected row goes from the list's record into m_Vorgang and from there into the
 * controls; save takes the way back, from the controls into m_Vorgang and the database, and then
 * reloads the list. The change handlers only note that something was typed, and the handlers for a
 * lost focus decide whether to save. The list's record and m_Vorgang have separate undo lists, so
 * OK and Cancel deal with both.
 */
#include "shell/VorgangEditDlg.h"

#include "family/kvdata/windows/KvApp.h"
#include "shell/ContactDlgRes.h"
#include "shell/ReturnKey.h"
#include "shell/VorgangStandardEditDlg.h"

#include <utility>

namespace
{
// The current date and time in the forms the editor fills in by itself.
CString heute()
{
    CDatum d;
    d.Today();
    return d.Str(DATUM_STANDARD);
}
CString jetzt()
{
    CZeit z;
    return z.Now();
}
} // namespace

BEGIN_MESSAGE_MAP(CVorgangEditDlg, CBkDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_VORGANG_LISTE, OnItemchangedListe)
ON_EN_CHANGE(IDC_KONTAKT_TEXT, OnChangeText)
ON_EN_CHANGE(IDC_KONTAKT_TITEL, OnChangeTitel)
ON_EN_CHANGE(IDC_VORGANG_ZEIT, OnChangeZeit)
ON_EN_CHANGE(IDC_VORGANG_DATUM, OnChangeDatum)
ON_CBN_EDITCHANGE(IDC_KONTAKT_BEARBEITER, OnEditchangeUser)
ON_EN_KILLFOCUS(IDC_KONTAKT_TEXT, OnKillfocusText)
ON_EN_KILLFOCUS(IDC_KONTAKT_TITEL, OnKillfocusTitel)
ON_EN_KILLFOCUS(IDC_VORGANG_ZEIT, OnKillfocusZeit)
ON_EN_KILLFOCUS(IDC_VORGANG_DATUM, OnKillfocusDatum)
ON_CBN_SELCHANGE(IDC_KONTAKT_BEARBEITER, OnUser)
ON_CBN_KILLFOCUS(IDC_KONTAKT_BEARBEITER, OnUser)
ON_EN_KILLFOCUS(IDC_KONTAKT_WIEDERVORLAGE, OnKillfocusWiedervorlage)
ON_BN_CLICKED(IDC_KONTAKT_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_VORGANG_STANDARD_BENUTZEN, OnStandardBenutzen)
ON_BN_CLICKED(IDC_VORGANG_STANDARD_HINZUFUEGEN, OnStandardHinzufuegen)
ON_BN_CLICKED(IDC_VORGANG_KOPIEREN, OnKopieren)
ON_BN_CLICKED(IDC_KONTAKT_LOESCHEN, OnLoeschen)
END_MESSAGE_MAP()

CVorgangEditDlg::CVorgangEditDlg(CWnd* parent) : CBkDialog(IDD_VORGANGEDIT, parent) {}

CVorgangEditDlg::~CVorgangEditDlg() = default;

void CVorgangEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_KONTAKT_BRIEFKOPF, m_ctrlAdresse);
    DDX_Control(dx, IDC_KONTAKT_TELEFON, m_ctrlTelefonblock);
    DDX_Control(dx, IDC_KONTAKT_BEMERKUNG, m_ctrlBemerkung);
    DDX_Control(dx, IDC_KONTAKT_TITEL, m_editTitel);
    DDX_Control(dx, IDC_VORGANG_ZEIT, m_editZeit);
    DDX_Control(dx, IDC_KONTAKT_TEXT, m_editText);
    DDX_Control(dx, IDC_KONTAKT_WIEDERVORLAGE, m_editWiedervorlage);
    DDX_Control(dx, IDC_VORGANG_DATUM, m_editDatum);
    DDX_Control(dx, IDC_KONTAKT_BEARBEITER, m_comboUser);
    DDX_Control(dx, IDC_VORGANG_STANDARD_BENUTZEN, m_btnStandardBenutzen);
    DDX_Control(dx, IDC_KONTAKT_HINZUFUEGEN, m_btnHinzufuegen);
    DDX_Control(dx, IDC_VORGANG_STANDARD_HINZUFUEGEN, m_btnStandardHinzufuegen);
    DDX_Control(dx, IDC_KONTAKT_LOESCHEN, m_btnLoeschen);
    DDX_Control(dx, IDC_VORGANG_LISTE, m_Liste);
}

BOOL CVorgangEditDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_editWiedervorlage.SetType(CVal::T_DATUM);
    m_Vorgang.IDAdr = unsigned(m_nIDAdr);
    // Cancel stays off until markChanged finds something to take back.
    GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
    enableFields(false);
    // The combo box is filled through m_User, which save uses again to turn the chosen name into a
    // user ID.
    m_comboUser.Init(&m_User, "Name");
    m_comboUser.LoadData();
    LimitToColumn(&m_editTitel, m_Vorgang, "Titel");
    m_Liste.Init();
    m_Liste.LoadData(m_nIDAdr);
    m_ctrlAdresse.Show(m_nIDAdr);
    m_ctrlTelefonblock.Show(m_nIDAdr);
    m_ctrlBemerkung.Show(m_nIDAdr);
    return TRUE;
}

// The two buttons that add an activity are left out on purpose: they must work while no row is
// selected.
void CVorgangEditDlg::enableFields(bool enable)
{
    for (int id : {IDC_KONTAKT_TEXT, IDC_VORGANG_DATUM, IDC_VORGANG_ZEIT, IDC_KONTAKT_TITEL,
                   IDC_VORGANG_STANDARD_BENUTZEN, IDC_KONTAKT_BEARBEITER, IDC_KONTAKT_WIEDERVORLAGE})
        GetDlgItem(id)->EnableWindow(enable);
}

// The follow-up date is missing here because save reads it from its edit directly.
void CVorgangEditDlg::readControls()
{
    GetDlgItemText(IDC_KONTAKT_TEXT, m_strText);
    GetDlgItemText(IDC_KONTAKT_TITEL, m_strTitel);
    GetDlgItemText(IDC_VORGANG_DATUM, m_strDatum);
    GetDlgItemText(IDC_VORGANG_ZEIT, m_strZeit);
    GetDlgItemText(IDC_KONTAKT_BEARBEITER, m_strUser);
}

// The caption is more than text: OnOK checks it to learn whether there are changes to keep.
// Renaming the button in one place only would break that.
void CVorgangEditDlg::markChanged()
{
    SetDlgItemText(IDOK, "S&peichern");
    GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
}

void CVorgangEditDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    // The state is taken from the whole list, as the notification concerns a single item. With
    // three rows selected, deleting and copying are enabled, but item is -1 and the fields are
    // disabled.
    const int anzahl = int(m_Liste.GetSelectedCount());
    m_btnLoeschen.EnableWindow(anzahl > 0);
    GetDlgItem(IDC_VORGANG_KOPIEREN)->EnableWindow(anzahl > 0);
    const int item = anzahl == 1 ? m_Liste.GetFirstSelectedItem() : -1;
    MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr;
    if (!row || !m_Liste.m_Vorgang.GetData(row))
    {
        enableFields(false);
        return;
    }
    enableFields(true);
    // The values are copied so that edits collect their undo entries in m_Vorgang and not in the
    // list's record. The ID is set on its own; it ties the next save to this row.
    m_Vorgang.CopyFields(m_Liste.m_Vorgang);
    m_Vorgang.ID = m_Liste.m_Vorgang.ID;
    m_nErledigt = m_Vorgang.Erledigt;
    m_strDatum = m_Vorgang.Datum.Str(DATUM_STANDARD);
    m_strUser = m_Vorgang.GetUser().c_str();
    m_strText = m_Vorgang.Text.c_str();
    m_strTitel = m_Vorgang.Titel.c_str();
    m_strZeit = m_Vorgang.Zeit.Str(ZEIT_LANG);
    m_editDatum.SetText(m_strDatum);
    m_editZeit.SetText(m_strZeit);
    m_editText.SetText(m_strText);
    m_editTitel.SetText(m_strTitel.str());
    m_editWiedervorlage.SetText(m_Vorgang.Wiedervorlagedatum.Str(DATUM_STANDARD));
    // A name that is not in the combo box is still shown, as plain text.
    if (!m_comboUser.Select(m_strUser))
        m_comboUser.SetWindowText(m_strUser);
    // Comes after the fields are filled: the shown date is what OnKillfocusDatum compares with,
    // and nothing has been typed yet.
    m_strDatumVorher = m_strDatum;
    m_bTextGeaendert = m_bTitelGeaendert = m_bZeitGeaendert = false;
}

void CVorgangEditDlg::OnChangeText()
{
    // Setting the text from code raises EN_CHANGE as well. Without the focus check, selecting a
    // row would already count as a change and turn on Cancel.
    if (kvdata::HasFocus(m_editText))
    {
        m_bTextGeaendert = true;
        markChanged();
    }
}

void CVorgangEditDlg::OnChangeTitel()
{
    if (kvdata::HasFocus(m_editTitel))
    {
        m_bTitelGeaendert = true;
        markChanged();
    }
}

void CVorgangEditDlg::OnChangeZeit()
{
    if (kvdata::HasFocus(m_editZeit))
    {
        m_bZeitGeaendert = true;
        markChanged();
    }
}

// Sets no flag of its own, because OnKillfocusDatum compares the texts instead.
void CVorgangEditDlg::OnChangeDatum()
{
    if (kvdata::HasFocus(m_editDatum))
        markChanged();
}

void CVorgangEditDlg::OnEditchangeUser()
{
    markChanged();
}

void CVorgangEditDlg::OnKillfocusText()
{
    // Tests and clears the flag in one step before saving, so leaving the field a second time
    // without typing does not write again.
    if (std::exchange(m_bTextGeaendert, false))
        save();
}

void CVorgangEditDlg::OnKillfocusTitel()
{
    if (std::exchange(m_bTitelGeaendert, false))
        save();
}

void CVorgangEditDlg::OnKillfocusZeit()
{
    if (std::exchange(m_bZeitGeaendert, false))
        save();
}

void CVorgangEditDlg::OnKillfocusDatum()
{
    CString datum;
    GetDlgItemText(IDC_VORGANG_DATUM, datum);
    if (datum != m_strDatumVorher)
        save();
}

// Runs when a user is picked from the list and again when the box is left, which also catches a
// typed name.
void CVorgangEditDlg::OnUser()
{
    save();
}

// The edit passes the loss of focus on only after a change: a new follow-up date reopens
// the activity.
void CVorgangEditDlg::OnKillfocusWiedervorlage()
{
    m_nErledigt = 0;
    save();
}

void CVorgangEditDlg::save()
{
    readControls();
    // An activity without a title is not written, and its empty date and time are not filled in
    // either. If the text of a new activity is typed first, leaving it saves nothing; once the
    // title follows, readControls fetches both and the text is stored with it.
    if (m_strTitel.IsEmpty())
        return;
    // The defaults go into the controls too, so that the screen shows what is stored.
    if (m_strDatum.IsEmpty())
    {
        m_strDatum = heute();
        m_editDatum.SetText(m_strDatum);
    }
    if (m_strZeit.IsEmpty())
    {
        m_strZeit = jetzt();
        m_editZeit.SetText(m_strZeit);
    }
    // Without this, a date filled in above would look changed when the date field is left next.
    m_strDatumVorher = m_strDatum;
    // Needed here for the ways into save that have no change handler before them, such as a user
    // picked from the list or a new follow-up date.
    markChanged();
    // Only a full dd.mm.yyyy text is a date; anything else is stored empty.
    m_Vorgang.Datum = m_strDatum;
    m_Vorgang.Erledigt = m_nErledigt;
    m_Vorgang.IDUser = m_User.GetUserID(m_strUser);
    m_Vorgang.Text = m_strText.str();
    m_Vorgang.Titel = m_strTitel.str();
    m_Vorgang.Wiedervorlagedatum = CString(m_editWiedervorlage.Str().c_str());
    m_Vorgang.Zeit = m_strZeit.str();
    m_Vorgang.IDAdr = unsigned(m_nIDAdr);
    m_Vorgang.SaveChanged();
    reload();
}

void CVorgangEditDlg::reload()
{
    m_Liste.LoadData(m_nIDAdr);
}

// Prepares a new activity with today's date, the current time and the logged-in user. The ID of 0
// detaches the fields from the row shown before; nothing is written until save finds a title.
void CVorgangEditDlg::OnHinzufuegen()
{
    m_Vorgang.ID = 0;
    m_nErledigt = 0;
    m_strText = "";
    m_strTitel = "";
    m_strDatum = heute();
    m_strZeit = jetzt();
    m_strUser = CKvApp::GetCurrentUser();
    m_editText.SetText("");
    m_editTitel.SetText("");
    m_editWiedervorlage.SetText("");
    m_editDatum.SetText(m_strDatum);
    m_editZeit.SetText(m_strZeit);
    if (!m_comboUser.Select(m_strUser))
        m_comboUser.SetWindowText(m_strUser);
    m_strDatumVorher = m_strDatum;
    m_bTextGeaendert = m_bTitelGeaendert = m_bZeitGeaendert = false;
    enableFields(true);
}

void CVorgangEditDlg::OnStandardBenutzen()
{
    CString titel;
    CVorgangStandardEditDlg dlg(this);
    // The pointer refers to a local string, which is sound because DoModal returns before the
    // string goes away.
    dlg.m_pstrTitel = &titel;
    if (dlg.DoModal() != IDOK || titel.IsEmpty())
        return;
    // Text set from code does not raise the title's change flag, so the change is marked and saved
    // explicitly.
    m_editTitel.SetText(titel.str());
    markChanged();
    save();
}

void CVorgangEditDlg::OnStandardHinzufuegen()
{
    // Must come first: it sets the ID to 0, otherwise the chosen title would overwrite the
    // activity loaded last. If the second dialog is cancelled, the empty fields stay open for
    // typing.
    OnHinzufuegen();
    OnStandardBenutzen();
}

void CVorgangEditDlg::OnKopieren()
{
    markChanged();
    // The copy keeps title, text and user of the activity last loaded into m_Vorgang, but is dated
    // now, open and without a follow-up date.
    m_Vorgang.Datum.Today();
    m_Vorgang.Zeit.Now();
    m_nErledigt = 0;
    m_Vorgang.Erledigt = 0;
    m_Vorgang.Wiedervorlagedatum = 0L;
    // Cleared before the insert, so that a value other than 0 afterwards can only be the new row's
    // ID. Selecting that row then fills the fields through OnItemchangedListe.
    m_Vorgang.ID = 0;
    m_Vorgang.Insert();
    reload();
    if (m_Vorgang.ID)
        m_Liste.SelectRowByID(m_Vorgang.ID);
    GotoDlgCtrl(&m_editTitel);
}

void CVorgangEditDlg::OnLoeschen()
{
    m_Liste.DeleteSelected(true);
    reload();
}

void CVorgangEditDlg::OnOK()
{
    if (!ReturnClosesAt(*this, IDOK))
        return;
    // The changes are already in the database; keeping them means dropping the undo entries of
    // both records.
    if (ButtonOneReadsSpeichern(*this))
    {
        m_Vorgang.ClearUndoList();
        m_Liste.m_Vorgang.ClearUndoList();
    }
    EndDialog(IDOK);
}

void CVorgangEditDlg::OnCancel()
{
    CTabelle::UndoChanges({&m_Vorgang, &m_Liste.m_Vorgang});
    EndDialog(IDCANCEL);
}
