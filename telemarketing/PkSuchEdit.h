#pragma once
// A search field whose Up and Down keys move the selection of a list.

#include "controls/XEdit.h"
#include "family/kvdata/windows/Liste.h"

class CPkSuchEdit : public CXEdit
{
  public:
    void SetListe(CListe* liste) { m_pListe = liste; }
    bool OnKeyDown(UINT key) override;

  private:
    CListe* m_pListe = nullptr;
};
