/*
 * Builds menu bars, popups and accelerator tables from resources and lets callers inspect and
 * change them through a handle-style interface over toolkit menus. Command ids pass through ToWxId
 * on the way in and FromWxId on the way out, so menu items and accelerators for one command share
 * one toolkit id. A CMenu wraps either a bar or a popup, and m_owned decides whether clear()
 * deletes it. Calls that address an item go through find(), which yields either a top-level
 * position of a bar or an item with the menu holding it. Wrappers for submenus are cached and do
 * not own their menus.
 */
#include "platform/afx/Menu.h"
#include "platform/afx/MessageMap.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Toolkit.h"
#include "platform/afx/Wnd.h"

#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <map>
#include <unordered_map>

namespace kvafx
{
namespace
{
// ToWxId fills this map and fromWx() together, so each id it allocates can be turned back into its
// command.
std::map<UINT, int>& toWx()
{
    static std::map<UINT, int> map;
    return map;
}
std::map<int, UINT>& fromWx()
{
    static std::map<int, UINT> map;
    return map;
}
} // namespace

// The toolkit takes explicit ids only below 32767, so smaller commands pass unchanged and larger
// ones get an allocated negative id. The pair is remembered: 0x7ffe stays 0x7ffe, while 0x8000
// gets a negative id on the first call and the same one on later calls.
int ToWxId(UINT command)
{
    if (command < 0x7fff)
        return int(command);
    auto it = toWx().find(command);
    if (it != toWx().end())
        return it->second;
    int id = wxWindow::NewControlId();
    toWx()[command] = id;
    fromWx()[id] = command;
    return id;
}

// Ids from 0 up are the command itself; negative ones are looked up among those ToWxId allocated.
// A negative id that did not come from there gives 0.
UINT FromWxId(int id)
{
    if (id >= 0)
        return UINT(id);
    auto it = fromWx().find(id);
    return it == fromWx().end() ? 0 : it->second;
}

// Text without a tab comes back unchanged. "Speichern\tStrg+S" becomes "Speichern\tCtrl+S"; if the
// toolkit cannot parse the translated keys, only "Speichern" is returned.
CString MenuLabel(const CString& text)
{
    int tab = text.Find('\t');
    if (tab < 0)
        return text;
    CString label = text.Left(tab);
    CString keys = text.Mid(tab + 1);
    // German key names as the resource scripts write them; the toolkit reads English ones.
    static const std::pair<const char*, const char*> names[] = {
        {"Strg", "Ctrl"}, {"Umschalt", "Shift"}, {"Umsch", "Shift"},   {"Entf", "Del"},
        {"Einfg", "Ins"}, {"Rücktaste", "Back"}, {"Eingabe", "Enter"},
    };
    // The table order matters: "Umschalt" has to be replaced before its prefix "Umsch", or it
    // would turn into "Shiftalt".
    for (const auto& [german, english] : names)
        keys.Replace(german, english);
    wxLogNull quiet; // an unknown key name is no error here: the label goes without it
    wxAcceleratorEntry probe;
    // FromString reads the accelerator after a tab, so a dummy label "x" is put in front of the
    // keys.
    if (!probe.FromString("x\t" + ToWx(keys)))
        return label;
    return label + "\t" + keys;
}

// Translates each resource entry into toolkit flags, key code and id. The id comes from ToWxId
// like those of the menu items, so a shortcut raises the same command as its menu entry.
std::unique_ptr<wxAcceleratorTable> LoadAccelerators(UINT id)
{
    const std::vector<Accelerator>* list = FindAccelerators(int(id));
    if (!list)
        return nullptr;
    std::vector<wxAcceleratorEntry> entries;
    for (const Accelerator& a : *list)
    {
        int flags =
            (a.control ? wxACCEL_CTRL : 0) | (a.shift ? wxACCEL_SHIFT : 0) | (a.alt ? wxACCEL_ALT : 0);
        int key = a.key;
        if (a.virtKey)
        {
            // Only keys whose toolkit code differs need a case. Letters and digits have virtual
            // key codes equal to their ASCII characters and pass through unchanged.
            switch (key)
            {
            case VK_BACK:
                key = WXK_BACK;
                break;
            case VK_TAB:
                key = WXK_TAB;
                break;
            case VK_RETURN:
                key = WXK_RETURN;
                break;
            case VK_ESCAPE:
                key = WXK_ESCAPE;
                break;
            case VK_DELETE:
                key = WXK_DELETE;
                break;
            case VK_INSERT:
                key = WXK_INSERT;
                break;
            case VK_PRIOR:
                key = WXK_PAGEUP;
                break;
            case VK_NEXT:
                key = WXK_PAGEDOWN;
                break;
            case VK_HOME:
                key = WXK_HOME;
                break;
            case VK_END:
                key = WXK_END;
                break;
            case VK_LEFT:
                key = WXK_LEFT;
                break;
            case VK_RIGHT:
                key = WXK_RIGHT;
                break;
            case VK_UP:
                key = WXK_UP;
                break;
            case VK_DOWN:
                key = WXK_DOWN;
                break;
            default:
                // Both code ranges run on without gaps for F1 to F24, so the offset carries over:
                // VK_F1 + 4 becomes WXK_F1 + 4, which is F5.
                if (key >= VK_F1 && key < VK_F1 + 24)
                    key = WXK_F1 + (key - VK_F1);
                break;
            }
        }
        else if (key > 0 && key < 32)
        {
            // "^C": a control character stands for Ctrl and the letter.
            key += 'A' - 1;
            // For "^C" the key is 3, and 3 + 64 gives 67, the letter 'C'; the Ctrl flag then
            // restores the rest of the combination.
            flags |= wxACCEL_CTRL;
        }
        entries.emplace_back(flags, key, ToWxId(UINT(a.command)));
    }
    return std::make_unique<wxAcceleratorTable>(int(entries.size()), entries.data());
}
} // namespace kvafx

