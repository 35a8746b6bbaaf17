#pragma once
// Saving a prospect entered by hand: the person, its customer row, the private address and,
// when a company is named, the business address, with their links, the activities and the
// history sentence, all in one transaction.

#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "telemarketing/PotentiellerKunde.h"

#include <string>

// The records hold what was typed; the operation sets the keys, search terms and salutations.
struct PkErfassung
{
    CPerson& person;
    CAdresse& privat;
    CAdresse& firma;
    CPotentiellerKunde& pk;
    CPAZ& paz;
    CVorgang& vorgang;
    std::string adressquelle;
    // Who captures it: a new prospect goes to the setter (or is handed to the agent) only when
    // that is the logged-in user.
    int idTerminleger = 0;
    int idVermittler = 0;
    unsigned idUser = 0;
    std::string userName;
};

enum class PkSpeichernErgebnis
{
    Fehler,    // nothing was kept; the records' members may be half set, the caller restores them
    OhneFirma, // saved without a business address
    MitFirma,  // saved with the business address linked
};

PkSpeichernErgebnis PkSpeichern(PkErfassung& erfassung);

// The text with every double blank made one, trimmed.
std::string EinfacheLeerzeichen(std::string text);
