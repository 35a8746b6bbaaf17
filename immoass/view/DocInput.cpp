/*
 * Sets up the document input dialog with sample texts and a list of font sizes. Opening it
 * connects the controls, then fills the size list, the text field and the grid; picking a size
 * afterwards changes the text field's font.
 */
#include "immoass/view/DocInput.h"
#include "immoass/view/ExposeRes.h"

#include <cstdlib>
#include <cstring>

const char* const CDocGridCtrl::kBeispieltext = "Exposé\r\nIhr neues Zuhause\nam Ortsrand mit Blick ins Tal";
const char* const CDocInput::kBeispielsatz = "Ein Bungalow in ruhiger Lage, hell, großzügig und sofort bezugsfertig.";

namespace
{
// The sizes offered in the size list, from the smallest to the largest.
const char* const kGroessen[] = {"6", "8", "9", "10", "11", "12", "14", "18", "20", "24", "36", "72"};
} // namespace

void CDocGridCtrl::Init()
{
    // The sample text goes into rows 1 and 3, but only row 1 gets the height, format and font set
    // here.
    SetRowCount(5);
    SetColumnCount(1);
    SetColumnWidth(0, 600);
    SetRowHeight(1, 80);
    SetAutoSizeStyle(GVS_BOTH);
    EnableTitleTips(FALSE);

    SetItemFormat(1, 0, UINT(DT_CENTER) | UINT(DT_WORDBREAK));
    LOGFONT font;
    font.lfHeight = 35;
    font.lfWeight = 0;
    font.lfItalic = 1;
    font.lfUnderline = 0;
    font.lfQuality = PROOF_QUALITY;
    std::strcpy(font.lfFaceName, "Courier");
    SetItemFont(1, 0, &font);

    SetItemText(1, 0, kBeispieltext);
    SetItemText(3, 0, kBeispieltext);
}

BEGIN_MESSAGE_MAP(CDocInput, CDialog)
ON_CBN_SELENDOK(IDC_DOC_SCHRIFTGROESSE, OnSelendokSchriftgroesse)
END_MESSAGE_MAP()

CDocInput::CDocInput(CWnd* parent) : CDialog(IDD_DOC_INPUT, parent) {}

CDocInput::~CDocInput() = default;

void CDocInput::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DOC_TEXT, m_Text);
    DDX_Control(dx, IDC_DOC_GRID, m_Grid);
    DDX_Control(dx, IDC_DOC_SCHRIFTGROESSE, m_Schriftgroesse);
}

BOOL CDocInput::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the controls; using them earlier would
    // fail.
    CDialog::OnInitDialog();
    for (const char* groesse : kGroessen)
        m_Schriftgroesse.AddString(groesse);
    m_Text.SetWindowText(kBeispielsatz);
    m_Text.m_Font.Set("Times", 20, FW_BOLD);
    m_Grid.Init();
    return TRUE;
}

void CDocInput::OnSelendokSchriftgroesse()
{
    const int sel = m_Schriftgroesse.GetCurSel();
    // GetCurSel returns a negative value when nothing is selected.
    if (sel < 0)
        return;
    CString text;
    // The size is read from the list entry itself, so it stays right even if the list sorts its
    // entries.
    m_Schriftgroesse.GetLBText(sel, text);
    m_Text.m_Font.Set("Arial", std::atoi(text), FW_BOLD);
}
