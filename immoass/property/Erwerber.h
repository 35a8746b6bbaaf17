#pragma once
// The buyers of a user's proposals (table erwerber): which addresses buy and in which share.
// They belong to a user (IDOwner), not to a property, and apply to whatever property the user
// calculates. Besides its row a buyer carries the address, the contact person and the tax data
// that the property record's loader fills from IDAdr.

#include "core/Money.h"
#include "core/Tabelle.h"
#include "immoass/property/Steuerdaten.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

#include <string>

class CErwerber : public CTabelle
{
  public:
    // At most this many buyers per user, as the property record has as many slots.
    static constexpr int kMaxErwerber = 100;

    explicit CErwerber(unsigned int owner = 0);
    ~CErwerber() override = default;
    CErwerber(const CErwerber& other) = default;
    CErwerber& operator=(const CErwerber& other) = default;
    // Copies the row, the address, the person and the tax data.
    CErwerber& operator=(const CErwerber* other);

    void SetOwnerID(unsigned int owner) { IDOwner = owner; }
    // The statements of the buyer lists of the owner, by share. The name is the firm or the
    // person of the address: the address's chosen contact while it belongs to it, else its
    // first person, beside the firm.
    std::string ListeSql(CTabelle& adresse, CTabelle& person);
    // The same with the name of the address's first person or the firm alone.
    std::string ReservierungListeSql(CTabelle& adresse, CTabelle& person);
    int GetAnzahl();
    // Adds the address as a buyer with the share (percent, above 100 counts as 100) and
    // rescales the other buyers so that all shares add up to exactly 100. Share 100 replaces
    // all buyers; address 0 with share 100 removes them all. A sole buyer always holds 100.
    // False when no buyer was added: share of 0 or less, address 0, the limit of 100 buyers
    // reached (with a message), or a failed statement.
    bool InsertErwerber(unsigned int idAdr, double anteil);
    // Key of the owner's first or second buyer row, created empty when missing.
    unsigned int GetErwerber1(unsigned int owner);
    unsigned int GetErwerber2(unsigned int owner);

    // The marital status word; declined adds "er " (else a blank), capitalised starts upper case.
    std::string GetFamilienstand(int declined, int capitalised) const;
    // "gesetzlich" or "getrennt" for a married buyer, else empty.
    std::string GetGueterstand() const;
    // The postal block with "<BR>" line breaks.
    // With html set, every piece is escaped before the line breaks are added.
    std::string GetAdresse(bool html = false) const;
    std::string GetAnsprache() const;

    unsigned int IDOwner = 0;
    unsigned int IDAdr = 0;
    CMoney Anteil; // share of ownership in percent

    CAdresse Adresse;
    CPerson Person;
    CSteuerdaten Steuerdaten;
    // Name texts of the buyer as the property record's loader takes them from the address.
    std::string Anrede;
    std::string Titel;
    std::string Vorname;
    std::string Name;

  protected:
    CMoney GetSummeAnteile();

  private:
    bool insertRow(unsigned int idAdr, double anteil);
};
