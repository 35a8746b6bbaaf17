#pragma once
// A row of a serial letter, one per recipient; it is also the PDF document of the letter to its
// recipient.

#include "core/DatumZeit.h"
#include "core/Tabelle.h"
#include "family/kvimmoass/records/PDF.h"

#include <string>

class CAdresse;
class CBrief;

class CSerienbrief : public CTabelle, public CPDF
{
  public:
    CSerienbrief();

    // Adds the address with its chosen contact as a recipient of the letter; a letter without
    // an ID is inserted first. Both rows go through Insert, so both can be undone. The row's ID,
    // 0 when nothing was added.
    unsigned Add(CAdresse& adresse, CBrief& brief);
    // Private letters greet with the person's private salutation.
    void SetBriefanredePrivat(bool privat = true) { m_bBriefanredePrivat = privat; }
    bool GetBriefanredePrivat() const { return m_bBriefanredePrivat; }
    // The salutation of a recipient as this letter uses it.
    std::string Briefanrede(CAdresse& adresse);

    // The letter of this row to its recipient.
    void Pdf() override;
    void PdfPageFooter(const char* url) override;

    int IDAdr = 0;
    int IDPerson = 0; // 0: the company itself
    int IDBrief = 0;
    CDatumZeit Ausgabe; // when the letter was last written for this recipient

  private:
    void beginPage();
    bool m_bBriefanredePrivat = false;
    bool m_bPrintedBy = true;
};
