#pragma once
// The activity lists (their row objects are the activity records, so a dialog's Cancel
// replays real rows): an address's activities, the follow-ups with their filters, and the
// standard activity titles.

#include "core/Datum.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"

class CListeVorgang : public CListe
{
  public:
    CVorgang m_Vorgang;
    CUser m_User;
    // Newest first; column clicks do not sort.
    CString m_strOrder = "Datum DESC, Zeit DESC";

    CListeVorgang() = default;
    ~CListeVorgang() override;
    void Init();
    // The activities of the address; 0 empties the list.
    void LoadData(int idAdr);
};

class CListeWiedervorlagen : public CListe
{
  public:
    CVorgang m_Vorgang;
    CAdresse m_Adresse;
    CUser m_User;
    CString m_strOrder = "Wiedervorlagedatum DESC";

    // Filters, set by the owner before LoadData: done instead of open follow-ups, the date
    // range of the follow-up date, the address, the user and a title prefix.
    bool m_bErledigt = false;
    CDatum m_DatumVon;
    CDatum m_DatumBis;
    int m_nIDAdr = 0;
    int m_nIDUser = 0;
    CString m_strTitel;

    CListeWiedervorlagen() = default;
    ~CListeWiedervorlagen() override;
    void Init();
    void LoadData();
    // The WHERE clause of the filters; the title prefix matches literally.
    void GetWhereString(CString& where);
    // The number of follow-ups the filters let through, without touching the list.
    int GetRowCount();
};

class CListeVorgangStandard : public CListe
{
  public:
    CVorgangStandard m_VorgangStandard;

    CListeVorgangStandard() = default;
    ~CListeVorgangStandard() override;
    void Init();
    void LoadData();
};
