#pragma once
// The stored address selection of one user (table auswahl) and the computations that build it
// from the property criteria (adrseleigenschaft), a post-code range and a sales agent.

#include "family/kvdata/records/Auswahl.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvimmoass/records/Adresse.h"

#include <string>
#include <vector>

// " AND Adr.IDVermittler=<the current user's agent>" when "ADRESSEN nur eigene sichtbar" is on;
// else empty.
std::string OwnAddressesCondition();
// Runs the statements in one transaction on the selection's connection, the scratch tables
// made first; false (rolled back, the old selection kept) when one failed.
bool RunSelectionStatements(CAuswahl& auswahl, std::vector<CAuswahl*> scratch,
                            const std::vector<std::string>& statements);

struct CAdresseSelektionWerte
{
    bool neueAuswahl = true;
    bool negativ = false;
    std::string plzVon;
    std::string plzBis;
    // "Vorname Name" of the agent; empty for every agent.
    std::string vermittler;
};

class CAdresseSelektion
{
  public:
    explicit CAdresseSelektion(int idOwner);

    void SetOwner(int idOwner) { m_Auswahl.IDOwner = idOwner; }
    int GetOwner() const { return m_Auswahl.IDOwner; }
    // Every table of the computation on that database (null: the default one).
    void SetDatabase(CDatenbank* database);

    // The text appended to the statements that read the address table (alias Adr): post-code
    // range, agent and, with "ADRESSEN nur eigene sichtbar", the current user's agent.
    std::string Condition(const CAdresseSelektionWerte& werte);
    // Runs the positive or negative computation in one transaction; false (the old selection
    // kept) when a statement failed. Without criteria the positive one selects by the
    // condition alone.
    bool Compute(const CAdresseSelektionWerte& werte);
    bool Positive(const CAdresseSelektionWerte& werte);
    bool Negative(const CAdresseSelektionWerte& werte);
    // Whether any property is chosen as a criterion.
    bool HatKriterien();
    // The distinct addresses of the owner's selection.
    int Count();
    // Removes the addresses (all their rows) from the owner's selection.
    bool Remove(const std::vector<int>& idAdressen);

    CAuswahl& GetAuswahl() { return m_Auswahl; }
    CEigenschaft& GetKriterien() { return m_Kriterien; }
    CEigenschaft& GetEigenschaften() { return m_Eigenschaften; }

  private:
    bool run(const std::vector<std::string>& statements);

    CAuswahl m_Auswahl;
    // Scratch list of address ids, private to the connection.
    CAuswahl m_Tmp;
    CEigenschaft m_Kriterien;
    CEigenschaft m_Eigenschaften;
    CAdresse m_Adresse;
};
