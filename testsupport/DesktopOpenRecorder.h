#pragma once
// While it lives, what the program hands to the desktop is recorded instead of opened, and the
// desktop answers with `answer`.
#include "platform/winbase/DesktopOpen.h"

#include <string>
#include <vector>

namespace kvtest
{
class DesktopOpenRecorder
{
  public:
    DesktopOpenRecorder()
        : m_previous(SetDesktopOpenHandler([this](const std::string& path) {
              opened.push_back(path);
              return answer;
          }))
    {
    }
    ~DesktopOpenRecorder() { SetDesktopOpenHandler(m_previous); }
    DesktopOpenRecorder(const DesktopOpenRecorder&) = delete;
    DesktopOpenRecorder& operator=(const DesktopOpenRecorder&) = delete;

    std::vector<std::string> opened;
    bool answer = true;

  private:
    DesktopOpenHandler m_previous;
};
} // namespace kvtest
