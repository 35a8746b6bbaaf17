#pragma once
// CErstterminDatenblatt: the one-page form per prospective customer that the setter hands to
// the agent for the first appointment: who set it, when and where, the customer's business
// and private data, income and tax, empty result boxes, the setter's remark and the contact
// history. Every page reloads all records.

#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/EinkommenBasis.h"
#include "family/kvimmoass/records/PDF.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/SteuerdatenBasis.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/Terminleger.h"
#include "telemarketing/VMTermin.h"

#include <string>
#include <vector>

class CErstterminDatenblatt : public CPDF
{
  public:
    CErstterminDatenblatt();

    void AddID(int id) { m_IDs.push_back(id); }
    void Pdf() override;
    void PdfPageHeader() override;

    // The logo within the resources; a file that does not load is left out.
    static constexpr const char* kLogo = "pictures/DatenblattLogo.jpg";

  private:
    void loadRecords(int id);
    void titleBar(float y, const char* left, const char* right);
    void text(const std::string& text, float x, float y, const char* position);

    std::vector<int> m_IDs;
    CVermittler m_Vermittler;
    CTerminleger m_Terminleger;
    CPotentiellerKunde m_PK;
    CPerson m_Person;
    CPerson m_Partner;
    CAdresse m_AdresseFirma;
    CAdresse m_AdressePrivat;
    CSteuerdatenBasis m_Steuerdaten;
    CEinkommenBasis m_Einkommen;
    CVMTermin m_VMTermin;
};
