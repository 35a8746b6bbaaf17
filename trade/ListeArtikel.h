#pragma once
// The article list in seven modes: articles with their stock figures, ordered items, open order
// lines, properties and the articles to pick from.

#include "family/kvdata/windows/Liste.h"
#include "family/kvhandel/records/ArtikelMengen.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Ware.h"
#include "family/kvimmoass/records/Adresse.h"

#include <string>

// Modes of the article list.
enum LA_TYPE
{
    LA_ARTIKEL = 0,               // articles with their stock figures, by reference prefix
    LA_BESTELLT = 1,              // stock items ordered and not received, counted per reference
    LA_AUFTRAG_OFFEN = 2,         // open order lines of one address
    LA_AUFTRAEGE_OFFEN = 3,       // open order lines of all addresses
    LA_EIGENSCHAFTEN = 4,         // the properties of an article
    LA_EIGENSCHAFTEN_AUSWAHL = 5, // the properties an article has not been given yet
    LA_AUSWAHL = 6,               // every article, for picking
};

class CListeArtikel : public CListe
{
  public:
    COldArtikel m_Artikel;
    CArtikelEigenschaft m_Eigenschaft;
    CArtikelEigenschaftAuswahl m_EigenschaftAuswahl;
    CArtikelMengen m_Mengen;
    CWare m_Ware;
    CAuftragsPos m_AuftragsPos;
    CAuftrag m_Auftrag;
    // The address whose open order lines mode 2 shows; set by the owner before loading.
    int m_nIDAdr = 0;

    CListeArtikel() = default;
    ~CListeArtikel() override;
    void Init(LA_TYPE mode);
    LA_TYPE GetMode() const { return m_nMode; }
    // Modes 0 to 3: the rows whose reference begins with the prefix (matched literally).
    void LoadData(std::string prefix);
    // Modes 4 to 6: by article (mode 6 shows every article).
    void LoadData(UINT id);
    void OnRclick(NMHDR* hdr, LRESULT* result);
    // The figure of that kind for the row's reference, as a whole number; empty for 0.
    static std::string GetMengeText(CListe* list, MYSQL_ROW* row, int kind);

  private:
    void addMengenColumn(const char* title, int kind);

    LA_TYPE m_nMode = LA_ARTIKEL;

    DECLARE_MESSAGE_MAP()
};
