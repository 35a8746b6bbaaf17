// The fact sheet of a project: its row per company and object name, labels and ranges.
#include "core/tests/CoreDb.h"
#include "core/tests/FixedClock.h"
#include "immoass/property/Objektsteckbrief.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The clock is a member, so it is already fixed when SetUp runs and stays so until the test ends;
// the date of a new sheet and the expected date cannot fall on different days.
class ObjektsteckbriefDb : public CoreDbTest
{
  protected:
    // A new fact sheet is dated today.
    kvtest::FixedClock m_clock{2026, 3, 14};
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CObjektsteckbrief().Exists(1), 1);
    }
};

// Takes today's date through the same date class as the sheet, so both follow the fixed clock and
// share one text format.
std::string heute()
{
    CDatum d;
    d.Today();
    return d.Str(0);
}
} // namespace

// The names contain a quote, a percent sign and a backslash. They must be escaped alike when
// storing and when looking up, or the second Get would miss its row and create another.
TEST_F(ObjektsteckbriefDb, TheFirstGetCreatesTheRowAndTheSecondLoadsIt)
{
    for (const std::string& objekt :
         {std::string("Lindenhof"), std::string("O'Brien's Hof"), std::string("100% \\ Hof")})
    {
        SCOPED_TRACE(objekt);
        CObjektsteckbrief s;
        const unsigned id = s.Get(3, objekt);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(s.Titel, "PRODUKTSTECKBRIEF");
        EXPECT_EQ(std::string(s.Stand.Str(0)), heute());
        EXPECT_EQ(
            value("SELECT COUNT(*) FROM objektsteckbrief WHERE IDCompany=3 AND ID=" + std::to_string(id)),
            "1");

        // Changed in the database behind the object's back, so that the second Get can only show
        // "Mitte" if it really loads the stored row.
        exec("UPDATE objektsteckbrief SET Standort='Mitte' WHERE ID=" + std::to_string(id));
        CObjektsteckbrief wieder;
        EXPECT_EQ(wieder.Get(3, objekt), id);
        EXPECT_EQ(wieder.Objekt, objekt);
        EXPECT_EQ(wieder.Standort, "Mitte");
        // Another company's sheet of the same name is a row of its own.
        CObjektsteckbrief andere;
        EXPECT_NE(andere.Get(4, objekt), id);
    }
    // Three names for two companies make six rows; a lookup that failed to match would have left
    // more.
    EXPECT_EQ(value("SELECT COUNT(*) FROM objektsteckbrief"), "6");
}

// Compares both ends of the table, the first ten columns and those after position 56. A column
// added, removed or moved further up shifts the later ones and shows in the second list.
TEST_F(ObjektsteckbriefDb, ColumnsAreCreatedInTheirOrder)
{
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS "
              "WHERE TABLE_SCHEMA='" +
              databaseName() + "' AND TABLE_NAME='objektsteckbrief' AND ORDINAL_POSITION<=10"),
        "ID,IDCompany,IDPicLogo,IDPicObjekt,Objekt,Titel,Name,Bezeichnung,Stand,Standort");
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS "
              "WHERE TABLE_SCHEMA='" +
              databaseName() + "' AND TABLE_NAME='objektsteckbrief' AND ORDINAL_POSITION>56"),
        "MietpoolDauerText,MietpoolDauer,TextfeldObjekt,TextfeldKaufpreis,TextfeldMiete,TextfeldNebenkosten");
}

// Each getter gives its substitute while the field is empty and the field's own text otherwise.
// Reading must not write the substitute back, or it would be stored with the next update. The name
// is the one case whose substitute is no fixed wording: it comes from Objekt.
TEST(Objektsteckbrief, LabelsFallBackToFixedWordingWithoutStoringIt)
{
    struct Fall
    {
        // A pointer to member lets the loop below read and set a different field of the record in
        // each case.
        std::string CObjektsteckbrief::*spalte;
        std::function<std::string(const CObjektsteckbrief&)> getter;
        const char* ersatz;
    } const faelle[] = {
        {&CObjektsteckbrief::Titel, &CObjektsteckbrief::GetTitel, "PRODUKTSTECKBRIEF"},
        {&CObjektsteckbrief::Miettext, &CObjektsteckbrief::GetMiettext, "Mietpoolmiete"},
        {&CObjektsteckbrief::VerwaltungText, &CObjektsteckbrief::GetVerwaltungText, "Verwaltung WEG"},
        {&CObjektsteckbrief::VerwaltungTextSE, &CObjektsteckbrief::GetVerwaltungTextSE, "Verwaltung SE"},
        {&CObjektsteckbrief::VerwaltungTextSO, &CObjektsteckbrief::GetVerwaltungTextSO,
         "sonstige nicht umlagefähige Nebenkosten"},
        {&CObjektsteckbrief::MietpoolText, &CObjektsteckbrief::GetMietpoolText, "Rückstellung Mietpool"},
        {&CObjektsteckbrief::MietpoolDauerText, &CObjektsteckbrief::GetMietpoolDauerText,
         "Dauer des Mietpools"},
        {&CObjektsteckbrief::Name, &CObjektsteckbrief::GetName, "Lindenhof"},
    };
    for (const Fall& f : faelle)
    {
        CObjektsteckbrief s;
        // Set for each case but needed by GetName, whose expected substitute is this value.
        s.Objekt = "Lindenhof";
        EXPECT_EQ(f.getter(s), f.ersatz);
        EXPECT_EQ(s.*f.spalte, "");
        s.*f.spalte = "Eigener Text";
        EXPECT_EQ(f.getter(s), "Eigener Text");
    }
}

