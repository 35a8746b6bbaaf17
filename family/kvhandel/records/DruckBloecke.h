#pragma once
// Blocks that the printouts of the trade documents and of the simple invoices share.

#include "family/kvimmoass/records/PDF.h"

#include <span>
#include <string>

class CDatenbank;
class CDatum;

namespace kvhandel
{
// The address block of the address (nothing for 0 or a missing one), its lines split at the
// character 11, one line each.
void AdressBlock(CPDF& doc, CDatenbank* db, unsigned idAdr);
// A column of a position table: its title, x from the left margin and alignment.
struct Spalte
{
    const char* titel;
    float x;
    const char* position;
};
// The address block, the title with its number (none for 0) and the date on the right, then the
// opening text.
void Kopf(CPDF& doc, CDatenbank* db, unsigned idAdr, std::string titel, long nummer, const CDatum& datum,
          const std::string& obertext);
// The column titles in bold.
void SpaltenKopf(CPDF& doc, std::span<const Spalte> spalten);
// One line of the table, one text per column; a full page first turns to a new one with the titles.
void TabellenZeile(CPDF& doc, std::span<const Spalte> spalten, const std::string* texts);
// The closing text below the sums (nothing when empty).
void Schlusstext(CPDF& doc, const std::string& text);
// Net, VAT and gross right below the lines, the VAT line labelled as given.
void Summen(CPDF& doc, double netto, double mwst, const std::string& mwstText);
} // namespace kvhandel
