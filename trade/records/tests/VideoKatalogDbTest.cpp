// The catalogue look-ups of the film editor and the label file on the real server.
#include "core/tests/CoreDb.h"
#include "trade/records/VideoKatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class VideoKatalogDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // The base SetUp may have skipped or failed, and its return does not end this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CVideo().Exists(1), 1);
    }
    // The text columns default to empty, so a test names just those it asks about. Returns the new
    // film's ID.
    static unsigned film(int kassette, const char* titel, int gesamt, const char* serie = "",
                         const char* genre = "", const char* land = "", const char* regie = "")
    {
        CVideo v;
        v.IDKassette = kassette;
        v.Titel = titel;
        v.MinutenGesamt = gesamt;
        v.Serie = serie;
        v.Genre = genre;
        v.Land = land;
        v.Regie = regie;
        return v.QuickInsert(false);
    }
    // Makes every statement on the video table fail, as on a lost table.
    void tabelleWeg() { exec("DROP TABLE video"); }
};

using Werte = std::vector<std::string>;
} // namespace

// Five films share two genres and two series values. The films without a series store an empty
// string, which forms one group and sorts before "Pate".
TEST_F(VideoKatalogDbTest, ColumnValuesComeOnceEachAndSorted)
{
    film(1, "Alien", 180, "", "Science-Fiction", "USA", "Scott");
    film(1, "Heat", 180, "", "Krimi", "USA", "Mann");
    film(2, "Solaris", 240, "", "Science-Fiction", "UDSSR", "Tarkowski");
    film(2, "Der Pate", 240, "Pate", "Krimi", "USA", "Coppola");
    film(3, "Der Pate II", 200, "Pate", "Krimi", "USA", "Coppola");
    struct Case
    {
        const char* spalte;
        Werte werte;
    };
    // A column name cannot be escaped like a value, so a name the record does not know must end in
    // an empty list.
    const Case cases[] = {
        {"Genre", {"Krimi", "Science-Fiction"}},
        {"Serie", {"", "Pate"}},
        {"Regie", {"Coppola", "Mann", "Scott", "Tarkowski"}},
        // Not a column of the record: nothing is asked of the server.
        {"Genre FROM video; --", {}},
        {"Unbekannt", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VideoKatalog::Werte(c.spalte), c.werte) << c.spalte;
}

// Cassette 4 holds 180, 0 and 240, which gives 240: neither the sum nor the first film's value.
TEST_F(VideoKatalogDbTest, CassetteMinutesAreTheLargestOfItsFilms)
{
    film(4, "Eins", 180);
    film(4, "Zwei", 0);
    film(4, "Drei", 240);
    film(5, "Vier", 300);
    struct Case
    {
        int kassette;
        int minuten;
    };
    // Cassette 9 has no films, and that is an answer: 0, not nullopt.
    const Case cases[] = {{4, 240}, {5, 300}, {9, 0}};
    for (const Case& c : cases)
    {
        const std::optional<int> minuten = VideoKatalog::KassettenMinuten(c.kassette);
        // Stops the test before an empty optional is dereferenced.
        ASSERT_TRUE(minuten.has_value()) << c.kassette;
        EXPECT_EQ(*minuten, c.minuten) << c.kassette;
    }
}

// Each series has a single film here, because with several the lookup does not fix which one
// answers.
TEST_F(VideoKatalogDbTest, SeriesGivesCountryAndDirectorOfAFilm)
{
    film(1, "Der Pate", 240, "Pate", "", "USA", "Coppola");
    film(2, "Quote", 240, "Rock'n'Roll", "", "Deutschland", "Wenders");
    struct Case
    {
        const char* serie;
        bool gefunden;
        const char* land;
        const char* regie;
    };
    const Case cases[] = {
        {"Pate", true, "USA", "Coppola"},
        // A quote in the typed name is part of it.
        {"Rock'n'Roll", true, "Deutschland", "Wenders"},
        {"Keine", false, "", ""},
    };
    for (const Case& c : cases)
    {
        const auto angaben = VideoKatalog::Serie(c.serie);
        // Once this holds, an empty result can only be the expected one, and the loop goes on
        // without reading it.
        ASSERT_EQ(angaben.has_value(), c.gefunden) << c.serie;
        if (!angaben)
            continue;
        EXPECT_EQ(angaben->Land, c.land) << c.serie;
        EXPECT_EQ(angaben->Regie, c.regie) << c.serie;
    }
}

// B is stored before A, with a film of another cassette between them, so neither sorting by title
// nor a missing filter would pass.
TEST_F(VideoKatalogDbTest, FilmsOfACassetteComeInTheOrderTheyWereEntered)
{
    const unsigned b = film(6, "B", 180);
    film(7, "Anderswo", 180);
    const unsigned a = film(6, "A", 180);
    const std::vector<CVideo> filme = VideoKatalog::FilmeDerKassette(6);
    // The size must hold before the elements are indexed.
    ASSERT_EQ(filme.size(), 2u);
    EXPECT_EQ(filme[0].ID, b);
    EXPECT_EQ(filme[0].Titel, "B");
    EXPECT_EQ(filme[1].ID, a);
    EXPECT_EQ(filme[1].Titel, "A");
    EXPECT_TRUE(VideoKatalog::FilmeDerKassette(8).empty());
}

// The film is stored first, so each lookup would have something to find if the table were there.
// For the minutes this is what separates nullopt from the 0 of an empty cassette.
TEST_F(VideoKatalogDbTest, FailedLookupsAnswerNothing)
{
    film(1, "Der Pate", 240, "Pate", "Krimi", "USA", "Coppola");
    tabelleWeg();
    EXPECT_TRUE(VideoKatalog::Werte("Genre").empty());
    EXPECT_FALSE(VideoKatalog::KassettenMinuten(1).has_value());
    EXPECT_FALSE(VideoKatalog::Serie("Pate").has_value());
    // The film list has no such distinction: a failure looks like a cassette without films.
    EXPECT_TRUE(VideoKatalog::FilmeDerKassette(1).empty());
}
