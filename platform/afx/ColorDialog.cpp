/*
 * Runs the wxWidgets colour dialog on a stored COLORREF, or lets an active test script answer in
 * its place.
 */
#include "platform/afx/ColorDialog.h"

#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"

#include <wx/colordlg.h>

CColorDialog::CColorDialog(COLORREF initial, DWORD, CWnd* parent) : m_color(initial), m_parent(parent) {}

INT_PTR CColorDialog::DoModal()
{
    if (kvafx::TestScript::Active())
        return kvafx::TestScript::RunColorDialog(*this);
    wxColourData data;
    data.SetColour(wxColour(GetRValue(m_color), GetGValue(m_color), GetBValue(m_color)));
    wxColourDialog dlg(m_parent ? m_parent->GetWx() : nullptr, &data);
    if (dlg.ShowModal() != wxID_OK)
        return IDCANCEL;
    // The colour is taken over only after OK, so a cancel leaves m_color as it was.
    wxColour c = dlg.GetColourData().GetColour();
    m_color = RGB(c.Red(), c.Green(), c.Blue());
    return IDOK;
}
