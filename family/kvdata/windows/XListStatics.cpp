/*
 * Builds a column of clickable static texts where a placeholder control stands. Add creates each
 * text as a child of the placeholder's parent, and a click travels from the item through clicked()
 * to the owner as a posted message. The list owns the item objects, and each item refers back to
 * the list.
 */
#include "family/kvdata/windows/XListStatics.h"

#include <wx/window.h>

class CXListStatics::CItem : public CStatic
{
  public:
    CItem(CXListStatics& list, long id) : m_list(list), m_nID(id) {}

  protected:
    BOOL OnClicked()
    {
        m_list.clicked(m_nID);
        return TRUE;
    }

  private:
    CXListStatics& m_list;
    long m_nID;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CXListStatics::CItem, CStatic)
ON_CONTROL_REFLECT_EX(STN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CXListStatics::CXListStatics() = default;

CXListStatics::~CXListStatics()
{
    Clear();
}

CWnd* CXListStatics::Add(long id, const CString& text)
{
    CWnd* parent = GetParent();
    if (!parent)
        return nullptr;
    CRect place;
    GetWindowRect(&place);
    parent->ScreenToClient(&place);
    // With a line height of 18 the third item starts 36 below the placeholder's top.
    const int top = place.top + int(m_Items.size()) * m_nLineHeight;
    auto item = std::make_unique<CItem>(*this, id);
    item->Create(text, WS_CHILD | WS_VISIBLE | 0x0100 /* SS_NOTIFY */,
                 CRect(place.left, top, place.right, top + m_nLineHeight), parent, 0xFFFF);
    m_Items.push_back(std::move(item));
    return m_Items.back().get();
}

void CXListStatics::Clear()
{
    for (auto& item : m_Items)
        if (wxWindow* w = item->Detach())
            w->Destroy();
    m_Items.clear();
}

CWnd* CXListStatics::GetItem(int index) const
{
    return index >= 0 && index < GetCount() ? m_Items[size_t(index)].get() : nullptr;
}

void CXListStatics::clicked(long id)
{
    CWnd* owner = m_pOwner ? m_pOwner : GetParent();
    // Without an owner or a parent the click is dropped.
    if (owner)
        owner->PostMessage(WM_XLISTSTATICS_CLICKED, 0, LPARAM(id));
}
