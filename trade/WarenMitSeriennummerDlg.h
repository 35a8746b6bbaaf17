#pragma once
// CWarenMitSeriennummerDlg: turns a serial or case number into one stock item. Serial numbers
// need not be unique: with several items carrying the number the user picks one; with one or
// none nothing is shown.

#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvhandel/records/Ware.h"

class CWarenMitSeriennummerDlg : public CDialog
{
  public:
    explicit CWarenMitSeriennummerDlg(CWnd* parent = nullptr);
    ~CWarenMitSeriennummerDlg() override;

    // The ID of the chosen item with exactly this number; 0 for none.
    unsigned GetIDWare(const CString& nummer);

    CWare m_Ware;
    CListe m_Liste;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnClickListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    DECLARE_MESSAGE_MAP()

  private:
    std::string m_strNummer;
};
