/*
 * Edits the current user's replacement codes in place, without a save button on the page.
 * Selecting a row copies it into m_Autokorrektur and from there into the two fields; leaving a
 * field runs store, which writes the entry and reloads the list. m_bNeu decides whether store
 * inserts or changes, and m_bClosing keeps it from writing once Cancel has begun.
 */
#include "fibu/PageAutokorrektur.h"

#include "fibu/KontenrahmenRes.h"
#include "fibu/records/Autokorrekturen.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"

#include <vector>

BEGIN_MESSAGE_MAP(CPageAutokorrektur, CSettingsPage)
ON_BN_CLICKED(IDC_AUTOKORREKTUR_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_AUTOKORREKTUR_LOESCHEN, OnLoeschen)
ON_EN_KILLFOCUS(IDC_AUTOKORREKTUR_CODE, OnKillfocusCode)
ON_EN_KILLFOCUS(IDC_AUTOKORREKTUR_TEXT, OnKillfocusText)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_AUTOKORREKTUR_LISTE, OnItemchangedListe)
END_MESSAGE_MAP()

CPageAutokorrektur::CPageAutokorrektur() : CSettingsPage(IDD_PAGE_AUTOKORREKTUR), m_Autokorrektur(0) {}

CPageAutokorrektur::~CPageAutokorrektur() = default;

void CPageAutokorrektur::DoDataExchange(CDataExchange* dx)
{
    CSettingsPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_AUTOKORREKTUR_HINZUFUEGEN, m_ctrlHinzufuegen);
    DDX_Control(dx, IDC_AUTOKORREKTUR_LOESCHEN, m_ctrlLoeschen);
    DDX_Control(dx, IDC_AUTOKORREKTUR_LISTE, m_Liste);
    // m_strCode keeps the code of the last exchange until the next UpdateData(TRUE); store relies
    // on that to find the entry.
    DDX_Text(dx, IDC_AUTOKORREKTUR_CODE, m_strCode);
    DDX_Text(dx, IDC_AUTOKORREKTUR_TEXT, m_strText);
}

BOOL CPageAutokorrektur::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    m_Autokorrektur.IDOwner = int(CKvApp::GetCurrentUserID());
    m_Liste.SetTabelle(m_Autokorrektur);
    m_Liste.AddColumn("Ersetzen", 60, "Code");
    m_Liste.AddColumn("Durch", 350, "Text");
    m_Liste.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    Refresh();
    return TRUE;
}

void CPageAutokorrektur::Refresh()
{
    m_Liste.LoadData(
        CErgebnis(AutokorrekturenLaden(m_Autokorrektur, CKvApp::GetCurrentUserID(), m_strSortierung.str())));
}

// Does nothing for a page without a sheet and skips a missing button. Repeated calls leave the
// same state, so callers need not check whether it has run before.
void KontenrahmenGeaendert(CPropertyPage& page)
{
    if (CPropertySheet* sheet = page.GetSheet())
    {
        if (CWnd* ok = sheet->GetDlgItem(IDOK))
            ok->SetWindowText("S&peichern");
        if (CWnd* cancel = sheet->GetDlgItem(IDCANCEL))
            cancel->EnableWindow(TRUE);
    }
}

void CPageAutokorrektur::enableEdits(bool enable)
{
    if (CWnd* w = GetDlgItem(IDC_AUTOKORREKTUR_CODE))
        w->EnableWindow(enable);
    if (CWnd* w = GetDlgItem(IDC_AUTOKORREKTUR_TEXT))
        w->EnableWindow(enable);
}

