#pragma once
// CHinweisDlg: a notice shown read-only with the box "Diesen Hinweis nicht mehr anzeigen".
// The caller sets the notice and reads the box afterwards.

#include "platform/afx/Controls.h"
#include "family/kvdata/windows/FieldControls.h"

class CHinweisDlg : public CDialog
{
  public:
    explicit CHinweisDlg(CWnd* parent = nullptr);

    CKvButton m_btnNichtMehr;
    int m_bNichtMehrAnzeigen = 0;
    CString m_strHinweis;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSetfocusHinweis();
    void OnNichtMehr();

    DECLARE_MESSAGE_MAP()
};
