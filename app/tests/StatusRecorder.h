#pragma once
// The main window's status bar, recorded for the tests of long runs.
#include "platform/afx/Wnd.h"

#include <functional>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/statusbr.h>

namespace kvtest
{
// Stands in for the main window's status bar while it lives and keeps every text of the first
// pane, so the steps of a long run can be read afterwards; `onText` runs as each one is shown.
class StatusRecorder
{
  public:
    explicit StatusRecorder(CWnd* frame) : m_frame(dynamic_cast<wxFrame*>(frame->GetWx()))
    {
        m_old = m_frame->GetStatusBar();
        m_bar = new Bar(m_frame, *this);
        if (m_old)
        {
            m_bar->SetFieldsCount(m_old->GetFieldsCount());
            m_old->Hide();
        }
        m_frame->SetStatusBar(m_bar);
    }
    ~StatusRecorder()
    {
        m_frame->SetStatusBar(m_old);
        if (m_old)
            m_old->Show();
        m_bar->Destroy();
    }
    StatusRecorder(const StatusRecorder&) = delete;
    StatusRecorder& operator=(const StatusRecorder&) = delete;

    std::vector<std::string> texts;
    std::function<void(const std::string&)> onText;

  private:
    class Bar : public wxStatusBar
    {
      public:
        Bar(wxWindow* parent, StatusRecorder& owner) : wxStatusBar(parent, wxID_ANY), m_owner(owner) {}
      protected:
        // Every new text of a pane comes through here.
        void DoUpdateStatusText(int number) override
        {
            wxStatusBar::DoUpdateStatusText(number);
            if (number != 0)
                return;
            m_owner.texts.push_back(GetStatusText(0).utf8_string());
            if (m_owner.onText)
                m_owner.onText(m_owner.texts.back());
        }

      private:
        StatusRecorder& m_owner;
    };

    wxFrame* m_frame;
    wxStatusBar* m_old = nullptr;
    Bar* m_bar = nullptr;
};
} // namespace kvtest
