#pragma once
// CTerminlegerDatenblatt: the one-page marketing form per prospective customer for the
// setter's telephone work: setter and assignment day, the customer's business and private
// data, family and income, and blank fields, boxes and a ruled contact table to fill in by
// hand. The setter is set once; every page reloads the customer's records.

#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/EinkommenBasis.h"
#include "family/kvimmoass/records/PDF.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/SteuerdatenBasis.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/Terminleger.h"

#include <string>
#include <vector>

class CTerminlegerDatenblatt : public CPDF
{
  public:
    void AddID(int id) { m_IDs.push_back(id); }
    void SetTerminleger(const CTerminleger& terminleger) { m_Terminleger.Seek(int(terminleger.ID)); }
    void Pdf() override;
    void PdfPageHeader() override;

  private:
    void text(const std::string& text, float x, float y, const char* position = "0 0");
    // A rule half the font size below the line y.
    void unterstrich(float x1, float x2, float y, float width = 0.5f);

    std::vector<int> m_IDs;
    CTerminleger m_Terminleger;
    CPotentiellerKunde m_PK;
    CPerson m_Person;
    CPerson m_Partner;
    CAdresse m_AdresseFirma;
    CAdresse m_AdressePrivat;
    CSteuerdatenBasis m_Steuerdaten;
    CEinkommenBasis m_Einkommen;
};
