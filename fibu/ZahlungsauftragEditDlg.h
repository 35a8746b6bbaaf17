#pragma once
// CZahlungsauftragEditDlg: one payment order ("Zahlungsauftrag bearbeiten"). Every change is
// stored at once; choosing another payer starts a new order and leaves the old one as it is.
// Cancel takes back what was stored while the dialog was open.

#include "core/Global.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/records/Zahlungsauftrag.h"
#include "family/kvimmoass/records/Adresse.h"
#include "fibu/ComboBankverbindung.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "shell/BkDialog.h"

class CZahlungsauftragEditDlg : public CBkDialog
{
  public:
    explicit CZahlungsauftragEditDlg(CWnd* parent = nullptr);
    ~CZahlungsauftragEditDlg() override;

    // The caller may copy an existing order in before the modal run.
    CZahlungsauftrag m_Zahlungsauftrag;
    CShowAdresse m_ctrlAdresse;
    CAdresse m_Adresse;
    CComboBankverbindung m_ctrlBank;
    CComboBox m_ctrlArt;
    CEditMoney m_ctrlBetrag;
    CEditDatum m_ctrlDatum;
    CEditStandard m_ctrlVerwendung1;
    CEditStandard m_ctrlVerwendung2;
    CEditStandard m_ctrlVerwendung3;
    CKvButton m_ctrlSuchen;
    CGlobal m_Global;

    CString m_strBetrag;
    CString m_strDatum;
    CString m_strVerwendung1;
    CString m_strVerwendung2;
    CString m_strVerwendung3;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnSuchen();
    void OnChangeFeld();
    void OnKillfocusFeld();
    void OnSelchangeAuswahl();
    void OnSetfocusDatum();

    DECLARE_MESSAGE_MAP()

  private:
    // Shows the order: its payer's connections, the amount, date and purpose lines.
    void zeigen();
    // The address search; a payer chosen starts a blank order.
    bool waehleZahler();
    void speichern();

    int m_nIDAdr = 0;
    bool m_bGeaendert = false;
};
