/*
 * Shows pictures from the store in a control and, on black, in a full-screen pop-up. ShowPicture
 * takes an entry from the cache or reads and decodes the row into a new one; m_pCurrent then
 * points into the cache and OnPaint draws from it. Both classes paint on plain windows of their
 * own, and both draw through drawPicture, which leaves the background alone when there is no valid
 * image.
 */
#include "controls/XPictureCtrl.h"
#include "core/StoredPicture.h"
#include "platform/afx/Dc.h"
#include "platform/afx/WaitCursor.h"

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/window.h>

namespace
{
// The window a picture control paints on. A dialog's static is a native label that cannot be
// painted over, so the control takes its place with one of these.
class PictureWindow : public wxWindow
{
  public:
    // The picture is scaled to the client area, so a resize changes every pixel and needs a full
    // repaint. The paint background style leaves the filling to OnPaint.
    PictureWindow(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
        : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
    }
    bool AcceptsFocus() const override { return false; }
};

void drawPicture(CDC& dc, const CRect& client, const CImage* image)
{
    if (image && image->IsValid())
        image->DrawProportional(&dc, client);
}
} // namespace

// CXPictureCtrl

BEGIN_MESSAGE_MAP(CXPictureCtrl, CStatic)
ON_WM_PAINT()
ON_CONTROL_REFLECT_EX(STN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CXPictureCtrl::CXPictureCtrl() = default;

CXPictureCtrl::~CXPictureCtrl()
{
    ClearCache();
}

void CXPictureCtrl::BindControlEvents()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    // Clicks must reach the control (the notify style of a static).
    ModifyStyle(0, SS_NOTIFY);
    // First run on a native static: the new window copies its id, place, tab position and
    // visibility while the old one still exists, then the old one is detached and destroyed. The
    // click binding below is made only when the window already is a PictureWindow.
    if (!dynamic_cast<PictureWindow*>(w))
    {
        wxWindow* parent = w->GetParent();
        auto* picture = new PictureWindow(parent, w->GetId(), w->GetPosition(), w->GetSize());
        picture->MoveAfterInTabOrder(w);
        picture->Show(w->IsShown());
        Detach();
        w->Destroy();
        SetWx(picture, false);
        return;
    }
    w->Bind(wxEVT_LEFT_UP, [w](wxMouseEvent& e) {
        CWnd::Notify(w, WM_COMMAND, STN_CLICKED);
        e.Skip();
    });
}

// Entries are held by pointer, so one found here keeps its address while the vector grows;
// m_pCurrent relies on that.
CXPictureCtrl::Entry* CXPictureCtrl::cached(unsigned id)
{
    for (auto& entry : m_Cache)
        if (entry->id == id)
            return entry.get();
    return nullptr;
}

// True means that the row was found, not that its bytes could be decoded; drawPicture checks the
// image before it draws.
bool CXPictureCtrl::readInto(unsigned id, CImage& image)
{
    const StoredPicture row = ReadStoredPicture(m_Picture, id);
    if (!row.found)
        return false;
    m_nSize = row.size;
    image.LoadFromMemory(row.bytes.data(), row.bytes.size());
    return true;
}

void CXPictureCtrl::ShowPicture(unsigned id)
{
    // The picture already shown is not read again, even if its row has changed; that is what
    // ReloadPicture is for.
    if (m_pCurrent && m_pCurrent->id == id)
        return;
    if (Entry* entry = cached(id))
    {
        m_pCurrent = entry;
        Refresh();
        return;
    }
    CWaitCursor wait;
    auto entry = std::make_unique<Entry>();
    entry->id = id;
    if (readInto(id, entry->image))
    {
        // The pointer is taken before the move and stays good: only the ownership goes into the
        // vector, the entry itself does not move.
        m_pCurrent = entry.get();
        m_Cache.push_back(std::move(entry));
    }
    else
        m_pCurrent = nullptr;
    Refresh();
}