namespace
{
// Only the part of the string resource before the first newline serves as the item's help: "Open a
// file\nOpen" gives "Open a file".
wxString helpText(int id)
{
    CString text;
    AfxLoadString(UINT(id), text);
    int nl = text.Find('\n');
    return kvafx::ToWx(nl >= 0 ? text.Left(nl) : text);
}

// Calls itself for nested popups. Each submenu is handed to its parent by AppendSubMenu, so
// deleting the outermost menu frees the whole tree.
void fillMenu(wxMenu* menu, const std::vector<kvafx::MenuItem>& items)
{
    for (const kvafx::MenuItem& item : items)
    {
        if (item.separator)
            menu->AppendSeparator();
        else if (item.isPopup)
        {
            auto* sub = new wxMenu;
            fillMenu(sub, item.popup);
            menu->AppendSubMenu(sub, kvafx::ToWx(kvafx::MenuLabel(item.text)));
        }
        else
        {
            // The toolkit fixes the kind when the item is created and allows Check() only on check
            // items. Entries that start unchecked become plain items, and CheckMenuItem converts
            // them when they are first checked.
            wxItemKind kind = item.checked ? wxITEM_CHECK : wxITEM_NORMAL;
            wxMenuItem* added =
                menu->Append(kvafx::ToWxId(UINT(item.id)), kvafx::ToWx(kvafx::MenuLabel(item.text)),
                             helpText(item.id), kind);
            if (item.checked)
                added->Check(true);
            if (item.grayed)
                added->Enable(false);
        }
    }
}

// Wrappers made by FromHandle, one per handle. They are held by pointer, so a returned CMenu keeps
// its address when the map grows.
std::unordered_map<HMENU, std::unique_ptr<CMenu>>& temporaryMenus()
{
    static std::unordered_map<HMENU, std::unique_ptr<CMenu>> map;
    return map;
}
} // namespace

// Result of find(). Either topPosition is 0 or more and both pointers are null, or topPosition is
// -1 and both menu and item are set.
struct CMenu::Found
{
    wxMenu* menu = nullptr;     // the menu holding the item
    wxMenuItem* item = nullptr; // null for a top-level popup of a bar
    int topPosition = -1;       // a bar's popup by position
};

CMenu::CMenu() = default;

CMenu::~CMenu()
{
    clear();
}

// Returns the object to the empty state and deletes the toolkit menu only if it is owned. Pointers
// handed out by GetSubMenu become invalid here.
void CMenu::clear()
{
    // The cached wrappers point into the menu tree that may be deleted below, so they go first.
    // They own nothing, so destroying them leaves the toolkit menus alone.
    m_subMenus.clear();
    if (m_owned)
    {
        if (m_bar)
        {
            // A bar that a frame still shows is taken back first, so the frame does not delete it.
            if (wxFrame* frame = m_bar->GetFrame(); frame && frame->GetMenuBar() == m_bar)
                frame->SetMenuBar(nullptr);
            delete m_bar;
        }
        else
            delete m_menu;
    }
    m_bar = nullptr;
    m_menu = nullptr;
    m_owned = false;
}

