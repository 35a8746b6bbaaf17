#pragma once
// Letters, and the date line they print.

#include "core/DatumZeit.h"
#include "core/Tabelle.h"
#include "family/kvimmoass/records/PDF.h"

#include <string>

class CAdresse;

class CBrief : public CTabelle
{
  public:
    CBrief();

    std::string Titel;
    std::string Datumszeile; // "ERSTELLUNGSDATUM" in it stands for the date the letter was made
    std::string Betreff;
    std::string Text;
    CDatumZeit Erstellt;
    CDatumZeit Geaendert;
    int Briefpapier = 0;               // print the own letter paper
    int Kundennummer = 0;              // print the recipient's customer number
    int Bearbeiter = 0;                // print the processing user
    int pbp = 1;                       // "gedruckt mit korvane" line
    int AGB = 0;                       // refer to the terms of business
    bool m_bBriefanredePrivat = false; // not stored
};

// The date line as printed: "ERSTELLUNGSDATUM" becomes the date the letter was made (today
// for a letter not yet saved).
std::string BriefDatumszeile(const std::string& datumszeile, const CDatumZeit& erstellt);
