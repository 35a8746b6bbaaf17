#pragma once
// CIMBriefpapierSelectDlg: "Eigentümer bearbeiten", the owner's initials for the unit numbers
// and the JPEG picture of the second letter page. The caller sets the owner's address ID and
// runs it modally; OK stores, anything else stores nothing.

#include "controls/XEdit.h"
#include "controls/XWnd.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "propadmin/records/IMTabellen.h"
#include "shell/BkDialog.h"

#include <string>

class CIMBriefpapierSelectDlg : public CBkDialog
{
  public:
    explicit CIMBriefpapierSelectDlg(CWnd* parent = nullptr);

    // Empty when the file is a readable JPEG picture, else the message that names it.
    static std::string PruefeBild(const std::string& pfad);

    int m_nIDAEigentum = 0;
    CIMEigentuemer m_Eigentuemer;
    CShowAdresse m_Briefkopf;
    CXEdit m_Initialen;
    CXWnd m_InitialenLabel, m_Papier;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDurchsuchen();

    DECLARE_MESSAGE_MAP()
};
