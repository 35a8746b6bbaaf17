/*
 * Checks the data of a collective direct debit and builds its DTAUS file from fixed-width records.
 * Small fault collectors append German phrases to a list, aufzaehlung joins them, and
 * auftragsListe groups them by order; an empty message means the check found nothing. Each writer
 * passes such a message through OhneMaengel first and only then lays out bytes. DtausDaten emits
 * one A record, a C record for each order and an E record with the control totals, all padded to
 * multiples of 128 bytes by ziffern, text and blanks.
 */
#include "fibu/DtaBuchung.h"

#include "core/Escape.h"
#include "core/Iban.h"
#include "fibu/DtaDatei.h"
#include "platform/afxbase/CodePage.h"

#include <cmath>
#include <cstring>
#include <regex>
#include <vector>

namespace
{
// regex_match must cover the whole text, so the patterns need no anchors and a valid part inside a
// longer text does not pass.
bool passt(const std::string& text, const char* muster)
{
    return std::regex_match(text, std::regex(muster));
}

std::string ohneBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

// What is missing or wrong in a bank connection for a SEPA file; bank code and account number
// only serve the DTAUS file and are looked at only where they are given.
std::vector<std::string> bankdatenMaengel(const std::string& name, const std::string& iban, const std::string& bic,
                                          const std::string& blz, const std::string& konto)
{
    std::vector<std::string> m;
    if (Trim(name).empty())
        m.push_back("Kontoinhaber fehlt");
    // Patterns and check digits are tested on the compact form, while the messages quote the value
    // as it was entered so that the user recognises it.
    const std::string i = Kompakt(iban), b = Kompakt(bic);
    if (i.empty())
        m.push_back("IBAN fehlt");
    else if (const std::string fehler = IbanFehler(i); !fehler.empty())
        m.push_back("IBAN " + iban + " ist ungültig: " + fehler);
    if (b.empty())
        m.push_back("BIC fehlt");
    else if (!passt(b, "[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?"))
        m.push_back("BIC " + bic + " ist ungültig");
    if (!ohneBlanks(blz).empty() && !passt(ohneBlanks(blz), "[0-9]{8}"))
        m.push_back("Bankleitzahl " + blz + " ist ungültig");
    if (!ohneBlanks(konto).empty() && !passt(ohneBlanks(konto), "[0-9]{1,10}"))
        m.push_back("Kontonummer " + konto + " ist ungültig");
    return m;
}

std::vector<std::string> satzMaengel(const CDtaSatz& s)
{
    // Without a loaded connection every field would be reported as missing, so this one phrase
    // replaces them all.
    if (!s.m_bBankverbindungGeladen)
        return {"Bankverbindung fehlt"};
    std::vector<std::string> m;
    // Whole cents, so that 0,004 counts as nothing.
    if (CMoney::Cents(s.m_Betrag.value) <= 0)
        m.push_back("Betrag fehlt");
    else if (CMoney::Cents(s.m_Betrag.value) > 99999999999LL)
        m.push_back("Betrag zu hoch");
    if (!s.m_Mandatsdatum.IsValid())
        m.push_back("Datum des Lastschriftmandats fehlt");
    for (std::string& b : bankdatenMaengel(s.m_strName, s.m_strIBAN, s.m_strBIC, s.m_strBankleitzahl, s.m_strKontonummer))
        m.push_back(std::move(b));
    return m;
}

// Whether c is one of the ASCII signs listed.
bool eines(char32_t c, const char* zeichen)
{
    // The test for zero matters because strchr also finds the terminating null of the list, so a
    // null character would count as allowed.
    return c > 0 && c < 0x80 && std::strchr(zeichen, int(c));
}

// Letters, digits and the signs of the SEPA set; a mandate reference takes neither blanks nor
// the four signs that German banks take beyond that set in names and purposes.
bool sepaZeichen(char32_t c, bool text)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           eines(c, "/-?:().,'+") || (text && eines(c, " &*$%"));
}

// DTAUS knows upper case, digits, a few signs and the German upper-case letters.
bool dtausZeichen(char32_t c)
{
    // The umlauts and ß are accepted here because DtaText replaces them later. The replacement
    // signs themselves, such as [, are refused, so in a checked text [ can only come from Ä.
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || eines(c, " .,&-/+*$%") || c == U'Ä' ||
           c == U'Ö' || c == U'Ü' || c == U'ß';
}

