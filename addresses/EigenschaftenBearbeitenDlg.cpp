/*
 * Runs two lists and one edit box over a link record and its catalogue, both reached through
 * m_pEigenschaft. Handlers write to the tables first, then reload the lists and call markChanged,
 * whose button label OnOK later reads. The edit box is taken when it loses focus or on Enter,
 * guarded by m_bModified and m_bSetting. Undo entries gather on the two records until OnOK drops
 * them or OnCancel plays them back.
 */
#include "addresses/EigenschaftenBearbeitenDlg.h"

#include "addresses/EigenschaftenRes.h"
#include "addresses/records/Eigenschaften.h"
#include "core/Escape.h"
#include "platform/afxbase/MessageBox.h"
#include "shell/ReturnKey.h"

#include <string>
#include <vector>

BEGIN_MESSAGE_MAP(CEigenschaftenBearbeitenDlg, CDialog)
ON_NOTIFY(NM_DBLCLK, IDC_EIG_FREI, OnDblclkFrei)
ON_NOTIFY(NM_DBLCLK, IDC_EIG_ZUGEORDNET, OnDblclkZugeordnet)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_EIG_FREI, OnItemchangedFrei)
ON_BN_CLICKED(IDC_EIG_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_EIG_LOESCHEN, OnLoeschen)
ON_EN_CHANGE(IDC_EIG_TEXT, OnChangeText)
ON_EN_KILLFOCUS(IDC_EIG_TEXT, OnKillfocusText)
END_MESSAGE_MAP()

CEigenschaftenBearbeitenDlg::CEigenschaftenBearbeitenDlg(CWnd* parent) : CDialog(IDD_EIGENSCHAFTENBEARBEITEN, parent)
{
}

CEigenschaftenBearbeitenDlg::~CEigenschaftenBearbeitenDlg() = default;

void CEigenschaftenBearbeitenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EIG_FREI, m_ListeFrei);
    DDX_Control(dx, IDC_EIG_ZUGEORDNET, m_ListeZugeordnet);
}

BOOL CEigenschaftenBearbeitenDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, so both lists have their windows before Init sets their
    // styles; Init in turn must precede reload, which uses the catalogue record it creates.
    CDialog::OnInitDialog();
    for (CListeEigenschaften* list : {&m_ListeFrei, &m_ListeZugeordnet})
    {
        list->Init(m_pEigenschaft, nullptr);
        list->SetBordercolor(0x787878);
        list->SetShadowSize(7, true);
    }
    reload();
    return TRUE;
}

void CEigenschaftenBearbeitenDlg::reload()
{
    m_ListeFrei.LoadDataUnassigned(m_nIDObject);
    m_ListeZugeordnet.LoadData(m_nIDObject);
}

// The label is state as well as text: OnOK clears the undo lists only while the button reads
// "Speichern".
void CEigenschaftenBearbeitenDlg::markChanged()
{
    SetDlgItemText(IDOK, "S&peichern");
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(TRUE);
}

void CEigenschaftenBearbeitenDlg::setText(const CString& text)
{
    // Setting the text raises EN_CHANGE during the call, and the flag lets OnChangeText tell that
    // from typing. Clearing m_bModified afterwards also drops typed text not yet taken.
    m_bSetting = true;
    SetDlgItemText(IDC_EIG_TEXT, text);
    m_bSetting = false;
    m_bModified = false;
}

void CEigenschaftenBearbeitenDlg::OnDblclkFrei(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    const unsigned idText = nm ? m_ListeFrei.GetRowID(nm->iItem) : 0;
    if (!m_pEigenschaft || !idText)
        return;
    // The record is shared with the caller and may still hold another link, so its fields are set
    // anew before GetID looks for an existing one.
    m_pEigenschaft->ID = 0;
    m_pEigenschaft->IDObject = m_nIDObject;
    m_pEigenschaft->IDText = int(idText);
    m_pEigenschaft->IDForeignAdr.clear();
    m_pEigenschaft->IDForeignText.clear();
    // A link that exists already (another user's) is not doubled.
    if (!m_pEigenschaft->GetID())
        m_pEigenschaft->Insert();
    reload();
    markChanged();
}

void CEigenschaftenBearbeitenDlg::OnDblclkZugeordnet(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    const unsigned idText = nm ? m_ListeZugeordnet.GetRowID(nm->iItem) : 0;
    if (!m_pEigenschaft || !idText)
        return;
    EigenschaftEntfernen(*m_pEigenschaft, m_nIDObject, int(idText));
    reload();
    markChanged();
}

