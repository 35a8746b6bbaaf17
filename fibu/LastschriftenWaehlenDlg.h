#pragma once
// CLastschriftenWaehlenDlg: the choice of the payment orders that make up one collective
// credit. It sums the chosen orders and shows the difference to the amount the caller
// expects; after OK the caller reads the chosen order ids in list order.

#include "controls/KVCtrlActiveText.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvdata/records/Zahlungsauftrag.h"
#include "shell/BkDialog.h"

#include <vector>

class CLastschriftenWaehlenDlg : public CBkDialog
{
  public:
    explicit CLastschriftenWaehlenDlg(CWnd* parent = nullptr);
    ~CLastschriftenWaehlenDlg() override;

    // Works out the sum of the selected orders and the difference to the target amount.
    void Berechnen();

    CMoney m_Vorgabe = 0;
    std::vector<unsigned> m_Auftraege;
    CKVCtrlActiveText m_ctrlDifferenz;
    CKVCtrlActiveText m_ctrlVorgabe;
    CKVCtrlActiveText m_ctrlSumme;
    CListe m_Liste;
    CZahlungsauftrag m_Zahlungsauftrag;
    CZahlungsauftrag m_Auftrag;
    CMoney m_Differenz = 0;
    CMoney m_Summe = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};
