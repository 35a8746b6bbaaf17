#pragma once
// CArtikellisteDruckenDlg: prints the article list. OK writes it and opens it; "Abbrechen"
// prints nothing.

#include "platform/afx/Dialog.h"

class CArtikellisteDruckenDlg : public CDialog
{
  public:
    explicit CArtikellisteDruckenDlg(CWnd* parent = nullptr);

  protected:
    void OnOK() override;
};