// The first character of a text that the file cannot carry, as a German phrase; empty when
// there is none.
template <class Erlaubt> std::string zeichenFehler(const std::string& text, Erlaubt erlaubt)
{
    // Steps through the UTF-8 text by whole characters and stops at the first fault, so a text
    // yields at most one phrase.
    for (size_t i = 0; i < text.size();)
    {
        char32_t c = 0;
        const size_t n = DecodeUtf8(text, i, c);
        // A length of zero has to end the loop, since i would no longer advance.
        if (n == 0)
            return "enthält ein ungültiges Zeichen";
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            return "enthält ein Steuerzeichen";
        // A blank gets words of its own because it could hardly be seen between quotation marks.
        if (c == ' ' && !erlaubt(c))
            return "enthält ein Leerzeichen";
        if (!erlaubt(c))
            return "enthält das Zeichen „" + text.substr(i, n) + "“";
        i += n;
    }
    return {};
}

// What the bank does not take in a SEPA text field of that length.
void sepaTextMaengel(std::vector<std::string>& m, const char* feld, const std::string& text, size_t laenge)
{
    // Characters and length are judged after the umlauts are spelt out, as SepaDaten writes them:
    // "Müller" counts as the seven characters of "Mueller". Once the character check has passed,
    // the text is pure ASCII, so size() in bytes equals the number of characters.
    const std::string sepa = SepaText(text);
    if (std::string f = zeichenFehler(sepa, [](char32_t c) { return sepaZeichen(c, true); }); !f.empty())
        m.push_back(std::string(feld) + " " + f);
    else if (sepa.size() > laenge)
        m.push_back(Format("%s ist länger als %zu Zeichen", feld, laenge));
}

std::vector<std::string> satzTextMaengel(const CDtaSatz& s)
{
    std::vector<std::string> m;
    // satzMaengel already reports the absent connection, so the order is not listed a second time.
    if (!s.m_bBankverbindungGeladen)
        return m;
    sepaTextMaengel(m, "Kontoinhaber", s.m_strName, 70);
    sepaTextMaengel(m, "Verwendungszweck", SepaVerwendung(s), 140);
    // The reference is checked as it stands, without SepaText, because SepaDaten also writes it
    // unchanged; an umlaut in it is therefore a fault.
    if (s.m_strMandatsreferenz.empty())
        m.push_back("Mandatsreferenz fehlt");
    else if (std::string f =
                 zeichenFehler(s.m_strMandatsreferenz, [](char32_t c) { return sepaZeichen(c, false); });
             !f.empty())
        m.push_back("Mandatsreferenz " + f);
    else if (s.m_strMandatsreferenz.size() > 35)
        m.push_back("Mandatsreferenz ist länger als 35 Zeichen");
    return m;
}

std::string aufzaehlung(const std::vector<std::string>& teile)
{
    std::string t;
    for (const std::string& teil : teile)
        t += (t.empty() ? "" : ", ") + teil;
    return t;
}

// Cut to the field or filled up: digits right-aligned with zeros, texts left-aligned with blanks.
std::string ziffern(const std::string& wert, size_t breite)
{
    // Width 10 turns "123 456" into "0000123456". A value that is too long keeps its last digits,
    // so width 4 turns "123456" into "3456".
    const std::string z = ohneBlanks(wert);
    return z.size() >= breite ? z.substr(z.size() - breite) : std::string(breite - z.size(), '0') + z;
}

std::string text(const std::string& wert, size_t breite)
{
    // The conversion comes before the resize so that the width counts bytes of the single-byte
    // code page; cutting UTF-8 could split a character and shift the fields behind it.
    std::string t = Utf8ToCp1252(DtaText(wert));
    t.resize(breite, ' ');
    return t;
}

std::string blanks(size_t n)
{
    return std::string(n, ' ');
}
} // namespace

std::string DtaText(std::string t)
{
    Replace(t, "Ä", "[");
    Replace(t, "Ö", "\\");
    Replace(t, "Ü", "]");
    Replace(t, "ß", "~");
    return t;
}

// Adds digit by digit from the right, as on paper, so the length is not bound to an integer type.
// "95" and "7" give 12, write 2 and carry 1, then 10, write 0 and carry 1, and the last carry
// makes "102". Both strings may hold only digits and blanks, and an empty one counts as zero.
void AddStringToString(std::string& sum, const std::string& add)
{
    const std::string a = ohneBlanks(sum), b = ohneBlanks(add);
    std::string r;
    int carry = 0;
    for (size_t i = 0; i < a.size() || i < b.size(); ++i)
    {
        int d = carry;
        if (i < a.size())
            d += a[a.size() - 1 - i] - '0';
        if (i < b.size())
            d += b[b.size() - 1 - i] - '0';
        r.insert(r.begin(), char('0' + d % 10));
        carry = d / 10;
    }
    // Two digits and a carry make at most 19, so the carry left over can only be 1.
    if (carry)
        r.insert(r.begin(), '1');
    sum = r;
}

