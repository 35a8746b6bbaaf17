#pragma once
// CPosterPDF: the plan of the tiles a large two-sided print is cut into, one page per panel
// drawn to scale (one point stands for 10 mm) with each tile's size and overlap, and a test
// page that places a test picture on one very large page.

#include "family/kvimmoass/records/PDF.h"

#include <string>

class CPosterPDF : public CPDF
{
  public:
    void PrintTiles();
    void TestPage();
    // One tile with its number and real size; x, y is its top-left corner.
    void DrawMeasure(int n, float x, float y, float w, float h);

    // The test picture beside the program.
    static std::string TestPicturePath();
};
