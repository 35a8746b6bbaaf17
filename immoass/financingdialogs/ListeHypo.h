#pragma once
// The loans of the property: "1) Bank" numbered in key order, net and gross. The numbers are
// counted here as the rows load.

#include "immoass/property/Darlehen.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/Zinssatz.h"
#include "lists/MyList.h"

#include <map>

class CListeHypo : public CMyList
{
  public:
    CListeHypo();
    ~CListeHypo() override;
    void Init();
    void LoadData(unsigned idImmobilie);
    bool WhenDeleteObject(UINT id) override;

    CDarlehen m_Darlehen;
    CZinssatz m_Zinssatz;
    CTilgungssatz m_Tilgungssatz;

  private:
    std::map<unsigned, int> m_Nummern;
};
