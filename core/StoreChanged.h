#pragma once
// Changing a few fields of a loaded record and writing only those: the record may be older than
// what another desk stored since, and the other columns keep that desk's values.

#include <cstddef>

// Applies change(record) and writes the columns it changed to the loaded row, recording the undo
// entry only when asked; the record then holds the row as stored now. 1 when written.
template <class Record, class Change> int StoreChanged(Record& record, Change change, bool undo)
{
    Record gelesen = record;
    change(record);
    const size_t entries = record.GetUndoCount();
    const int ok = record.UpdateChanged(gelesen);
    if (!undo)
        record.DropUndoAfter(entries);
    return ok;
}
