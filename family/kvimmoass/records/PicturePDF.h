#pragma once
// CPicturePDF: a document of pictures chosen from disk, one picture per page, fitted into the
// text area and centred, with its file name below. A picture that cannot be read gets no page;
// their names are told in one message once the document is written.

#include "family/kvimmoass/records/PDF.h"

#include <string>
#include <vector>

class CPicturePDF : public CPDF
{
  public:
    void Pdf() override;

    void AddBild(const std::string& path) { Bilder.push_back(path); }

    std::vector<std::string> Bilder;
    bool Querformat = false;
    // The base's footer line (page number and product) under each page.
    bool Fusszeile = true;
    // The pictures left out of the last document.
    std::vector<std::string> Unlesbar;
};
