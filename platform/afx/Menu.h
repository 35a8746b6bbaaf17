#pragma once
// CMenu: a menu bar or a popup menu built from a MENU resource. Items are found by command
// id or by position; a frame shows one menu bar at a time. Accelerator tables come from
// ACCELERATORS resources.

#include "platform/afxbase/Geometry.h"
#include "platform/afxbase/String.h"

#include <map>
#include <memory>
#include <vector>

class wxMenu;
class wxMenuBar;
class wxAcceleratorTable;
class CWnd;

struct HMENU__;
using HMENU = HMENU__*;

enum : UINT
{
    MF_BYCOMMAND = 0x0000,
    MF_BYPOSITION = 0x0400,
    MF_ENABLED = 0x0000,
    MF_GRAYED = 0x0001,
    MF_DISABLED = 0x0002,
    MF_UNCHECKED = 0x0000,
    MF_CHECKED = 0x0008,
    MF_STRING = 0x0000,
    MF_POPUP = 0x0010,
    MF_SEPARATOR = 0x0800,
    MF_DEFAULT = 0x1000,
};

enum : UINT
{
    TPM_LEFTALIGN = 0x0000,
    TPM_RIGHTBUTTON = 0x0002,
    TPM_RETURNCMD = 0x0100,
};

class CMenu
{
  public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // A menu bar from the MENU resource; FALSE when there is none.
    BOOL LoadMenu(UINT id);
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    // Takes over a toolkit menu bar or popup without owning it.
    BOOL Attach(HMENU menu);
    HMENU Detach();
    HMENU GetSafeHmenu() const;
    operator HMENU() const { return GetSafeHmenu(); }
    static CMenu* FromHandle(HMENU menu);

    // The popup at a position; it belongs to this menu.
    CMenu* GetSubMenu(int position) const;
    UINT GetMenuItemCount() const;
    // The command at a position: 0 for a separator, -1 for a popup.
    UINT GetMenuItemID(int position) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    // Returns the previous state (MF_GRAYED, MF_CHECKED) or (UINT)-1 when there is no item.
    UINT EnableMenuItem(UINT item, UINT flags);
    UINT CheckMenuItem(UINT item, UINT flags);
    UINT GetMenuState(UINT item, UINT flags) const;
    BOOL RemoveMenu(UINT item, UINT flags);
    BOOL DeleteMenu(UINT item, UINT flags) { return RemoveMenu(item, flags); }
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    // A command item before the given one (by command anywhere, or by position in this level,
    // where the count appends).
    BOOL InsertMenu(UINT item, UINT flags, UINT_PTR id, LPCTSTR text);
    BOOL ModifyMenu(UINT item, UINT flags, UINT_PTR newId = 0, LPCTSTR text = nullptr);
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);
    UINT GetDefaultItem() const { return m_defaultItem; }
    // Shows a popup at screen coordinates; its commands go to the window. With TPM_RETURNCMD
    // the chosen command is returned instead.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, LPCRECT rect = nullptr);

    wxMenuBar* GetWxMenuBar() const { return m_bar; }
    wxMenu* GetWxMenu() const { return m_menu; }

  private:
    void clear();
    // Finds an item by command anywhere in this menu, or by position in its first level.
    struct Found;
    bool find(UINT item, UINT flags, Found& found) const;

    wxMenuBar* m_bar = nullptr;
    wxMenu* m_menu = nullptr;
    bool m_owned = false;
    UINT m_defaultItem = UINT(-1);
    mutable std::map<const void*, std::unique_ptr<CMenu>> m_subMenus;
};

namespace kvafx
{
// The menu label as the toolkit takes it: the accelerator after the tab in English key names.
CString MenuLabel(const CString& text);
// The accelerator table of an ACCELERATORS resource; null when there is none.
std::unique_ptr<wxAcceleratorTable> LoadAccelerators(UINT id);
} // namespace kvafx
