#pragma once
// An edit that hands the keys of its list to the dialog (WM_CHAR, its id as second parameter)
// instead of taking them; the list ends at the first 0.

#include "platform/afx/Controls.h"

template <class Base> class CEditWeiterleiten : public Base
{
  public:
    int m_nForwardKeys[5] = {0, 0, 0, 0, 0};

  protected:
    bool OnTypedChar(char32_t ch) override
    {
        for (int key : m_nForwardKeys)
        {
            if (key == 0)
                break;
            if (char32_t(key) == ch)
            {
                if (CWnd* parent = this->GetParent())
                    parent->SendMessage(WM_CHAR, WPARAM(ch), LPARAM(this->GetDlgCtrlID()));
                return false;
            }
        }
        return Base::OnTypedChar(ch);
    }
};
