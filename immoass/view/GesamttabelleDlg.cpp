#include "immoass/view/GesamttabelleDlg.h"

#include "immoass/view/resource.h"
#include "platform/afx/ColorDialog.h"
#include "family/kvdata/windows/FieldControls.h"

BEGIN_MESSAGE_MAP(CGesamttabelleDlg, CBkDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_GT_FARBE_ERSTE, IDC_GT_FARBE_LETZTE, OnFarbe)
END_MESSAGE_MAP()

CGesamttabelleDlg::CGesamttabelleDlg(CWnd* parent) : CBkDialog(IDD_GESAMTTABELLE, parent)
{
    if (parent)
        Create(IDD_GESAMTTABELLE, parent);
}

CGesamttabelleDlg::~CGesamttabelleDlg() = default;

void CGesamttabelleDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_linkSpeichern);
    DDX_Control(dx, IDCANCEL, m_linkAbbrechen);
    for (int i = 0; i < kFarben; ++i)
        DDX_Control(dx, IDC_GT_FARBE_ERSTE + i, m_linkFarbe[i]);
    DDX_Control(dx, IDC_GT_TEXT_TABELLE, m_editTextTabelle);
    DDX_Control(dx, IDC_GT_TEXT_DARLEHEN, m_editTextDarlehen);
}

BOOL CGesamttabelleDlg::OnInitDialog()
{
    SetBackgroundColor(0xFAFAFA);
    m_crText = 0x5A5A5A;
    m_nFontSize = 11;
    SetFont("Arial", m_nFontSize, 400);
    SetEditFont("Arial", m_nFontSize, 400);
    SetEditBordercolor(0x787878);
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    for (CXLink& label : m_linkFarbe)
        label.SetTextcolor(COLORREF(m_Global.GetZahl(kFarbschluessel + label.GetText().str(), 0)));
    if (m_pImmobilie && m_pImmobilie->GetDenkmalschutzJahre())
        SetWindowText("Denkmalschutztabelle bearbeiten");
    if (m_pLayout)
        m_editTextTabelle.SetText(m_pLayout->TextGesamttabelle);
    if (m_pImmobilie)
        m_editTextDarlehen.SetText(m_pImmobilie->DarlehenslisteText);
    return TRUE;
}

void CGesamttabelleDlg::OnFarbe(UINT id)
{
    CXLink& label = m_linkFarbe[id - IDC_GT_FARBE_ERSTE];
    CColorDialog auswahl(label.GetTextcolor(), 0, this);
    if (auswahl.DoModal() != IDOK)
        return;
    label.SetTextcolor(auswahl.GetColor());
    // Colours apply to every proposal at once, whatever becomes of the texts.
    m_Global.Set(kFarbschluessel + label.GetText().str(), int(auswahl.GetColor()));
}

void CGesamttabelleDlg::OnChangeHandler()
{
    kvdata::SetSpeichernAbbrechen(&m_editTextTabelle);
}

namespace
{
// Stores only the fields this desk changed, over what it read. True when written, and when
// another desk deleted the row meanwhile (told; nothing to try again); false when refused.
bool speichern(CTabelle& satz)
{
    if (satz.SaveChanged())
        return true;
    return !satz.OthersChangedRow() && satz.ID && satz.RowExists() == 0;
}
} // namespace

void CGesamttabelleDlg::OnOK()
{
    bool gespeichert = true;
    if (m_pLayout)
    {
        m_pLayout->TextGesamttabelle = m_editTextTabelle.Str();
        gespeichert = speichern(*m_pLayout) && gespeichert;
    }
    if (m_pImmobilie)
    {
        m_pImmobilie->DarlehenslisteText = m_editTextDarlehen.Str();
        gespeichert = speichern(*m_pImmobilie) && gespeichert;
        m_bObjektNeuGelesen = m_bObjektNeuGelesen || m_pImmobilie->OthersChangedRow();
    }
    if (gespeichert)
    {
        EndDialog(IDOK);
        return;
    }
    // The record layer has told the user. The texts stay for another try; after another desk's
    // store they show what it stored, or the old text would count as this desk's change.
    if (m_pLayout && m_pLayout->OthersChangedRow())
        m_editTextTabelle.SetText(m_pLayout->TextGesamttabelle);
    if (m_pImmobilie && m_pImmobilie->OthersChangedRow())
        m_editTextDarlehen.SetText(m_pImmobilie->DarlehenslisteText);
}

void CGesamttabelleDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}
