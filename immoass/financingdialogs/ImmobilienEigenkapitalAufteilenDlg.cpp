/*
 * Two dialogs on a property's equity. The first splits it into parts and writes at once: leaving a
 * field runs store(), which copies all fields into the caller's property, updates the row and
 * calls show() to display the resulting figures. The second edits an additional text for a
 * property and buyer and writes it on OK. In both, OK closes the dialog only while its button has
 * the focus; otherwise it moves to the next control. The caller sets the record pointers before
 * opening.
 */
#include "immoass/financingdialogs/ImmobilienEigenkapitalAufteilenDlg.h"
#include "immoass/financingdialogs/ImmobilienEigenkapitalTextDlg.h"

#include "core/Escape.h"
#include "immoass/financingdialogs/FinancingFields.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "immoass/property/Immobilie.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvimmoass/records/Adresse.h"

namespace
{
// Keys of the default names: show() reads them for empty names, setDefault() overwrites them.
const char* const kText2 = "IMMOASS Eigenkapital aufteilen Text2";
const char* const kText3 = "IMMOASS Eigenkapital aufteilen Text3";

// Compares the underlying windows, not the CWnd pointers; without a focus or a button the answer
// is false.
bool fokusAuf(CDialog& dlg, int id)
{
    CWnd* fokus = dlg.GetFocus();
    CWnd* knopf = dlg.GetDlgItem(id);
    return fokus && knopf && fokus->GetWx() == knopf->GetWx();
}

CString text(const CWnd& edit)
{
    return edit.GetWindowText();
}

// Without blanks and line ends at its start and end.
std::string ohneRand(const std::string& s)
{
    const char* rand = " \t\r\n";
    const size_t anfang = s.find_first_not_of(rand);
    // Text of blanks alone ends here, as substr() would throw on npos.
    if (anfang == std::string::npos)
        return {};
    // For "  ab " the first kept index is 2 and the last 3, so the length is 3 - 2 + 1 = 2.
    return s.substr(anfang, s.find_last_not_of(rand) - anfang + 1);
}
} // namespace

// The equity split

BEGIN_MESSAGE_MAP(CImmobilienEigenkapitalAufteilenDlg, CDialog)
ON_EN_KILLFOCUS(IDC_EKA_BETRAG2, OnKillfocusBetrag)
ON_EN_KILLFOCUS(IDC_EKA_BETRAG3, OnKillfocusBetrag)
ON_EN_KILLFOCUS(IDC_EKA_TEXT2, OnKillfocusText2)
ON_EN_KILLFOCUS(IDC_EKA_TEXT3, OnKillfocusText3)
END_MESSAGE_MAP()

CImmobilienEigenkapitalAufteilenDlg::CImmobilienEigenkapitalAufteilenDlg(CWnd* parent)
    : CDialog(IDD_EK_AUFTEILEN, parent)
{
}

void CImmobilienEigenkapitalAufteilenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EKA_TEXT2, m_editText2);
    DDX_Control(dx, IDC_EKA_TEXT3, m_editText3);
    DDX_Control(dx, IDC_EKA_BETRAG2, m_editBetrag2);
    DDX_Control(dx, IDC_EKA_BETRAG3, m_editBetrag3);
}

BOOL CImmobilienEigenkapitalAufteilenDlg::OnInitDialog()
{
    // The base call binds the edit controls through DoDataExchange, so it must precede show().
    CDialog::OnInitDialog();
    show();
    return TRUE;
}

void CImmobilienEigenkapitalAufteilenDlg::show()
{
    if (!m_pImmobilie || !GetSafeHwnd())
        return;
    CImmobilie& i = *m_pImmobilie;
    // Empty names take the company's names; they are written with the next store.
    if (i.EkText2.empty())
        i.EkText2 = m_Global.GetText(kText2, "Eigenleistung");
    if (i.EkText3.empty())
        i.EkText3 = m_Global.GetText(kText3, "vorfinanzierte Eigenheimzulage");
    SetDlgItemText(IDC_EKA_LIQUIDE, i.EkBetrag1().CentText(true).c_str());
    m_editBetrag2.SetMoney(i.EkBetrag2.value);
    m_editBetrag3.SetMoney(i.EkBetrag3.value);
    m_editText2.SetText(CString(i.EkText2.c_str()));
    m_editText3.SetText(CString(i.EkText3.c_str()));
    SetDlgItemText(IDC_EKA_GESAMT, i.Eigenkapital().CentText(true).c_str());
}

void CImmobilienEigenkapitalAufteilenDlg::store()
{
    if (!m_pImmobilie)
        return;
    CImmobilie& i = *m_pImmobilie;
    i.EkBetrag2 = m_editBetrag2.GetMoney();
    i.EkBetrag3 = m_editBetrag3.GetMoney();
    i.EkText2 = text(m_editText2).str();
    i.EkText3 = text(m_editText3).str();
    i.UpdateChanged();
    show();
}

void CImmobilienEigenkapitalAufteilenDlg::setDefault(const char* key, const CEditStandard& edit)
{
    // With maximum rights, the typed name also becomes the default that show() gives to properties
    // without one.
    if (CKvApp::CurrentUserHasMaxRights())
        m_Global.Set(key, text(edit).str());
}

void CImmobilienEigenkapitalAufteilenDlg::OnKillfocusBetrag()
{
    store();
}

void CImmobilienEigenkapitalAufteilenDlg::OnKillfocusText2()
{
    // Must run before store(), whose show() refills an emptied field, so the user's own entry
    // would no longer be there to read.
    setDefault(kText2, m_editText2);
    store();
}

void CImmobilienEigenkapitalAufteilenDlg::OnKillfocusText3()
{
    setDefault(kText3, m_editText3);
    store();
}

void CImmobilienEigenkapitalAufteilenDlg::OnOK()
{
    if (!fokusAuf(*this, IDOK))
    {
        NextDlgCtrl();
        return;
    }
    // The fields were stored as they lost the focus; OK only drops the undo steps.
    if (m_pImmobilie)
        m_pImmobilie->ClearUndoList();
    EndDialog(IDOK);
}

// The equity text

CImmobilienEigenkapitalTextDlg::CImmobilienEigenkapitalTextDlg(CWnd* parent) : CDialog(IDD_EK_TEXT, parent) {}

void CImmobilienEigenkapitalTextDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EKT_TEXT, m_editText);
}

BOOL CImmobilienEigenkapitalTextDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // If either pointer is null nothing is loaded, and the field shows m_Text as it stands.
    if (m_pErwerber && m_pImmobilie)
        m_Text.GetByIDs(m_pImmobilie->ID, m_pErwerber->ID);
    m_editText.SetText(CString(m_Text.EkZusatztext.c_str()));
    return TRUE;
}

void CImmobilienEigenkapitalTextDlg::OnOK()
{
    if (!fokusAuf(*this, IDOK))
    {
        NextDlgCtrl();
        return;
    }
    // An entry of blanks alone is stored as an empty text.
    m_Text.EkZusatztext = ohneRand(text(m_editText).str());
    m_Text.SaveChanged();
    m_Text.ClearUndoList();
    EndDialog(IDOK);
}

void CImmobilienEigenkapitalTextDlg::OnCancel()
{
    m_Text.UndoChanges();
    EndDialog(IDCANCEL);
}