void CEigenschaftenBearbeitenDlg::OnItemchangedFrei(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    // Arrives per changed row. Moving the mark from row 3 to row 5 first reports row 3 as
    // unmarked, which empties the edit, then row 5 as marked, which fills it with that row's text.
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    const UINT selected = m_ListeFrei.GetSelectedCount();
    if (CWnd* loeschen = GetDlgItem(IDC_EIG_LOESCHEN))
        loeschen->EnableWindow(selected >= 1);
    CWnd* edit = GetDlgItem(IDC_EIG_TEXT);
    if (nm && (nm->uOldState & LVIS_SELECTED) && !(nm->uNewState & LVIS_SELECTED))
        setText("");
    if (selected == 1)
    {
        edit->EnableWindow(TRUE);
        const int row = m_ListeFrei.GetFirstSelectedItem();
        setText(m_ListeFrei.GetCellText(row, 0).c_str());
    }
    else if (selected > 1)
    {
        setText("");
        edit->EnableWindow(FALSE);
    }
}

void CEigenschaftenBearbeitenDlg::OnHinzufuegen()
{
    CWnd* edit = GetDlgItem(IDC_EIG_TEXT);
    setText("");
    edit->EnableWindow(TRUE);
    GotoDlgCtrl(edit);
}

void CEigenschaftenBearbeitenDlg::OnChangeText()
{
    if (!m_bSetting)
        m_bModified = true;
}

// Clears m_bModified before doing the work, so when OnOK has called it directly, the later focus
// loss finds nothing to do. An empty text changes nothing.
void CEigenschaftenBearbeitenDlg::OnKillfocusText()
{
    if (!m_bModified || !m_pEigenschaft)
        return;
    m_bModified = false;
    CString typed;
    GetDlgItemText(IDC_EIG_TEXT, typed);
    const std::string text = typed.str();
    if (text.empty())
        return;
    CEigenschaftText& katalog = m_pEigenschaft->GetText();
    // Exactly one marked row on the left means a rename; any other count adds a text and returns
    // the focus to the emptied edit for the next one.
    if (m_ListeFrei.GetSelectedCount() == 1)
    {
        // A rename: every object that carries the text sees the new wording.
        const unsigned id = m_ListeFrei.GetRowID(m_ListeFrei.GetFirstSelectedItem());
        if (id && katalog.Seek(int(id)))
        {
            katalog.Text = text;
            katalog.UpdateChanged();
        }
    }
    else
    {
        katalog.Add(text);
        setText("");
        GotoDlgCtrl(GetDlgItem(IDC_EIG_TEXT));
    }
    m_ListeFrei.LoadDataUnassigned(m_nIDObject);
    m_ListeZugeordnet.LoadData(m_nIDObject);
    markChanged();
}

void CEigenschaftenBearbeitenDlg::OnLoeschen()
{
    if (!m_pEigenschaft)
        return;
    if (AfxMessageBox("Sollen die markierten Eigenschaften wirklich gelöscht werden?", MB_YESNO) != IDYES)
        return;
    // The marked texts are copied before the first deletion, so the walk over the rows is finished
    // by then; GetNextItem ends it with -1.
    std::vector<std::string> texte;
    for (int i = m_ListeFrei.GetFirstSelectedItem(); i >= 0; i = m_ListeFrei.GetNextItem(i, LVNI_SELECTED))
        texte.push_back(m_ListeFrei.GetCellText(i, 0));
    CEigenschaftText& katalog = m_pEigenschaft->GetText();
    for (const std::string& text : texte)
        if (const unsigned id = katalog.GetID(text))
            EigenschaftTextLoeschen(*m_pEigenschaft, id);
    // The right list needs no reload: the deleted texts came from the left one, which holds only
    // texts this object does not carry.
    m_ListeFrei.LoadDataUnassigned(m_nIDObject);
    setText("");
    markChanged();
}

void CEigenschaftenBearbeitenDlg::OnOK()
{
    // Read before ReturnClosesAt, so a focus change during that call cannot alter the answer.
    const bool inText = GetFocus() == GetDlgItem(IDC_EIG_TEXT);
    if (!ReturnClosesAt(*this, IDOK))
    {
        // Enter in the edit takes its text at once; the focus loss may reach us later or,
        // in a window without focus, never.
        if (inText)
            OnKillfocusText();
        return;
    }
    if (ButtonOneReadsSpeichern(*this) && m_pEigenschaft)
    {
        // The rows are written already; dropping the undo entries of link table and catalogue is
        // what makes them final.
        m_pEigenschaft->ClearUndoList();
        m_pEigenschaft->GetText().ClearUndoList();
    }
    EndDialog(IDOK);
}

void CEigenschaftenBearbeitenDlg::OnCancel()
{
    if (m_pEigenschaft)
        CTabelle::UndoChanges({m_pEigenschaft, &m_pEigenschaft->GetText()});
    EndDialog(IDCANCEL);
}
