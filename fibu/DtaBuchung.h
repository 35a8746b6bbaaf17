#pragma once
// CDtaBuchung: one collective direct debit and the three files that go to the bank with it:
// the SEPA XML file, the DTAUS file of fixed records and the HTML cover sheet. The caller fills
// the transactions and the firm's data (own connection, creditor id, town, name) and calls
// the writers; the writers read no data of their own besides the remembered file paths.

#include "core/Clock.h"
#include "core/Datum.h"
#include "core/Money.h"

#include <ctime>
#include <string>
#include <vector>

// One transaction. A new one holds the text key "05" and empty values.
class CDtaSatz
{
  public:
    std::string m_strTextschluessel = "05";
    std::string m_strKontonummer;
    std::string m_strBankleitzahl;
    std::string m_strName;
    std::string m_strVerwendung1;
    std::string m_strVerwendung2;
    std::string m_strVerwendung3;
    CMoney m_Betrag = 0;
    std::string m_strIBAN;
    std::string m_strBIC;
    CDatum m_Mandatsdatum;
    std::string m_strMandatsreferenz;
    unsigned m_nAuftragID = 0;

    // Whether the payer's bank connection was found, and how a message names the payer.
    bool m_bBankverbindungGeladen = true;
    std::string m_strZahler;
};

// Result codes of the writers.
enum : int
{
    DTA_GESCHRIEBEN = 0,
    DTA_ABGEBROCHEN = 1,
    DTA_KEIN_NAME = 2,
    DTA_NICHT_GESCHRIEBEN = 3,
};

class CDtaBuchung
{
  public:
    CDtaBuchung() = default;

    void AddSatz(CDtaSatz satz) { m_Saetze.push_back(std::move(satz)); }

    // The German message that says why these transactions cannot go to the bank; empty when
    // every transaction and the firm's own data are complete and every SEPA field keeps to the
    // bank's lengths and characters. Nothing is written while it says something.
    std::string Pruefen() const;
    // The same for the characters of the DTAUS file, which knows fewer than SEPA.
    std::string DtausPruefen() const;

    // Each asks for its file, writes it and returns one of the result codes. A file whose
    // check finds faults is not written: the faults are told and DTA_NICHT_GESCHRIEBEN returned.
    int WriteSepa();
    int WriteDtaus();
    int WriteBegleitzettel();

    // The same writers with the file already chosen. A file that cannot be written gives
    // DTA_NICHT_GESCHRIEBEN and a message; no part of it is left behind.
    int WriteSepaFile(const std::string& path);
    int WriteDtausFile(const std::string& path);
    int WriteBegleitzettelFile(const std::string& path);

    // The files' contents: DTAUS in code page 1252, SEPA in UTF-8, the cover sheet in code
    // page 1252. Blanks are removed from the payer account numbers of the list.
    std::string DtausDaten();
    std::string SepaDaten() const;
    std::string BegleitzettelDaten() const;
    void WriteBegleitzettelSeite(std::string& out) const;
    void WriteBuchungsbeleg(std::string& out) const;

    // The requested collection date for a file written on the given day.
    static CDatum Einzugsdatum(const CDatum& heute);

    std::vector<CDtaSatz> m_Saetze;
    CDatum m_Erstellungsdatum;
    std::string m_strBankleitzahl;
    std::string m_strName;
    std::string m_strKontonummer;
    std::string m_strIBAN;
    std::string m_strBIC;
    // Whether the own bank connection was found.
    bool m_bEigeneGeladen = true;

    // The firm's settings the files carry ("STAMMDATEN SEPA GlaeubigerID", "STAMMDATEN Ort",
    // "STAMMDATEN Name"), read by the caller.
    std::string m_strGlaeubigerID;
    std::string m_strOrt;
    std::string m_strFirma;

    // The moment of writing; 0 takes the clock's time when a file is written.
    std::time_t m_Zeitpunkt = 0;

  private:
    std::time_t zeitpunkt() const { return m_Zeitpunkt ? m_Zeitpunkt : RecordNow(); }
};

// A text in the SEPA form: umlauts and ß spelt out with two letters (in capitals when the text
// has no small letters); nothing else changes.
std::string SepaText(const std::string& text);
// The SEPA purpose text: the three purpose lines joined by blanks, each pair of blanks made one.
std::string SepaVerwendung(const CDtaSatz& satz);
// The DTAUS character conversion: Ä Ö Ü ß become [ \ ] ~; nothing else changes.
std::string DtaText(std::string text);
// Adds the decimal digit string `add` to `sum`, both of any length; blanks are dropped.
void AddStringToString(std::string& sum, const std::string& add);
// IBAN, BIC and creditor id as the bank reads them: without blanks, in upper case.
std::string Kompakt(const std::string& text);
// The file the save dialog offers for a remembered path: a path of the old Windows program
// (a drive letter or backslashes) becomes the same file name in the user's documents folder.
std::string DateiVorschlag(const std::string& remembered);