// The template is looked up before clear(), so an unknown id leaves the present menu untouched. A
// toolkit bar holds only popups, so a top-level entry that is not a popup gets an empty one, which
// keeps positions equal to those in the resource.
BOOL CMenu::LoadMenu(UINT id)
{
    const kvafx::MenuTemplate* t = kvafx::FindMenu(int(id));
    if (!t)
        return FALSE;
    clear();
    m_bar = new wxMenuBar;
    m_owned = true;
    for (const kvafx::MenuItem& item : t->items)
    {
        auto* popup = new wxMenu;
        if (item.isPopup)
            fillMenu(popup, item.popup);
        m_bar->Append(popup, kvafx::ToWx(kvafx::MenuLabel(item.text)));
    }
    return TRUE;
}

BOOL CMenu::CreateMenu()
{
    clear();
    m_bar = new wxMenuBar;
    m_owned = true;
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    clear();
    m_menu = new wxMenu;
    m_owned = true;
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    bool had = m_bar || m_menu;
    clear();
    return had;
}

// The previous menu is released first, even when the new handle is null. Since m_owned stays
// false, the caller or the toolkit remains responsible for deleting the attached menu.
BOOL CMenu::Attach(HMENU menu)
{
    clear();
    if (!menu)
        return FALSE;
    // A handle is a wxObject pointer, just as GetSafeHmenu produces it. The dynamic casts then
    // tell whether it is a bar or a popup.
    auto* object = reinterpret_cast<wxObject*>(menu);
    m_bar = dynamic_cast<wxMenuBar*>(object);
    m_menu = m_bar ? nullptr : dynamic_cast<wxMenu*>(object);
    return m_bar || m_menu;
}

// Gives the menu up without deleting it, so an owned one passes to the caller. Wrappers from
// GetSubMenu are destroyed, although the toolkit menus behind them live on.
HMENU CMenu::Detach()
{
    HMENU h = GetSafeHmenu();
    m_subMenus.clear();
    m_bar = nullptr;
    m_menu = nullptr;
    m_owned = false;
    return h;
}

HMENU CMenu::GetSafeHmenu() const
{
    if (m_bar)
        return reinterpret_cast<HMENU>(static_cast<wxObject*>(m_bar));
    return m_menu ? reinterpret_cast<HMENU>(static_cast<wxObject*>(m_menu)) : nullptr;
}

// The wrapper belongs to the map and must not be deleted by the caller. A second call with the
// same handle returns the same object.
CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!menu)
        return nullptr;
    auto& temps = temporaryMenus();
    auto& slot = temps[menu];
    if (!slot)
    {
        slot = std::make_unique<CMenu>();
        slot->Attach(menu);
    }
    return slot.get();
}

// Returns null for a position out of range or an item without a submenu. The wrapper is cached by
// its toolkit menu, so repeated calls give the same pointer.
CMenu* CMenu::GetSubMenu(int position) const
{
    wxMenu* sub = nullptr;
    if (m_bar && position >= 0 && size_t(position) < m_bar->GetMenuCount())
        sub = m_bar->GetMenu(size_t(position));
    else if (m_menu && position >= 0 && size_t(position) < m_menu->GetMenuItemCount())
        sub = m_menu->FindItemByPosition(size_t(position))->GetSubMenu();
    if (!sub)
        return nullptr;
    auto& slot = m_subMenus[sub];
    if (!slot)
    {
        slot = std::make_unique<CMenu>();
        slot->m_menu = sub;
    }
    return slot.get();
}

UINT CMenu::GetMenuItemCount() const
{
    if (m_bar)
        return UINT(m_bar->GetMenuCount());
    return m_menu ? UINT(m_menu->GetMenuItemCount()) : UINT(-1);
}

// On a bar the answer is -1 at each position, because a bar holds only popups. An index out of
// range also gives -1.
UINT CMenu::GetMenuItemID(int position) const
{
    if (m_bar)
        return UINT(-1);
    if (!m_menu || position < 0 || size_t(position) >= m_menu->GetMenuItemCount())
        return UINT(-1);
    wxMenuItem* item = m_menu->FindItemByPosition(size_t(position));
    if (item->IsSeparator())
        return 0;
    if (item->IsSubMenu())
        return UINT(-1);
    return kvafx::FromWxId(item->GetId());
}

