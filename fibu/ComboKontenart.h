#pragma once
// The class combo of the accounts page (classes 0 to 9, debtors, creditors, in that order) with
// the per-control rights.

#include "family/kvdata/records/Kontenart.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/RightsComboBox.h"

#include <vector>

class CComboKontenart : public CRightsComboBox
{
  public:
    CComboKontenart();

    // Adds the twelve names in class order and remembers each item.
    void Fill();
    // Selects the item of that class; a class without item (-1) clears the selection.
    void SelectArt(int art);
    // The class of the selected item, -1 without a selection.
    int GetArt() const;

    const std::vector<CKontenart>& Arten() const { return m_Arten; }

  private:
    std::vector<CKontenart> m_Arten;
};

// The class an account number names in the usual chart: a four-digit number its first digit,
// five digits from 10000 a debtor, from 70000 a creditor; -1 for any other number.
int KontenartAusNummer(const CString& konto);
