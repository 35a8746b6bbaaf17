#pragma once
// The pool list: before it deletes a prospect row it tells its dialog, which removes the
// prospect's dependent rows first.

#include "lists/MyList.h"

class CPkPoolListe : public CMyList
{
  public:
    bool WhenDeleteObject(UINT id) override;
};