// A new entry is written in two steps. Leaving the code field inserts it with the text as it
// stands then, often still empty; leaving the text field changes that same entry. Leaving the text
// field while m_bNeu is still set writes nothing.
void CPageAutokorrektur::store(bool insertNew)
{
    if (m_bClosing || !GetSafeHwnd())
        return;
    // The entry is found by the code it had before this edit.
    const CString alterCode = m_strCode;
    // Overwrites m_strCode, so the copy has to be taken first. If "ab" is edited to "abc", the
    // change looks for "ab" and writes "abc".
    UpdateData(TRUE);
    m_Autokorrektur.IDOwner = int(CKvApp::GetCurrentUserID());
    m_Autokorrektur.Code = m_strCode;
    m_Autokorrektur.Text = m_strText;
    int ok = 0;
    if (insertNew && m_bNeu)
    {
        m_bNeu = false;
        ok = m_Autokorrektur.Insert();
    }
    else if (!m_bNeu)
        ok = AutokorrekturAendern(m_Autokorrektur, alterCode, CKvApp::GetCurrentUserID());
    if (ok)
        KontenrahmenGeaendert(*this);
    Refresh();
    // The fields show the entry as another desk left it (a refusal was told), or their old
    // values would be stored as this desk's changes.
    if (!m_bNeu && m_Autokorrektur.OthersChangedRow())
    {
        m_strCode = m_Autokorrektur.Code;
        m_strText = m_Autokorrektur.Text;
        UpdateData(FALSE);
    }
}

void CPageAutokorrektur::OnKillfocusCode()
{
    store(true);
}

void CPageAutokorrektur::OnKillfocusText()
{
    store(false);
}

// The fields are enabled before the focus moves, because a disabled field cannot take it. Nothing
// is written until the code field is left.
void CPageAutokorrektur::OnHinzufuegen()
{
    m_bNeu = true;
    m_strCode.Empty();
    m_strText.Empty();
    UpdateData(FALSE);
    enableEdits(true);
    if (CWnd* code = GetDlgItem(IDC_AUTOKORREKTUR_CODE))
        code->SetFocus();
}

void CPageAutokorrektur::OnLoeschen()
{
    if (AfxMessageBox("Sollen die markierten Einträge wirklich gelöscht werden?", MB_YESNO) != IDYES)
        return;
    KontenrahmenGeaendert(*this);
    // The codes are gathered before the first deletion, so the loop that deletes no longer depends
    // on the list's result rows.
    std::vector<std::pair<int, CString>> rows;
    for (int i = m_Liste.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_Liste.GetNextItem(i, LVNI_SELECTED))
        if (MYSQL_ROW r = m_Liste.GetRow(i))
            rows.emplace_back(i, CString(m_Autokorrektur.GetField(r, "Code").c_str()));
    // Only a deleted entry loses its mark. Clearing the mark sends another change notification,
    // which OnItemchangedListe ignores as a deselection.
    for (const auto& [row, code] : rows)
        if (AutokorrekturLoeschen(m_Autokorrektur, code, CKvApp::GetCurrentUserID()))
            m_Liste.SetItemState(row, 0, LVIS_SELECTED);
    Refresh();
    m_ctrlLoeschen.EnableWindow(m_Liste.GetSelectedCount() > 0);
}

void CPageAutokorrektur::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    // Goes on only when a row turns from unselected to selected. Moves of the focus and
    // deselections end here and leave the fields and the button as they are.
    if (!(nm->uNewState & LVIS_SELECTED) || (nm->uOldState & LVIS_SELECTED))
        return;
    const UINT n = m_Liste.GetSelectedCount();
    if (n == 1)
    {
        if (MYSQL_ROW r = m_Liste.GetRow(m_Liste.GetNextItem(-1, LVNI_SELECTED)))
            m_Autokorrektur.GetData(r);
        m_strCode = m_Autokorrektur.Code;
        m_strText = m_Autokorrektur.Text;
        // Choosing an existing entry drops a new one that was begun but not inserted, so the next
        // store changes the chosen entry.
        m_bNeu = false;
        enableEdits(true);
    }
    else if (n > 1)
    {
        // Several entries have no common code to show, so the fields are emptied and locked;
        // deleting stays possible.
        m_strCode.Empty();
        m_strText.Empty();
        enableEdits(false);
    }
    m_ctrlLoeschen.EnableWindow(n > 0);
    UpdateData(FALSE);
}

void CPageAutokorrektur::OnCancel()
{
    // Set before the undo, because a field losing the focus while the sheet closes would otherwise
    // store its contents again.
    m_bClosing = true;
    m_Autokorrektur.UndoChanges(false);
    CPropertyPage::OnCancel();
}
