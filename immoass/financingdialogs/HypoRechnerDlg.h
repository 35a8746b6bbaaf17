#pragma once
// CHypoRechnerDlg: the financing calculator of one property. A modal window over the main
// window's module area with two panels on a background picture: the loan list with the loan
// need on the left, the input form of the selected loan on the right. Every change is written
// at once; the calculator ends only through "Schließen" of the input form, with IDOK.

#include "shell/BkDialog.h"

#include <memory>

class CAdresse;
class CHypoInputDlg;
class CHypoListDlg;
class CImmobilie;

class CHypoRechnerDlg : public CBkDialog
{
  public:
    explicit CHypoRechnerDlg(CWnd* parent = nullptr);
    ~CHypoRechnerDlg() override;

    // Places the two panels in the host's client area and rebuilds the repayment panel.
    void PlaceChildren();

    CImmobilie* m_pImmobilie = nullptr;
    CAdresse* m_pErwerber = nullptr;
    std::unique_ptr<CHypoInputDlg> m_pInputDlg;
    std::unique_ptr<CHypoListDlg> m_pListDlg;

  protected:
    BOOL OnInitDialog() override;
    // The main window's client area in screen pixels, where the module's window sits.
    CRect moduleArea() const;
};
