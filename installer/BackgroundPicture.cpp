/*
 * Keeps one list of background pictures for all windows, each entry tied to its window by the
 * pointer. Attaching loads a picture and asks for a repaint, painting draws the entries of the
 * given window, and detaching removes them.
 */
#include "installer/BackgroundPicture.h"

#include "platform/afx/Dc.h"
#include "platform/afx/Wnd.h"

#include <list>
#include <memory>

namespace
{
struct Node
{
    CWnd* window;
    std::unique_ptr<CBitmap> picture;
    int width, height;
    int x, y;
    int mode;
};

std::list<Node>& nodes()
{
    static std::list<Node> list;
    return list;
}
} // namespace

void AttachBackgroundPicture(CWnd* window, const char* resourceFile, int x, int y, int mode)
{
    auto picture = std::make_unique<CBitmap>();
    if (!picture->LoadBitmap(resourceFile))
        return;
    const CSize size = picture->GetSize();
    // The loops that lay the tiles advance by these sizes and would never end with 0.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // New entries go to the front, so a later picture is painted first and lies under the earlier
    // ones.
    nodes().push_front(Node{window, std::move(picture), size.cx, size.cy, x, y, mode});
    if (window && window->GetSafeHwnd())
        window->Invalidate();
}

void PaintBackgroundPictures(CWnd* window, CDC* dc)
{
    CRect client;
    window->GetClientRect(&client);
    for (const Node& node : nodes())
    {
        if (node.window != window || node.mode != BP_TILE)
            continue;
        // A client height of 250 and tiles of 100 give rows at 0, 100 and 200.
        for (int j = 0; j * node.height <= client.Height(); ++j)
        {
            for (int i = 0; i * node.width <= client.Width(); ++i)
                dc->DrawBitmap(*node.picture, node.x + i * node.width, node.y + j * node.height);
        }
    }
}

void DetachBackgroundPictures(CWnd* window)
{
    nodes().remove_if([window](const Node& node) { return node.window == window; });
}
