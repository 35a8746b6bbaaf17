#pragma once
// Changing a few fields of a loaded record and writing only those: the record may be older than
// what another desk stored since, and the other columns keep that desk's values.

#include "core/Transaktion.h"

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

// The same for two records in one unit of work (two rows trading places): both are written, each
// only in the columns its change touched and over the row as this desk read it, or neither is.
// True when both were written; the records then hold their rows as stored now.
template <class Record, class ChangeA, class ChangeB>
bool StoreBothChanged(Record& a, ChangeA changeA, Record& b, ChangeB changeB, bool undo)
{
    const Record gelesenA = a, gelesenB = b;
    return AlsEinheit(a.GetDatabase(), [&](CTransaktion&) {
        // A repeat after a deadlock's rollback starts again from the rows as read.
        a.CopyFields(gelesenA);
        b.CopyFields(gelesenB);
        Record vorA = gelesenA, vorB = gelesenB;
        changeA(a);
        changeB(b);
        const size_t entriesA = a.GetUndoCount(), entriesB = b.GetUndoCount();
        if (a.UpdateChanged(vorA) != 1 || b.UpdateChanged(vorB) != 1)
            return false;
        if (!undo)
        {
            a.DropUndoAfter(entriesA);
            b.DropUndoAfter(entriesB);
        }
        return true;
    });
}
