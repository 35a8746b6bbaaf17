#pragma once
// The statements behind the unit list: the rent and reservation state at a key date in
// tables private to the connection, and the list query over them with its filters. They
// hold no window, so the list and its benchmark run the same statements.

#include "core/Tabelle.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/records/IMTabellen.h"

#include <string>
#include <utility>
#include <vector>

// The rent and reservation state at the key date of the last reload.
class CIMMieteStand : public CIMMiete
{
  public:
    CIMMieteStand();
};
class CIMReservierungStand : public CIMReservierung
{
  public:
    CIMReservierungStand();
};
class CIMMieteAb : public CTabelle
{
  public:
    CIMMieteAb();
    int IDIMEinheit = 0;
    CDatum Ab;
};

// What the list's boxes select. Address filters and the sales partner are IDs; the sort is
// one of the fixed expressions, the direction empty or "DESC".
struct IMListAuswahl
{
    static constexpr int kVertriebAlle = -2;
    static constexpr int kVertriebBestand = -1;

    bool suche = false; // only the units of the last search
    bool bestand = true, verkauft = true, vermietet = true, unvermietet = true;
    int reserviert = 0; // 0 either, 1 reserved, 2 not reserved
    int ankaufsjahr = 0, verkaufsjahr = 0;
    int eigentuemer = 0, bank = 0, se = 0, ge = 0, erwerber1 = 0, erwerber2 = 0;
    int vertrieb = kVertriebAlle; // a partner's ID (0 for a name no partner has)
    std::string sort = "O.Objekt";
    std::string direction;
};

// A column of the list: heading, width, result field, alignment and kind as the list takes them.
struct IMListSpalte
{
    const char* titel;
    int breite;
    const char* feld;
    int align;
    int type;
};

// An entry of an address filter box: the trimmed search term and the first address with it.
struct IMListAdresseEintrag
{
    std::string name;
    int id = 0;
};

// The address filters of the list, by the column that refers to the address.
enum class IMListAdressRolle
{
    Eigentuemer,
    Bank,
    SE,
    WEG,
    Erwerber1,
    Erwerber2
};

// The state tables a selection reads. The rent state of every unit is needed when a rent box
// filters or the list sorts by tenant, the reservations when the reservation box filters;
// otherwise each row the list reads looks up its own rent, a page at a time.
struct IMListStaende
{
    bool mieten = true;
    bool reservierungen = true;
};

// A connection and the count of its reconnects at one moment.
struct IMListVerbindungsstand
{
    MYSQL* connection = nullptr;
    unsigned generation = 0;
};

class CIMListAbfrage
{
  public:
    // The sixteen columns, in the order of SortExpression.
    static const IMListSpalte* Spalten();

    void SetDatabase(CDatenbank* db);

    // The state tables the selection needs.
    static IMListStaende Staende(const IMListAuswahl& auswahl);
    // The statements that bring the state tables (all, or those named) to the key date
    // (yyyymmdd); each names each state table once, as the server allows for temporary tables.
    std::vector<std::string> StandStatements(long stichtag, IMListStaende staende = {});
    // Creates the state tables on this connection when needed and runs StandStatements; the
    // list query takes the key date from here.
    void StandLaden(long stichtag, IMListStaende staende = {});
    // The list query at the key date of the last StandLaden, finished: no further formatting
    // pass may touch it. It reads the state tables that the selection needs (the last StandLaden
    // must have made them) or that were made.
    std::string ListQuery(const IMListAuswahl& auswahl);
    // The sort expression of a list column, as the server gets it.
    static const char* SortExpression(int column);
    static constexpr int kSpalten = 16;

    // The filter boxes (IMListBoxen.cpp): the years with a purchase (PADatum) or sale (PVDatum)
    // date, the addresses that hold a role, the sales partners' search terms.
    std::vector<std::string> Jahre(const std::string& datumsspalte);
    std::vector<IMListAdresseEintrag> Adressen(IMListAdressRolle rolle);
    std::vector<std::string> Vertriebe();
    // The sales partner whose address has the search term; 0 when none has.
    int VertriebID(const std::string& suchbegriff);
    // A unit into the search hits.
    void AddPreselect(int idEinheit);
    // Empties the search hits, then fills them with the units whose parties, tenants, deed
    // numbers or land register entries match the text (nothing for an empty text).
    void Suchen(const std::string& text);
    // The state tables live with the session: a reload compares the stand before and after.
    IMListVerbindungsstand Verbindungsstand();
    static bool Gewechselt(const IMListVerbindungsstand& vorher);

    CIMPreselect m_Preselect;
    CIMMieteAb m_MieteAb;
    CIMMieteStand m_MieteStand;
    CIMReservierungStand m_ReservierungStand;

  private:
    std::vector<std::pair<CTabelle*, std::string>> standSchritte(long stichtag, IMListStaende staende);
    std::string filter(const IMListAuswahl& auswahl);
    CDatenbank* m_pDatabase = nullptr;
    long m_nStichtag = 0;
    IMListStaende m_Gebaut{false, false};
};
