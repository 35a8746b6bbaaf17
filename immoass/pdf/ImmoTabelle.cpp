/*
 * Copies a user-defined year table with its page state and works out how many pages its year rows
 * fill.
 */
#include "immoass/pdf/ImmoTabelle.h"
#include "immoass/property/Immobilie.h"

CImmoTabelle::CImmoTabelle(const CImmoTabelle& other) : CImmoassPDF()
{
    *this = other;
}

CImmoTabelle& CImmoTabelle::operator=(const CImmoTabelle& other)
{
    if (this == &other)
        return *this;
    ZustandUebernehmen(other);
    Name = other.Name;
    SubText = other.SubText;
    Spaltentitel = other.Spaltentitel;
    return *this;
}

int CImmoTabelle::PageCount()
{
    const CImmobilie* i = Immobilie ? Immobilie : (Dokument ? Dokument->Immobilie : nullptr);
    const int zeilen = i ? i->TabellenBis - i->TabellenVon + 1 : 0;
    const bool quer = Spaltentitel.size() > kSpaltenHoch;
    const int erste = quer ? kZeilenQuerErste : kZeilenHochErste;
    const int weitere = quer ? kZeilenQuer : kZeilenHoch;
    if (zeilen <= erste)
        return 1;
    // Rounds up the rows left after the first page: in portrait 77 rows give 1 + (39 + 38) / 39 =
    // 2 pages, 78 rows give 3.
    return 1 + (zeilen - erste + weitere - 1) / weitere;
}
