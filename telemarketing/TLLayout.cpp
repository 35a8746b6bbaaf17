/*
 * Fits a child dialog's height to its parent, from its own top edge down.
 */
#include "telemarketing/TLLayout.h"

#include "platform/afx/Wnd.h"

#include <algorithm>

void ReachViewBottom(CWnd& dialog, int minHeight, int maxHeight)
{
    CWnd* view = dialog.GetParent();
    if (!view || !view->GetWx())
        return;
    CRect client, window;
    view->GetClientRect(&client);
    dialog.GetWindowRect(&window);
    view->ScreenToClient(&window);
    // Client height 600 and top edge 40 give 600 - 40 - 17 = 543.
    int height = client.Height() - window.top - 17;
    if (height < minHeight)
        return;
    height = std::min(height, maxHeight);
    if (height != window.Height())
        dialog.SetWindowPos(nullptr, 0, 0, window.Width(), height, SWP_NOMOVE | SWP_NOZORDER);
}
