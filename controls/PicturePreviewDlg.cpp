/*
 * Paints the picture over the dialog's whole client area and repaints it on resizing.
 */
#include "controls/PicturePreviewDlg.h"
#include "controls/resource.h"

BEGIN_MESSAGE_MAP(CPicturePreviewDlg, CDialog)
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

CPicturePreviewDlg::CPicturePreviewDlg(CWnd* parent) : CDialog(IDD_PICTURE_PREVIEW, parent) {}

void CPicturePreviewDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Width and height stretch independently, so the picture's proportions follow the window.
    m_image.Draw(&dc, 0, 0, client.Width(), client.Height());
}

// The whole picture follows the window's size.
void CPicturePreviewDlg::OnSize(UINT, int, int)
{
    Invalidate(FALSE);
}
