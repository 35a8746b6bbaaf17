#pragma once
// A user-defined year table of the proposal (page code 8): one row per table year, one column
// per chosen column name, the sums, notes and optionally the investment summary. A table takes
// one or more pages of its own and counts them itself.

#include "immoass/property/ImmoassPDF.h"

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
    // Prints the whole table, from its first page header to its last footer.
    void Pdf() override;

    // The value of a column for a year as the table prints it; false for a name the table has
    // no value for.
    static bool HatWert(const std::string& name);
    static bool Spaltenwert(CImmobilie& immobilie, const std::string& name, int jahr, CMoney& wert);
    // The printed title of a column.
    static std::string SpaltenUeberschrift(CImmobilie& immobilie, const std::string& name, bool& aufwand);

    std::string Name;
    int SubText = 0;
    std::vector<std::string> Spaltentitel;

    float Spaltenbreite = 60;
    float Tabellenbreite = 20;
    float Seitenhoehe = 842;
    float Seitenbreite = 595;
    float KopfY = 0;
    bool AufwandSpalte = false;

  protected:
    void PdfPageHeader() override;

  private:
    int m_Zeile = 0;
};

// The grey band behind a table row whose base line is at y, from edge to edge; black after.
void Zeilenband(CImmoassPDF& seite, float y);

// The code 8 pages of a document: each of its tables.
int ImmoTabellenSeiten(CImmoassPDF& dokument);
void ImmoTabellenDrucken(CImmoassPDF& dokument, int code);
