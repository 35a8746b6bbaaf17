/*
 * Hosts the four telemarketing dialogs and decides which are visible. OnInitialUpdate creates them
 * all hidden, looks up whether the current user is an agent or an appointment setter, and opens
 * the matching start screen. Later changes arrive as window messages that show either the
 * administration or the pair of work list and editor. The tool bar commands are passed on to the
 * administration.
 */
#include "telemarketing/TelefonmarketingView.h"

#include "platform/afx/Frame.h"
#include "platform/afxbase/Resource.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/records/Vermittler.h"
#include "telemarketing/AdminRes.h"
#include "telemarketing/PkEditDlg.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/TLEditDlg.h"
#include "telemarketing/TLRes.h"
#include "telemarketing/TLWorkDlg.h"
#include "telemarketing/TelefonmarketingAdmin.h"
#include "telemarketing/TerminErgebnisDlg.h"
#include "telemarketing/TelemarketingRes.h"
#include "telemarketing/Terminleger.h"

IMPLEMENT_DYNCREATE(CTelefonmarketingView, CXFormView)

BEGIN_MESSAGE_MAP(CTelefonmarketingView, CXFormView)
ON_MESSAGE(WM_TM_ADMINISTRATION, OnAdministration)
ON_MESSAGE(WM_TM_ARBEITSLISTE, OnArbeitsliste)
ON_MESSAGE(WM_TM_PK_OEFFNEN, OnPkOeffnen)
ON_COMMAND(ID_TMA_NICHT_AUSGEGEBEN, OnNichtAusgegebene)
ON_COMMAND(ID_TMA_ALLE, OnAlle)
ON_COMMAND(ID_TMA_KEINE, OnKeine)
ON_COMMAND(ID_TMA_DRUCKEN, OnDrucken)
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CTelefonmarketingView::CTelefonmarketingView() : CXFormView(UINT(IDD_TELEFONMARKETING_VIEW)) {}

// The dialogs are made with new in OnInitialUpdate and belong to the view. They go here, while
// their parent object still exists.
CTelefonmarketingView::~CTelefonmarketingView()
{
    delete m_pEditDlg;
    delete m_pWorkDlg;
    delete m_pPkEditDlg;
    delete m_pAdmin;
}

void CTelefonmarketingView::DoDataExchange(CDataExchange* dx)
{
    CXFormView::DoDataExchange(dx);
    DDX_Control(dx, IDC_TM_LOGO, m_ctrlLogo);
}

void CTelefonmarketingView::OnInitialUpdate()
{
    CXFormView::OnInitialUpdate();
    if (auto logo = kvafx::FindResourceFile("pictures/kvWeissSchatten.bmp"))
        m_ctrlLogo.SetBackgroundPicture(logo->c_str());
    if (CDocument* doc = GetDocument())
        doc->SetTitle("");
    if (auto picture = kvafx::FindResourceFile("pictures/TelefonmarketingBackground.jpg"))
        SetBackgroundPicture(picture->c_str(), false);
    if (CFrameWnd* frame = GetParentFrame())
    {
        frame->ShowWindow(SW_SHOWMAXIMIZED);
        // The frame covers the whole client area of the main window, however the window
        // layer shows a maximised child.
        if (CWnd* area = frame->GetParent(); area && area->GetWx())
        {
            // Child positions count from the parent's client corner, so 0, 0 with the client size
            // fills the area exactly.
            CRect client;
            area->GetClientRect(&client);
            frame->MoveWindow(0, 0, client.Width(), client.Height());
        }
    }
    SetBackgroundColor(RGB(220, 230, 239));

    m_pEditDlg = new CTLEditDlg(this);
    AddShadowWnd(m_pEditDlg);
    m_pEditDlg->EnableEasyMove(1);
    m_pWorkDlg = new CTLWorkDlg(this);
    AddShadowWnd(m_pWorkDlg);
    m_pWorkDlg->EnableEasyMove(1);
    m_pAdmin = new CTelefonmarketingAdmin(this);
    AddShadowWnd(m_pAdmin);
    m_pAdmin->EnableEasyMove(1);
    m_pPkEditDlg = new CPkEditDlg(this);
    AddShadowWnd(m_pPkEditDlg);
    m_pPkEditDlg->EnableEasyMove(1);
    // Needs both dialogs of the pair, so it can only follow their creation.
    makePartners();
    // All start hidden; the choice at the end of the function shows what this user needs.
    for (CWnd* child : {static_cast<CWnd*>(m_pEditDlg), static_cast<CWnd*>(m_pWorkDlg),
                        static_cast<CWnd*>(m_pAdmin), static_cast<CWnd*>(m_pPkEditDlg)})
        child->ShowWindow(SW_HIDE);

    CVermittler vermittler;
    // The agent is found by user name, the setter by user key. A result of 0 counts below as not
    // having that role.
    const int idVermittler = int(vermittler.GetByName(CKvApp::GetCurrentUser().str()));
    m_pWorkDlg->SetVermittler(idVermittler);
    CTerminleger terminleger;
    const int idTerminleger = int(terminleger.GetByUser(CKvApp::GetCurrentUserID()));
    m_pWorkDlg->SetTerminleger(idTerminleger);

    // An agent first sets the results of his past appointments.
    if (idVermittler)
    {
        CTerminErgebnisDlg ergebnisse(nullptr);
        ergebnisse.ShowIfOpen(idVermittler);
    }
    // The order settles users with several roles. Someone who is agent 7 and setter 3 gets the
    // agent's list through OnArbeitsliste(1, 7), while maximum rights lead to the administration
    // in either case.
    if (idVermittler && !CKvApp::CurrentUserHasMaxRights())
        OnArbeitsliste(1, idVermittler);
    else if (idTerminleger && !CKvApp::CurrentUserHasMaxRights())
        OnArbeitsliste(0, idTerminleger);
    else if (CKvApp::CurrentUserHasMaxRights())
        OnAdministration(0, 0);
    else
    {
        // The editor stands alone and cannot be closed.
        if (CWnd* schliessen = m_pPkEditDlg->GetDlgItem(IDC_PK_SCHLIESSEN))
            schliessen->ShowWindow(SW_HIDE);
        m_pPkEditDlg->ShowWindow(SW_SHOW);
    }
}

