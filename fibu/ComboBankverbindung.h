#pragma once
// CComboBankverbindung: the drop-down list of the bank connections of one address, for dialogs
// that book on one of them. The owner reads the chosen connection's ID after the dialog.

#include "family/kvdata/windows/RightsComboBox.h"
#include "family/kvimmoass/records/Bankverbindung.h"

#include <vector>

class CComboBankverbindung : public CRightsComboBox
{
  public:
    CComboBankverbindung() = default;
    ~CComboBankverbindung() override;
    CComboBankverbindung(const CComboBankverbindung&) = delete;
    CComboBankverbindung& operator=(const CComboBankverbindung&) = delete;

    // Lists the connections of the address in the order they were made; empty for address 0.
    void Fill(int idAdr);
    // Remembers the ID and selects its connection; an unknown ID clears the selection.
    void SelectBankverbindung(int id);

    int m_IDBankverbindung = 0;

  protected:
    BOOL OnSelchange();
    DECLARE_MESSAGE_MAP()

  private:
    CBankverbindung m_Bankverbindung;
    // The IDs of the last fill by entry, so that an entry's index finds its connection.
    std::vector<unsigned> m_Ids;
};
