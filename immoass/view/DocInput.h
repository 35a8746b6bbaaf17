#pragma once
// The exposé input prototype: a sample text whose font size can be chosen and a grid with
// sample cells. It shows fixed content only and stores nothing.

#include "lists/MyEdit.h"
#include "platform/afx/Controls.h"
#include "platform/grid/GridCtrl.h"

class CDocGridCtrl : public CGridCtrl
{
  public:
    // Fills the sample grid: one wide column, a tall second row in a large italic Courier.
    void Init();

    static const char* const kBeispieltext;
};

class CDocInput : public CDialog
{
  public:
    explicit CDocInput(CWnd* parent = nullptr);
    ~CDocInput() override;

    CMyEdit m_Text;
    CDocGridCtrl m_Grid;
    CComboBox m_Schriftgroesse;

    static const char* const kBeispielsatz;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSelendokSchriftgroesse();

    DECLARE_MESSAGE_MAP()
};
