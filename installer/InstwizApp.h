#pragma once
// Instwiz: a maximised backdrop with a tiled picture, and the pages of the installation on top
// of it. When the pages end, the program ends.

#include "platform/afx/ControlBar.h"
#include "platform/afx/Document.h"
#include "platform/afx/Frame.h"
#include "platform/afx/View.h"
#include "platform/win/WinApp.h"

class CInstwizApp : public CWinApp
{
  public:
    CInstwizApp();
    BOOL InitInstance() override;
    int ExitInstance() override { return m_nExitCode; }

    // The payload file to read instead of the program's own (tests).
    CString m_strPackageFile;

  private:
    int m_nExitCode = 0;
};

class CInstwizDoc : public CDocument
{
    DECLARE_DYNCREATE(CInstwizDoc)
};

class CInstwizView : public CView
{
    DECLARE_DYNCREATE(CInstwizView)

  public:
    ~CInstwizView() override;
    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;

    // The line painted near the lower left corner.
    static const char* const Imprint;
};
