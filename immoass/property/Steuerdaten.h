#pragma once
// A person's tax data (table steuerdaten) and the in-memory yearly model the property
// calculation builds from it and the person's incomes: incomes sorted by year, the income of
// any year projected from the last entered one, and the loss carry-forwards.

#include "core/Money.h"
#include "family/kvimmoass/records/SteuerdatenBasis.h"
#include "immoass/property/Einkommen.h"
#include "immoass/property/Verlustvortrag.h"

#include <string>
#include <vector>

class CSteuerdaten : public CSteuerdatenBasis
{
  public:
    CSteuerdaten();
    CSteuerdaten(const CSteuerdaten& other) = default;
    CSteuerdaten& operator=(const CSteuerdaten& other) = default;
    // Copies the row and the income list; the target keeps its carry-forwards.
    CSteuerdaten& operator=(const CSteuerdaten* other);

    // Loads the person's row; its ID, 0 when the person has no tax data. The lists stay.
    unsigned int Get(unsigned int IDAdr);
    void SetIDAdrByIDForeignAdr(const char* foreignId, unsigned int IDAdr);

    // The income list: ascending years, one entry per year.
    CEinkommen* AddEinkommen(const CEinkommen& einkommen);
    void DeleteEinkommen(const CEinkommen* einkommen);
    bool IstEingegebenesEinkommensjahr(int Jahr) const;
    // The entered income of the year, or the last earlier one grown by its indexation, or the
    // first one for a year before it; an empty record without incomes.
    CEinkommen GetEinkommen(int Jahr) const;
    // Its income alone, as GetEinkommen(Jahr).Einkommen gives it, without copying the record.
    double GetIncomeOfYear(int Jahr) const;
    // The growth of exactly that year's entry; 0 without one.
    CMoney GetEinkommensindexierung(int Jahr) const;
    int Eigenheimzulagefaehig(int Jahr) const;
    const std::vector<CEinkommen>& GetEinkommensliste() const { return m_Einkommen; }

    void SetVerlustvortrag(const CVerlustvortrag& vortrag);
    void ClearVerlustvortraege() { m_Verlustvortraege.clear(); }
    CMoney Verlustvortrag(int Jahr) const;

    // The whole yearly burden (income tax, church tax, surcharge) in whole euros. An income of
    // exactly -1.77 stands for the person's stored income of that year.
    CMoney GetEinkommensteuer(int Jahr, CMoney zvE) const;

  private:
    // The entry that applies in a year: the year's own, else the last earlier one, else the
    // first; null without entries.
    const CEinkommen* eintrag(int Jahr) const;
    // The entry's income grown by its indexation up to the year.
    static double projiziert(const CEinkommen& e, int Jahr);

    std::vector<CEinkommen> m_Einkommen;
    std::vector<CVerlustvortrag> m_Verlustvortraege;
};
