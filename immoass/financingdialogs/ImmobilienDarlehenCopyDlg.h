#pragma once
// CImmobilienDarlehenCopyDlg: asks whether the loans of the property calculated last are to be
// taken over into the property just selected. Its box "Diese Frage nicht mehr stellen" writes
// the company-wide switch at once; only a user with the maximum rights may change it.

#include "platform/afx/Dialog.h"

class CImmobilienDarlehenCopyDlg : public CDialog
{
  public:
    explicit CImmobilienDarlehenCopyDlg(CWnd* parent = nullptr);

    // The company-wide switch: 1 (or missing) asks, 0 does not.
    static constexpr const char* kFragen = "IMMOASS Finanzierungskonditionen übernehmen";
    static bool FrageStellen();

  protected:
    BOOL OnInitDialog() override;
    void OnNichtFragen();

    DECLARE_MESSAGE_MAP()
};
