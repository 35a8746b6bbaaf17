#pragma once
// Quantities of an article by state.

#include "core/Number.h"

// The quantity figures of a reference, by kind.
enum
{
    AM_BESTAND = 0,
    AM_AUSWAHL = 1,
    AM_KOLLEKTION = 2,
    AM_FREI = 3,
    AM_RUECKSTAND = 4,
    AM_LAGER = 5,
    AM_AUFTRAG = 6,
    AM_BESTELLT = 7,
    AM_RESERVIERT = 8,
};

class CArtikelMengen
{
  public:
    // Computes the nine figures of the reference's items into m_Mengen (by the kinds above);
    // false, with all figures 0, when the statement failed.
    bool GetMengen(const char* referenz);
    long Get(int kind) const { return kind >= 0 && kind < 10 ? m_Mengen[kind].Long() : 0; }

    CNumber m_Mengen[10];
    int m_nArtikel = 0;
};
