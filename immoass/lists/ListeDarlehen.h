#pragma once
// CListeDarlehen: the loans of one property, numbered "1)", "2)" ... in the order they were
// entered, with their net amount, fixed term and repayment wording.

#include "immoass/property/Darlehen.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/Zinssatz.h"
#include "family/kvdata/windows/Liste.h"

class CImmobilie;

class CListeDarlehen : public CListe
{
  public:
    CDarlehen m_Darlehen;
    // The stages deleted with a loan, kept here so that their undo entries live as long as the
    // list.
    CZinssatz m_Zinssatz;
    CTilgungssatz m_Tilgungssatz;
    // The property whose loans are shown; the owner sets it before the first load.
    CImmobilie* m_pImmobilie = nullptr;

    CListeDarlehen() = default;
    ~CListeDarlehen() override;
    void Init();
    void LoadData();
    // The loan's interest and repayment stages go with it.
    bool WhenDeleteObject(UINT id) override;
    // Takes back the deletes of the loans and their stages, newest first.
    void UndoChanges();
};
