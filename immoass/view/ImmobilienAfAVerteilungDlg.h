#pragma once
// CImmobilienAfAVerteilungDlg: how the maintenance expense in a purchase price is written off
// over five years, as percentages from the year of purchase. Each field is stored when it is
// left; OK lets the record bring the five to 100 and stays open once to show a correction.
// There is no way out but OK.

#include "controls/XEdit.h"
#include "immoass/property/Immobilie.h"
#include "platform/afx/Dialog.h"

#include <array>

class CImmobilienAfAVerteilungDlg : public CDialog
{
  public:
    explicit CImmobilienAfAVerteilungDlg(CWnd* parent = nullptr);

    CImmobilie* m_pImmobilie = nullptr;
    std::array<CXEdit, 5> m_editProzent;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Escape leaves the dialog open.
    void OnCancel() override {}
    void OnKillfocusProzent();

    DECLARE_MESSAGE_MAP()

  private:
    void anzeigen();
};
