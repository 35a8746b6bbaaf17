#pragma once
// CArtikelSelectDlg: the article catalogue (table nartikel) in a caption-less, resizable window
// under a title line. Run modally without a parent; given a parent it creates itself at once
// as a modeless child, which the caller then shows. Position and size are remembered.

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "lists/MyList.h"
#include "shell/BkDialog.h"
#include "trade/records/Artikel.h"

class CArtikelSelectDlg : public CBkDialog
{
  public:
    explicit CArtikelSelectDlg(CWnd* parent = nullptr);
    ~CArtikelSelectDlg() override;

    CString Suchtext;
    CXLink m_linkOK;
    CXLink m_linkAbbrechen;
    CXEdit m_editTitel;
    CMyList m_Liste;
    CArtikel Artikel;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter and Escape close the window at once: the list is the only input.
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
