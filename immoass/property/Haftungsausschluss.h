#pragma once
// The proposal's legal notes: fixed sentences chosen by the property's switches, the
// property's own notes, the adviser and the date, continued on as many pages as they need.

#include "immoass/property/ImmoassPDF.h"

#include <string>

class CHaftungsausschluss : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 13;

    // Prints every page of the notes; each one raises the proposal's page counter.
    void Pdf() override;
    // The pages the notes will take in the document, measured without printing.
    static int Seiten(CImmoassPDF& dokument);

    // The notes as they are printed, HTML marks translated.
    std::string Text();

  private:
    // Where the notes start below the header of the first and of a continuation page.
    float startErsteSeite();
    float startFolgeseite();
};
