#pragma once
// CEditSuchtext: the search field of CKontoSuchen, which takes no blanks and moves the list's
// selection with the arrow keys.

#include "platform/afx/Controls.h"

class CKontoSuchen;

class CEditSuchtext : public CEdit
{
  public:
    CListBox* m_pListe = nullptr;
    CKontoSuchen* m_pDialog = nullptr;

    // Up and Down move the list's selection; true when the key was one of them.
    bool MoveSelection(bool down);

  protected:
    void BindControlEvents() override;
};