// A position counts only in the first level, while a command is searched through nested menus too.
// On a bar a position yields topPosition with no item, so callers must test that before using
// found.item.
bool CMenu::find(UINT item, UINT flags, Found& found) const
{
    if (flags & MF_BYPOSITION)
    {
        int pos = int(item);
        if (m_bar)
        {
            if (pos < 0 || size_t(pos) >= m_bar->GetMenuCount())
                return false;
            found.topPosition = pos;
            return true;
        }
        if (!m_menu || pos < 0 || size_t(pos) >= m_menu->GetMenuItemCount())
            return false;
        found.menu = m_menu;
        found.item = m_menu->FindItemByPosition(size_t(pos));
        return true;
    }
    wxMenu* holder = nullptr;
    wxMenuItem* it = nullptr;
    if (m_bar)
        it = m_bar->FindItem(kvafx::ToWxId(item), &holder);
    else if (m_menu)
        it = m_menu->FindItem(kvafx::ToWxId(item), &holder);
    if (!it || it->IsSeparator())
        return false;
    // The holder can be a nested submenu rather than m_menu; callers that insert or destroy items
    // need that exact menu.
    found.menu = holder ? holder : it->GetMenu();
    found.item = it;
    return true;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    Found f;
    text.Empty();
    if (!find(item, flags, f))
        return 0;
    if (f.topPosition >= 0)
        text = kvafx::FromWx(m_bar->GetMenuLabel(size_t(f.topPosition)));
    else
        text = kvafx::FromWx(f.item->GetItemLabel());
    return text.GetLength();
}

// An enabled, unchecked command gives 0, which differs from the -1 for an item that is not found.
UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    Found f;
    if (!find(item, flags, f))
        return UINT(-1);
    if (f.topPosition >= 0)
        return m_bar->IsEnabledTop(size_t(f.topPosition)) ? MF_POPUP : (MF_POPUP | MF_GRAYED);
    UINT state = 0;
    if (!f.item->IsEnabled())
        state |= MF_GRAYED;
    if (f.item->IsCheckable() && f.item->IsChecked())
        state |= MF_CHECKED;
    if (f.item->IsSubMenu())
        state |= MF_POPUP;
    return state;
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags)
{
    Found f;
    if (!find(item, flags, f))
        return UINT(-1);
    // MF_ENABLED is 0 and cannot be tested as a bit, so an item is enabled when neither the grayed
    // nor the disabled bit is set.
    bool enable = !(flags & (MF_GRAYED | MF_DISABLED));
    if (f.topPosition >= 0)
    {
        UINT was = m_bar->IsEnabledTop(size_t(f.topPosition)) ? MF_ENABLED : MF_GRAYED;
        m_bar->EnableTop(size_t(f.topPosition), enable);
        return was;
    }
    UINT was = f.item->IsEnabled() ? MF_ENABLED : MF_GRAYED;
    f.item->Enable(enable);
    return was;
}

// Returns the earlier check state, or -1 for a missing item or a popup. Unchecking a plain item
// changes nothing and leaves it plain.
UINT CMenu::CheckMenuItem(UINT item, UINT flags)
{
    Found f;
    if (!find(item, flags, f) || !f.item || f.item->IsSubMenu())
        return UINT(-1);
    bool check = (flags & MF_CHECKED) != 0;
    UINT was = f.item->IsCheckable() && f.item->IsChecked() ? MF_CHECKED : MF_UNCHECKED;
    if (!f.item->IsCheckable())
    {
        if (!check)
            return was;
        // A plain item becomes a check item in its place.
        wxMenu* menu = f.menu;
        // Destroy deletes the item, so its position, id, label, help and enabled state are read
        // beforehand and given to the replacement. Item pointers kept elsewhere are invalid
        // afterwards.
        size_t pos = 0;
        menu->FindChildItem(f.item->GetId(), &pos);
        int id = f.item->GetId();
        wxString label = f.item->GetItemLabel();
        wxString help = f.item->GetHelp();
        bool enabled = f.item->IsEnabled();
        menu->Destroy(f.item);
        f.item = menu->InsertCheckItem(pos, id, label, help);
        f.item->Enable(enabled);
    }
    f.item->Check(check);
    return was;
}

BOOL CMenu::RemoveMenu(UINT item, UINT flags)
{
    Found f;
    if (!find(item, flags, f))
        return FALSE;
    if (f.topPosition >= 0)
    {
        // Remove only detaches the popup from the bar and returns it, so it has to be deleted
        // here.
        delete m_bar->Remove(size_t(f.topPosition));
        return TRUE;
    }
    // The wrapper of a submenu is dropped before Destroy deletes the submenu with its item. For a
    // plain command the key is null and nothing is erased.
    m_subMenus.erase(f.item->GetSubMenu());
    f.menu->Destroy(f.item);
    return TRUE;
}

