#pragma once
// One step applied to every address of a user's selection (table auswahl): attach or remove a
// property, insert or remove an activity, set the agent. Texts reach the statements escaped.

#include "core/Datum.h"
#include "core/Zeit.h"

#include <string>
#include <vector>

// The addresses of the owner's selection, each once, by ascending id.
std::vector<int> SelectedAddresses(unsigned owner);

class CAuswahlZuordnung
{
  public:
    explicit CAuswahlZuordnung(unsigned owner) : m_nOwner(owner) {}

    // Each selected address gets the property text once.
    void EigenschaftZuordnen(unsigned idText);
    void EigenschaftEntfernen(unsigned idText);
    // One activity per selected address, handled by the user.
    void VorgangZuordnen(const std::string& titel, const CDatum& datum, const CZeit& zeit, unsigned idUser);
    // The selected addresses' activities whose title begins with the text, taken literally.
    int VorgaengeZaehlen(const std::string& titel);
    void VorgangEntfernen(const std::string& titel);
    // False, changing nothing, when no agent has that name ("Vorname Name").
    bool VermittlerZuordnen(const std::string& name);

  private:
    unsigned m_nOwner;
};