// Removes only the blank character itself; other separators such as hyphens stay and make the
// later pattern checks fail.
std::string Kompakt(const std::string& t)
{
    CString c(ohneBlanks(t).c_str());
    c.MakeUpper();
    return c.str();
}

namespace
{
// The orders with faults, one line each under the heading; empty when there are none.
template <class Maengel>
std::string auftragsListe(const std::vector<CDtaSatz>& saetze, const char* ueberschrift, Maengel maengel)
{
    std::string zahler;
    // An order without a payer text is named by its number instead, for example "Zahlungsauftrag
    // 17".
    for (const CDtaSatz& s : saetze)
        if (const auto m = maengel(s); !m.empty())
            zahler += "\n" +
                      (s.m_strZahler.empty() ? Format("Zahlungsauftrag %u", s.m_nAuftragID) : s.m_strZahler) +
                      ": " + aufzaehlung(m);
    // The list already starts with a line break, so the one added here leaves an empty line under
    // the heading.
    return zahler.empty() ? zahler : ueberschrift + ("\n" + zahler);
}

// The creditor identifier: country, check digits, a business code of three characters the
// check leaves out, and the national identifier.
bool glaeubigerIdStimmt(const std::string& id)
{
    // The pattern admits 8 to 35 characters and runs first, so the check-digit test sees only
    // well-formed text. The caller has to pass the compact form, as small letters and blanks do
    // not match.
    return passt(id, "[A-Z]{2}[0-9]{2}[A-Z0-9+?/:().,'-]{3}[A-Z0-9]{1,28}") && Mod97Stimmt(id, 3);
}
} // namespace

// Gathers all the faults into one message, separated by empty lines, so the user sees them
// together. The two passes over the orders keep missing bank data apart from texts the bank
// refuses, and one order can appear in both lists.
std::string CDtaBuchung::Pruefen() const
{
    std::string meldung;
    auto add = [&meldung](const std::string& satz) {
        if (!satz.empty())
            meldung += (meldung.empty() ? "" : "\n\n") + satz;
    };
    add(auftragsListe(m_Saetze,
                      "Folgende Zahlungsaufträge haben keine vollständige Bankverbindung:", satzMaengel));
    add(auftragsListe(m_Saetze, "Folgende Zahlungsaufträge enthalten Angaben, die die Bank nicht annimmt:",
                      satzTextMaengel));
    if (!m_bEigeneGeladen)
        add("Die eigene Bankverbindung ist nicht vollständig: Bankverbindung fehlt.");
    else if (const auto m = bankdatenMaengel(m_strName, m_strIBAN, m_strBIC, m_strBankleitzahl, m_strKontonummer);
             !m.empty())
        add("Die eigene Bankverbindung ist nicht vollständig: " + aufzaehlung(m) + ".");
    else
    {
        // The text of the own name is tested only once the bank data has no faults.
        // sepaTextMaengel adds at most one phrase, so front() is the whole result.
        std::vector<std::string> name;
        sepaTextMaengel(name, "Der eigene Kontoinhaber", m_strName, 70);
        if (!name.empty())
            add(name.front() + ".");
    }
    if (!glaeubigerIdStimmt(Kompakt(m_strGlaeubigerID)))
        add("Die Gläubiger-ID in den Stammdaten fehlt oder ist ungültig.");
    // An empty list gives no faulty orders above and would otherwise pass.
    if (m_Saetze.empty())
        add("Es wurde kein Zahlungsauftrag gefunden.");
    return meldung;
}

