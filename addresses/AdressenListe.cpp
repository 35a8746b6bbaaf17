/*
 * Turns the addresses selected for one user into an HTML report and shows it.
 * AdressenListeSchreiben copies the joined result into a vector and frees it, then kurzliste or
 * langliste builds one table from that vector, and the report is shown last. The long list runs
 * further queries for each address when properties, follow-ups or activities are switched on.
 * Lesen and Speichern carry the options to and from the user's settings and take no part in the
 * writing.
 */
#include "addresses/AdressenListe.h"
#include "addresses/AdresseSelektion.h"
#include "controls/HtmlReport.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "family/kvdata/records/Auswahl.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "platform/winbase/TempDir.h"

#include <utility>
#include <vector>

namespace
{
// These strings are the keys of the stored settings. After a rename, Lesen no longer finds what
// users saved under the old key and falls back to its default.
const char* const kEigenschaft = "ADRESSEN Drucken Eigenschaft";
const char* const kKundennummer = "ADRESSEN Drucken Kundennummer";
const char* const kPersonen = "ADRESSEN Drucken Personen";
const char* const kSuchbegriff = "ADRESSEN Drucken Suchbegriff";
const char* const kVermittler = "ADRESSEN Drucken Vermittler";
const char* const kVorgaenge = "ADRESSEN Drucken Vorgaenge";
const char* const kWiedervorlagen = "ADRESSEN Drucken Wiedervorlagen";
const char* const kZusatzinformationen = "ADRESSEN Drucken Zusatzinformationen";
const char* const kArt = "ADRESSEN Drucken Art der Liste";
const char* const kTrenner = "<hr noshade size=2>";

CString html(const std::string& text)
{
    return CString(EscapeHtml(text));
}

// A data text with its line breaks kept.
CString htmlZeilen(const std::string& text)
{
    // Escaping comes first; the other way round, the inserted break tags would be escaped too and
    // appear as text.
    std::string out = EscapeHtml(text);
    Replace(out, "\n", "<br>");
    return CString(out);
}

CHtmlZelle zelle(const CString& text, int colspan = 1)
{
    CHtmlZelle z(text);
    z.colspan = colspan;
    return z;
}

void zeile(CHtmlTabelle& tabelle, std::initializer_list<CHtmlZelle> zellen)
{
    CHtmlZeile z;
    for (const CHtmlZelle& c : zellen)
        z.AddCell(c);
    tabelle.AddRow(z);
}

std::string pfad(const char* name)
{
    // Without a private folder the bare name is returned, a path relative to the current
    // directory.
    const std::string dir = PrivateTempDir();
    return dir.empty() ? std::string(name) : dir + "/" + name;
}

// The selection's addresses, each once, in the order of their search terms; with "ADRESSEN nur
// eigene sichtbar" only those the user may see.
MYSQL_RES* auswahlAbfrage(CAdresse& adresse, CAuswahl& auswahl, int idOwner)
{
    // The selection can hold several rows for one address, and GROUP BY Adr.ID folds them into
    // one. OwnAddressesCondition brings its own leading AND, so it must follow the last WHERE term
    // directly; when it is empty the statement stays valid.
    return adresse.NewQuery(
        "SELECT Adr.* FROM %s Adr, %s W WHERE W.IDOwner=%d AND Adr.ID=W.IDObject%s GROUP BY "
        "Adr.ID ORDER BY Adr.Suchbegriff",
        adresse.GetFullTableName(), auswahl.GetFullTableName(), idOwner, OwnAddressesCondition().c_str());
}

// Writes one activity into the six-column table of langliste: date 1 + title 4 + user name 1. A
// non-empty text adds a second row of 1 + 5, which makes it start below the title.
void vorgangZeilen(CHtmlTabelle& tabelle, CVorgang& vorgang, CUser& user, const CDatum& d)
{
    CHtmlZeile z;
    z.AddCell(zelle(CString(d.StandardText("00.00.0000"))));
    CHtmlZelle titel(CString("<b>" + html(vorgang.Titel).str() + "</b>"));
    titel.colspan = 4;
    titel.width = "70%";
    z.AddCell(titel);
    CHtmlZelle name(html(user.GetName(vorgang.IDUser).str()));
    name.valign = "top";
    z.AddCell(name);
    tabelle.AddRow(z);
    if (!vorgang.Text.empty())
        zeile(tabelle, {zelle(""), zelle(htmlZeilen(vorgang.Text), 5)});
}

// With wiedervorlagen set, only activities that have a follow-up date and are not done are read,
// otherwise all of the address, the newest first in both cases. Wiedervorlagedatum can stand alone
// as a condition because MySQL treats a zero or NULL date as not true.
void vorgaenge(CHtmlTabelle& tabelle, unsigned idAdr, bool wiedervorlagen)
{
    CVorgang vorgang;
    CUser user;
    MYSQL_RES* res =
        wiedervorlagen ? vorgang.NewQuery(
                             "SELECT * FROM %s WHERE IDAdr=%u AND Wiedervorlagedatum AND !Erledigt ORDER BY "
                             "Wiedervorlagedatum DESC",
                             vorgang.GetFullTableName(), idAdr)
                       : vorgang.NewQuery("SELECT * FROM %s WHERE IDAdr=%u ORDER BY Datum DESC, Zeit DESC",
                                          vorgang.GetFullTableName(), idAdr);
    // The rows are copied out and the result is freed before anything is written, so the name
    // lookups in vorgangZeilen do not run while it is still open.
    std::vector<CVorgang> rows;
    while (MYSQL_ROW row = res ? vorgang.FetchRow(res) : nullptr)
        if (vorgang.GetData(row))
            rows.push_back(vorgang);
    if (res)
        vorgang.FreeResult(res);
    // The date printed is the one the query sorted by.
    for (CVorgang& v : rows)
        vorgangZeilen(tabelle, v, user, wiedervorlagen ? v.Wiedervorlagedatum : v.Datum);
}

std::string eigenschaften(unsigned idAdr)
{
    CEigenschaft eigenschaft;
    eigenschaft.Init("adreigenschaft");
    MYSQL_RES* res =
        eigenschaft.NewQuery("SELECT T.Text FROM %s E, %s T WHERE E.IDObject=%u AND T.ID=E.IDText "
                             "ORDER BY Text",
                             eigenschaft.GetFullTableName(), eigenschaft.GetText().GetFullTableName(), idAdr);
    std::string out;
    // A NULL column becomes an empty string here, because a std::string must not be built from a
    // null pointer. If the query gives no result, the loop is skipped and the returned text is
    // empty.
    while (MYSQL_ROW row = res ? eigenschaft.FetchRow(res) : nullptr)
        out = kvwording::Join({out, row[0] ? std::string(row[0]) : std::string()}, ", ");
    if (res)
        eigenschaft.FreeResult(res);
    return out;
}

void kurzliste(CHtmlReport& report, CAdresse& adresse, std::vector<CAdresse>& adressen)
{
    CHtmlTabelle tabelle;
    tabelle.width = "100%";
    tabelle.align = "center";
    tabelle.border = 0;
    tabelle.cellpadding = 0;
    auto klein = [](const CString& text, int colspan = 1) {
        CHtmlZelle z = zelle(text, colspan);
        z.small = 1;
        return z;
    };
    {
        CHtmlZeile kopf;
        // The nine headings and the nine values in the address loop below must keep the same
        // order; the separator row spans 9 columns to match.
        for (const char* t :
             {"Kdnr.", "Suchbegriff", "Anrede", "Name", "Straße", "Plz", "Ort", "Telefon", "Telefax"})
            kopf.AddCell(klein(CString(std::string("<b>") + t + "</b>")));
        tabelle.AddRow(kopf);
    }
    {
        CHtmlZeile trenner;
        trenner.AddCell(klein(kTrenner, 9));
        tabelle.AddRow(trenner);
    }
    for (CAdresse& a : adressen)
    {
        adresse = a;
        CHtmlZeile z;
        for (const std::string& t :
             {adresse.Kundennummer, adresse.Suchbegriff, adresse.GetAnrede(0), adresse.GetName(),
              adresse.Strasse, adresse.Plz, adresse.Ort, adresse.GetTelefon(), adresse.GetTelefax()})
            z.AddCell(klein(html(t)));
        tabelle.AddRow(z);
    }
    report.AddTable("<b><big><big>Ausgewählte Adressen</b></big></big>");
    report.AddTable("<BR>");
    report.AddTable("<BR>");
    report.AddTable(tabelle.GetHtml());
}

// Each row must fill six columns: 3 + 3 for a label and its value, 6 for a heading or separator, 1
// + 3 + 1 + 1 for the search term with three phone numbers. A new block has to add up to six as
// well, or the columns shift.
void langliste(CHtmlReport& report, const CAdressenListeOptionen& o, CAdresse& adresse,
               std::vector<CAdresse>& adressen)
{
    CHtmlTabelle tabelle;
    tabelle.width = "100%";
    tabelle.align = "center";
    tabelle.border = 0;
    tabelle.cellpadding = 2;
    tabelle.cellspacing = 0;
    CVermittler vermittler;
    for (CAdresse& a : adressen)
    {
        adresse = a;
        const unsigned id = adresse.ID;
        const CString suchbegriff("<b>" + html(adresse.Suchbegriff).str() + "</b>");
        zeile(tabelle, {zelle(kTrenner, 6)});
        if (o.art == CAdressenListeOptionen::Adresszeile)
        {
            // An empty cell takes the place of a switched-off search term, so the phone numbers
            // stay in their columns.
            zeile(tabelle,
                  {o.suchbegriff ? zelle(suchbegriff) : zelle(""), zelle(html(adresse.GetTelefon()), 3),
                   zelle(html(adresse.GetTelefax())), zelle(html(adresse.GetMobiltelefon()))});
            zeile(tabelle, {zelle(html(adresse.Adresszeile()), 6)});
        }
        else
        {
            if (o.suchbegriff)
                zeile(tabelle, {zelle(suchbegriff, 6)});
            std::string kontakt;
            // Empty contact details are skipped together with their line break, so they leave no
            // gaps. Remarks can have several lines, hence htmlZeilen.
            for (const std::string& t :
                 {adresse.GetTelefon(), adresse.GetTelefax(), adresse.GetMobiltelefon(), adresse.GetEmail(0),
                  adresse.URL, adresse.Bemerkung, adresse.BemerkungRot})
                if (!t.empty())
                    kontakt += htmlZeilen(t).str() + "\n<br>\n";
            // BriefkopfHTML delivers markup, so its result is used without html(), which would
            // turn the tags into visible text.
            CHtmlZelle links(CString(adresse.BriefkopfHTML()));
            links.colspan = 3;
            links.valign = "top";
            CHtmlZelle rechts{CString(kontakt)};
            rechts.colspan = 3;
            rechts.valign = "top";
            zeile(tabelle, {links, rechts});
        }
        if (o.vermittler)
            zeile(tabelle, {zelle("<b>Vermittler:</b>", 3),
                            zelle(html(vermittler.GetVermittler(UINT(adresse.IDVermittler))), 3)});
        if (o.kundennummer)
            zeile(tabelle, {zelle("<b>Kundennummer:</b>", 3), zelle(html(adresse.Kundennummer), 3)});
        if (o.eigenschaften)
            zeile(tabelle, {zelle("<b>Eigenschaften:</b>", 3), zelle(html(eigenschaften(id)), 3)});
        if (o.personen)
            zeile(tabelle, {zelle("<b>Ansprechpartner:</b>", 3),
                            zelle(htmlZeilen(adresse.GetAnsprechpartnerliste()), 3)});
        // This block disappears when the address has no such text, while the other optional blocks
        // print their label even if nothing follows it.
        if (o.zusatzinformationen && !adresse.Zusatzinformation.empty())
            zeile(tabelle, {zelle(CString("<b>Zusatzinformationen:</b>\n<br>\n" +
                                          htmlZeilen(adresse.Zusatzinformation).str()),
                                  6)});
        if (o.wiedervorlagen)
        {
            zeile(tabelle, {zelle("<b>Wiedervorlagen:</b>", 6)});
            vorgaenge(tabelle, id, true);
        }
        if (o.vorgaenge)
        {
            zeile(tabelle, {zelle("<b>Vorgänge:</b>", 6)});
            vorgaenge(tabelle, id, false);
        }
    }
    report.AddTable(
        CString(Format("<b><big><big>%d Ausgewählte Adressen</b></big></big>", int(adressen.size()))));
    report.AddTable("<BR>");
    report.AddTable("<BR>");
    report.AddTable(tabelle.GetHtml());
}
} // namespace

