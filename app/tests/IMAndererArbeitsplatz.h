#pragma once
// What the property administration's route tests of two desks share: the other desk's work on
// the row a pane here shows, and the check after this desk's store over it.
#include "core/tests/ZweiterArbeitsplatz.h"
#include "platform/afx/Script.h"
#include "testsupport/GuiEnvironment.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace kvtest
{
enum class Anderer
{
    andereSpalte,
    gleicheSpalte,
    loeschen,
};

// The message this desk's store gets after the other desk's work, or nullptr for none.
inline const char* meldungNach(Anderer anderer)
{
    switch (anderer)
    {
    case Anderer::gleicheSpalte:
        return "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert";
    case Anderer::loeschen:
        return "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht";
    default:
        return nullptr;
    }
}

// The other desk deletes the record's row `id`, or changes another column (`andere`) or the one
// this desk is about to store (`gleiche`) and stores only that.
template <class Satz>
void andererArbeitet(ZweiterArbeitsplatz& zweiter, Anderer anderer, unsigned id,
                     const std::function<void(Satz&)>& andere, const std::function<void(Satz&)>& gleiche)
{
    Satz satz;
    ASSERT_TRUE(zweiter.Lesen(satz, id));
    if (anderer == Anderer::loeschen)
    {
        EXPECT_EQ(satz.Delete(""), 1);
        return;
    }
    (anderer == Anderer::andereSpalte ? andere : gleiche)(satz);
    EXPECT_EQ(satz.UpdateChanged(), 1);
}

// After this desk's store: the one message expected after the other desk's work, else the row
// as `zeile` reads it; either way the row is then `erwartet`.
inline void nachDemSpeichern(Anderer anderer, size_t vorher, const std::function<std::string()>& zeile,
                             const std::string& erwartet)
{
    if (meldungNach(anderer))
    {
        KV_EXPECT_EQ_SOON(kvafx::TestScript::MessageBoxTexts().size(), vorher + 1);
    }
    else
    {
        KV_EXPECT_EQ_SOON(zeile(), erwartet);
    }
    EXPECT_EQ(zeile(), erwartet);
}
} // namespace kvtest
