#pragma once
// One kind of account: its code and name, and its item in the class combo that lists it.

#include "platform/afxbase/String.h"

class CKontenart
{
  public:
    CKontenart(int art = 0, CString text = CString()) : m_nArt(art), m_Text(text) {}
    virtual ~CKontenart() = default;

    int m_nArt = 0;
    int m_nItem = -1; // -1 until the combo is filled
    CString m_Text;
};
