/*
 * Keeps one process-wide map from a parent window to the controls that paint on it. Registering a
 * control with a parent new to the map binds a paint and a destroy handler there; the paint
 * handler looks the list up again at each paint, so later registrations need no binding. When the
 * parent is destroyed its entry goes and the controls' back pointers are cleared, so a control
 * that outlives its parent does not search for it again.
 */
#include "controls/XPaintsOnParent.h"
#include "platform/afx/Wnd.h"

#include <wx/dcclient.h>
#include <wx/window.h>

#include <algorithm>
#include <map>
#include <vector>

struct ParentPaintRegistry
{
    static void forget(wxWindow* parent);
};

namespace
{
std::map<wxWindow*, std::vector<CXPaintsOnParent*>>& painters()
{
    static std::map<wxWindow*, std::vector<CXPaintsOnParent*>> map;
    return map;
}

// The parent's own painting runs first (its handler table, or the toolkit's), then the
// registered controls paint over it.
void hook(wxWindow* parent)
{
    parent->Bind(wxEVT_PAINT, [parent](wxPaintEvent& e) {
        auto it = painters().find(parent);
        if (it == painters().end() || it->second.empty())
        {
            // With no control left the event passes on to the parent's ordinary painting.
            e.Skip();
            return;
        }
        CWnd* owner = CWnd::FromWxAttached(parent);
        if (owner && owner->HandlesMessage(WM_PAINT))
            owner->WindowProc(WM_PAINT, 0, 0);
        wxPaintDC wxdc(parent);
        parent->PrepareDC(wxdc);
        CDC dc(&wxdc);
        // A painter may unregister while painting: walk a copy.
        std::vector<CXPaintsOnParent*> list = it->second;
        for (CXPaintsOnParent* p : list)
            p->PaintOnParent(dc);
    });
    parent->Bind(wxEVT_DESTROY, [parent](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == parent)
            ParentPaintRegistry::forget(parent);
        e.Skip();
    });
}
} // namespace

void ParentPaintRegistry::forget(wxWindow* parent)
{
    auto it = painters().find(parent);
    if (it == painters().end())
        return;
    for (CXPaintsOnParent* p : it->second)
        p->m_pHookedParent = nullptr;
    painters().erase(it);
}

CXPaintsOnParent::~CXPaintsOnParent()
{
    UnregisterOnParent();
}

void CXPaintsOnParent::RegisterOnParent(wxWindow* control)
{
    wxWindow* parent = control ? control->GetParent() : nullptr;
    if (parent == m_pHookedParent)
        return;
    UnregisterOnParent();
    if (!parent)
        return;
    // An entry stays in the map after its last control has left, so a fresh one means that no
    // handler is bound yet. Erasing empty lists would bind a second paint handler at the next
    // registration.
    auto [it, fresh] = painters().try_emplace(parent);
    if (fresh)
        hook(parent);
    it->second.push_back(this);
    m_pHookedParent = parent;
}

void CXPaintsOnParent::UnregisterOnParent()
{
    if (!m_pHookedParent)
        return;
    auto it = painters().find(m_pHookedParent);
    if (it != painters().end())
        std::erase(it->second, this);
    m_pHookedParent = nullptr;
}
