/*
 * Builds the SQL texts of the bookkeeping lists; apart from the one deletion nothing is run here.
 * The record objects passed to the list functions only supply their table names. Where a caller
 * passes an order, it goes into the text unchanged and must be a valid, non-empty column list.
 */
#include "family/kvimmoass/records/FibuListen.h"

#include "core/Escape.h"

namespace FibuListe
{
std::string Bewirtungsbelege(CBewirtungsbeleg& beleg, CBewirtungsbelegPeronenliste& personen)
{
    // A receipt without guests stays in the list through the left join; its IDPerson is NULL,
    // counts as 0 and gives 'Keine'. Guest rows with IDPerson 0 are not counted either, so the IDs
    // 4, 7 and 0 give 2.
    return Format("SELECT B.*, IF(SUM(IF(P.IDPerson!=0, 1, 0))=0, 'Keine', SUM(IF(P.IDPerson!=0, 1, 0))) AS "
                  "AnzahlPersonen FROM %s B LEFT JOIN %s P ON B.ID=P.IDBewirtungsbeleg GROUP BY B.ID ORDER BY "
                  "B.Tag ",
                  beleg.GetFullTableName(), personen.GetFullTableName());
}

bool BewirtungsbelegPersonenLoeschen(CBewirtungsbelegPeronenliste& personen, unsigned idBewirtungsbeleg)
{
    // Only the guest rows go; the receipt itself stays.
    return personen.Delete(Format("IDBewirtungsbeleg=%u", idBewirtungsbeleg).c_str()) != 0;
}

std::string PersonenBewirtungsbeleg(CBewirtungsbelegPeronenliste& personen, CPerson& person,
                                    int idBewirtungsbeleg)
{
    // A guest whose person no longer exists still yields a row, with NULL for both columns.
    return Format("SELECT TRIM(REPLACE(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name), '  ', ' ')) AS Personen, "
                  "P.ID AS IDPerson FROM %s B LEFT JOIN %s P ON P.ID=B.IDPerson WHERE IDBewirtungsbeleg=%d "
                  "ORDER BY P.Name, P.Vorname",
                  personen.GetFullTableName(), person.GetFullTableName(), idBewirtungsbeleg);
}

std::string BuchungEingaben(CBuchungszeile& zeile, CKonto& konto, const std::string& order)
{
    const char* konten = konto.GetFullTableName();
    // Six-digit accounts are looked up by their last four digits: 101200 takes the name of account
    // 1200, while the Konto column still shows 101200. A line whose account is unknown stays in
    // the list without a name.
    return Format("SELECT B.*, KK.Bezeichnung AS ktobez, KG.Bezeichnung AS gktobez, IF(B.SollHaben,'H','S') AS "
                  "sh FROM %s B LEFT JOIN %s KK ON IF(LENGTH(B.Konto)=6, RIGHT(B.Konto, 4), B.Konto) = "
                  "KK.Konto LEFT JOIN %s KG ON IF(LENGTH(B.Gegenkonto)=6, RIGHT(B.Gegenkonto, 4), "
                  "B.Gegenkonto) = KG.Konto ORDER BY %s",
                  zeile.GetFullTableName(), konten, konten, order.c_str());
}

std::string Datenstaemme(CDatenstamm& datenstamm)
{
    return Format("SELECT * FROM %s ORDER BY DatabaseName", datenstamm.GetFullTableName());
}

std::string VerwandteBuchungen(CBuchung& buchung, CKonto& konto, int idBuchung)
{
    const char* konten = konto.GetFullTableName();
    // Both bounds are exclusive: for booking 100 the IDs 95 to 105 are read, itself included. Gaps
    // in the IDs give fewer rows. Unlike the entry list, this is an inner join on the full account
    // number, so a booking drops out when either account is not in the account table.
    return Format("SELECT B.*, KK.Bezeichnung AS ktobez, KG.Bezeichnung AS gktobez, IF(B.SollHaben, 0, "
                  "B.Betrag) AS Soll, IF(B.SollHaben, B.Betrag, 0) AS Haben FROM %s KK, %s KG, %s B WHERE "
                  "B.ID>%d AND B.ID<%d AND KK.Konto=B.Konto AND KG.Konto=B.Gegenkonto ORDER BY ID",
                  konten, konten, buchung.GetFullTableName(), idBuchung - 6, idBuchung + 6);
}

std::string Zahlungsauftraege(CZahlungsauftrag& auftrag, CBankverbindung& bank, CAdresse& adresse,
                              const std::string& order)
{
    const char* banken = bank.GetFullTableName();
    // BE is the own bank connection, BF the payee's, and the payee's address is reached only
    // through BF. An order lacking one of them is still listed, but the joined bank text is then
    // NULL.
    return Format("SELECT Z.*, BF.IDAdr, TRIM(CONCAT(Z.Verwendung1, ' ', Z.Verwendung2, ' ', "
                  "Z.VerwendungZusatz)) AS Verwendung, A.Suchbegriff, CONCAT(BE.Kontonummer, '/', "
                  "BE.Bankleitzahl, '/', BE.Bank) AS EigenBank, CONCAT(BF.Kontonummer, '/', BF.Bankleitzahl, "
                  "'/', BF.Bank) AS FremdBank FROM %s Z LEFT JOIN %s BE ON Z.IDBankverbindungEigene=BE.ID LEFT "
                  "JOIN %s BF ON Z.IDBankverbindungFremde=BF.ID LEFT JOIN %s A ON BF.IDAdr=A.ID ORDER BY %s",
                  auftrag.GetFullTableName(), banken, banken, adresse.GetFullTableName(), order.c_str());
}
} // namespace FibuListe
