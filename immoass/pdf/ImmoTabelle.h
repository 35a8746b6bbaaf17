#pragma once
// A user-defined year table of the proposal (page code 8): its name, whether it prints the
// column notes, and its column titles. Its pages are drawn by the table page itself; here is
// what the composition and the page count need.

#include "immoass/pdf/ImmoassPDF.h"

#include <string>
#include <vector>

class CImmoTabelle : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 8;
    // Year rows a page holds in portrait (up to 8 columns) and in landscape; the first page
    // leaves room for the header.
    static constexpr int kZeilenHochErste = 38, kZeilenHoch = 39;
    static constexpr int kZeilenQuerErste = 22, kZeilenQuer = 23;
    static constexpr size_t kSpaltenHoch = 8;

    CImmoTabelle() = default;
    CImmoTabelle(const CImmoTabelle& other);
    CImmoTabelle& operator=(const CImmoTabelle& other);

    // Pages the table needs for the years TabellenVon..TabellenBis of the property: always at
    // least one.
    int PageCount();

    std::string Name;
    int SubText = 0;
    std::vector<std::string> Spaltentitel;
};
