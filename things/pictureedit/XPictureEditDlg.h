#pragma once
// CXPictureEditDlg edits one picture entry of a catalogue item: its name, the texts shown
// before and after the picture, and the picture itself, which can be turned a quarter turn and
// is then stored again at once. Created modeless by the item dialog, which gets message 1518
// whenever the entry changed or its changes were taken back.

#include "things/catalogue/ThingPic.h"
#include "controls/XPicture.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XPictureCtrl.h"
#include "shell/BkDialog.h"

// Posted to the parent with lParam the entry's ID.
constexpr UINT WM_XPICTURE_ENTRY_CHANGED = 1518;

class CXPictureEditDlg : public CBkDialog
{
  public:
    explicit CXPictureEditDlg(CWnd* parent);
    ~CXPictureEditDlg() override;

    // Loads the entry into the edits, shows its picture and the dialog; ownerControl is
    // reloaded after each turn.
    void ShowPicture(unsigned entryID, CXPictureCtrl* ownerControl);

    CXPictureCtrl m_Picture;
    CXEdit m_editName;
    CXEdit m_editBefore;
    CXEdit m_editAfter;
    CXLink m_linkClose;
    CXLink m_linkCancel;
    CXLink m_linkTurnRight;
    CXLink m_linkTurnLeft;
    CXPicturePopup m_Popup;
    CThingPic m_ThingPic;
    CXPicture m_XPicture;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnKillFocusHandler() override;

    void OnKillFocusName();
    void OnCloseLink();
    void OnTurnRight();
    void OnTurnLeft();
    void OnPictureClicked();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

  private:
    void turn(bool clockwise);
    void notifyParent();

    CXPictureCtrl* m_pOwnerControl = nullptr;
    CWnd* m_pNotify = nullptr;
    CSize m_sizeClient;
    bool m_bNameChanged = false;
};
