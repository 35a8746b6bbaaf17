#pragma once
// The smaller tables of property administration: owners, projects, buildings, reservations,
// sales partners and their commissions, and the search hits of the unit list.
// Lookups load the first row of their statement; with none (or a failed statement) the
// members are cleared and the result is 0.

#include "core/Tabelle.h"
#include "propadmin/records/IMSpalten.h"

#include <string>
#include <vector>

namespace propadmin
{
// A new row whose insert failed: the largest ID before it, so the next store can take the row
// should the server have written it after all.
struct NeuerSatz
{
    unsigned groessteID = 0;
    bool unsicher = false;
};
// Inserts the row, or writes the columns changed since it was read while the row still holds
// what was read there (else the members hold the row as it is now). A new row is looked for first (by the
// condition, above the largest ID) when its last insert was uncertain; false when a statement failed.
bool speichern(CTabelle& satz, NeuerSatz& neu, const std::string& gleicherSatz);
// The first column of every row of the statement that is not NULL.
std::vector<std::string> texte(CTabelle& table, const std::string& sql);
} // namespace propadmin

class CIMEigentuemer : public CTabelle
{
  public:
    static constexpr size_t kInitialienLaenge = 3;

    CIMEigentuemer();

    int SeekAdresse(int idAdresse);
    // The owner row of the address, updated (only the columns changed since this record read it,
    // over what it read) or inserted; 0 when nothing was written (address 0, another desk
    // changed or deleted the row: the user was told, and after a change the record holds the row
    // as it now is).
    int SaveEigentuemer(int idAdresse, const std::string& briefpapier, const std::string& initialien);

    KV_IMEIGENTUEMER_SPALTEN(KV_PROPADMIN_MEMBER)
};

// One party row of the unit editor (scratch table of the connection).
class CIMAdressZeile : public CTabelle
{
  public:
    CIMAdressZeile();

    // Empties the table for the next unit's parties.
    void Leeren();
    // The rows in the order they were added.
    std::string ListeSql();

    int IDAdr = 0;
    std::string Suchbegriff;
    std::string Adressart;
};

class CIMProjekt : public CTabelle
{
  public:
    CIMProjekt();

    int SeekProjekt(const std::string& name);
    // The project of the name, inserted when missing; 0 for an empty name.
    int FindOrInsert(const std::string& name);
    // Deletes the project when no building refers to it.
    void DeleteIfUnused(int idProjekt);
    // Every named project, sorted.
    std::vector<std::string> Namen();

    KV_IMPROJEKT_SPALTEN(KV_PROPADMIN_MEMBER)
};

class CIMObjekt : public CTabelle
{
  public:
    CIMObjekt();

    // The building of the name; when there is none, the name stays in Objekt for the caller
    // to save.
    int SeekObjekt(const std::string& name);
    // Deletes the building when no unit refers to it.
    void DeleteIfUnused(int idObjekt);
    // Every named building that has a unit, sorted.
    std::vector<std::string> NamenMitEinheiten();
    // Inserts or updates the row; a new building found under its name and project after an
    // uncertain insert is updated instead of written twice.
    bool Speichern(propadmin::NeuerSatz& neu);

    KV_IMOBJEKT_SPALTEN(KV_PROPADMIN_MEMBER)
};

class CIMReservierung : public CTabelle
{
  public:
    CIMReservierung();

    // The reservation of the unit valid today.
    int SeekAktiv(int idEinheit);
    // The reservation ending first after the one valid today.
    int SeekFolgende(int idEinheit);
    // How many reservations of IDIMEinheit end after the one valid today.
    int CountFolgende();
    // The reservations of the unit with the names of the interested party and the sales
    // partner, latest end first.
    std::string ListeNachEinheit(int idEinheit);

    KV_IMRESERVIERUNG_SPALTEN(KV_PROPADMIN_MEMBER)

  private:
    // The end of today's reservation of the unit, else today: with no valid reservation an
    // expired one must not count as following.
    long folgendeAb(int idEinheit);
};

class CIMVertrieb : public CTabelle
{
  public:
    CIMVertrieb();

    // The sales partners with their address's search term (Suchbegriff), by that term.
    std::string ListeSql();
    // The addresses of the sales partners, by search term.
    std::string AdressenSql();

    KV_IMVERTRIEB_SPALTEN(KV_PROPADMIN_MEMBER)
};

class CIMVertriebskond : public CTabelle
{
  public:
    CIMVertriebskond();

    int SeekKondition(int idVertrieb, int idEinheit);
    // The units with (or without) a commission of the partner, with number (ENummer),
    // building, place and project, and the commission rate (ProvPrz) for those with one. The
    // order is a sort expression of the partner pane, or "ENUMMER" for the E-number order
    // (purchase year, then both numbers); the direction is empty or "DESC".
    std::string EinheitenSql(int idVertrieb, bool mitProvision, const std::string& sort,
                             const std::string& direction);
    // The partners with a commission on the unit, with their general rate and search term.
    std::string VertriebeNachEinheit(int idEinheit);
    // Removes the partner's commission on each of the units.
    void Entfernen(int idVertrieb, const std::vector<unsigned>& einheiten);
    // Deletes every commission of the partner, each with an undo record.
    void DeleteOfVertrieb(unsigned idVertrieb);

    KV_IMVERTRIEBSKOND_SPALTEN(KV_PROPADMIN_MEMBER)
};

// The hits of a unit search: a table of the connection's session, so each connection has its
// own and a reconnect starts with an empty one.
class CIMPreselect : public CTabelle
{
  public:
    CIMPreselect();

    int IDIMEinheit = 0;
};

namespace propadmin
{
// Today in the integer form that SQL conditions compare.
long heute();
// Loads the first row of the statement into the table; its ID, or 0 with cleared members.
int seekFirst(CTabelle& table, const std::string& sql);
// Whether the statement ran and found no row (a failed check is no answer).
bool hatKeineZeilen(CTabelle& table, const std::string& sql);
// Adds the value of the column of every row of the statement to IMPreselect, on the
// connection of the table.
void preselect(CTabelle& table, const std::string& sql, const char* column);
} // namespace propadmin
