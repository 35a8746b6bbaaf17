#pragma once
// The e-mails written in the program: one row per e-mail (emails), one per receiver with the
// date and time he was last sent to (emailversand), one per attached file (emailanhang).

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"

#include <string>
#include <vector>

class CEmail : public CTabelle
{
  public:
    CEmail();
    std::string Subject;
    std::string Body; // as typed, placeholders included
};

class CEmailVersand : public CTabelle
{
  public:
    CEmailVersand();
    // Copies all six fields; the columns stay bound to the own members.
    CEmailVersand(const CEmailVersand& other) = default;
    CEmailVersand& operator=(const CEmailVersand& other) = default;

    // The recipient rows of the mail, in the order of the table; none when the server refuses
    // the look-up.
    static std::vector<CEmailVersand> NachEmail(int idEmail);
    // The rows of the receiver list of the mail, read through this table: each with the name
    // (a person with the firm in brackets, or the firm) and the e-mail address that applies.
    MYSQL_RES* ListeAbfrage(CTabelle& person, CTabelle& adresse, int idEmail);

    int IDEmail = 0;
    int IDPerson = 0; // 0: the address itself
    int IDAdr = 0;
    CDatum Datum;
    CZeit Zeit;
};

class CEmailAnhang : public CTabelle
{
  public:
    CEmailAnhang();
    // The paths of the mail's attachments, in the order of the table; none when the server
    // refuses the look-up.
    static std::vector<std::string> Dateipfade(int idEmail);
    // The rows of the attachment list of the mail, read through this table.
    MYSQL_RES* ListeAbfrage(int idEmail);
    int IDEmail = 0;
    std::string Dateipfad; // as the caller gave it
};
