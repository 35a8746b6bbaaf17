/*
 * Shows a bitmap in a modeless window. ShowModeless creates the window unless it exists,
 * OnInitDialog loads the picture, OnPaint draws it, and Close takes the window down. The dialog
 * owns m_pPicture.
 */
#include "shell/LogoDlg.h"
#include "platform/afx/Dc.h"
#include "platform/afxbase/Resource.h"
#include "shell/MainFrame.h"
#include "shell/MainFrameRes.h"

BEGIN_MESSAGE_MAP(CLogoDlg, CDialog)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CLogoDlg::CLogoDlg(CWnd* parent) : CDialog(IDD_LOGO, parent) {}

CLogoDlg::~CLogoDlg()
{
    delete m_pPicture;
}

void CLogoDlg::ShowModeless()
{
    if (!GetWx())
        Create(IDD_LOGO, m_pParentWnd);
}

void CLogoDlg::Close()
{
    if (GetWx())
    {
        // Runs OnDestroy by hand, so the picture is freed before the window goes.
        WindowProc(WM_DESTROY, 0, 0);
        DestroyWindow();
    }
}

BOOL CLogoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The picture lives in the resources' pictures folder.
    auto path = kvafx::FindResourceFile("pictures/qm01.bmp");
    LoadPictureFromFile(path ? CString(path->c_str()) : CString("Pictures/qm01.bmp"), &m_pPicture, this);
    // Without a picture the dialog is cancelled at once.
    if (!m_pPicture)
        OnCancel();
    return TRUE;
}

void CLogoDlg::OnPaint()
{
    CPaintDC dc(this);
    if (m_pPicture)
        m_pPicture->Draw(&dc, 0, 0);
}

void CLogoDlg::OnDestroy()
{
    delete m_pPicture;
    // Null keeps the destructor from deleting it again and OnPaint from drawing it.
    m_pPicture = nullptr;
}
