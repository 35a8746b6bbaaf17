#pragma once
// The printed catalogue: an optional cover page with the catalogue's data, then every listed
// entry on pages of its own with its description, values and pictures.

#include "things/catalogue/ThingPic.h"
#include "family/kvimmoass/records/PDF.h"
#include "things/catalogue/Thing.h"
#include "things/catalogue/ThingSel.h"
#include "things/catalogue/ThingValue.h"

#include <functional>
#include <string>
#include <vector>

class CThingsKatalogPDF : public CPDF
{
  public:
    CThingsKatalogPDF();

    void Pdf() override;
    void PdfPageHeader() override;
    void PdfPageFooter(const char* url) override;
    void PdfCoverHeader();

    // Entries print in the order added, as often as they are added.
    void AddThing(int id) { ThingIDs.push_back(id); }

    // Writes the document to the path itself (a folder chosen by the user, not the temporary
    // one). A file already there is left as it is; false then and on any failure.
    bool WriteFile(const std::string& path);

    bool ShowCover = false;
    CThingSel Catalogue;
    // The "gedruckt mit" line under every page.
    bool PrintedBy = true;
    std::vector<int> ThingIDs;

  private:
    // Writes a long text from the current y down into boxes of the given height; what does not
    // fit goes on new pages begun by the header.
    void boxedText(std::string text, const std::function<float()>& boxHeight, void (CThingsKatalogPDF::*header)());
    void printCover();
    void printValues();
    void printPictures();

    CThing m_Thing;
    CThingPic m_Pic;
    CThingValue m_Value;
    CThingValDef m_ValDef;
};
