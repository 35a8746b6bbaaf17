#pragma once
// CImmobilienSelectDlg: marks the properties a mass operation applies to. The caller sets the
// heading that says what will happen; OK replaces the shared selection (immobilien.selected)
// with the marked rows, Cancel leaves it alone. The dialog assigns nothing itself.

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "immoass/property/Immobilie.h"
#include "lists/MyList.h"
#include "shell/BkDialog.h"

class CImmobilienSelectDlg : public CBkDialog
{
  public:
    explicit CImmobilienSelectDlg(CWnd* parent = nullptr);
    ~CImmobilienSelectDlg() override;

    CString m_strTitel;
    CXLink m_linkOK;
    CXLink m_linkAbbrechen;
    CXEdit m_editTitel;
    CMyList m_Liste;
    CImmobilie m_Immobilie;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter confirms at once here: the list is the only input.
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

  private:
    void loadListe();
};
