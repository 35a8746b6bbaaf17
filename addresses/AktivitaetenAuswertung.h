#pragma once
// The activities (table vorgang) counted by title within a date range, a title filter and a
// processing user, and the addresses of one title turned into the user's stored selection.

#include "addresses/AdresseSelektion.h"
#include "family/kvdata/records/Auswahl.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"

#include <string>

struct CAktivitaetenFilter
{
    long von = 0; // year * 10000 + month * 100 + day; 0: open
    long bis = 0;
    std::string titel; // contains-match; empty: every title
    bool mitUser = false;
    std::string user;
};

struct CAktivitaetenRechnung
{
    std::string titel; // the chosen activity title
    bool negativ = false;
    bool neueAuswahl = true;
    bool hinzufuegen = false;
};

class CAktivitaetenAuswertung
{
  public:
    explicit CAktivitaetenAuswertung(int idOwner);

    void SetOwner(int idOwner) { m_Auswahl.IDOwner = idOwner; }
    int GetOwner() const { return m_Auswahl.IDOwner; }
    // " 1" and the filter's parts, for "WHERE%s" over vorgang V.
    std::string Condition(const CAktivitaetenFilter& filter);
    // The addresses of the chosen title into the selection, in one transaction; false (the
    // old selection kept) when a statement failed.
    bool Compute(const CAktivitaetenFilter& filter, const CAktivitaetenRechnung& rechnung);
    void SetDatabase(CDatenbank* database);
    CAuswahl& GetAuswahl() { return m_Auswahl; }
    // The activities counted by title (columns Anzahl, Titel) under the filter.
    std::string CountQuery(const CAktivitaetenFilter& filter);

  private:
    bool run(const std::vector<std::string>& statements);
    // vorgang V, joined to the visible addresses when the visibility rule is on.
    std::string activities(const std::string& sichtbar);

    CAuswahl m_Auswahl;
    CAuswahl m_Tmp;
    CAuswahl m_Last;
    CVorgang m_Vorgang;
    CAdresse m_Adresse;
};
