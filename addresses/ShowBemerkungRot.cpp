/*
 * Shows an address's remark as red text in a white framed box and opens its editor on a double
 * click. Show loads the record into m_Adresse and forces a repaint; OnPaint then passes the client
 * rectangle to Paint, which splits the remark with Zeilen and draws it row by row. Focus that
 * lands on the box is handed to the next tab stop.
 */
#include "addresses/ShowBemerkungRot.h"

#include "controls/WndShadow.h"
#include "addresses/AdresseEditBemerkungDlg.h"

#include <wx/window.h>

namespace
{
constexpr COLORREF kRahmen = RGB(140, 140, 140);
constexpr COLORREF kText = RGB(245, 50, 50);
// With a top of 3 and a pitch of 14, the eighth row starts at y = 3 + 14 * 7 = 101.
constexpr size_t kZeilen = 8;
constexpr int kLinks = 14;
constexpr int kOben = 3;
constexpr int kZeilenhoehe = 14;
} // namespace

BEGIN_MESSAGE_MAP(CShowBemerkungRot, CEdit)
ON_WM_PAINT()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CShowBemerkungRot::CShowBemerkungRot() = default;

CShowBemerkungRot::~CShowBemerkungRot() = default;

void CShowBemerkungRot::BindControlEvents()
{
    static const char tag = 0;
    wxWindow* w = GetWx();
    if (!BindOnce(&tag))
        return;
    // The box is only shown: a focus that arrives here goes on to the next control. The handler
    // finds the box attached at the time, so a window that outlives its object calls nothing.
    w->Bind(wxEVT_SET_FOCUS, [w](wxFocusEvent& e) {
        e.Skip();
        if (auto* self = dynamic_cast<CShowBemerkungRot*>(CWnd::FromWxAttached(w)))
            self->moveFocusOn();
    });
}

void CShowBemerkungRot::moveFocusOn()
{
    // With no other tab stop the search can come back to this control; focusing it would raise the
    // same event again.
    CWnd* parent = GetParent();
    CWnd* next = parent ? parent->GetNextDlgTabItem(this) : nullptr;
    if (next && next != this)
        next->SetFocus();
}

void CShowBemerkungRot::Show(int id)
{
    if (id <= 0 || !m_Adresse.Seek(id))
        m_Adresse = m_LeereAdresse;
    Invalidate(TRUE);
    UpdateWindow();
}

std::vector<std::string> CShowBemerkungRot::Zeilen(const std::string& bemerkung)
{
    std::string rest;
    for (char c : bemerkung)
        if (c != '\r')
            rest += c;
    std::vector<std::string> zeilen;
    // Blank lines inside the remark keep their row: "A\n\nB" gives "A", "" and "B". A final line
    // feed adds none, and an empty remark gives no rows.
    while (!rest.empty() && zeilen.size() < kZeilen)
    {
        const size_t lf = rest.find('\n');
        zeilen.push_back(rest.substr(0, lf));
        rest = lf == std::string::npos ? std::string() : rest.substr(lf + 1);
    }
    return zeilen;
}

void CShowBemerkungRot::Paint(CDC& dc, const CRect& client)
{
    // The shadow falls inside the control's own rectangle: a window paints nothing outside it.
    CRect box = client;
    box.right -= m_nShadowSize;
    box.bottom -= m_nShadowSize;
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CPen pen(PS_SOLID, 0, kRahmen);
    CBrush white(RGB(255, 255, 255));
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&white);
    dc.Rectangle(&box);
    // Pen and brush must be out of the DC before their destructors delete them.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    CWndShadow::Paint(dc, box, m_nShadowSize, 60, 100);

    dc.SetTextColor(kText);
    dc.SetBkMode(TRANSPARENT);
    const std::vector<std::string> zeilen = Zeilen(m_Adresse.BemerkungRot);
    for (size_t n = 0; n < zeilen.size(); ++n)
        dc.TextOut(kLinks, kOben + kZeilenhoehe * int(n), CString(zeilen[n].c_str()));
}

void CShowBemerkungRot::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Paint(dc, client);
}

void CShowBemerkungRot::OnLButtonDblClk(UINT, CPoint)
{
    CAdresseEditBemerkungDlg dlg(nullptr);
    dlg.m_Adresse = m_Adresse;
    dlg.m_nSelection = 1;
    // The dialog worked on its own record, so the remark is read again by ID.
    if (dlg.DoModal() == IDOK)
        Show(int(m_Adresse.ID));
    moveFocusOn();
}
