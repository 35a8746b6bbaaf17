/*
 * Edits one picture entry through two separate paths. Name and texts travel from the edits into
 * m_ThingPic and are saved after a focus loss; that object's undo list lets Cancel take them back,
 * while Close drops it. Turns change the image held by the picture control and are stored through
 * m_XPicture. The parent hears of changes by posted message, the owner control by a direct call.
 */
#include "things/pictureedit/XPictureEditDlg.h"
#include "things/pictureedit/resource.h"
#include "platform/afx/WaitCursor.h"

BEGIN_MESSAGE_MAP(CXPictureEditDlg, CBkDialog)
ON_WM_SIZE()
ON_EN_KILLFOCUS(IDC_XPICTUREEDIT_NAME, OnKillFocusName)
ON_STN_CLICKED(IDC_XPICTUREEDIT_CLOSE, OnCloseLink)
ON_STN_CLICKED(IDC_XPICTUREEDIT_CANCEL, OnCancel)
ON_STN_CLICKED(IDC_XPICTUREEDIT_TURNRIGHT, OnTurnRight)
ON_STN_CLICKED(IDC_XPICTUREEDIT_TURNLEFT, OnTurnLeft)
ON_STN_CLICKED(IDC_XPICTUREEDIT_PICTURE, OnPictureClicked)
END_MESSAGE_MAP()

CXPictureEditDlg::CXPictureEditDlg(CWnd* parent) : CBkDialog(IDD_XPICTUREEDIT, parent)
{
    m_bSavePosition = 1;
    // Without a parent no window is created here and m_pNotify stays null, which notifyParent
    // checks.
    if (parent)
    {
        m_pNotify = parent;
        Create(IDD_XPICTUREEDIT, parent);
    }
}

CXPictureEditDlg::~CXPictureEditDlg()
{
    // The windows go while the control members still exist; those are destructed only after this
    // body.
    m_Popup.DestroyWindow();
    DestroyWindow();
}

void CXPictureEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_XPICTUREEDIT_PICTURE, m_Picture);
    DDX_Control(dx, IDC_XPICTUREEDIT_NAME, m_editName);
    DDX_Control(dx, IDC_XPICTUREEDIT_BEFORE, m_editBefore);
    DDX_Control(dx, IDC_XPICTUREEDIT_AFTER, m_editAfter);
    DDX_Control(dx, IDC_XPICTUREEDIT_CLOSE, m_linkClose);
    DDX_Control(dx, IDC_XPICTUREEDIT_CANCEL, m_linkCancel);
    DDX_Control(dx, IDC_XPICTUREEDIT_TURNRIGHT, m_linkTurnRight);
    DDX_Control(dx, IDC_XPICTUREEDIT_TURNLEFT, m_linkTurnLeft);
}

BOOL CXPictureEditDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(255, 255, 255));
    m_crText = RGB(90, 90, 90);
    m_nFontSize = 10;
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    return CBkDialog::OnInitDialog();
}

void CXPictureEditDlg::ShowPicture(unsigned entryID, CXPictureCtrl* ownerControl)
{
    m_ThingPic.Seek(int(entryID));
    m_editName.SetText(m_ThingPic.Name);
    m_editBefore.SetText(m_ThingPic.BeforePic);
    m_editAfter.SetText(m_ThingPic.AfterPic);
    m_pOwnerControl = ownerControl;
    m_Picture.ShowPicture(unsigned(m_ThingPic.IDPicture));
    Show();
}

void CXPictureEditDlg::notifyParent()
{
    // Posted, not sent: the parent handles it after the running handler has returned, and gets
    // only the ID.
    if (m_pNotify)
        m_pNotify->PostMessage(WM_XPICTURE_ENTRY_CHANGED, 0, LPARAM(m_ThingPic.ID));
}

// The name edit passes its focus loss on only after a change.
void CXPictureEditDlg::OnKillFocusName()
{
    m_bNameChanged = true;
}

