/*
 * A dialog that starts with the user's stored text and size, checks the size when its fields are
 * read, and on OK stores both, writes the PDF and keeps its file name for the caller.
 */
#include "trade/PrintBigText.h"

#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"
#include "trade/BigTextPDF.h"
#include "trade/KasseRes.h"

namespace
{
const char* const kText = "BigText Text";
const char* const kFontSize = "BigText FontSize";
} // namespace

CPrintBigText::CPrintBigText(CWnd* parent)
    : CDialog(IDD_BIGTEXT, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
    Text = m_UserVal.GetText(kText).c_str();
    FontSize = m_UserVal.GetBetrag(kFontSize, 640).value;
}

void CPrintBigText::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_BT_TEXT, Text);
    DDX_Text(dx, IDC_BT_FONTSIZE, FontSize);
    // Checked only on reading, so a stored size outside the range can still be shown.
    if (dx->m_bSaveAndValidate && (FontSize < 1 || FontSize > 2000))
    {
        AfxMessageBox("Bitte geben Sie eine Zahl zwischen 1 und 2000 ein.", MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

void CPrintBigText::OnOK()
{
    // After Fail this returns FALSE: the dialog stays open and nothing is stored.
    if (!UpdateData(TRUE))
        return;
    m_UserVal.Set(kText, Text.str());
    m_UserVal.Set(kFontSize, CMoney(FontSize));
    CBigTextPDF pdf;
    pdf.Text = Text.str();
    pdf.FontSize = float(FontSize);
    pdf.MakePdfFile("BigText", true);
    m_strDatei = pdf.GetFileName();
    EndDialog(IDOK);
}