void CAdressenListeOptionen::Lesen(unsigned idUser)
{
    CUserVal werte(idUser);
    // The second argument is the value for a setting not stored yet, so a new user starts with all
    // blocks switched on.
    eigenschaften = werte.GetZahl(kEigenschaft, 1) != 0;
    kundennummer = werte.GetZahl(kKundennummer, 1) != 0;
    personen = werte.GetZahl(kPersonen, 1) != 0;
    suchbegriff = werte.GetZahl(kSuchbegriff, 1) != 0;
    vermittler = werte.GetZahl(kVermittler, 1) != 0;
    vorgaenge = werte.GetZahl(kVorgaenge, 1) != 0;
    wiedervorlagen = werte.GetZahl(kWiedervorlagen, 1) != 0;
    zusatzinformationen = werte.GetZahl(kZusatzinformationen, 1) != 0;
    art = werte.GetZahl(kArt, Briefkopf);
    // A stored value outside 0 to 2, for example 7, becomes Briefkopf, so the radio group and the
    // choice of layout get a value they know.
    if (art < Briefkopf || art > Kurzliste)
        art = Briefkopf;
}

void CAdressenListeOptionen::Speichern(unsigned idUser) const
{
    CUserVal werte(idUser);
    werte.Set(kEigenschaft, int(eigenschaften));
    werte.Set(kKundennummer, int(kundennummer));
    werte.Set(kPersonen, int(personen));
    werte.Set(kSuchbegriff, int(suchbegriff));
    werte.Set(kVermittler, int(vermittler));
    werte.Set(kVorgaenge, int(vorgaenge));
    werte.Set(kWiedervorlagen, int(wiedervorlagen));
    werte.Set(kZusatzinformationen, int(zusatzinformationen));
    werte.Set(kArt, art);
}

CString AdressenListeSchreiben(const CAdressenListeOptionen& optionen, int idOwner)
{
    // The short list ignores the check-box options. The other two kinds share langliste, which
    // tells them apart by art.
    const bool kurz = optionen.art == CAdressenListeOptionen::Kurzliste;
    CAdresse adresse;
    CAuswahl auswahl(idOwner);
    std::vector<CAdresse> adressen;
    MYSQL_RES* res = auswahlAbfrage(adresse, auswahl, idOwner);
    // A null result skips the loop, and the report is then built without addresses.
    while (MYSQL_ROW row = res ? adresse.FetchRow(res) : nullptr)
        if (adresse.GetData(row))
            adressen.push_back(adresse);
    if (res)
        adresse.FreeResult(res);

    // Each layout has a fixed file name, so a new list uses the same name as the last one of its
    // kind.
    CHtmlReport report(CString(pfad(kurz ? "Kurzliste.htm" : "Adressliste.htm")));
    report.title = "korvane - Liste von ausgewählten Adressen";
    if (kurz)
        kurzliste(report, adresse, adressen);
    else
        langliste(report, optionen, adresse, adressen);
    CString path = report.path;
    report.Show();
    return path;
}
