#pragma once
// CUmastzsteuervoranmeldungDlg: the span of periods and the VAT and input-tax accounts of the
// VAT advance return, remembered in the machine's profile; OK writes the form lines as a page,
// "Liste drucken" and the quarter links print the per-period table.

#include "controls/XLink.h"
#include "fibu/EditKonto.h"
#include "fibu/Umsatzsteuer.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

#include <array>

class CUmastzsteuervoranmeldungDlg : public CDialog
{
  public:
    explicit CUmastzsteuervoranmeldungDlg(CWnd* parent = nullptr);
    ~CUmastzsteuervoranmeldungDlg() override;

    // The controls into the values (false when a period is no number) and all eight into the
    // profile.
    bool SaveSettings();
    void WriteHtml();
    void OnListeDrucken();

    CEditStandard m_ctrlVon;
    CEditStandard m_ctrlBis;
    CSpinButtonCtrl m_ctrlVonSpin;
    CSpinButtonCtrl m_ctrlBisSpin;
    std::array<CEditKonto, 6> m_ctrlKonten;
    std::array<CXLink, 5> m_ctrlLinks;
    UStKonten m_Werte;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnQuartal1();
    void OnQuartal2();
    void OnQuartal3();
    void OnQuartal4();
    void OnAlleQuartale();

    DECLARE_MESSAGE_MAP()

  private:
    // Prints the quarter under that name.
    void quartal(int q, const char* name = "UstTabelle");
};
