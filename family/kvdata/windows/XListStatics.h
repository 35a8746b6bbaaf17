#pragma once
// CXListStatics: a column of clickable texts placed where its template control stands. A click
// on an item posts message 1511 to the owner (the dialog, unless another is set) with the
// item's id in lParam.

#include "platform/afx/Controls.h"

#include <memory>
#include <vector>

enum : UINT
{
    WM_XLISTSTATICS_CLICKED = WM_USER + 487
};

class CXListStatics : public CStatic
{
  public:
    CXListStatics();
    ~CXListStatics() override;

    void SetOwner(CWnd* owner) { m_pOwner = owner; }
    // Appends an item below the last one; the item's window.
    CWnd* Add(long id, const CString& text);
    void Clear();
    int GetCount() const { return int(m_Items.size()); }
    CWnd* GetItem(int index) const;

    int m_nLineHeight = 18;

  private:
    class CItem;
    void clicked(long id);

    std::vector<std::unique_ptr<CItem>> m_Items;
    CWnd* m_pOwner = nullptr;
};
