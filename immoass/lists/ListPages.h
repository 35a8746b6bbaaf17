#pragma once
// CListPages: the pages of one print layout in their order, each with its print symbol; a page
// that the chosen output form (PDF or HTML) lacks, or that has no template at all, is shown
// grey; the list's tooltip tells, while such a page is selected, that it has no template. The
// owner dialog's buttons 30079 (up) and 30011 (down) are enabled as the selected page can move.

#include "immoass/property/ImmoLayout.h"
#include "lists/MyList.h"
#include "platform/afx/CommonControls.h"

class CListPages : public CMyList
{
  public:
    // Non-zero: the layout is chosen for PDF output, 0: for HTML.
    int m_nPDF = 0;

    CListPages();
    ~CListPages() override;
    // Adds the default pages the layout lacks.
    void Init(int idLayout, CWnd* owner);
    void LoadData(int idLayout);
    using CMyList::LoadData;
    // Move the selected page one place and keep it selected; nothing moves past the ends.
    void MoveUp();
    void MoveDown();
    // Every page printed (not printed); the selected page stays selected.
    void PrintAll();
    void PrintNone();
    CImmoPages& GetPage() { return m_ImmoPages; }
    CToolTipCtrl m_Hinweis;
    int GetLayout() const { return m_nLayout; }

    void OnCustomdraw(NMHDR* hdr, LRESULT* result);
    void OnItemchanged(NMHDR* hdr, LRESULT* result);
    void OnClick(NMHDR* hdr, LRESULT* result);
    // A double click does nothing, and the owner does not see it.
    void OnDblclk(NMHDR* hdr, LRESULT* result);

  protected:
    void AfterDelete(const std::vector<int>& deletedRows) override;

  private:
    void reselect(unsigned id);

    CImageList m_ImageList;
    CWnd* m_pOwner = nullptr;
    CImmoPages m_ImmoPages;
    int m_nLayout = 0;

    DECLARE_MESSAGE_MAP()
};
