#pragma once
// CGridTLAnrufe: the calls of the appointment setters to one prospective customer, newest
// first: when and how the call was made, its remark and the follow-up. Read-only.

#include "family/kvdata/windows/MyGridCtrl.h"
#include "telemarketing/TLAnruf.h"

class CGridTLAnrufe : public CMyGridCtrl
{
  public:
    CGridTLAnrufe();
    ~CGridTLAnrufe() override;

    void InitColumns();
    void LoadPerson(int idPerson);
    // Nothing is written back: the calls are shown, not edited.
    void OnEndEditCell(int, int, CString) override {}

    int GetIDPerson() const { return m_nIDPerson; }

  private:
    CTLAnruf m_Anruf;
    int m_nIDPerson = 0;
    int m_nReserved = 0;
};
