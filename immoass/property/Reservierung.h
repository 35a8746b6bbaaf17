#pragma once
// Reservations of a property for buyers (table reservierungen). One reservation is a group of
// rows sharing a reservation number, one row per reserving address with its share. A
// reservation runs while its last day is today or later.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Tabelle.h"

#include <vector>

class CReservierung : public CTabelle
{
  public:
    static constexpr unsigned kKleinsteNummer = 10000;
    static constexpr unsigned kGroessteNummer = 99999;

    CReservierung();
    // The holders of the reservation number with their agent (Vermittler), by share.
    std::string ListeSql(CTabelle& vermittler, CTabelle& adresse, CTabelle& person, unsigned nummer);
    // The properties with their price (Kaufpreis) and the latest reservation end from heute on
    // (DatumBis), by name and unit. The ends are gathered in a scratch table of this
    // connection, so users loading at the same time do not empty each other's.
    std::string ImmobilienListeSql(CTabelle& immobilie, long heute);

    // Reserves the property until the end date for the address (share 100), or, with address
    // 0, for every buyer of the owner with the buyer's share. An address that already holds a
    // running reservation of the property keeps it: its number is returned and nothing is
    // written. All rows are written in one transaction under a number no other row carries, and
    // desks adding at the same moment take turns; 0 when nothing could be written.
    unsigned int Add(unsigned int owner, unsigned int idImmobilie, unsigned int idVermittler, CDatum bis,
                     unsigned int idAdr);
    // The reservation dialog's Add for the owner's buyers, its rules decided at the moment of
    // writing (another desk may have reserved since the dialog was filled): when one of the
    // buyers holds a running reservation its number is returned, and once two reservations run
    // (the dialog shows no more) nothing is written and 0 returned.
    unsigned int AddFuerErwerber(unsigned int owner, unsigned int idImmobilie, unsigned int idVermittler,
                                 CDatum bis);

    // The number of running reservations of the property; 0 when the count fails.
    unsigned int GetAnzahlReservierungen(unsigned int idImmobilie);
    // The running reservation with the smallest number, and, when there are two or more, the
    // one with the largest; 0 when there is none.
    unsigned int GetFirstReservierung(unsigned int idImmobilie);
    unsigned int GetSecondReservierung(unsigned int idImmobilie);
    CDatum GetDatumFirstReservierung(unsigned int idImmobilie);
    CDatum GetDatumSecondReservierung(unsigned int idImmobilie);
    void DeleteFirstReservierung(unsigned int idImmobilie);
    void DeleteSecondReservierung(unsigned int idImmobilie);

    using CTabelle::Delete;
    // Deletes every row of the reservation; the number of rows it had (0 when the read fails).
    int Delete(unsigned int idReservierung);

    // Whether one of the owner's buyers has a row for the property, expired ones included.
    bool IsAlreadyReservedForErwerber(unsigned int owner, unsigned int idImmobilie);
    // The number of the address's reservation of the property, expired ones included; 0 when
    // there is none.
    unsigned int IsAlreadyReservedForAdresse(unsigned int idImmobilie, unsigned int idAdr);

    unsigned int IDImmobilie = 0;
    unsigned int IDAdr = 0;
    unsigned int IDVermittler = 0;
    unsigned int IDReservierung = 0;
    CDatum DatumBis;
    CMoney Anteil; // percent

  protected:
    // A number in 10000..99999 that no row carries, for a caller that holds the table's lock of
    // Add; 0 when the lookup fails.
    unsigned int GetNewIDReservierung();

  private:
    struct Zeile
    {
        unsigned int idAdr;
        CMoney anteil;
    };
    // Add, with the dialog's rules for the buyers when `dialog` is set.
    unsigned int hinzufuegen(unsigned int owner, unsigned int idImmobilie, unsigned int idVermittler, CDatum bis,
                             unsigned int idAdr, bool dialog);
    unsigned int reservierungDerImmobilie(unsigned int idImmobilie, const char* aggregat);
    CDatum endeDerReservierung(unsigned int idReservierung);
};
