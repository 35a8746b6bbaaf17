#pragma once
// A drop-down list in a frame with the buttons 1 ("OK") and 2 ("Abbrechen", disabled), as a
// dialog holds its choice boxes: the tests read the entries, choose as a user would and look
// whether the frame was marked changed.
#include "platform/afx/Controls.h"
#include "testsupport/GuiEnvironment.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>

class ComboFrame
{
  public:
    // Puts a new list with that id into a new frame and attaches the combo object to it.
    void Open(CComboBox& combo, UINT id, const char* title)
    {
        m_pCombo = &combo;
        m_frame = new wxFrame(nullptr, wxID_ANY, title);
        m_parent.Attach(m_frame);
        new wxButton(m_frame, IDOK, "OK");
        auto* cancel = new wxButton(m_frame, IDCANCEL, "Abbrechen");
        cancel->Disable();
        combo.SubclassWindow(reinterpret_cast<HWND>(new wxChoice(m_frame, int(id))));
    }
    void Close()
    {
        if (m_pCombo)
            m_pCombo->Detach();
        m_parent.Detach();
        wxFrame* frame = m_frame;
        if (frame)
            frame->Destroy();
        m_frame = nullptr;
        m_pCombo = nullptr;
        // The toolkit deletes the frame when idle; it goes before the next one comes.
        kvtest::waitFor([&] { return !wxTheApp->IsScheduledForDestruction(frame); });
    }
    // Every entry, joined by "|".
    CString Entries() const
    {
        CString all;
        for (int i = 0; i < m_pCombo->GetCount(); ++i)
        {
            CString text;
            m_pCombo->GetLBText(i, text);
            all += (i ? "|" : "") + text;
        }
        return all;
    }
    void Choose(int index)
    {
        m_pCombo->SetCurSel(index);
        CWnd::Notify(m_pCombo->GetWx(), WM_COMMAND, CBN_SELCHANGE);
    }
    CString OkText() { return m_parent.GetDlgItem(IDOK)->GetWindowText(); }
    bool CancelEnabled() { return m_parent.GetDlgItem(IDCANCEL)->IsWindowEnabled(); }

  private:
    wxFrame* m_frame = nullptr;
    CWnd m_parent;
    CComboBox* m_pCombo = nullptr;
};
