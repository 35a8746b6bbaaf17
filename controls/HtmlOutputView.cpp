/*
 * Shows a document's address in an embedded browser and turns menu commands into history steps,
 * the home page or jumps to chapters of an output file. The document takes its address from its
 * path name, and the view navigates to it at the first update and again at later ones. Titles flow
 * the other way, from the browser into the document. Chapter jumps leave the document's address
 * aside: they join the path read in the view's constructor with a fixed anchor.
 */
#include "controls/HtmlOutputView.h"

#include "controls/resource.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "platform/afx/ControlBar.h"
#include "family/kvdata/windows/KvApp.h"
#include "platform/winbase/Registry.h"

IMPLEMENT_DYNCREATE(CHtmlDoc, CDocument)
IMPLEMENT_DYNCREATE(CHtmlOutputView, CHtmlView)

BEGIN_MESSAGE_MAP(CHtmlOutputView, CHtmlView)
ON_COMMAND(ID_HTML_ZURUECK, OnGoBack)
ON_COMMAND(ID_HTML_VORWAERTS, OnGoForward)
ON_COMMAND(ID_HTML_STARTSEITE, OnGoHome)
ON_COMMAND_RANGE(ID_GOTO_BEMESSUNGSGRUNDLAGEN, ID_GOTO_VERMOEGENSZUWACHS, GotoAnchor)
END_MESSAGE_MAP()

namespace
{
// The settings of the old platform's browser, which the page-setup callers write.
const char kPageSetupKey[] = "Software\\Microsoft\\Internet Explorer\\PageSetup";
const char kBrowserMainKey[] = "Software\\Microsoft\\Internet Explorer\\Main";
} // namespace

BOOL CHtmlDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    // A document without a path gets an empty address, which sends the view to the home page in
    // OnInitialUpdate.
    m_strAddress = GetPathName();
    return TRUE;
}

// Read once, for the user current at this moment, so a later change of the setting reaches only
// views made after it.
CHtmlOutputView::CHtmlOutputView()
    : m_strOutputPath(
          CUserVal(CKvApp::GetCurrentUserID()).GetText("IMMOASS Druckoptionen Ausgabedateipfad", ""))
{
}

void CHtmlOutputView::OnInitialUpdate()
{
    CHtmlDoc* doc = GetDocument();
    if (!doc || doc->m_strAddress.IsEmpty())
        GoHome();
    else
        Navigate(doc->m_strAddress);
}

void CHtmlOutputView::OnUpdate(CView*, LPARAM, CObject*)
{
    CHtmlDoc* doc = GetDocument();
    // An empty address leaves the page as it is instead of going home. The hint is ignored, so an
    // update navigates again even when the address has not changed.
    if (doc && !doc->m_strAddress.IsEmpty())
        Navigate(doc->m_strAddress);
}

void CHtmlOutputView::OnNavigateComplete2(LPCTSTR url)
{
    // The location name serves as title until OnTitleChange brings a better one.
    if (CHtmlDoc* doc = GetDocument())
        doc->SetTitle(GetLocationName());
    // A main window that is no frame, or has no dialog bar, just shows no address.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd)
        if (auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd))
            if (CControlBar* bar = frame->GetControlBar(AFX_IDW_DIALOGBAR))
                bar->SetDlgItemText(IDC_HTML_ADRESSE, url);
    CHtmlView::OnNavigateComplete2(url);
}

// The title comes a moment after the load; the document follows it.
void CHtmlOutputView::OnTitleChange(LPCTSTR title)
{
    if (CHtmlDoc* doc = GetDocument(); doc && title && *title)
        doc->SetTitle(title);
    CHtmlView::OnTitleChange(title);
}

const char* CHtmlOutputView::AnchorOf(UINT command)
{
    // The anchors cannot be derived from the command names: ID_GOTO_HAFTUNGSAUSSCHLUSS leads to
    // "#Hinweise". The message map sends a whole range of IDs here, and null makes GotoAnchor
    // ignore those without a chapter.
    switch (command)
    {
    case ID_GOTO_BEMESSUNGSGRUNDLAGEN:
        return "#Bemessungsgrundlagen";
    case ID_GOTO_BERECHNUNGSGRUNDLAGEN:
        return "#Berechnungsgrundlagen";
    case ID_GOTO_DECKBLATT:
        return "#Deckblatt";
    case ID_GOTO_GRAFIKEN:
        return "#Grafiken";
    case ID_GOTO_HAFTUNGSAUSSCHLUSS:
        return "#Hinweise";
    case ID_GOTO_SPARKONTO:
        return "#Sparkonto Depotwertentwicklung";
    case ID_GOTO_KOSTEN:
        return "#KostenUndDarlehensbedarf";
    case ID_GOTO_KURZBETRACHTUNG:
        return "#Kurzbetrachtung";
    case ID_GOTO_STEUERLICH:
        return "#SteuerlicheBetrachtung";
    case ID_GOTO_TABELLEN:
        return "#Tabellen";
    case ID_GOTO_VERMOEGENSZUWACHS:
        return "#Vermoegenszuwachsbetrachtung";
    default:
        return nullptr;
    }
}

void CHtmlOutputView::GotoAnchor(UINT command)
{
    if (const char* anchor = AnchorOf(command))
        Navigate2(m_strOutputPath + anchor, 0, nullptr, nullptr, nullptr, 0);
}

void CHtmlOutputView::OnGoBack()
{
    GoBack();
}

void CHtmlOutputView::OnGoForward()
{
    GoForward();
}

void CHtmlOutputView::OnGoHome()
{
    GoHome();
}

CString CHtmlOutputView::GetHomePage() const
{
    // A missing value and one stored as a number both give an empty string.
    auto value = kvwin::Registry::Get(kBrowserMainKey, "Start Page");
    return value && !value->isDword ? value->text : CString();
}

CString CHtmlOutputView::GetPrintOrientation() const
{
    auto value = kvwin::Registry::Get(kPageSetupKey, "orientation");
    return value && !value->isDword ? value->text : CString();
}
