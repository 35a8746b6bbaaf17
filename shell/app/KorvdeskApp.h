#pragma once
// korvdesk's application object: start-up and end of the program.

#include "platform/afx/Wnd.h"
#include "platform/win/WinApp.h"

#include <memory>

class CKorvdeskApp : public CWinApp
{
  public:
    CKorvdeskApp();
    ~CKorvdeskApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

  private:
    std::unique_ptr<CWnd> m_mainFrame;
};
