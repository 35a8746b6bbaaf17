#pragma once
// CComboKontoauswahl: the drop-down list of the bookkeeping accounts of one address, for
// choosing the account a bank connection is booked on. Its owner reads the chosen number.

#include "family/kvdata/windows/RightsComboBox.h"
#include "family/kvimmoass/records/Konto.h"

class CComboKontoauswahl : public CRightsComboBox
{
  public:
    CComboKontoauswahl() = default;

    // Lists "number name" of every account of the address; empty for address 0.
    void Fill(int idAdr);
    // Remembers the number and selects the first item that begins with it.
    void SelectKonto(const CString& konto);
    const CString& GetKontoNummer() const { return m_strKonto; }

  protected:
    BOOL OnSelchange();
    DECLARE_MESSAGE_MAP()

  private:
    CString m_strKonto;
};
