/*
 * Loads bitmap resources by id and hands them to the wxAnyButton behind the window, one per button
 * state; SizeToContent relies on the normal picture being set first.
 */
#include "platform/afx/BitmapButton.h"

#include "platform/afx/Dc.h"

#include <wx/anybutton.h>

#include <string>

namespace
{
bool loadResourceBitmap(UINT id, wxBitmap& out)
{
    if (!id)
        return false;
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(("#" + std::to_string(id)).c_str()))
        return false;
    out = bitmap.GetWx();
    return out.IsOk();
}
} // namespace

BOOL CBitmapButton::LoadBitmaps(UINT normal, UINT pressed, UINT focused, UINT disabled)
{
    auto* button = dynamic_cast<wxAnyButton*>(GetWx());
    wxBitmap picture;
    if (!button || !loadResourceBitmap(normal, picture))
        return FALSE;
    button->SetBitmap(picture);
    // One bitmap variable serves the states in turn, as it is read only after a successful load;
    // id 0 fails before any lookup, so an omitted state is skipped.
    if (loadResourceBitmap(pressed, picture))
        button->SetBitmapPressed(picture);
    if (loadResourceBitmap(focused, picture))
        button->SetBitmapFocus(picture);
    if (loadResourceBitmap(disabled, picture))
        button->SetBitmapDisabled(picture);
    return TRUE;
}

void CBitmapButton::SizeToContent()
{
    if (auto* button = dynamic_cast<wxAnyButton*>(GetWx()); button && button->GetBitmap().IsOk())
        button->SetSize(button->GetBestSize());
}
