#pragma once
// What the firm's controls share: finding the control object behind a toolkit window from the
// toolkit's event handlers, the change and focus-loss notices to the dialog, the frame colour
// the dialog paints round an edit, and the hover and rights handling of clickable labels.

#include "platform/afx/Wnd.h"

#include <functional>
#include <unordered_map>

#include <wx/colour.h>
#include <wx/window.h>

namespace kvx
{
inline wxColour ToWxColour(COLORREF c)
{
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Control objects by their toolkit window. The toolkit's handlers are bound once per window and
// look the object up when they run, so a window that outlives its object calls nothing.
template <class T> class WindowRegistry
{
  public:
    void Set(wxWindow* w, T* object) { m_objects[w] = object; }
    T* Find(wxWindow* w) const
    {
        auto it = m_objects.find(w);
        return it == m_objects.end() ? nullptr : it->second;
    }
    void Forget(const T* object)
    {
        for (auto it = m_objects.begin(); it != m_objects.end();)
            it = it->second == object ? m_objects.erase(it) : std::next(it);
    }
    // True the first time a window is seen: its handlers are bound then. When the window goes,
    // `onDestroy` still sees the object, then the window is forgotten.
    bool FirstHook(wxWindow* w, std::function<void(T&)> onDestroy = {})
    {
        if (!CWnd::BindOnce(w, this))
            return false;
        w->Bind(wxEVT_DESTROY, [this, w, onDestroy](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() == w)
            {
                if (T* object = Find(w); object && onDestroy)
                    onDestroy(*object);
                m_objects.erase(w);
            }
            e.Skip();
        });
        return true;
    }

  private:
    std::unordered_map<wxWindow*, T*> m_objects;
};

// The dialog has something to save: its button 1 reads "S&peichern", its button 2 is enabled.
void MarkDialogChanged(CWnd& control);
// The dialog's change hook, for dialogs of the family.
void NotifyChange(CWnd& control);
// A focus loss after a change reaches the dialog 100 ms later, when the focus has settled, or
// sooner when the user acts next in that window (a button, a link, Return or Escape, the close
// box): that action never runs before it.
enum : UINT_PTR
{
    TIMER_KILLFOCUS = 136
};
void StartKillFocusTimer(CWnd& control);
// The timer of StartKillFocusTimer ran out: the dialog's focus-loss hook.
void OnKillFocusTimer(CWnd& control, UINT_PTR id);
// For a control with a hook of its own: true when `id` is that timer, which is then stopped.
bool EndKillFocusWait(CWnd& control, UINT_PTR id);
// Runs at once the focus-loss hooks still waiting for their timer in the window `top`, but for
// the control `except`. The user's next action in that window does this first.
void RunWaitingKillFocus(wxWindow* top, wxWindow* except);
// The frame the dialog paints round an edit: the control's own colour, else the dialog's edit
// border colour (then only the bottom line when the edit is underlined); 0 for none.
COLORREF FrameColor(CWnd& control, COLORREF own, bool underline, bool& underlineOnly);
} // namespace kvx

// What the clickable labels share: the hover colour while the mouse is over them, a hand
// cursor, and, for a user with the highest rights, the rights editor on a right double-click.
class CXHoverLabel
{
  public:
    virtual ~CXHoverLabel();

  protected:
    // Called when the label is attached to its window.
    void HookHoverLabel(CWnd& label);
    virtual void setHover(bool hover) = 0;
    // The text the rights editor names the label by.
    virtual CString LabelText() const = 0;

  private:
    CWnd* m_pLabel = nullptr;
};
