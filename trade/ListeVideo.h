#pragma once
// The lists of the video catalogue: the films, sorted by a column whose order the profile
// keeps, and the free minutes left on each cassette.

#include "lists/ListSortOrder.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvdata/records/Video.h"

#include <string>

class CListeVideo : public CListe
{
  public:
    // The order is read from the profile.
    CListeVideo();
    ~CListeVideo() override;
    void Init();
    // Every film in the kept order.
    void LoadData();
    // Sorts by the column; a click on the column already sorted by changes nothing. There is no
    // descending order.
    void OnColumnclick(NMHDR* hdr, LRESULT* result);
    const std::string& GetOrder() const { return m_Order.Get(); }

  private:
    CListSortOrder m_Order;

  public:
    CVideo m_Video;

  private:
    DECLARE_MESSAGE_MAP()
};

class CListeVideoFreieKassetten : public CListe
{
  public:
    CVideo m_Video;

    CListeVideoFreieKassetten() = default;
    ~CListeVideoFreieKassetten() override;
    void Init();
    // Per cassette its capacity less the length of its films, the most free minutes first.
    void LoadData();
};
