#pragma once
// CGetValDlg: a small borderless prompt with a title and a question that asks for one value.
// The caller sets the texts (and the value's type), runs it and reads m_editValue.Val().

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "shell/BkDialog.h"

class CGetValDlg : public CBkDialog
{
  public:
    explicit CGetValDlg(CWnd* parent = nullptr);
    ~CGetValDlg() override;

    CString m_strTitle;
    CString m_strQuestion;
    CString m_strValue;
    CXEdit m_editValue;
    CXEdit m_editTitle;
    CXEdit m_editQuestion;
    CXLink m_linkSave;
    CXLink m_linkCancel;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnSpeichern();

    DECLARE_MESSAGE_MAP()
};
