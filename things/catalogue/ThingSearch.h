#pragma once
// The catalogue's word search and the statements of its item list: the one-time build of the
// search-word index, the completion of a typed word, the narrowing of the items to those that
// carry every search word, and the list statements of the three list modes.

#include "core/Tabelle.h"

#include <string>
#include <vector>

// A scratch list of index rows (the columns of thingswords) that lives only for the
// connection's session; the layer creates it again after a reconnect.
class CThingWordList : public CTabelle
{
  public:
    explicit CThingWordList(const char* name);

    unsigned IDThing = 0;
    unsigned IDWord = 0;
};

namespace things
{
// The company-wide flag of the built index.
inline constexpr const char* kIndexFlag = "THINGS Index erzeugt";

bool IndexIsBuilt();
// Deletes and rebuilds the whole index and sets the flag, all in one commit: an interrupted
// build leaves the old index and the flag unset, so the next opening builds again. True when
// it was committed.
bool BuildIndex();

// The one-time take-over of the old picture columns into the current ones; a table without the
// old columns has nothing to take over. Sets its flag either way.
void TakeOverPictureColumns();

// The stored word that the last word of the text begins, put in its place; the text unchanged
// when no stored word begins so, or when the text ends in white space or is empty.
std::string CompleteWord(const std::string& text);

// The words of a search text, cut as the index cuts its texts.
std::vector<std::string> SearchWordsOf(const std::string& text);

// Whether a sort expression is one of the item list's own, with or without " DESC".
bool IsListSortColumn(const std::string& sort);

// The item list of one category (0: the entries in no category) or of all items.
std::string ListQuery(bool allItems, unsigned category, const std::string& sort,
                      const std::string& direction);
// The item list of the items in NewList.
std::string SearchListQuery(const std::string& sort, const std::string& direction);
// The edit grid's items: those the list's condition selects (as the list gives it, ending in a
// blank), in the list's order.
std::string GridQuery(const std::string& where, const std::string& sort, const std::string& direction);
// The entry and every entry below it, through any of the categories.
std::vector<unsigned> SubtreeOf(unsigned thing);

// One step of the word search: fills the list `target` with the items that have an index word
// containing `word`, of all items (`source` empty) or of those in the list `source`.
std::string WordSearchStepQuery(const std::string& word, const std::string& source, const std::string& target);

// The picker's list under a category (0: the entries in no category): categories only, or
// every entry with the categories marked; never the excluded entries.
std::string PickerQuery(bool itemsMode, unsigned category, const std::vector<unsigned>& excluded);
} // namespace things

// Narrows the items, word by word, to those that have for every word an index word containing
// it; afterwards NewList holds exactly those items, each once.
class CThingsWordSearch
{
  public:
    CThingsWordSearch();

    // False when there are no words or a statement failed (the layer has shown why).
    bool Run(const std::vector<std::string>& words);

  private:
    // The first step (no source) reads the whole index.
    bool step(const std::string& word, CThingWordList* source, CThingWordList& target);

    CThingWordList m_Old;
    CThingWordList m_New;
};
