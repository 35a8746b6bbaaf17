/*
 * Offers the entries in a modal wxSingleChoiceDialog and keeps the chosen index, unless an active
 * test script answers instead or no application object exists.
 */
#include "platform/afx/ChoiceDialog.h"
#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/choicdlg.h>

// m_entries is declared before m_selection, so it already holds the moved entries when empty() is
// asked.
CChoiceDialog::CChoiceDialog(const CString& caption, const CString& prompt, std::vector<CString> entries,
                             CWnd* parent)
    : m_caption(caption), m_prompt(prompt), m_entries(std::move(entries)),
      m_selection(m_entries.empty() ? -1 : 0), m_parent(parent)
{
}

INT_PTR CChoiceDialog::DoModal()
{
    if (kvafx::TestScript::Active())
        return kvafx::TestScript::RunChoiceDialog(*this);
    if (!wxTheApp)
        return m_selection >= 0 ? IDOK : IDCANCEL;
    wxArrayString choices;
    for (const CString& e : m_entries)
        choices.Add(kvafx::ToWx(e));
    wxSingleChoiceDialog dlg(m_parent ? m_parent->GetWx() : nullptr, kvafx::ToWx(m_prompt),
                             kvafx::ToWx(m_caption), choices);
    if (m_selection >= 0)
        dlg.SetSelection(m_selection);
    if (dlg.ShowModal() != wxID_OK || dlg.GetSelection() < 0)
        return IDCANCEL;
    // Only an accepted choice gets here; after a cancel m_selection still holds the preselected
    // index.
    m_selection = dlg.GetSelection();
    return IDOK;
}
