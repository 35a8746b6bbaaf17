#pragma once
// What the copies of live rows kept with a saved offer have in common. An offer table holds
// the live table's columns first, then the key of the copied live row and the offer
// (IDAngebot). Saving replaces the offer's earlier copies, so an offer saved again holds
// exactly one copy of the live rows.
//
// Offer derives from OfferCopy<Live, Offer> and names its live-key member through a static
// LiveKey() returning the pointer to that member.

#include "core/Escape.h"
#include "core/Query.h"
#include "core/Tabelle.h"

#include <string>
#include <vector>

namespace offercopy
{
// Deletes the rows of an offer table whose offer is gone from immobilienangebote; 0 when the
// search fails.
int deleteRowsWithoutOffer(CTabelle& table);
} // namespace offercopy

template <class Live, class Offer> class OfferCopy : public Live
{
  public:
    // From a live row: its columns, the own ID kept, the live row's key remembered.
    Offer& operator=(const Live* live)
    {
        if (!live)
            return self();
        const unsigned eigene = this->ID;
        Live::operator=(live);
        this->ID = eigene;
        self().*Offer::LiveKey() = int(live->ID);
        return self();
    }
    // From another copy: its columns and both keys, the own ID kept.
    Offer& operator=(const Offer* other)
    {
        if (!other || other == &self())
            return self();
        const unsigned eigene = this->ID;
        Live::operator=(static_cast<const Live*>(other));
        this->ID = eigene;
        self().*Offer::LiveKey() = other->*Offer::LiveKey();
        IDAngebot = other->IDAngebot;
        return self();
    }

    // The live table's own clean-up would judge copies by the live rows; copies belong to
    // their offer and go only with it.
    int DeleteUnuseables() override { return offercopy::deleteRowsWithoutOffer(*this); }

    int IDAngebot = 0;

  protected:
    explicit OfferCopy(const char* tabelle) { this->m_strTable = tabelle; }
    OfferCopy(const OfferCopy&) = default;
    OfferCopy& operator=(const OfferCopy&) = default;

    // Called by Offer's constructor, once its members exist.
    void RegisterOfferColumns(const char* liveKeyColumn)
    {
        this->m_Felder.Add(liveKeyColumn, &(self().*Offer::LiveKey()), 'i', 10, 0, 1);
        this->m_Felder.Add("IDAngebot", &IDAngebot, 'i', 10, 0, 1);
    }

    // Replaces the offer's copies by copies of the live rows that the condition selects, in
    // the order of their keys; prepare adjusts each copy before it is inserted. When the live
    // rows cannot be read, the offer keeps its earlier copies.
    template <class Prepare>
    void SaveCopies(unsigned idAngebot, const std::string& liveCondition, Prepare prepare)
    {
        SaveCopies(idAngebot, liveCondition, prepare, [](const Live&, Offer&) {});
    }
    // As above; inserted(live row, copy) follows each copy that was written, for rows that
    // bring dependants of their own.
    template <class Prepare, class Inserted>
    void SaveCopies(unsigned idAngebot, const std::string& liveCondition, Prepare prepare, Inserted inserted)
    {
        Live live;
        live.SetDatabase(this->GetDatabase());
        std::vector<Live> zeilen;
        {
            CQuery q(live);
            if (!live.NewQuery("SELECT * FROM %s WHERE %s ORDER BY ID", live.GetFullTableName(),
                               liveCondition.c_str()))
                return;
            while (q.GetRowData())
                zeilen.push_back(live);
        }
        // Through the table's own delete, so copies that bring dependants (a loan's stages)
        // take them along.
        if (!this->Delete(Format("IDAngebot=%u", idAngebot).c_str()))
            return;
        for (const Live& zeile : zeilen)
        {
            this->ID = 0;
            *this = &zeile;
            IDAngebot = int(idAngebot);
            prepare(self());
            if (this->Insert())
                inserted(zeile, self());
        }
    }

  private:
    Offer& self() { return static_cast<Offer&>(*this); }
};
