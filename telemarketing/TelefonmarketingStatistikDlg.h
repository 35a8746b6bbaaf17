/*
 * Holds the state that links the period, the list and the export. The date fields are the source
 * of the period, m_UserVal keeps it per user, m_Terminleger is the record behind m_List, and
 * m_Table takes the rows on their way to the file.
 */
#pragma once
// CTelefonmarketingStatistikDlg: "Terminlegerstatistik", the ranking of the appointment
// setters by kept appointments over a period the user keeps, with the CSV export.

#include "core/Table.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "lists/MyList.h"
#include "family/kvdata/windows/User.h"
#include "shell/BkDialog.h"
#include "telemarketing/TLTermin.h"
#include "telemarketing/Terminleger.h"

class CTelefonmarketingStatistikDlg : public CBkDialog
{
  public:
    explicit CTelefonmarketingStatistikDlg(CWnd* parent = nullptr);

    // Keys of the stored period, to be kept exactly as spelt: another text would no longer find
    // the dates users have saved.
    static constexpr const char* kVon = "TELEFONMARKERING Statistik von";
    static constexpr const char* kBis = "TELEFONMARKERING Statistik bis";

    void Requery();
    void OnExport();

    CMyList m_List;
    CTerminleger m_Terminleger;
    CUser m_User;
    CTLTermin m_TLTermin;
    CUserVal m_UserVal;
    CTable m_Table;
    CXWnd m_ctrlTitel, m_ctrlZeitraum, m_ctrlBisText;
    CXEdit m_editVon, m_editBis;
    CXLink m_linkExport, m_linkSchliessen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter and Escape must not close the dialog; OnSchliessen is the way out.
    void OnOK() override {}
    void OnCancel() override {}
    void OnSchliessen() { EndDialog(IDOK); }
    void OnKillfocusVon();
    void OnKillfocusBis();

    DECLARE_MESSAGE_MAP()

  private:
    CDatum von();
    CDatum bis();
};
