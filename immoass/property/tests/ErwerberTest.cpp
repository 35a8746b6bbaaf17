/*
 * Checks the buyer's texts and his assignment on objects in memory, without a database. The fields
 * are set directly, then the wording for marital status and property regime, the HTML address
 * block and the copied members are compared.
 */
#include "immoass/property/Erwerber.h"

#include <gtest/gtest.h>

// Status 0 and the unknown 7 both read as married, but a regime is named just for status 0: value
// 0 gives "gesetzlich", 1 "getrennt" and 5 nothing. The status text ends in a blank so that a name
// can follow.
TEST(ErwerberTexte, MaritalStatusAndPropertyRegime)
{
    struct Case
    {
        int familienstand;
        int gueterstand;
        int declined;
        int capitalised;
        const char* familie;
        const char* gueter;
    } cases[] = {
        {2, 0, 1, 1, "Geschiedener ", ""},        {7, 0, 0, 0, "verheiratet ", ""},
        {0, 1, 0, 1, "Verheiratet ", "getrennt"}, {0, 0, 1, 0, "verheirateter ", "gesetzlich"},
        {0, 5, 0, 0, "verheiratet ", ""},         {1, 1, 0, 0, "ledig ", ""},
        {3, 0, 0, 1, "Verwitwet ", ""},
    };
    for (const Case& c : cases)
    {
        CErwerber e;
        e.Steuerdaten.Familienstand = c.familienstand;
        e.Steuerdaten.Gueterstand = c.gueterstand;
        EXPECT_EQ(e.GetFamilienstand(c.declined, c.capitalised), c.familie) << c.familienstand;
        EXPECT_EQ(e.GetGueterstand(), c.gueter) << c.familienstand << "/" << c.gueterstand;
    }
}

// A missing title leaves no extra blank before the first name, and an empty buyer gives no line
// breaks at all. The empty line before the town belongs to the expected layout.
TEST(ErwerberTexte, AddressBlockSkipsEmptyFields)
{
    CErwerber e;
    EXPECT_EQ(e.GetAdresse(), "");
    e.Person.Anrede = "Frau";
    e.Person.Vorname = "Anna";
    e.Person.Name = "Berg";
    e.Adresse.Strasse = "Hauptstraße 1";
    e.Adresse.Plz = "12345";
    e.Adresse.Ort = "Musterstadt";
    EXPECT_EQ(e.GetAdresse(), "Frau<BR>Anna Berg<BR>Hauptstraße 1<BR><BR>12345 Musterstadt<BR>");
    e.Person.Titel = "Dr.";
    EXPECT_EQ(e.GetAdresse(), "Frau<BR>Dr. Anna Berg<BR>Hauptstraße 1<BR><BR>12345 Musterstadt<BR>");
}

TEST(ErwerberTexte, AssignmentCopiesRowAddressPersonAndTaxData)
{
    CErwerber quelle(4);
    quelle.ID = 11;
    quelle.IDAdr = 12;
    quelle.Anteil = 40;
    quelle.Adresse.Ort = "Bonn";
    quelle.Person.Vorname = "Eva";
    quelle.Steuerdaten.Familienstand = 3;
    CEinkommen e;
    e.Jahr = 2020;
    quelle.Steuerdaten.AddEinkommen(e);

    CErwerber ziel;
    // The source is handed over as a pointer. The row fields must arrive together with address,
    // person and tax data, including the income list.
    ziel = &quelle;
    EXPECT_EQ(ziel.ID, 11u);
    EXPECT_EQ(ziel.IDOwner, 4u);
    EXPECT_EQ(ziel.IDAdr, 12u);
    EXPECT_EQ(ziel.Anteil.value, 40);
    EXPECT_EQ(ziel.Adresse.Ort, "Bonn");
    EXPECT_EQ(ziel.Person.Vorname, "Eva");
    EXPECT_EQ(ziel.Steuerdaten.Familienstand, 3);
    EXPECT_EQ(ziel.Steuerdaten.GetEinkommensliste().size(), 1u);
}
