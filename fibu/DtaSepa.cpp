// The SEPA core direct-debit file (pain.008.002.02): one payment information block with every
// transaction, sequence type RCUR.
#include "core/Escape.h"
#include "fibu/DtaBuchung.h"
#include "fibu/DtaDatei.h"
#include "platform/afx/CodePage.h"

std::string CDtaBuchung::XmlText(const std::string& t)
{
    std::string r;
    for (size_t i = 0; i < t.size();)
    {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c < 0x80)
        {
            switch (c)
            {
            case '&':
                r += "&amp;";
                break;
            case '"':
                r += "&quot;";
                break;
            case '\'':
                r += "&apos;";
                break;
            case '<':
                r += "&lt;";
                break;
            case '>':
                r += "&gt;";
                break;
            default:
                r += char(c);
            }
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t n = DecodeUtf8(t, i, cp);
        r += n ? Format("&#%u;", unsigned(cp)) : std::string("?");
        i += n ? n : 1;
    }
    return r;
}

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

namespace
{
std::string datum(const CDatum& d)
{
    return Format("%04d-%02d-%02d", d.year, d.month, d.day);
}

std::string betrag(const CMoney& m)
{
    return Format("%.2f", m.value);
}

// Purpose lines joined by blanks, each pair of blanks made one in a single pass.
std::string verwendung(const CDtaSatz& s)
{
    std::string t = Format("%s %s %s", s.m_strVerwendung1.c_str(), s.m_strVerwendung2.c_str(),
                           s.m_strVerwendung3.c_str());
    Replace(t, "  ", " ");
    return Utf8Left(t, 140);
}
} // namespace

std::string CDtaBuchung::SepaDaten() const
{
    const std::time_t jetzt = zeitpunkt();
    std::tm lokal{}, utc{};
    localtime_r(&jetzt, &lokal);
    gmtime_r(&jetzt, &utc);
    const CDatum heute(long((lokal.tm_year + 1900) * 10000 + (lokal.tm_mon + 1) * 100 + lokal.tm_mday));
    const std::string stempel = Format("%04d%02d%02d%02d%02d%02d", lokal.tm_year + 1900, lokal.tm_mon + 1,
                                       lokal.tm_mday, lokal.tm_hour, lokal.tm_min, lokal.tm_sec);
    CMoney summe = 0;
    for (const CDtaSatz& s : m_Saetze)
        summe += s.m_Betrag;
    const std::string anzahl = std::to_string(m_Saetze.size());
    const std::string name = XmlText(Utf8Left(m_strName, 70));

    std::string x =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- SEPA-Lastschrift (Sammeleinzug), erstellt von korvane -->\n"
        "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.002.02\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"urn:iso:std:iso:20022:tech:xsd:pain.008.002.02 pain.008.002.02.xsd\">\n"
        "<CstmrDrctDbtInitn>\n<GrpHdr>\n";
    x += "<MsgId>MES-ID-" + stempel + "</MsgId>\n";
    x += Format("<CreDtTm>%04d-%02d-%02dT%02d:%02d:%02d.000Z</CreDtTm>\n", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    x += "<NbOfTxs>" + anzahl + "</NbOfTxs>\n";
    x += "<InitgPty><Nm>" + name + "</Nm></InitgPty>\n</GrpHdr>\n<PmtInf>\n";
    x += "<PmtInfId>PMT-ID1-" + stempel + "</PmtInfId>\n";
    x += "<PmtMtd>DD</PmtMtd>\n<BtchBookg>true</BtchBookg>\n";
    x += "<NbOfTxs>" + anzahl + "</NbOfTxs>\n";
    x += "<CtrlSum>" + betrag(summe) + "</CtrlSum>\n";
    x += "<PmtTpInf>\n<SvcLvl><Cd>SEPA</Cd></SvcLvl>\n<LclInstrm><Cd>CORE</Cd></LclInstrm>\n"
         "<SeqTp>RCUR</SeqTp>\n</PmtTpInf>\n";
    x += "<ReqdColltnDt>" + datum(Einzugsdatum(heute)) + "</ReqdColltnDt>\n";
    x += "<Cdtr><Nm>" + name + "</Nm></Cdtr>\n";
    x += "<CdtrAcct><Id><IBAN>" + Kompakt(m_strIBAN) + "</IBAN></Id></CdtrAcct>\n";
    x += "<CdtrAgt><FinInstnId><BIC>" + Kompakt(m_strBIC) + "</BIC></FinInstnId></CdtrAgt>\n";
    x += "<ChrgBr>SLEV</ChrgBr>\n<CdtrSchmeId>\n";
    x += "<Id><PrvtId><Othr><Id>" + Kompakt(m_strGlaeubigerID) + "</Id><SchmeNm><Prtry>SEPA</Prtry>\n";
    x += "</SchmeNm></Othr></PrvtId></Id></CdtrSchmeId>\n";
    for (const CDtaSatz& s : m_Saetze)
    {
        x += "\n<DrctDbtTxInf>\n";
        x += Format("<PmtId><EndToEndId>%u</EndToEndId></PmtId>\n", s.m_nAuftragID);
        x += "<InstdAmt Ccy=\"EUR\">" + betrag(s.m_Betrag) + "</InstdAmt>\n";
        x += "<DrctDbtTx>\n<MndtRltdInf>\n";
        x += "<MndtId>" + s.m_strMandatsreferenz + "</MndtId>\n";
        x += "<DtOfSgntr>" + datum(s.m_Mandatsdatum) + "</DtOfSgntr>\n";
        x += "<AmdmntInd>false</AmdmntInd>\n</MndtRltdInf>\n</DrctDbtTx>\n";
        x += "<DbtrAgt><FinInstnId><BIC>" + Kompakt(s.m_strBIC) + "</BIC></FinInstnId></DbtrAgt>\n";
        x += "<Dbtr><Nm>" + XmlText(Utf8Left(s.m_strName, 70)) + "</Nm></Dbtr>\n";
        x += "<DbtrAcct><Id><IBAN>" + Kompakt(s.m_strIBAN) + "</IBAN></Id></DbtrAcct>\n";
        x += "<RmtInf><Ustrd>" + XmlText(verwendung(s)) + "</Ustrd></RmtInf>\n";
        x += "</DrctDbtTxInf>\n";
    }
    x += "</PmtInf></CstmrDrctDbtInitn></Document>";
    Replace(x, "\n", "\r\n");
    return x;
}

int CDtaBuchung::WriteSepaFile(const std::string& path)
{
    return SchreibeDatei(path, SepaDaten());
}

int CDtaBuchung::WriteSepa()
{
    std::string path;
    if (int r = WaehleDatei("DTA XML-Dateiname", "C:\\DTAUS0.XML", "XML", "SEPA-Datei (*.XML)|*.XML|", path))
        return r;
    return WriteSepaFile(path);
}
