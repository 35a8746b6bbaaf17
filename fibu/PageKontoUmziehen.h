#pragma once
// Gives an account a new number and moves all its bookings and entered lines with it (also
// the lines' six-character form: two characters of tax key, then the account). The number
// of an existing account moves the bookings onto that account. Not recorded for undo.

#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvimmoass/records/Konto.h"
#include "fibu/records/KontoUmziehen.h"

class CPageKontoUmziehen : public CDialog
{
  public:
    explicit CPageKontoUmziehen(CWnd* parent = nullptr);

    // Moves every booking and entered line of alt to neu and stores the record under neu with
    // its name, in one transaction; false (nothing changed) when a number is refused or a
    // statement failed.
    static bool Umziehen(CKonto& konto, const CString& alt, const CString& neu, const CString& name);

    CKonto m_Konto;
    CEdit m_ctrlKonto;
    CEdit m_ctrlBezeichnung;
    CString m_strAltKonto;
    CString m_strAltBezeichnung;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnKillfocusKonto();

    DECLARE_MESSAGE_MAP()
};
