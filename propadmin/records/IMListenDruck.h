#pragma once
// What the landscape lists of the unit list share: the page and its columns, the stamp, the
// grey line behind every second row, text placed at a column, the page breaks, the unit-ID lists
// kept without duplicates, and the walk through the blocks of the block lists.

#include "core/Datum.h"
#include "family/kvimmoass/records/PDF.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMTabellen.h"

#include <string>
#include <vector>

// "dd.mm.yyyy, hh:mm:ss" of now.
std::string IMJetztText();
// Landscape pages of 812 x 555 points with margins of 15; line height and font size `schrift`.
void IMQuerformat(CPDF& pdf, float schrift);
// Column positions from the left margin, each `abstand[i]` further than the one before.
void IMSpalten(float* c, const float* abstand, int anzahl, float links);
// A bare landscape page without letter paper, the first line at 520.
void IMSeiteBeginnen(CPDF& pdf);
// Closes the page and begins the next when the line is below `y`; true when it did.
bool IMNeueSeiteUnter(CPDF& pdf, float y);
// Shades every second line of a block (the band reaching `oben` above the base line) and counts
// the line.
void IMZeileBeginnen(CPDF& pdf, int& zeile, float oben);
// After a line of the running lists: below 90 the page is closed with a rule and the next one
// begins with an unshaded line, else the next line follows.
void IMZeileBeenden(CPDF& pdf, int& zeile);
// The grey band behind a line: from `oben` points above the base line to 4 below it, from the
// left margin to the right edge; fill and stroke are black again afterwards.
void IMZeileSchattieren(CPDF& pdf, float oben);
// A single line at the current y: "position {0 0}" begins, {50 0} centres, {100 0} ends at x.
void IMBeginntBei(CPDF& pdf, const std::string& text, float x, float y);
void IMZentriertAuf(CPDF& pdf, const std::string& text, float x, float y);
void IMEndetBei(CPDF& pdf, const std::string& text, float x, float y);
// Appends the ID unless it is in the list already.
void IMEinheitHinzufuegen(std::vector<int>& ids, int id);
// "Gebäude, Stockwerk"; only the one that is set when the other is empty.
std::string IMLage(const std::string& gebaeude, const std::string& stockwerk);
// A year text of exactly four digits as its number, else 0: the year goes into SQL only as a
// number.
int IMVierstelligesJahr(const std::string& text);

// The page head of the block lists: the base page head (letter paper), y at 520, the bold
// title in its box and the stamp ending at the right edge.
void IMBlockSeitenkopf(CPDF& pdf, const std::string& titel, float titelBreite, const std::string& stand);
// "Strasse in Plz Ort" of a block head with double blanks made single, in its box.
void IMBlockTitel(CPDF& pdf, const std::string& text, float breite);

// The block lists: the selected units in blocks by building, a new block wherever the building
// changes in the selection, on landscape pages.
class CIMBlockliste : public CPDF
{
  public:
    void Trennlinie(float breite);
    void AddEinheit(int idEinheit);
    virtual void ObjektKopf() = 0;

    float c[16] = {};
    // Lines of the current block.
    int m_nZeile = 0;
    std::vector<int> m_Einheiten;
    CIMEinheit m_Einheit;
    CIMObjekt m_Objekt;

  protected:
    void geometrie(const float (&abstand)[16]);
    // Every unit in turn: the block before is closed and the next one headed where the building
    // changes, then the unit's line.
    void Bloecke();
    // A block begins on a new page below 120, else after a gap, with "`name` in Plz Ort" as its
    // title; its lines are counted anew.
    void BlockKopfBeginnen(const std::string& name);
    virtual void BlockAbschliessen() {}
    virtual void Zeile() = 0;
};
