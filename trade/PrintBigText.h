#pragma once
// CPrintBigText ("Big Text"): asks for a short text and a font size, remembers both per user
// and prints the text as big outlined characters, one per page.

#include "core/Global.h"
#include "core/UserVal.h"
#include "platform/afx/Dialog.h"

class CPrintBigText : public CDialog
{
  public:
    explicit CPrintBigText(CWnd* parent = nullptr);

    CString Text;
    double FontSize = 640;
    CUserVal m_UserVal;

    // The PDF written by the last OK (empty before).
    std::string m_strDatei;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
};