std::string CDtaBuchung::DtausPruefen() const
{
    // Tests the text before DtaText converts it, and adds at most one phrase per call.
    auto feld = [](std::vector<std::string>& m, const char* name, const std::string& text) {
        if (std::string f = zeichenFehler(text, dtausZeichen); !f.empty())
            m.push_back(std::string(name) + " " + f);
    };
    std::string meldung = auftragsListe(
        m_Saetze, "Folgende Zahlungsaufträge enthalten Zeichen, die eine DTAUS-Datei nicht aufnimmt:",
        [&](const CDtaSatz& s) {
            std::vector<std::string> m;
            feld(m, "Kontoinhaber", s.m_strName);
            // The three purpose lines are tested as one text, so the user gets one phrase for the
            // purpose and not up to three.
            feld(m, "Verwendungszweck", s.m_strVerwendung1 + s.m_strVerwendung2 + s.m_strVerwendung3);
            return m;
        });
    std::vector<std::string> eigene;
    feld(eigene, "Der eigene Kontoinhaber", m_strName);
    if (!eigene.empty())
        meldung += (meldung.empty() ? "" : "\n\n") + eigene.front() + ".";
    return meldung;
}

std::string CDtaBuchung::DtausDaten()
{
    // The own bank code, account and name are formatted once because the C records repeat them.
    const std::string blz = ziffern(m_strBankleitzahl, 8);
    const std::string konto = ziffern(m_strKontonummer, 10);
    const std::string name = text(m_strName, 27);
    std::string d = "0128A"
                    "LK" +
                    blz + "00000000" + name +
                    Format("%02d%02d%02d", m_Erstellungsdatum.day, m_Erstellungsdatum.month,
                           m_Erstellungsdatum.year % 100) +
                    blanks(4) + konto + "0000000000" + blanks(15) + blanks(8) + blanks(24) + "1";

    std::string summeKonten, summeBLZ;
    CMoney summe = 0;
    for (CDtaSatz& s : m_Saetze)
    {
        // This changes the stored order, which is why the method is not const; a second call finds
        // nothing left to remove and gives the same totals.
        s.m_strKontonummer = ohneBlanks(s.m_strKontonummer);
        // The totals of account numbers and bank codes are kept as digit strings and go into the E
        // record together with the sum of the amounts.
        AddStringToString(summeKonten, s.m_strKontonummer);
        AddStringToString(summeBLZ, s.m_strBankleitzahl);
        summe += s.m_Betrag;
        const bool zeile2 = !s.m_strVerwendung2.empty(), zeile3 = !s.m_strVerwendung3.empty();
        // The length field counts 29 more for each extension, a two-digit mark plus 27 characters:
        // 187 + 29 = 216 and 216 + 29 = 245. The bytes written stay the same in every case, two
        // blocks of 128, because unused extensions are filled with blanks.
        d += zeile3 ? "0245" : zeile2 ? "0216" : "0187";
        d += "C"
             "00000000" +
             ziffern(s.m_strBankleitzahl, 8) + ziffern(s.m_strKontonummer, 10) + std::string(13, '0') +
             text(s.m_strTextschluessel, 2) + "000" + blanks(1) + std::string(11, '0') + blz + konto +
             ziffern(std::to_string(CMoney::Cents(s.m_Betrag.value)), 11) + blanks(3) +
             text(s.m_strName, 27) + blanks(8);
        d += name + text(s.m_strVerwendung1, 27) + "1" + blanks(2) +
             (zeile3   ? "02"
              : zeile2 ? "01"
                       : "00") +
             (zeile2 ? "02" : "  ") + text(s.m_strVerwendung2, 27) + (zeile3 ? "02" : "  ") +
             text(s.m_strVerwendung3, 27) + blanks(11);
    }
    // The closing record repeats the number of orders and the three totals, so it can be built
    // only after the loop.
    d += "0128E" + blanks(5) + ziffern(std::to_string(m_Saetze.size()), 7) + std::string(13, '0') +
         ziffern(summeKonten, 17) + ziffern(summeBLZ, 17) +
         ziffern(std::to_string(CMoney::Cents(summe.value)), 13) + blanks(51);
    return d;
}

int CDtaBuchung::WriteDtausFile(const std::string& path)
{
    // DtausDaten runs only when the check found nothing, so a refused debit leaves the orders
    // unchanged.
    return OhneMaengel(DtausPruefen()) ? SchreibeDatei(path, DtausDaten()) : DTA_NICHT_GESCHRIEBEN;
}

int CDtaBuchung::WriteDtaus()
{
    // Told before the file is chosen, and nothing is written.
    if (!OhneMaengel(DtausPruefen()))
        return DTA_NICHT_GESCHRIEBEN;
    std::string path;
    if (int r = WaehleDatei("DTA Dateiname", "A:\\DTAUS0.TXT", "TXT", "DTA-Datei (*.TXT)|*.TXT|", path))
        return r;
    // Calls SchreibeDatei directly, as the check has already run above and the data has not
    // changed since.
    return SchreibeDatei(path, DtausDaten());
}
