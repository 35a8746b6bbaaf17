#pragma once
// CProgressionDlg: a small window that shows how far a long piece of work has come. It opens
// when it is made, shows a text and a bar, and closes when it goes. Its "Abbrechen" asks the
// work to stop; work that cannot stop half way simply does not ask.

#include "platform/afx/Controls.h"

class CProgressionDlg : public CDialog
{
  public:
    explicit CProgressionDlg(CWnd* parent = nullptr);
    ~CProgressionDlg() override;

    // The bar runs from 0 to `count` and stands at `position`; each StepIt moves it by `step`
    // (0: by one).
    void Start(int count, int position = 0, int step = 0);
    void Show(const CString& text);
    // Moves the bar on and lets the window draw; false once the user has cancelled.
    bool IncreasePos(int by = 1);
    bool StepIt() { return IncreasePos(m_nStep); }
    int GetPos() const { return m_nPos; }
    int GetCount() const { return m_nCount; }
    bool IsCancelled() const { return m_bCancelled; }
    void Close();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnCancel() override;
    void draw();

    CProgressCtrl m_Bar;
    int m_nCount = 0;
    int m_nPos = 0;
    int m_nStep = 1;
    bool m_bCancelled = false;
    long long m_lastDraw = 0;
};
