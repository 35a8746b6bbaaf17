#pragma once
// The firm's general terms of business as further pages of an open document: a document of
// this class takes the open one over (Assign) and writes its pages with
// PdfGeschaeftsbedingungen. The clauses are the firm's own text, read from
// texts/Geschaeftsbedingungen.txt in the resources folder (UTF-8, one clause per paragraph).

#include "family/kvimmoass/records/PDF.h"

#include <string>
#include <vector>

class CGeschaeftsbedingungenPDF : public CPDF
{
  public:
    void Pdf() override { PdfGeschaeftsbedingungen(); }
    // The pages: letter paper of the first page, then of the following ones, the heading
    // centred and the numbered clauses justified.
    void PdfGeschaeftsbedingungen();

    // The clauses of the file, one per paragraph (blank lines between); empty when the file
    // is missing or cannot be read.
    static std::vector<std::string> ReadClauses(const std::string& file);
    // The file in the resources folder; empty when there is none.
    static std::string ClausesFile();

  private:
    void startPage(bool first);
};

extern const char* const kGeschaeftsbedingungenTitel;
extern const char* const kGeschaeftsbedingungenFehlen;
