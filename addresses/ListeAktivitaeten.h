#pragma once
// The activities counted per title (their row objects are the activity records).

#include "family/kvdata/windows/Liste.h"
#include "family/kvdata/windows/Vorgang.h"

class CListeAktivitaeten : public CListe
{
  public:
    CVorgang m_Vorgang;

    CListeAktivitaeten() = default;
    ~CListeAktivitaeten() override;
    void Init();
    // conditions: the owner's condition text after WHERE, beginning with a blank (" 1 AND ...").
    void LoadData(CString conditions);
};
