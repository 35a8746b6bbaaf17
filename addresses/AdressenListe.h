#pragma once
// The user's address selection as an HTML list: the short list ("Kurzliste.htm") or one of the
// two long lists ("Adressliste.htm"), in the private temporary folder, shown by the program's
// HTML view. Data texts are escaped; only the list's own markup is written as it stands.

#include "platform/afxbase/String.h"

#include <string>

struct CAdressenListeOptionen
{
    enum Art
    {
        Briefkopf = 0,
        Adresszeile = 1,
        Kurzliste = 2,
    };
    bool eigenschaften = true;
    bool kundennummer = true;
    bool personen = true;
    bool suchbegriff = true;
    bool vermittler = true;
    bool vorgaenge = true;
    bool wiedervorlagen = true;
    bool zusatzinformationen = true;
    int art = Briefkopf;

    // Read from and written to the settings of that user.
    void Lesen(unsigned idUser);
    void Speichern(unsigned idUser) const;
};

// Writes the list of the selection of user idOwner and hands it on to be shown; the file's
// path, empty when it could not be written.
CString AdressenListeSchreiben(const CAdressenListeOptionen& optionen, int idOwner);
