#pragma once
// The purchase notice (two pages) and the sale notice (its page, the purchase price split and
// the notary confirmation) of one unit. Both read their records afresh from the unit the caller
// has loaded into m_Einheit and write nothing to the database.

#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PDF.h"
#include "family/kvimmoass/records/Person.h"
#include "propadmin/records/Grundbuch.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMTabellen.h"

#include <string>

// The dark-blue rule of the property administration's documents: from the left margin to the
// right edge at the current y, round caps; line width and colour are reset afterwards.
void IMTrennlinie(CPDF& pdf, float breite);

// The owner's letter paper as a usable file name: "nicht hinterlegt" or blank count as none.
std::string IMBriefpapierDesEigentuemers(const std::string& papier2H);

class CIMAnkaufsmeldung : public CPDF
{
  public:
    CIMAnkaufsmeldung();
    ~CIMAnkaufsmeldung() override;

    void Pdf() override;
    void PdfPageHeader() override;
    void PdfSeite2();

    CIMEigentuemer m_Eigentuemer;
    CIMEinheit m_Einheit;
    CIMObjekt m_Objekt;
    CAdresse m_Notar;
    CAdresse m_Verkaeufer;
    CAdresse m_Vermittler;
    CAdresse m_Mieter;
    CAdresse m_SE;
    CAdresse m_WEG;
    CPerson m_VerkaeuferPerson;
    CPerson m_SEPerson;
    CPerson m_WEGPerson;

  protected:
    std::string m_Titel = "Ankaufsmeldung";
    // The owner's letter paper once checked (empty: the company's).
    std::string m_Papier;

    void zeile(const std::string& text, float x);
    void box(const std::string& text, float x, float w);
    void aufTiefstes() { TextY = TiefstesY; }
    void graueKaesten(const float (*kaesten)[4], int anzahl);
    void verwalter(CAdresse& adresse, CPerson& person, CMoney gebuehr, bool zeilenDanach);
};

class CIMVerkaufsmeldung : public CPDF
{
  public:
    CIMVerkaufsmeldung();
    ~CIMVerkaufsmeldung() override;

    void Pdf() override;
    void PdfPageHeader() override;
    void Trennlinie(float breite) { IMTrennlinie(*this, breite); }
    void PdfKaufpreisaufteilung();
    void PdfNotarbestaetigung();

    CIMEigentuemer m_Eigentuemer;
    CIMEinheit m_Einheit;
    CIMObjekt m_Objekt;
    CGrundbuch m_Grundbuch;
    CAdresse m_Notar;
    CAdresse m_Verkaeufer;
    CAdresse m_Vertrieb;
    CAdresse m_Erwerber1;
    CAdresse m_Erwerber2;
    CPerson m_Vertriebsleiter;
    CPerson m_ErwerberPerson1;
    CPerson m_ErwerberPerson2;
    float m_Linienbreite = 1.5f;

  protected:
    std::string m_Papier;

    void zeile(const std::string& text, float x, const char* lage = "position {0 0}");
    void box(const std::string& text, float x, float w);
    void betrag(const std::string& label, CMoney wert);
    void summenlinie();
};
