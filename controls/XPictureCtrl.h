#pragma once
// CXPictureCtrl shows one picture of the picture store by ID and keeps every picture it has
// decoded, so switching back costs neither a database read nor decoding; a click tells the
// parent which picture was clicked. CXPicturePopup shows a picture full-screen on black until
// the next mouse click.

#include "controls/XPicture.h"
#include "platform/afx/Controls.h"
#include "platform/image/Image.h"

#include <memory>
#include <vector>

// Posted to the parent with lParam the picture ID when a shown picture is clicked.
constexpr UINT WM_XPICTURE_CLICKED = 1511;

class CXPictureCtrl : public CStatic
{
  public:
    struct Entry
    {
        unsigned id = 0;
        CImage image;
    };

    CXPictureCtrl();
    ~CXPictureCtrl() override;

    void ShowPicture(unsigned id);
    // Decodes the picture again from its changed row.
    void ReloadPicture(unsigned id);
    void ClearCache();
    // Repaints the control and the parent's background under it.
    void Refresh();

    // The picture shown now: null when none is.
    Entry* GetCurrent() const { return m_pCurrent; }
    unsigned GetCurrentID() const { return m_pCurrent ? m_pCurrent->id : 0; }
    size_t CacheSize() const { return m_Cache.size(); }
    int GetLastSize() const { return m_nSize; }

  protected:
    void BindControlEvents() override;
    void OnPaint();
    BOOL OnClicked();
    DECLARE_MESSAGE_MAP()

  private:
    // Reads and decodes the row into the entry; false when there is no row.
    bool readInto(unsigned id, CImage& image);
    Entry* cached(unsigned id);

    Entry* m_pCurrent = nullptr;
    std::vector<std::unique_ptr<Entry>> m_Cache;
    CXPicture m_Picture;
    int m_nSize = 0;
    CWnd* m_pParent = nullptr;
};

class CXPicturePopup : public CWnd
{
  public:
    CXPicturePopup() = default;
    ~CXPicturePopup() override;

    // Not owned: the picture control's cache outlives the pop-up.
    void SetImage(const CImage* image) { m_pImage = image; }
    // A borderless window over the whole screen, the owner as parent.
    BOOL Show(CWnd* owner);

  protected:
    void BindControlEvents() override;
    void OnPaint();
    DECLARE_MESSAGE_MAP()

  private:
    void close();
    const CImage* m_pImage = nullptr;
};
