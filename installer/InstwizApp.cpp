/*
 * Starts the installer: a document template builds the backdrop frame and view, then the payload
 * is opened and checked, and the wizard runs on top of the frame. All of this happens inside
 * InitInstance, which returns FALSE on every path, so success or failure reaches the caller of the
 * program only through m_nExitCode.
 */
#include "installer/InstwizApp.h"

#include "installer/BackgroundPicture.h"
#include "installer/InstallPackage.h"
#include "installer/MainFrame.h"
#include "installer/WizardPages.h"
#include "installer/resource.h"

#include "platform/afx/Dc.h"
#include "platform/afx/MessageMap.h"

#include <filesystem>

IMPLEMENT_DYNCREATE(CInstwizDoc, CDocument)
IMPLEMENT_DYNCREATE(CInstwizView, CView)

const char* const CInstwizView::Imprint = "korvane Installationsmanager";

CInstwizApp::CInstwizApp() : CWinApp("Instwiz") {}

BOOL CInstwizApp::InitInstance()
{
    SetRegistryKey("Quillmark");
    AddDocTemplate(new CMultiDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CInstwizDoc), RUNTIME_CLASS(CMainFrame),
                                         RUNTIME_CLASS(CInstwizView)));
    // Each step yields null when the one before it did, so the single test of frame below covers a
    // failure anywhere in the chain.
    POSITION pos = GetFirstDocTemplatePosition();
    CDocTemplate* docTemplate = GetNextDocTemplate(pos);
    CDocument* doc = docTemplate ? docTemplate->OpenDocumentFile(nullptr) : nullptr;
    POSITION viewPos = doc ? doc->GetFirstViewPosition() : nullptr;
    CView* view = viewPos ? doc->GetNextView(viewPos) : nullptr;
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    if (!frame)
    {
        m_nExitCode = 1;
        return FALSE;
    }
    m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->UpdateWindow();

    CInstallPackage& package = ThePackage();
    if (!package.Open(m_strPackageFile))
    {
        // The box names the file, since more than one installer may be at hand.
        std::error_code ec;
        // Without a set file the payload belongs to the running program, whose path Linux gives
        // through this link. If reading it fails, the path and so the box title are empty.
        const std::filesystem::path file = m_strPackageFile.IsEmpty()
                                               ? std::filesystem::read_symlink("/proc/self/exe", ec)
                                               : std::filesystem::path(m_strPackageFile.str());
        MessageBox(nullptr, kDamagedPackage, file.filename().c_str(), MB_OK | MB_ICONSTOP);
        m_nExitCode = 1;
        return FALSE;
    }
    frame->SetWindowText(package.m_strHeader[5]);
    RunWizard(frame);
    // FALSE after a successful run too: the wizard is already over, and the exit code is still 0.
    return FALSE;
}

// The view

CInstwizView::~CInstwizView()
{
    DetachBackgroundPictures(this);
}

void CInstwizView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    AttachBackgroundPicture(this, "installer/tile.jpg", 0, 0, BP_TILE);
}

void CInstwizView::OnDraw(CDC* dc)
{
    PaintBackgroundPictures(this, dc);
    CRect client;
    GetClientRect(&client);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    // Drawn twice for a shadow: in a client area 600 high, black at y 570, then near-white at 568
    // and two pixels further left. The light text must come last to lie on top.
    dc->TextOut(30, client.Height() - 30, Imprint);
    dc->SetTextColor(RGB(250, 250, 250));
    dc->TextOut(28, client.Height() - 32, Imprint);
}
