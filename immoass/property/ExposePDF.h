#pragma once
// The exposé: a one-page leaflet of text and picture blocks from top to bottom, appended in
// reading order and drawn when the document base writes the file.

#include "family/kvimmoass/records/PDF.h"

#include <memory>
#include <string>
#include <vector>

class CExposePDF;

class CExposeBlock
{
  public:
    // Draws the block below the document's current y and leaves y where the next one starts.
    void Pdf();

    int Art = 0; // 1 picture, anything else text
    std::string Text; // the text, or the picture's path
    int Font = 0;
    int Groesse = 10;
    int Ausrichtung = 0; // 0 left, 1 centre, 2 right, 3 justified
    CExposePDF* Dokument = nullptr;

  private:
    void PdfText();
    void PdfBild();
};

class CExposePDF : public CPDF
{
  public:
    void AddText(std::string text, int font, int groesse, int ausrichtung);
    void AddPicture(std::string pfad, int ausrichtung);
    // The one page: 555 x 812 with the letter paper, the bookmark "Inhalt" and every block.
    void Pdf() override;

    // The fixed sample of a bungalow; the picture comes from the resource folder.
    static bool BeispielSchreiben(bool oeffnen = true);

  private:
    std::vector<std::unique_ptr<CExposeBlock>> m_Bloecke;
};
