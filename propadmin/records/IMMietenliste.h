#pragma once
// The rent list ("Mietenliste"): the rent situation of the selected units at a key date, one
// line each in the order they were added, with the sums of the money columns and the net rent
// per year. Landscape pages of 812 x 555 points; nothing is written to the database.

#include "core/Datum.h"
#include "family/kvimmoass/records/PDF.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMTabellen.h"

#include <string>
#include <vector>

class CIMMietenliste : public CPDF
{
  public:
    void Pdf() override;
    void PdfPageHeader() override;
    void Trennlinie(float breite);

    void AddEinheit(int idEinheit);
    // The buildings of the added units, each once, in the units' order.
    void SammleObjekte();
    // The first building's name without "*" and double blanks; empty without buildings.
    std::string GetObjektName();
    // "Objektübersicht " with every building's name and the last one's post code and town.
    std::string GetTitel();

    // Unset: today.
    CDatum m_Stichtag;
    std::vector<int> m_Einheiten;
    std::vector<int> m_Objekte;
    CIMEinheit m_Einheit;
    CIMObjekt m_Objekt;
    float c[15] = {};

  private:
    void geometrie();
};
