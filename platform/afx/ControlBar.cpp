/*
 * Puts the classic frame bars (tool bar, status bar, dialog bar, rebar) on top of wxWidgets
 * windows. Creation needs a parent that already has its wx window; it makes the control, binds it
 * with SetWx, stores id and styles and then registers with the frame through attachToFrame. The
 * frame found there is kept in m_pDockSite, which later serves for forwarding commands, for a new
 * layout and for signing off on destruction. Tool bar and status bar are empty after creation and
 * get their contents from LoadToolBar and SetIndicators, while a dialog bar is filled from its
 * template at once.
 */
#include "platform/afx/ControlBar.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Toolkit.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)
IMPLEMENT_DYNAMIC(CReBar, CControlBar)

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    // The frame may be gone before the bar, so the stored pointer is checked with IsLiveFrame
    // before it is used.
    if (m_pDockSite && kvafx::IsLiveFrame(m_pDockSite))
        m_pDockSite->RemoveControlBar(this);
}

void CControlBar::attachToFrame(CWnd* parent, UINT)
{
    // The parent need not be a frame itself: for a bar created inside another window, the frame
    // around that window becomes the dock site. With neither, m_pDockSite stays null and the bar
    // works without a frame.
    m_pDockSite = dynamic_cast<CFrameWnd*>(parent);
    if (!m_pDockSite && parent)
        m_pDockSite = parent->GetParentFrame();
    if (m_pDockSite)
        m_pDockSite->AddControlBar(this);
}

