// The SEPA core direct-debit file (pain.008.002.02): one payment information block with every
// transaction, sequence type RCUR. libxml2's writer escapes every text that goes in.
#include "core/Escape.h"
#include "fibu/DtaBuchung.h"
#include "fibu/DtaDatei.h"
#include "platform/afxbase/MessageBox.h"

#include <libxml/xmlwriter.h>

#include <algorithm>
#include <initializer_list>

// Moves a weekend start to Monday, adds three calendar days and moves a weekend result to Monday
// again. Saturday becomes Monday and then Thursday; Wednesday gives Saturday and so the following
// Monday. Only Saturdays and Sundays are skipped.
CDatum CDtaBuchung::Einzugsdatum(const CDatum& heute)
{
    auto wochenende = [](const CDatum& d) { return d.DaysAfterSunday() == 0 || d.DaysAfterSunday() == 6; };
    CDatum d = heute;
    while (wochenende(d))
        d += 1;
    d += 3;
    while (wochenende(d))
        d += 1;
    return d;
}

std::string SepaText(const std::string& text)
{
    // Decided on the original text, before the replacements bring in small letters. "MÜLLER"
    // becomes "MUELLER" and "Übel" becomes "Uebel".
    const bool versal = std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    std::string t = text;
    Replace(t, "ä", "ae");
    Replace(t, "ö", "oe");
    Replace(t, "ü", "ue");
    Replace(t, "Ä", versal ? "AE" : "Ae");
    Replace(t, "Ö", versal ? "OE" : "Oe");
    Replace(t, "Ü", versal ? "UE" : "Ue");
    Replace(t, "ß", versal ? "SS" : "ss");
    return t;
}

std::string SepaVerwendung(const CDtaSatz& s)
{
    std::string t = Format("%s %s %s", s.m_strVerwendung1.c_str(), s.m_strVerwendung2.c_str(),
                           s.m_strVerwendung3.c_str());
    // Empty purpose lines leave neighbouring blanks: "Miete" alone gives "Miete" with two blanks
    // behind it, which become one. That blank stays in the text and counts towards the length
    // Pruefen tests.
    Replace(t, "  ", " ");
    return t;
}

namespace
{
// The file's elements through libxml2's writer; the line breaks of the layout are written
// between them. Any failing call makes the whole text empty.
class XmlDatei
{
  public:
    XmlDatei()
        : m_puffer(xmlBufferCreate()), m_writer(m_puffer ? xmlNewTextWriterMemory(m_puffer, 0) : nullptr)
    {
        m_ok = m_writer && xmlTextWriterStartDocument(m_writer, "1.0", "UTF-8", nullptr) >= 0;
    }
    // The writer goes first because freeing it still flushes into the buffer.
    ~XmlDatei()
    {
        if (m_writer)
            xmlFreeTextWriter(m_writer);
        if (m_puffer)
            xmlBufferFree(m_puffer);
    }
    // A copy would free the same writer and buffer twice.
    XmlDatei(const XmlDatei&) = delete;
    XmlDatei& operator=(const XmlDatei&) = delete;

    // An element that opens on a line of its own, and its end.
    void auf(const char* name)
    {
        pruefe(xmlTextWriterStartElement(m_writer, BAD_CAST name));
        // The line break also closes the start tag, so an element that needs attributes has to be
        // opened with oeffne.
        umbruch();
    }
    void zu()
    {
        pruefe(xmlTextWriterEndElement(m_writer));
        umbruch();
    }
    // One value in nested elements, <a><b>value</b></a>, and as a line of its own.
    void feld(std::initializer_list<const char*> pfad, const std::string& wert)
    {
        // Opens all names but the last, which WriteElement writes whole with the value; the loop
        // below closes the same number again. {"Cdtr", "Nm"} opens and closes Cdtr around one Nm.
        // The path must hold at least one name.
        for (auto it = pfad.begin(); it + 1 != pfad.end(); ++it)
            pruefe(xmlTextWriterStartElement(m_writer, BAD_CAST * it));
        pruefe(xmlTextWriterWriteElement(m_writer, BAD_CAST * (pfad.end() - 1), BAD_CAST wert.c_str()));
        for (size_t i = 1; i < pfad.size(); ++i)
            pruefe(xmlTextWriterEndElement(m_writer));
    }
    void zeile(std::initializer_list<const char*> pfad, const std::string& wert)
    {
        feld(pfad, wert);
        umbruch();
    }
    // The same without the line break.
    void oeffne(const char* name) { pruefe(xmlTextWriterStartElement(m_writer, BAD_CAST name)); }
    // Valid only straight after oeffne, before text or a line break ends the start tag.
    void attribut(const char* name, const std::string& wert)
    {
        pruefe(xmlTextWriterWriteAttribute(m_writer, BAD_CAST name, BAD_CAST wert.c_str()));
    }
    void text(const std::string& text) { pruefe(xmlTextWriterWriteString(m_writer, BAD_CAST text.c_str())); }
    void schliesse() { pruefe(xmlTextWriterEndElement(m_writer)); }
    void kommentar(const char* text)
    {
        pruefe(xmlTextWriterWriteComment(m_writer, BAD_CAST text));
        umbruch();
    }
    void umbruch() { pruefe(xmlTextWriterWriteRaw(m_writer, BAD_CAST "\n")); }

