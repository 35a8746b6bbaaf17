#pragma once
// Controls whose look reaches outside their own window (drop shadows, footer bands). GTK lets
// no window paint outside itself, so the parent paints those parts right after its own
// painting, for every such control registered on it.

#include "platform/afx/Dc.h"

class wxWindow;

class CXPaintsOnParent
{
  public:
    virtual ~CXPaintsOnParent();
    // Paints into the parent's paint context, in the parent's client coordinates.
    virtual void PaintOnParent(CDC& dc) = 0;

  protected:
    // Hooks the parent of the control's window; a second call moves the hook to the new parent.
    void RegisterOnParent(wxWindow* control);
    void UnregisterOnParent();

  private:
    friend struct ParentPaintRegistry;
    wxWindow* m_pHookedParent = nullptr;
};
