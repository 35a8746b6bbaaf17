#pragma once
// "Brief / Serienbrief bearbeiten": one letter and its recipients. The letter is written as the
// user leaves its fields; OK keeps what was written, Cancel takes it back, including a letter
// and recipient row that were added for the dialog. "Monitor" writes the letter as PDF to the
// chosen recipient.
//
// The caller positions m_Serienbrief (Seek, or CSerienbrief::Add with m_Brief) before DoModal.

#include "core/UserVal.h"
#include "lists/MyEdit.h"
#include "lists/MyList.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvimmoass/windows/Brief.h"
#include "family/kvimmoass/windows/Serienbrief.h"
#include "family/kvimmoass/windows/ShowAdresse.h"

class CBriefEditDlg : public CDialog
{
  public:
    explicit CBriefEditDlg(CWnd* parent = nullptr);
    ~CBriefEditDlg() override;

    CUserVal m_UserVal;
    CSerienbrief m_Serienbrief;
    CBrief m_Brief;
    CClickField m_ctrlMonitor;
    CShowAdresse m_ctrlBriefkopf;
    CMyEdit m_ctrlTitel;
    CMyEdit m_ctrlDatumszeile;
    CMyEdit m_ctrlBetreff;
    CMyEdit m_ctrlText;
    CMyEdit m_ctrlAnrede;
    CMyList m_ListeEmpfaenger;

    // Reads the controls into the letter and saves it.
    void SaveBrief();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnKillfocusFeld();
    void OnFlag();
    void OnBriefanredePrivat();
    void OnMonitor();
    void OnSetfocusAnrede();
    void OnItemchangedEmpfaenger(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  private:
    void showBrief();
    void showEmpfaenger();
    bool closing() const { return m_bClosing || !GetSafeHwnd(); }

    CSerienbrief m_Empfaenger; // the rows of the recipients list
    int m_nIDEmpfaenger = 0;   // the recipient row the letter is shown and written for
    bool m_bClosing = false;
};
