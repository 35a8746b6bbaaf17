#pragma once
// The free-text columns whose spellings the administration merges: the position of a person
// and the sector of a prospect. The column comes from this fixed list, never from typed text.

#include "core/Tabelle.h"

#include <memory>
#include <string>
#include <vector>

class MergeableColumn
{
  public:
    // "Branche" is the prospect's sector; any other kind the person's position.
    explicit MergeableColumn(const std::string& kind);

    const char* Column() const { return m_bBranche ? "Branche" : "Position"; }
    // The record of the column's table (a prospect or a person).
    CTabelle& Record() { return *m_pRecord; }
    // The value the loaded record holds in the column.
    std::string LoadedValue();

    // The distinct values that are not blank, in order.
    std::vector<std::string> DistinctValues();
    // One row per distinct value that is not blank, carrying the ID of a row holding it; for
    // the list, formatted once.
    std::string ListQuery();
    // Every row holding one of the old values takes the target, all in one transaction. False
    // when nothing was written.
    bool Merge(const std::string& target, const std::vector<std::string>& oldValues);

  private:
    bool m_bBranche;
    std::unique_ptr<CTabelle> m_pRecord;
};
