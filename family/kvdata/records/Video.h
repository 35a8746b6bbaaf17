#pragma once
// The video catalogue: one row per film recorded on a cassette. A cassette is only a number
// shared by its films; MinutenGesamt is the cassette's capacity, kept equal on all its films.

#include "core/Tabelle.h"

#include <string>

class CVideo : public CTabelle
{
  public:
    CVideo();
    CVideo(const CVideo& other);
    CVideo& operator=(const CVideo& other);
    // Takes the values of another film (null changes nothing).
    CVideo& operator=(const CVideo* other);

    // The next free cassette number (the largest in use plus 1), also kept in IDKassette.
    int NewKassette();
    // Inserts the record as a film on a new cassette whose number is taken now, under a lock:
    // two desks that proposed the same number still get two cassettes. The ID, 0 on failure.
    unsigned InsertAufNeueKassette();
    // The largest capacity among the films of the record's cassette (0 when it has none).
    int GetMinutenGesamt();
    // Gives every film of the record's cassette the record's capacity.
    bool SetMinutenGesamt();

    // The statement of the catalogue list: every film in the order (a column list the list offers).
    std::string Liste(const std::string& order);
    // The statement of the cassettes' free minutes, the emptiest first.
    std::string FreieKassetten();

    int IDKassette = 0;
    int IDSerie = 0;
    int Jahr = 0;
    int MinutenGesamt = 0;
    int MinutenBrutto = 0;
    int MinutenNetto = 0;
    std::string Titel;
    std::string TitelOriginal;
    std::string Genre;
    std::string Serie;
    std::string Regie;
    std::string Land;

  private:
    int maxOf(const char* sql);
};