    // Closes every open element; the document as written, or empty after a failure.
    std::string ende()
    {
        // Ends the document and with it the elements still open, such as Document in SepaDaten.
        pruefe(xmlTextWriterEndDocument(m_writer));
        // Freeing the writer flushes its last bytes into the buffer.
        xmlFreeTextWriter(m_writer);
        // Keeps the destructor from freeing the writer again; nothing more can be written after
        // this call.
        m_writer = nullptr;
        if (!m_ok)
            return {};
        return std::string(reinterpret_cast<const char*>(xmlBufferContent(m_puffer)),
                           size_t(xmlBufferLength(m_puffer)));
    }

  private:
    // A failure sticks: later successful calls do not set m_ok back to true.
    void pruefe(int ergebnis) { m_ok = m_ok && ergebnis >= 0; }

    // Has to stay declared before m_writer, because members are initialised in this order and the
    // writer is created on the buffer.
    xmlBufferPtr m_puffer;
    xmlTextWriterPtr m_writer;
    bool m_ok = false;
};
} // namespace

// Builds the file in element order: group header, payment block with the creditor, then one
// DrctDbtTxInf for each order. It tests no data itself, so Pruefen has to come first, as in
// WriteSepaFile. An empty result means the XML writer failed.
std::string CDtaBuchung::SepaDaten() const
{
    // The clock is read once so that the identifiers, the creation time and the collection date
    // all belong to the same moment.
    const std::time_t jetzt = zeitpunkt();
    std::tm lokal{}, utc{};
    localtime_r(&jetzt, &lokal);
    gmtime_r(&jetzt, &utc);
    // The date is passed as one number, year first: 5 March 2024 gives 20240305.
    const CDatum heute(long((lokal.tm_year + 1900) * 10000 + (lokal.tm_mon + 1) * 100 + lokal.tm_mday));
    const std::string stempel = Format("%04d%02d%02d%02d%02d%02d", lokal.tm_year + 1900, lokal.tm_mon + 1,
                                       lokal.tm_mday, lokal.tm_hour, lokal.tm_min, lokal.tm_sec);
    CMoney summe = 0;
    for (const CDtaSatz& s : m_Saetze)
        summe += s.m_Betrag;
    const std::string anzahl = std::to_string(m_Saetze.size());
    const std::string name = SepaText(m_strName);

    XmlDatei x;
    x.kommentar(" SEPA-Lastschrift (Sammeleinzug), erstellt von korvane ");
    x.oeffne("Document");
    x.attribut("xmlns", "urn:iso:std:iso:20022:tech:xsd:pain.008.002.02");
    x.attribut("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    x.attribut("xsi:schemaLocation", "urn:iso:std:iso:20022:tech:xsd:pain.008.002.02 pain.008.002.02.xsd");
    x.umbruch();
    x.auf("CstmrDrctDbtInitn");
    x.auf("GrpHdr");
    x.zeile({"MsgId"}, "MES-ID-" + stempel);
    // The trailing Z marks UTC, hence the fields from gmtime_r; the identifiers and the collection
    // date use local time.
    x.zeile({"CreDtTm"}, Format("%04d-%02d-%02dT%02d:%02d:%02d.000Z", utc.tm_year + 1900, utc.tm_mon + 1,
                                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec));
    x.zeile({"NbOfTxs"}, anzahl);
    x.zeile({"InitgPty", "Nm"}, name);
    x.zu(); // GrpHdr
    x.auf("PmtInf");
    x.zeile({"PmtInfId"}, "PMT-ID1-" + stempel);
    x.zeile({"PmtMtd"}, "DD");
    x.zeile({"BtchBookg"}, "true");
    x.zeile({"NbOfTxs"}, anzahl);
    // The sum of the same amounts that are written one by one below, in the same number format.
    x.zeile({"CtrlSum"}, summe.FileText());
    x.auf("PmtTpInf");
    x.zeile({"SvcLvl", "Cd"}, "SEPA");
    x.zeile({"LclInstrm", "Cd"}, "CORE");
    x.zeile({"SeqTp"}, "RCUR");
    x.zu(); // PmtTpInf
    x.zeile({"ReqdColltnDt"}, Einzugsdatum(heute).IsoText());
    x.zeile({"Cdtr", "Nm"}, name);
    x.zeile({"CdtrAcct", "Id", "IBAN"}, Kompakt(m_strIBAN));
    x.zeile({"CdtrAgt", "FinInstnId", "BIC"}, Kompakt(m_strBIC));
    x.zeile({"ChrgBr"}, "SLEV");
    x.auf("CdtrSchmeId");
    // These three open without line breaks and are closed together with SchmeNm in the loop below;
    // adding a level here means changing that count.
    for (const char* element : {"Id", "PrvtId", "Othr"})
        x.oeffne(element);
    x.feld({"Id"}, Kompakt(m_strGlaeubigerID));
    x.oeffne("SchmeNm");
    x.zeile({"Prtry"}, "SEPA");
    for (int i = 0; i < 4; ++i) // SchmeNm, Othr, PrvtId, Id
        x.schliesse();
    x.zu(); // CdtrSchmeId
    for (const CDtaSatz& s : m_Saetze)
    {
        x.umbruch();
        x.auf("DrctDbtTxInf");
        x.zeile({"PmtId", "EndToEndId"}, std::to_string(s.m_nAuftragID));
        // Opened with oeffne because the currency attribute follows, and the amount must stand
        // without a line break around it.
        x.oeffne("InstdAmt");
        x.attribut("Ccy", "EUR");
        x.text(s.m_Betrag.FileText());
        x.zu();
        x.auf("DrctDbtTx");
        x.auf("MndtRltdInf");
        x.zeile({"MndtId"}, s.m_strMandatsreferenz);
        x.zeile({"DtOfSgntr"}, s.m_Mandatsdatum.IsoText());
        x.zeile({"AmdmntInd"}, "false");
        x.zu(); // MndtRltdInf
        x.zu(); // DrctDbtTx
        x.zeile({"DbtrAgt", "FinInstnId", "BIC"}, Kompakt(s.m_strBIC));
        x.zeile({"Dbtr", "Nm"}, SepaText(s.m_strName));
        x.zeile({"DbtrAcct", "Id", "IBAN"}, Kompakt(s.m_strIBAN));
        // The same two steps in the same order as in the check of the purpose, so the length
        // tested is the length written.
        x.zeile({"RmtInf", "Ustrd"}, SepaText(SepaVerwendung(s)));
        x.zu(); // DrctDbtTxInf
    }
    std::string xml = x.ende();
    // The closing tags end the file without a line break of their own.
    while (!xml.empty() && xml.back() == '\n')
        xml.pop_back();
    // Runs after the trimming above, which looks for plain line feeds only.
    Replace(xml, "\n", "\r\n");
    return xml;
}

int CDtaBuchung::WriteSepaFile(const std::string& path)
{
    // Checked here as well because this method can be called directly with a path.
    if (!OhneMaengel(Pruefen()))
        return DTA_NICHT_GESCHRIEBEN;
    const std::string xml = SepaDaten();
    if (xml.empty())
    {
        AfxMessageBox(Format("Die Datei %s konnte nicht geschrieben werden.", path.c_str()).c_str(),
                      MB_ICONSTOP);
        return DTA_NICHT_GESCHRIEBEN;
    }
    return SchreibeDatei(path, xml);
}

int CDtaBuchung::WriteSepa()
{
    // Checked before the dialog so that nobody chooses a file in vain. WriteSepaFile checks again,
    // but a check without faults shows nothing.
    if (!OhneMaengel(Pruefen()))
        return DTA_NICHT_GESCHRIEBEN;
    std::string path;
    if (int r = WaehleDatei("DTA XML-Dateiname", "C:\\DTAUS0.XML", "XML", "SEPA-Datei (*.XML)|*.XML|", path))
        return r;
    return WriteSepaFile(path);
}
