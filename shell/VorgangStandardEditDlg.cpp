/*
 * Maintains a list of standard titles with two flags and can hand one title to the caller through
 * m_pstrTitel. A selected row is copied from the list's record into m_VorgangStandard and shown;
 * save reads the controls back, writes the record, reloads the list and selects the row again. The
 * title is written when its field is left, the flags at each click. OnUebernehmen hands the title
 * back in any case, OnOK only after a save has renamed its button.
 */
#include "shell/VorgangStandardEditDlg.h"

#include "shell/ContactDlgRes.h"
#include "shell/ReturnKey.h"

BEGIN_MESSAGE_MAP(CVorgangStandardEditDlg, CBkDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_STANDARD_LISTE, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_STANDARD_LISTE, OnDblclkListe)
ON_BN_CLICKED(IDC_KONTAKT_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_KONTAKT_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_STANDARD_UEBERNEHMEN, OnUebernehmen)
ON_BN_CLICKED(IDC_STANDARD_KONTAKT, OnFlag)
ON_BN_CLICKED(IDC_STANDARD_VERSAND, OnFlag)
ON_EN_CHANGE(IDC_KONTAKT_TITEL, OnChangeTitel)
ON_EN_KILLFOCUS(IDC_KONTAKT_TITEL, OnKillfocusTitel)
END_MESSAGE_MAP()

CVorgangStandardEditDlg::CVorgangStandardEditDlg(CWnd* parent) : CBkDialog(IDD_VORGANGSTANDARD, parent) {}

CVorgangStandardEditDlg::~CVorgangStandardEditDlg() = default;

void CVorgangStandardEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STANDARD_LISTE, m_Liste);
    DDX_Control(dx, IDC_STANDARD_UEBERNEHMEN, m_btnUebernehmen);
    DDX_Control(dx, IDC_KONTAKT_HINZUFUEGEN, m_btnHinzufuegen);
    DDX_Control(dx, IDC_KONTAKT_LOESCHEN, m_btnLoeschen);
}

BOOL CVorgangStandardEditDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_Liste.Init();
    m_Liste.LoadData();
    LimitToColumn(GetDlgItem(IDC_KONTAKT_TITEL), m_VorgangStandard, "Titel");
    return TRUE;
}

void CVorgangStandardEditDlg::readControls()
{
    GetDlgItemText(IDC_KONTAKT_TITEL, m_strTitel);
    m_bKontaktereignis = IsDlgButtonChecked(IDC_STANDARD_KONTAKT) ? TRUE : FALSE;
    m_bVersandvorgang = IsDlgButtonChecked(IDC_STANDARD_VERSAND) ? TRUE : FALSE;
}

void CVorgangStandardEditDlg::showRecord()
{
    m_strTitel = m_VorgangStandard.Titel.c_str();
    // Any value other than 0 shows as ticked, and save writes it back as 1.
    m_bKontaktereignis = m_VorgangStandard.Kontaktereignis != 0;
    m_bVersandvorgang = m_VorgangStandard.Versandvorgang != 0;
    SetDlgItemText(IDC_KONTAKT_TITEL, m_strTitel);
    CheckDlgButton(IDC_STANDARD_KONTAKT, m_bKontaktereignis);
    CheckDlgButton(IDC_STANDARD_VERSAND, m_bVersandvorgang);
    // Cleared last, since setting the title above raises EN_CHANGE and would count as typing if
    // the field had the focus.
    m_bTitelGeaendert = false;
}

void CVorgangStandardEditDlg::enableFields(bool enable)
{
    GetDlgItem(IDC_KONTAKT_TITEL)->EnableWindow(enable);
    m_btnUebernehmen.EnableWindow(enable);
    GetDlgItem(IDC_STANDARD_KONTAKT)->EnableWindow(enable);
    GetDlgItem(IDC_STANDARD_VERSAND)->EnableWindow(enable);
}

void CVorgangStandardEditDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    // Set while save reloads the list; the selection that follows the reload is handled normally.
    if (m_bNeuLaden)
        return;
    const int anzahl = int(m_Liste.GetSelectedCount());
    m_btnLoeschen.EnableWindow(anzahl > 0);
    // With none or several rows selected there is no single record to show, so row stays null and
    // the fields are disabled.
    const int item = anzahl == 1 ? m_Liste.GetFirstSelectedItem() : -1;
    MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr;
    if (!row || !m_Liste.m_VorgangStandard.GetData(row))
    {
        enableFields(false);
        return;
    }
    enableFields(true);
    // The dialog's record takes the row's values; the undo entries stay with each table.
    m_VorgangStandard.CopyFields(m_Liste.m_VorgangStandard);
    m_VorgangStandard.ID = m_Liste.m_VorgangStandard.ID;
    showRecord();
}

