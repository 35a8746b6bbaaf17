#pragma once
// The booking text: Return goes on to the dialog, whose OK handling books the row from it.

#include "family/kvdata/windows/FieldControls.h"
#include "fibu/EditWeiterleiten.h"

class CEditBuchungstext : public CEditWeiterleiten<CEditAutokorrektur>
{
  protected:
    bool TakesReturn() const override { return false; }
};
