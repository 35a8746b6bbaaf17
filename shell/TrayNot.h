#pragma once
// CTrayNot: the main window's icon in the notification area. Where the desktop has no tray,
// it is disabled and every operation does nothing.

#include "platform/afx/Tray.h"

class CTrayNot : public CObject
{
  public:
    CTrayNot(CWnd* wnd, UINT callbackMessage, LPCTSTR tip, HICON* icons);
    ~CTrayNot() override;

    void ShowIcon();
    void HideIcon();
    // Shows icon `index` of the list.
    void SetState(int index);
    bool IsEnabled() const { return m_bEnabled; }

  private:
    bool m_bEnabled = false;
    NOTIFYICONDATA m_nid;
    HICON* m_pIconList = nullptr;
};
