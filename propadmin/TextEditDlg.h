#pragma once
// CTextEditDlg: a pane without caption that shows a title and a free text and hands the edited
// text to a receiver on "Speichern". It is made once, hidden, and shown again by each SetText;
// "Speichern" and "Abbrechen" only hide it, its owner deletes it.

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "shell/BkDialog.h"

#include <string>

class CTextEditReceiver
{
  public:
    virtual ~CTextEditReceiver() = default;
    virtual void ReceiveText(std::string text) = 0;
};

class CTextEditDlg : public CBkDialog
{
  public:
    explicit CTextEditDlg(CWnd* parent);
    ~CTextEditDlg() override;

    // An empty title keeps the one shown before.
    void SetText(std::string title, std::string text, CTextEditReceiver* receiver);

    CXEdit m_editTitle;
    CXEdit m_editText;
    CXLink m_linkSpeichern;
    CXLink m_linkAbbrechen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

  private:
    CTextEditReceiver* m_pReceiver = nullptr;
};
