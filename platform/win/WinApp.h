#pragma once
// CWinApp: the application object and its profile. The profile lives in the registry
// stand-in under "Software\<company>\<application>\<section>".

#include "platform/afx/Document.h"
#include "platform/afx/Frame.h"

#include <string>

class CWnd;

// The application takes commands last, after the active view, its document and the frames.
class CWinApp : public CCmdTarget
{
  public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Start-up once the toolkit runs: TRUE to run the main loop, FALSE to end the program.
    virtual BOOL InitInstance() { return TRUE; }
    // After the main loop (or a failed InitInstance); its result is the exit code.
    virtual int ExitInstance() { return 0; }
    // Closes the main window as if the user did; the program ends when no window is left.
    void CloseMainWindow();

    // The company part of the profile key ("Quillmark" unless set).
    void SetRegistryKey(LPCTSTR company);
    // "Software\Quillmark\korvane desk\<section>"
    CString GetProfileKey(LPCTSTR section) const;

    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    // A null value removes the entry; a null entry removes the whole section.
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);

    // Document templates: the manager owns them.
    void AddDocTemplate(CDocTemplate* docTemplate) { m_pDocManager->AddDocTemplate(docTemplate); }
    POSITION GetFirstDocTemplatePosition() const { return m_pDocManager->GetFirstDocTemplatePosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const { return m_pDocManager->GetNextDocTemplate(pos); }
    BOOL SaveAllModified() { return m_pDocManager->SaveAllModified(); }
    void CloseAllDocuments(BOOL endSession) { m_pDocManager->CloseAllDocuments(endSession); }
    HICON LoadIcon(UINT id) const { return AfxLoadIcon(id); }

    CWnd* m_pMainWnd = nullptr;
    CDocManager* m_pDocManager = &CDocManager::Get();
    CString m_strAppName;
    CString m_strRegistryKey;
};

// The one application object; null before it is constructed.
CWinApp* AfxGetApp();

// Shows a progress or result line in the main frame's status bar; nothing without a main frame.
void AfxSetMessageText(const std::string& text);

// Runs the application object: starts the toolkit, calls InitInstance, runs the main loop
// until the last window is gone, calls ExitInstance and returns its result. SIGTERM closes
// the main window like the user would, so a session manager's stop ends the program cleanly.
int AfxWinMain(int argc, char** argv);
