#pragma once
// One line of the user-action log; the program writes none of them.

#include "platform/afxbase/String.h"

class CActivityLog
{
  public:
    CActivityLog() = default;
    explicit CActivityLog(const CString& text) : m_strText(text) {}
    virtual ~CActivityLog() = default;
    void Write() {}
    CString m_strText;
};
