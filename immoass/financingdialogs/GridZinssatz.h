#pragma once
// CGridZinssatz: an editable two-column grid over the stages of a loan (interest or
// repayment, modes 0 and 1) or the yearly amounts its repayments already contain (mode 2).
// Each finished cell edit is written at once; in modes 0 and 1 a stage whose duration becomes
// 0 is deleted.

#include "immoass/property/Tilgungssatz.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "family/kvdata/windows/MyGridCtrl.h"

class CGridZinssatz : public CMyGridCtrl
{
  public:
    CGridZinssatz();
    ~CGridZinssatz() override;

    // Called once before the first Load: binds the mode's table and adds its two columns.
    void SetMode(int mode);
    int GetMode() const { return m_nMode; }
    // Loads the rows of the loan (modes 0, 1) or the property (mode 2).
    void Load(UINT id);
    UINT GetOwner() const { return m_nID; }
    void OnEndEditCell(int row, int column, CString text) override;

    CZinssatz m_Zinssatz;
    CTilgungssatz m_Tilgungssatz;
    CVKosten m_VKosten;

  private:
    UINT m_nID = 0;
    int m_nMode = -1;
};