// Two amounts other than zero are joined with "bis", a single one stands alone, and two zeros give
// an empty text without unit.
TEST(Objektsteckbrief, RangesNameBothAmountsOrTheOneThatIsSet)
{
    struct Fall
    {
        // Serves the failure message only; the call itself goes through aufruf.
        const char* getter;
        CMoney CObjektsteckbrief::*von;
        CMoney CObjektsteckbrief::*bis;
        std::function<std::string(CObjektsteckbrief&)> aufruf;
        // The lower and upper amount, where 0 means not set. They are not put in order, so 3600
        // and 3500 stay "3.600,00 bis 3.500,00", and a negative amount such as -20 counts as set.
        double a, b;
        // Compared exactly, blanks included: the garage and parking rents end with a blank after
        // EUR when the upper amount alone is set, and without one when it is the lower.
        std::string erwartet;
    } const faelle[] = {
        {"KpErdgeschoss", &CObjektsteckbrief::KpErdgeschossVon, &CObjektsteckbrief::KpErdgeschossBis,
         &CObjektsteckbrief::GetKpErdgeschoss, 2800, 3400, "2.800,00 bis 3.400,00 EUR / m²"},
        {"KpErdgeschoss", &CObjektsteckbrief::KpErdgeschossVon, &CObjektsteckbrief::KpErdgeschossBis,
         &CObjektsteckbrief::GetKpErdgeschoss, 0, 3400, "3.400,00 EUR / m²"},
        {"KpErdgeschoss", &CObjektsteckbrief::KpErdgeschossVon, &CObjektsteckbrief::KpErdgeschossBis,
         &CObjektsteckbrief::GetKpErdgeschoss, 0, 0, ""},
        {"KpRegelgeschoss", &CObjektsteckbrief::KpRegelgeschossVon, &CObjektsteckbrief::KpRegelgeschossBis,
         &CObjektsteckbrief::GetKpRegelgeschoss, 3100, 0, "3.100,00 EUR / m²"},
        {"KpDachgeschoss", &CObjektsteckbrief::KpDachgeschossVon, &CObjektsteckbrief::KpDachgeschossBis,
         &CObjektsteckbrief::GetKpDachgeschoss, 3600, 3500, "3.600,00 bis 3.500,00 EUR / m²"},
        {"KpGarage", &CObjektsteckbrief::KpGarageVon, &CObjektsteckbrief::KpGarageBis,
         &CObjektsteckbrief::GetKpGarage, 15000, 18000, "15.000,00 bis 18.000,00 EUR / Stk"},
        {"KpStellplatz", &CObjektsteckbrief::KpStellplatzVon, &CObjektsteckbrief::KpStellplatzBis,
         &CObjektsteckbrief::GetKpStellplatz, 0, 8000, "8.000,00 EUR / Stk"},
        {"Miete", &CObjektsteckbrief::MieteVon, &CObjektsteckbrief::MieteBis, &CObjektsteckbrief::GetMiete,
         9.5, 11, "9,50 bis 11,00 EUR / m²"},
        {"MieteGarage", &CObjektsteckbrief::MieteGarageVon, &CObjektsteckbrief::MieteGarageBis,
         &CObjektsteckbrief::GetMieteGarage, 0, 60, "60,00 EUR "},
        {"MieteGarage", &CObjektsteckbrief::MieteGarageVon, &CObjektsteckbrief::MieteGarageBis,
         &CObjektsteckbrief::GetMieteGarage, 50, 0, "50,00 EUR"},
        {"MieteStellplatz", &CObjektsteckbrief::MieteStellplatzVon, &CObjektsteckbrief::MieteStellplatzBis,
         &CObjektsteckbrief::GetMieteStellplatz, 0, 30, "30,00 EUR "},
        {"MieteStellplatz", &CObjektsteckbrief::MieteStellplatzVon, &CObjektsteckbrief::MieteStellplatzBis,
         &CObjektsteckbrief::GetMieteStellplatz, -20, 0, "-20,00 EUR"},
        {"MieteStellplatz", &CObjektsteckbrief::MieteStellplatzVon, &CObjektsteckbrief::MieteStellplatzBis,
         &CObjektsteckbrief::GetMieteStellplatz, 20, 40, "20,00 bis 40,00 EUR"},
    };
    // Each case starts from a new sheet, so amounts of an earlier range cannot leak into the next.
    for (const Fall& f : faelle)
    {
        CObjektsteckbrief s;
        s.*f.von = f.a;
        s.*f.bis = f.b;
        EXPECT_EQ(f.aufruf(s), f.erwartet) << f.getter << " " << f.a << "/" << f.b;
    }
}
