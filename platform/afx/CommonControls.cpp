#include "platform/afx/Controls.h"
#include "platform/afx/Resource.h"
#include "platform/afx/Toolkit.h"

#include <wx/panel.h>

namespace kvafx
{
wxWindow* CreateCommonControl(wxWindow* parent, const ControlTemplate& c, int id, const wxPoint& pos,
                              const wxSize& size, long border)
{
    (void)c;
    return new wxPanel(parent, id, pos, size, border != 0 ? border : long(wxBORDER_THEME));
}
} // namespace kvafx