// Renews the cached image without changing which picture is shown. With 7 on show, reloading 9
// puts 9 into the cache and repaints nothing; reloading 7 repaints.
void CXPictureCtrl::ReloadPicture(unsigned id)
{
    CWaitCursor wait;
    Entry* shownBefore = m_pCurrent;
    Entry* entry = (m_pCurrent && m_pCurrent->id == id) ? m_pCurrent : cached(id);
    // Read into a local image first, so that a missing row leaves the cached picture untouched.
    CImage image;
    if (!readInto(id, image))
        return;
    if (!entry)
    {
        m_Cache.push_back(std::make_unique<Entry>());
        entry = m_Cache.back().get();
        entry->id = id;
    }
    entry->image = image;
    if (entry == shownBefore)
        Refresh();
}

void CXPictureCtrl::ClearCache()
{
    // The current pointer points into the cache and must go with it. Pointers obtained from
    // GetCurrent, and images given to a pop-up from there, end here too.
    m_pCurrent = nullptr;
    m_Cache.clear();
}

void CXPictureCtrl::Refresh()
{
    if (!GetWx())
        return;
    Invalidate(TRUE);
    if (CWnd* parent = GetParent())
    {
        CRect r;
        GetWindowRect(&r);
        parent->ScreenToClient(&r);
        parent->InvalidateRect(&r, TRUE);
    }
}

void CXPictureCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // A proportional drawing can leave strips at two sides, so the whole area is filled first.
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    drawPicture(dc, client, m_pCurrent ? &m_pCurrent->image : nullptr);
}

// The parent also gets the static's own click command: this handler does not consume it.
BOOL CXPictureCtrl::OnClicked()
{
    if (!m_pParent)
        m_pParent = GetParent();
    // Posted, not sent, so the parent reacts after this click has been handled. The message
    // carries the ID, not the entry, and stays usable if the cache is cleared in between.
    if (m_pParent && m_pCurrent && m_pCurrent->id != 0)
        m_pParent->PostMessage(WM_XPICTURE_CLICKED, 0, LPARAM(m_pCurrent->id));
    return FALSE;
}

// CXPicturePopup

BEGIN_MESSAGE_MAP(CXPicturePopup, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CXPicturePopup::~CXPicturePopup() = default;

BOOL CXPicturePopup::Show(CWnd* owner)
{
    // A pop-up still open is destroyed first; the object holds one window at a time.
    if (GetWx())
        DestroyWindow();
    wxWindow* parent = owner ? owner->GetWx() : nullptr;
    auto* frame = new wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(10, 10),
                              wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT);
    frame->SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetWx(frame, true);
    // The whole screen the owner is on, whether or not a window manager maximises.
    int display = parent ? wxDisplay::GetFromWindow(parent) : 0;
    // An owner that lies on no screen gets the first one.
    if (display == wxNOT_FOUND)
        display = 0;
    frame->SetSize(wxDisplay(unsigned(display)).GetGeometry());
    frame->Show();
    frame->Raise();
    return TRUE;
}

void CXPicturePopup::BindControlEvents()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    ModifyStyle(0, SS_NOTIFY);
    auto closeOn = [this](wxMouseEvent& e) {
        e.Skip();
        close();
    };
    w->Bind(wxEVT_LEFT_DOWN, closeOn);
    w->Bind(wxEVT_RIGHT_DOWN, closeOn);
    w->Bind(wxEVT_LEFT_DCLICK, closeOn);
}

void CXPicturePopup::close()
{
    // After the toolkit has finished with the click that closes it.
    if (wxWindow* w = GetWx())
        w->CallAfter([this, w] {
            // Only the clicked window is closed: another Show may have put a new one in its place
            // before this deferred call runs.
            if (GetWx() == w)
                DestroyWindow();
        });
}

void CXPicturePopup::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(0, 0, 0));
    drawPicture(dc, client, m_pImage);
}