// 100 ms after a changed edit lost the focus. The owner hears of a new name only once the row
// holds it, so that it reads the new name, not the old one.
void CXPictureEditDlg::OnKillFocusHandler()
{
    // ID 0 means no entry is loaded. The call comes delayed, so Cancel may have closed the dialog
    // meanwhile; the edits still hold the discarded text, and saving it would bring back what was
    // undone.
    if (m_ThingPic.ID == 0 || !IsWindowVisible())
        return;
    m_ThingPic.Name = m_editName.Str();
    m_ThingPic.BeforePic = m_editBefore.Str();
    m_ThingPic.AfterPic = m_editAfter.Str();
    const bool saved = m_ThingPic.SaveChanged() != 0;
    // Changes to the texts before and after the picture are saved without telling the parent.
    if (saved && m_bNameChanged)
        notifyParent();
    m_bNameChanged = false;
}

void CXPictureEditDlg::OnCloseLink()
{
    m_ThingPic.ClearUndoList();
    EndDialog(IDOK);
}

void CXPictureEditDlg::OnCancel()
{
    // Undo comes before the message, so that the parent finds the restored values when it reads
    // the row.
    m_ThingPic.UndoChanges();
    m_bNameChanged = false;
    notifyParent();
    EndDialog(IDCANCEL);
}

void CXPictureEditDlg::OnTurnRight()
{
    turn(true);
}

void CXPictureEditDlg::OnTurnLeft()
{
    turn(false);
}

// Stored at once and without undo record: a turn survives "cancel".
void CXPictureEditDlg::turn(bool clockwise)
{
    // Points at the control's own entry, so the turn changes the displayed image itself and
    // Refresh is enough to show it.
    CXPictureCtrl::Entry* shown = m_Picture.GetCurrent();
    if (!shown || !shown->image.IsValid())
        return;
    CWaitCursor wait;
    shown->image.ConvertTo32Bits();
    shown->image.RotateQuarter(clockwise);
    shown->image.ConvertTo24Bits();
    m_Picture.Refresh();
    if (m_XPicture.Seek(int(shown->id)))
        m_XPicture.SaveImage(shown->image);
    // Must follow the saving: the owner is handed only the picture's ID, not the turned image.
    if (m_pOwnerControl)
        m_pOwnerControl->ReloadPicture(unsigned(m_ThingPic.IDPicture));
}

void CXPictureEditDlg::OnPictureClicked()
{
    CXPictureCtrl::Entry* shown = m_Picture.GetCurrent();
    m_Popup.SetImage(shown ? &shown->image : nullptr);
    m_Popup.Show(this);
}

void CXPictureEditDlg::OnSize(UINT, int cx, int cy)
{
    // The first size is only recorded, as the base for later differences; 0 x 0 marks that none is
    // known yet.
    if (m_sizeClient.cx == 0 && m_sizeClient.cy == 0)
    {
        m_sizeClient = CSize(cx, cy);
        return;
    }
    // Extra height is shared 1:2:1 between text before, picture and text after. With dy 40 the
    // upper text grows by 10, the picture moves 10 and grows 20, the lower text moves 30 and grows
    // 10, and the bottom links move 40.
    const int dx = cx - m_sizeClient.cx, dy = cy - m_sizeClient.cy;
    StrechCtrl(IDC_XPICTUREEDIT_NAME, dx, 0);
    StrechCtrl(IDC_XPICTUREEDIT_BEFORE, dx, dy / 4);
    MoveCtrl(IDC_XPICTUREEDIT_PICTURE, 0, dy / 4);
    StrechCtrl(IDC_XPICTUREEDIT_PICTURE, dx, dy / 2);
    MoveCtrl(IDC_XPICTUREEDIT_TURNRIGHT, 0, 3 * dy / 4);
    MoveCtrl(IDC_XPICTUREEDIT_TURNLEFT, 0, 3 * dy / 4);
    MoveCtrl(IDC_XPICTUREEDIT_AFTER, 0, 3 * dy / 4);
    StrechCtrl(IDC_XPICTUREEDIT_AFTER, dx, dy / 4);
    MoveCtrl(IDC_XPICTUREEDIT_CANCEL, dx, dy);
    MoveCtrl(IDC_XPICTUREEDIT_CLOSE, dx, dy);
    // Differences count from the last size, so without this the next resize would apply the same
    // growth again.
    m_sizeClient = CSize(cx, cy);
    m_Picture.Refresh();
}