// Tool bars

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateEx(parent, TBSTYLE_FLAT, style, CRect(0, 0, 0, 0), id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, CRect, UINT id)
{
    if (!parent || !parent->GetWx())
        return FALSE;
    auto* tb = new wxToolBar(parent->GetWx(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    SetWx(tb, true);
    SetDlgCtrlID(int(id));
    m_dwStyle = style;
    // Only alignment, tool tip, fly-by and gripper bits count as bar style; m_dwStyle keeps the
    // full value.
    m_dwBarStyle = style & (CBRS_ALIGN_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_GRIPPER);
    if (!(style & WS_VISIBLE))
        tb->Hide();
    attachToFrame(parent, id);
    return TRUE;
}

wxToolBar* CToolBar::GetToolBarCtrl() const
{
    // Null until CreateEx has run, which is why the callers test the result.
    return dynamic_cast<wxToolBar*>(m_pWnd);
}

BOOL CToolBar::LoadToolBar(UINT id)
{
    // Template, bitmap entry and image are all checked before ClearTools, so a failed load leaves
    // the existing buttons as they were.
    wxToolBar* tb = GetToolBarCtrl();
    const kvafx::ToolbarTemplate* t = kvafx::FindToolbar(int(id));
    if (!tb || !t)
        return FALSE;
    // The pictures stand side by side in the bitmap of the same id, one per button.
    const auto& bitmaps = kvafx::Resources().bitmaps;
    auto file = bitmaps.find(int(id));
    if (file == bitmaps.end())
        return FALSE;
    auto path = kvafx::FindResourceFile(file->second.str());
    kvafx::EnsureImageHandlers();
    wxImage strip;
    if (!path || !strip.LoadFile(wxString::FromUTF8(*path)))
        return FALSE;
    if (!strip.HasAlpha() && !strip.HasMask())
        strip.SetMaskColour(192, 192, 192); // the button face shows through
    tb->ClearTools();
    tb->SetToolBitmapSize(wxSize(t->buttonWidth, t->buttonHeight));
    int index = 0;
    for (int command : t->buttons)
    {
        // A command of 0 is a separator and has no picture, so index must not advance. With
        // buttons 10, 0, 11 and a width of 16, command 10 takes its picture at x = 0 and command
        // 11 at x = 16, not 32.
        if (command == 0)
        {
            tb->AddSeparator();
            continue;
        }
        // Stays blank when the strip is too short: with a strip 32 wide and buttons of 16, the
        // third picture would need x = 32 to 48, so that button is added without its image.
        wxImage picture(t->buttonWidth, t->buttonHeight);
        int x = index * t->buttonWidth;
        if (x + t->buttonWidth <= strip.GetWidth())
            picture =
                strip.GetSubImage(wxRect(x, 0, t->buttonWidth, std::min(t->buttonHeight, strip.GetHeight())));
        ++index;
        CString text;
        AfxLoadString(UINT(command), text);
        // The command's string holds the status text, a line break and then the tool tip. Without
        // a line break the whole string is status text and the tip is empty.
        int nl = text.Find('\n');
        CString status = nl >= 0 ? CString(text.Left(nl)) : text;
        CString tip = nl >= 0 ? CString(text.Mid(nl + 1)) : CString();
        // Tools are stored under the mapped id, so every lookup by command has to go through
        // ToWxId and the way back through FromWxId.
        int wxId = kvafx::ToWxId(UINT(command));
        tb->AddTool(wxId, kvafx::ToWx(tip), wxBitmap(picture), kvafx::ToWx(tip), wxITEM_NORMAL);
        tb->SetToolLongHelp(wxId, kvafx::ToWx(status));
    }
    // wxWidgets needs Realize after tools are added; the best size is taken afterwards so that it
    // covers the new buttons.
    tb->Realize();
    tb->SetMinSize(tb->GetBestSize());
    return TRUE;
}

int CToolBar::GetCount() const
{
    wxToolBar* tb = GetToolBarCtrl();
    return tb ? int(tb->GetToolsCount()) : 0;
}

UINT CToolBar::GetItemID(int index) const
{
    wxToolBar* tb = GetToolBarCtrl();
    const wxToolBarToolBase* tool = tb ? tb->GetToolByPos(index) : nullptr;
    // A missing tool bar gives the same answer as a separator.
    if (!tool || tool->IsSeparator())
        return ID_SEPARATOR;
    return kvafx::FromWxId(tool->GetId());
}

BOOL CToolBar::IsButtonEnabled(UINT id) const
{
    wxToolBar* tb = GetToolBarCtrl();
    return tb && tb->GetToolEnabled(kvafx::ToWxId(id));
}

int CToolBar::CommandToIndex(UINT id) const
{
    wxToolBar* tb = GetToolBarCtrl();
    // The position counts separators too, matching GetItemID.
    return tb ? tb->GetToolPos(kvafx::ToWxId(id)) : -1;
}

// The status bar

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    if (!parent || !parent->GetWx())
        return FALSE;
    auto* sb = new wxStatusBar(parent->GetWx(), wxID_ANY, wxSTB_DEFAULT_STYLE);
    if (auto* frame = dynamic_cast<wxFrame*>(parent->GetWx()))
        frame->SetStatusBar(sb);
    SetWx(sb, true);
    SetDlgCtrlID(int(id));
    m_dwStyle = style;
    m_dwBarStyle = CBRS_BOTTOM;
    attachToFrame(parent, id);
    wxWindow* w = sb;
    // Lock keys can change without any message to the bar, so their panes are refreshed when idle.
    // The bar is looked up from its window on each call, and nothing happens if none is attached.
    sb->Bind(wxEVT_IDLE, [w](wxIdleEvent& e) {
        if (auto* bar = dynamic_cast<CStatusBar*>(CWnd::FromWxAttached(w)))
            bar->UpdateIndicators();
        e.Skip();
    });
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    auto* sb = dynamic_cast<wxStatusBar*>(m_pWnd);
    if (!sb || count <= 0)
        return FALSE;
    // m_ids and m_texts run in parallel, one entry per pane; UpdateIndicators uses the same index
    // for both.
    m_ids.assign(ids, ids + count);
    m_texts.assign(size_t(count), CString());
    // A negative width makes a pane stretch, so separator panes share the space the others leave.
    // For a separator and a text 14 pixels wide the widths become -1 and 30.
    std::vector<int> widths(size_t(count), -1);
    for (int i = 0; i < count; ++i)
    {
        CString text;
        if (m_ids[i] != ID_SEPARATOR && !AfxLoadString(m_ids[i], text))
        {
            // The class library's German indicator names.
            switch (m_ids[i])
            {
            case ID_INDICATOR_CAPS:
                text = "UF";
                break;
            case ID_INDICATOR_NUM:
                text = "NUM";
                break;
            case ID_INDICATOR_SCRL:
                text = "RF";
                break;
            default:
                break;
            }
        }
        m_texts[size_t(i)] = text;
        if (m_ids[i] != ID_SEPARATOR)
            widths[size_t(i)] = sb->GetTextExtent(kvafx::ToWx(text)).x + 16;
    }
    sb->SetFieldsCount(count, widths.data());
    CString idle;
    if (!AfxLoadString(AFX_IDS_IDLEMESSAGE, idle))
        idle = "Bereit";
    // Must follow SetFieldsCount, which creates the panes.
    sb->SetStatusText(kvafx::ToWx(idle), 0);
    UpdateIndicators();
    return TRUE;
}

void CStatusBar::UpdateIndicators()
{
    auto* sb = dynamic_cast<wxStatusBar*>(m_pWnd);
    if (!sb)
        return;
    for (size_t i = 0; i < m_ids.size() && int(i) < sb->GetFieldsCount(); ++i)
    {
        wxKeyCode key;
        switch (m_ids[i])
        {
        case ID_INDICATOR_CAPS:
            key = WXK_CAPITAL;
            break;
        case ID_INDICATOR_NUM:
            key = WXK_NUMLOCK;
            break;
        case ID_INDICATOR_SCRL:
            key = WXK_SCROLL;
            break;
        default:
            // Goes on to the next pane, so texts of panes that show no lock key are left alone.
            continue;
        }
        wxString text = wxGetKeyState(key) ? kvafx::ToWx(m_texts[i]) : wxString();
        // Runs on every idle event, so an unchanged pane is not set again and need not repaint.
        if (sb->GetStatusText(int(i)) != text)
            sb->SetStatusText(text, int(i));
    }
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL)
{
    auto* sb = dynamic_cast<wxStatusBar*>(m_pWnd);
    if (!sb || index < 0 || index >= sb->GetFieldsCount())
        return FALSE;
    // In a lock key's pane this text lasts only until the next UpdateIndicators.
    sb->SetStatusText(kvafx::ToWx(text), index);
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    auto* sb = dynamic_cast<wxStatusBar*>(m_pWnd);
    if (!sb || index < 0 || index >= sb->GetFieldsCount())
        return CString();
    return kvafx::FromWx(sb->GetStatusText(index));
}

// The dialog bar

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id)
{
    const kvafx::DialogTemplate* t = kvafx::FindDialogTemplate(int(templateId));
    if (!parent || !parent->GetWx() || !t)
        return FALSE;
    auto* panel = new wxPanel(parent->GetWx(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE);
    kvafx::ApplyTemplateFont(panel, *t, m_unitX, m_unitY);
    kvafx::CreateTemplateControls(panel, *t, m_unitX, m_unitY);
    // The template's size is in dialog units. The mapped size also becomes the minimum size, which
    // CReBar::AddBar then finds set and keeps.
    CRect size = MapDialogRect(CRect(0, 0, t->cx, t->cy));
    panel->SetMinSize(wxSize(size.Width(), size.Height()));
    panel->SetSize(size.Width(), size.Height());
    SetWx(panel, true);
    SetDlgCtrlID(int(id));
    m_dwStyle = style;
    m_dwBarStyle = style & CBRS_ALIGN_ANY;
    for (const kvafx::ControlTemplate& c : t->controls)
        if (c.defaultButton)
        {
            m_defaultButton = c.id;
            break;
        }
    // Enter in a field of the bar presses its default button, as in a dialog.
    wxWindow* w = panel;
    // The hook sees the key before the focused field does. A multi-line field keeps Enter for its
    // line breaks, and Enter with a modifier is passed on, as is the key when the button is not
    // found. A handled key is not skipped, so the field never gets it.
    panel->Bind(wxEVT_CHAR_HOOK, [w](wxKeyEvent& e) {
        auto* bar = dynamic_cast<CDialogBar*>(CWnd::FromWxAttached(w));
        int key = e.GetKeyCode();
        auto* edit = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
        if (bar && bar->m_defaultButton && e.GetModifiers() == wxMOD_NONE &&
            (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !(edit && edit->IsMultiLine()))
            if (wxWindow* button = w->FindWindow(bar->m_defaultButton))
            {
                CWnd::Notify(button, WM_COMMAND, BN_CLICKED);
                return;
            }
        e.Skip();
    });
    attachToFrame(parent, id);
    kvafx::ApplyControlColours(*this);
    return TRUE;
}

CRect CDialogBar::MapDialogRect(const CRect& units) const
{
    return kvafx::MapDialogUnits(units, m_unitX, m_unitY);
}

LRESULT CDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Commands of the bar's controls belong to its frame.
    if (message == WM_COMMAND || message == WM_NOTIFY)
    {
        // The bar's own handlers come first; only what they leave goes to the frame, and without a
        // live frame the result is 0.
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        if (m_pDockSite && kvafx::IsLiveFrame(m_pDockSite))
            return m_pDockSite->WindowProc(message, wParam, lParam);
        return 0;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}

// The rebar

BOOL CReBar::Create(CWnd* parent, DWORD, DWORD style, UINT id)
{
    if (!parent || !parent->GetWx())
        return FALSE;
    auto* panel = new wxPanel(parent->GetWx(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    // AddBar fetches this sizer from the panel and lines the bands up in it from left to right.
    panel->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    SetWx(panel, true);
    SetDlgCtrlID(int(id));
    m_dwStyle = style;
    m_dwBarStyle = CBRS_TOP;
    attachToFrame(parent, id);
    return TRUE;
}

BOOL CReBar::AddBar(CWnd* bar, LPCTSTR text, CBitmap*, DWORD style)
{
    if (!m_pWnd || !bar || !bar->GetWx())
        return FALSE;
    wxWindow* panel = m_pWnd;
    wxSizer* sizer = panel->GetSizer();
    wxWindow* w = bar->GetWx();
    // A sizer can only lay out children of its own panel, so a bar created with the frame as
    // parent has to move here first.
    if (w->GetParent() != panel)
        w->Reparent(panel);
    if (auto* cb = dynamic_cast<CControlBar*>(bar))
        cb->SetInBand(true);
    // The dividing line goes before every band but the first, so the band is added to m_bands only
    // after this test.
    if (!m_bands.empty())
        sizer->Add(new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                   wxEXPAND | wxTOP | wxBOTTOM, 2);
    // The gripper style yields just a gap of 6 pixels.
    if (style & RBBS_GRIPPERALWAYS)
        sizer->AddSpacer(6);
    if (text && *text)
        sizer->Add(new wxStaticText(panel, wxID_ANY, kvafx::ToWx(text)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                   4);
    // A bar keeps the size it asked for, not the width the frame gave it before.
    if (!w->GetMinSize().IsFullySpecified())
        w->SetMinSize(w->GetBestSize());
    sizer->Add(w, 0, wxALIGN_CENTER_VERTICAL);
    m_bands.push_back(bar);
    panel->Layout();
    // The new band can change the rebar's height, so the frame arranges its contents again after
    // the panel has.
    if (m_pDockSite)
        m_pDockSite->RecalcLayout();
    return TRUE;
}