void CVorgangStandardEditDlg::OnDblclkListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    // A double click beside the rows is reported too; without a selected row it must not close the
    // dialog.
    if (m_Liste.GetSelectedCount() == 1)
        OnUebernehmen();
}

void CVorgangStandardEditDlg::OnHinzufuegen()
{
    // An ID of 0 marks a new entry. It gets a row only when save finds a title.
    m_VorgangStandard.ID = 0;
    m_VorgangStandard.Titel.clear();
    m_VorgangStandard.Kontaktereignis = 0;
    m_VorgangStandard.Versandvorgang = 0;
    showRecord();
    // "Versandvorgang" keeps its state: it opens only once a row has been selected.
    GetDlgItem(IDC_KONTAKT_TITEL)->EnableWindow(TRUE);
    m_btnUebernehmen.EnableWindow(TRUE);
    GetDlgItem(IDC_STANDARD_KONTAKT)->EnableWindow(TRUE);
    GotoDlgCtrl(GetDlgItem(IDC_KONTAKT_TITEL));
}

void CVorgangStandardEditDlg::OnChangeTitel()
{
    if (CWnd* titel = GetDlgItem(IDC_KONTAKT_TITEL); titel && kvdata::HasFocus(*titel))
        m_bTitelGeaendert = true;
}

void CVorgangStandardEditDlg::OnKillfocusTitel()
{
    if (!m_bTitelGeaendert)
        return;
    // Cleared before saving, so the same typing is not written twice.
    m_bTitelGeaendert = false;
    save();
}

// Serves both check boxes, because save reads the two together. A tick set before there is a title
// is not written yet, but it stays in the control and is stored along with the title.
void CVorgangStandardEditDlg::OnFlag()
{
    save();
}

void CVorgangStandardEditDlg::save()
{
    readControls();
    if (m_strTitel.IsEmpty())
        return;
    // OnOK reads this caption to decide whether to hand the title back and keep the changes.
    SetDlgItemText(IDOK, "S&peichern");
    GetDlgItem(IDOK)->EnableWindow(TRUE);
    GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
    m_VorgangStandard.Titel = m_strTitel.str();
    m_VorgangStandard.Kontaktereignis = m_bKontaktereignis ? 1 : 0;
    m_VorgangStandard.Versandvorgang = m_bVersandvorgang ? 1 : 0;
    m_VorgangStandard.SaveChanged();
    // The empty list between load and selection must not disable the fields: the click on a
    // check box that left the title is still going on and would be lost.
    m_bNeuLaden = true;
    m_Liste.LoadData();
    // Must be reset before the row is selected, so that its notification gets through to
    // OnItemchangedListe and loads the saved row.
    m_bNeuLaden = false;
    if (m_VorgangStandard.ID)
        m_Liste.SelectRowByID(m_VorgangStandard.ID);
}

void CVorgangStandardEditDlg::OnLoeschen()
{
    // The list is reloaded only if at least one row was really deleted.
    if (m_Liste.DeleteSelected(true) > 0)
    {
        GetDlgItem(IDOK)->EnableWindow(TRUE);
        m_Liste.LoadData();
    }
}

void CVorgangStandardEditDlg::handBack()
{
    // Reads the controls anew, so a title typed but not yet written is handed over as well. The
    // pointer may be null when no caller wants a title.
    readControls();
    if (m_pstrTitel)
        *m_pstrTitel = m_strTitel;
}

void CVorgangStandardEditDlg::OnUebernehmen()
{
    handBack();
    // Taking the focus away from the title lets OnKillfocusTitel write a pending edit before the
    // dialog ends. The title is handed back before that, because saving reloads the list and shows
    // the record again.
    GotoDlgCtrl(GetDlgItem(IDOK));
    EndDialog(IDOK);
}

void CVorgangStandardEditDlg::OnOK()
{
    if (!ReturnClosesAt(*this, IDOK))
        return;
    // If nothing was saved, OK closes without handing back a title: a caller that passed an empty
    // string finds it still empty and can treat that as no choice.
    if (ButtonOneReadsSpeichern(*this))
    {
        handBack();
        m_VorgangStandard.ClearUndoList();
        m_Liste.m_VorgangStandard.ClearUndoList();
    }
    EndDialog(IDOK);
}

void CVorgangStandardEditDlg::OnCancel()
{
    // Both records collect undo entries, so both go into the call. The caller's title is left
    // untouched.
    CTabelle::UndoChanges({&m_VorgangStandard, &m_Liste.m_VorgangStandard});
    EndDialog(IDCANCEL);
}
