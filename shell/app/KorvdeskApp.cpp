#include "shell/app/KorvdeskApp.h"
#include "platform/kvdata/FieldControls.h"

#include <wx/frame.h>

CKorvdeskApp::CKorvdeskApp() : CWinApp("korvane desk") {}

CKorvdeskApp::~CKorvdeskApp() = default;

BOOL CKorvdeskApp::InitInstance()
{
    SetRegistryKey("Quillmark");
    kvdata::InstallRightsSources();
    // The main frame comes with the document layer; until then a plain window stands for it.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "korvane desk");
    m_mainFrame = std::make_unique<CWnd>();
    m_mainFrame->Attach(frame);
    m_pMainWnd = m_mainFrame.get();
    frame->Maximize();
    frame->Show();
    return TRUE;
}

int CKorvdeskApp::ExitInstance()
{
    m_pMainWnd = nullptr;
    return CWinApp::ExitInstance();
}
