#pragma once
// The firm's edit control: a font of its own and, when switched on, a height that follows
// the number of lines typed.

#include "lists/MyList.h"
#include "platform/afx/Controls.h"

class CMyEdit : public CEdit
{
  public:
    CMyFont m_Font;

    CMyEdit();
    ~CMyEdit() override;

    BOOL SetAutoHeight(BOOL on);
    BOOL GetAutoHeight() const { return m_bAutoHeight; }
    // With auto height on: the client height becomes lines x text height + 10.
    void AdjustHeight();

  protected:
    void BindControlEvents() override;

  private:
    BOOL m_bAutoHeight = FALSE;
};