// With MF_POPUP the id carries the handle of a popup, which then belongs to this menu. A CMenu
// that owned that popup must have detached it, or it would be deleted twice. A bar refuses
// anything but popups.
BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text)
{
    wxString label = kvafx::ToWx(kvafx::MenuLabel(text ? text : ""));
    if (m_bar)
    {
        if (!(flags & MF_POPUP))
            return FALSE;
        auto* popup = reinterpret_cast<wxMenu*>(reinterpret_cast<wxObject*>(id));
        return m_bar->Append(popup, label);
    }
    if (!m_menu)
        return FALSE;
    if (flags & MF_SEPARATOR)
        m_menu->AppendSeparator();
    else if (flags & MF_POPUP)
        m_menu->AppendSubMenu(reinterpret_cast<wxMenu*>(reinterpret_cast<wxObject*>(id)), label);
    else
    {
        wxMenuItem* added = m_menu->Append(kvafx::ToWxId(UINT(id)), label, helpText(int(id)),
                                           (flags & MF_CHECKED) ? wxITEM_CHECK : wxITEM_NORMAL);
        if (flags & MF_CHECKED)
            added->Check(true);
        if (flags & (MF_GRAYED | MF_DISABLED))
            added->Enable(false);
    }
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT item, UINT flags, UINT_PTR id, LPCTSTR text)
{
    wxMenu* holder = m_menu;
    size_t pos = 0;
    // find() rejects a position equal to the count, so appending is handled apart: with 3 items,
    // position 3 appends and position 4 fails.
    if ((flags & MF_BYPOSITION) && m_menu && item == m_menu->GetMenuItemCount())
        pos = item;
    else
    {
        Found f;
        if (!find(item, flags, f) || f.topPosition >= 0)
            return FALSE;
        holder = f.menu;
        pos = size_t(holder->GetMenuItems().IndexOf(f.item));
    }
    if (!holder)
        return FALSE;
    wxString label = kvafx::ToWx(kvafx::MenuLabel(text ? text : ""));
    holder->Insert(pos, kvafx::ToWxId(UINT(id)), label, helpText(int(id)));
    return TRUE;
}

// For a bar's popup only the label changes. For an item, a newId of 0 keeps the command, and the
// enabled state is set anew from the flags, so leaving out MF_GRAYED enables a grayed item.
BOOL CMenu::ModifyMenu(UINT item, UINT flags, UINT_PTR newId, LPCTSTR text)
{
    Found f;
    if (!find(item, flags, f))
        return FALSE;
    wxString label = kvafx::ToWx(kvafx::MenuLabel(text ? text : ""));
    if (f.topPosition >= 0)
    {
        m_bar->SetMenuLabel(size_t(f.topPosition), label);
        return TRUE;
    }
    if (newId != 0 && kvafx::ToWxId(UINT(newId)) != f.item->GetId())
        f.item->SetId(kvafx::ToWxId(UINT(newId)));
    f.item->SetItemLabel(label);
    f.item->Enable(!(flags & (MF_GRAYED | MF_DISABLED)));
    return TRUE;
}

// Only records the command for GetDefaultItem; the item's display does not change. A bar's popup
// chosen by position has no item and gives FALSE.
BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition)
{
    Found f;
    if (!find(item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, f) || !f.item)
        return FALSE;
    m_defaultItem = kvafx::FromWxId(f.item->GetId());
    return TRUE;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, LPCRECT)
{
    if (!m_menu || !wnd || !wnd->GetWx())
        return FALSE;
    wxWindow* w = wnd->GetWx();
    wxPoint at = w->ScreenToClient(wxPoint(x, y));
    // A popup of a menu bar leaves the bar while it is shown on its own.
    wxMenuBar* bar = m_menu->GetMenuBar();
    // Stays wxNOT_FOUND when the menu is not a direct popup of the bar, such as a nested submenu;
    // the bar is then left as it is.
    int position = wxNOT_FOUND;
    if (bar)
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            if (bar->GetMenu(i) == m_menu)
                position = int(i);
    // Removing the popup loses its title in the bar, so the title is saved for putting it back.
    wxString title = bar && position != wxNOT_FOUND ? bar->GetMenuLabel(size_t(position)) : wxString();
    if (bar && position != wxNOT_FOUND)
        bar->Remove(size_t(position));
    BOOL result;
    if (flags & TPM_RETURNCMD)
    {
        // wxID_NONE means the menu was closed without a choice and becomes 0. Otherwise the
        // toolkit id is turned back into the command.
        int chosen = w->GetPopupMenuSelectionFromUser(*m_menu, at);
        result = chosen == wxID_NONE ? 0 : BOOL(kvafx::FromWxId(chosen));
    }
    else
        result = w->PopupMenu(m_menu, at);
    // Both calls above return only after the popup has closed, so it can now go back to its old
    // position.
    if (bar && position != wxNOT_FOUND)
        bar->Insert(size_t(position), m_menu, title);
    return result;
}
