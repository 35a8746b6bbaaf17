#pragma once
// The wait cursor for the span of a blocking operation on the one thread. Without a running
// toolkit (tools and tests) it does nothing.

class CWaitCursor
{
  public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

  private:
    bool m_bShown = false;
};