void CTelefonmarketingView::makePartners()
{
    m_pWorkDlg->SetPartner(m_pEditDlg);
    m_pEditDlg->SetPartner(m_pWorkDlg);
}

// Brings up work list and editor together and first hides whatever else covers the view.
// Invalidate repaints the background where a hidden dialog stood, and is called only if one was
// really visible.
void CTelefonmarketingView::showPair()
{
    if (m_pAdmin->IsWindowVisible())
    {
        m_pAdmin->ShowWindow(SW_HIDE);
        Invalidate();
    }
    if (m_pPkEditDlg->IsWindowVisible())
    {
        m_pPkEditDlg->ShowWindow(SW_HIDE);
        Invalidate();
    }
    m_pEditDlg->ShowWindow(SW_SHOW);
    m_pWorkDlg->ShowWindow(SW_SHOW);
}

LRESULT CTelefonmarketingView::OnAdministration(WPARAM, LPARAM)
{
    // Testing one dialog is enough, as showPair always shows both.
    if (m_pEditDlg->IsWindowVisible())
    {
        m_pEditDlg->ShowWindow(SW_HIDE);
        m_pWorkDlg->ShowWindow(SW_HIDE);
        Invalidate();
    }
    m_pAdmin->ShowWindow(SW_SHOW);
    return 0;
}

// Mode 0 opens the list of an appointment setter, mode 1 that of an agent, and id is the key of
// that holder. Any other mode leaves the holder of the work list as it was.
LRESULT CTelefonmarketingView::OnArbeitsliste(WPARAM mode, LPARAM id)
{
    makePartners();
    if (mode == 0)
        m_pWorkDlg->SetTerminleger(int(id));
    else if (mode == 1)
        m_pWorkDlg->SetVermittler(int(id));
    m_pEditDlg->Load(int(mode), 0);
    showPair();
    return 0;
}

// Opens the pair on one person. The holder is taken from the prospect's own row, not from the
// current user, and here every mode except 0 means the agent.
LRESULT CTelefonmarketingView::OnPkOeffnen(WPARAM mode, LPARAM idPerson)
{
    CPotentiellerKunde pk;
    if (!pk.GetByPerson(unsigned(idPerson)))
        pk.Blank();
    makePartners();
    if (mode == 0)
        m_pWorkDlg->SetTerminleger(int(pk.IDTerminleger));
    else
        m_pWorkDlg->SetVermittler(int(pk.IDVermittler));
    // Follows the choice of the holder, so that the row is looked for in that holder's list. A
    // person without a prospect row has no key to select.
    if (pk.ID)
        m_pWorkDlg->m_Liste.SelectRowByID(pk.ID);
    m_pEditDlg->Load(int(mode), int(idPerson));
    showPair();
    return 1;
}

void CTelefonmarketingView::OnWindowPosChanged(void* pos)
{
    CXFormView::OnWindowPosChanged(pos);
    // Position messages can arrive before DoDataExchange has attached the logo, and then there is
    // nothing to move.
    if (!m_ctrlLogo.GetWx())
        return;
    CRect client, logo;
    GetClientRect(&client);
    m_ctrlLogo.GetWindowRect(&logo);
    // Keeps the logo 20 pixels from the right edge: a client width of 1000 and a logo width of 200
    // give x = 780. The zero size is ignored because of SWP_NOSIZE.
    m_ctrlLogo.SetWindowPos(nullptr, client.right - logo.Width() - 20, 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CTelefonmarketingView::adminBefehl(UINT id)
{
    // The tool bar's selection and print commands act on the administration while it is shown.
    if (m_pAdmin && m_pAdmin->IsWindowVisible())
        m_pAdmin->SendMessage(WM_COMMAND, WPARAM(id), 0);
}
