#pragma once
// The account page's edits for number, name, key and percentage: leaving one stores the account.

#include "family/kvdata/windows/FieldControls.h"

class CEditFiedlsText : public CEditStandard
{
  protected:
    BOOL OnKillFocusSave();

    DECLARE_MESSAGE_MAP()
};
