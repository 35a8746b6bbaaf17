/*
 * Draws one form page for each id collected by AddID. Pdf takes the ids in turn: loadRecords fills
 * the member records, then PdfPageHeader lays out the whole page from them, down to the contact
 * history. The position y falls as the page fills, since the origin lies at the bottom, and each
 * block starts where the one above it ended. Text of unknown length goes through ShowBoxed, and
 * the inherited TiefstesY tells how far down it came.
 */
#include "telemarketing/ErstterminDatenblatt.h"

#include "core/Escape.h"
#include "core/Query.h"
#include "platform/afxbase/Resource.h"

#include <algorithm>

namespace
{
constexpr const char* kBlau = "000099";

std::string hm(const CZeit& z)
{
    return Format("%02d:%02d", z.hour, z.minute);
}
} // namespace

CErstterminDatenblatt::CErstterminDatenblatt() = default;

// The position is an anchor in percent of the text's own size: "0 50" starts at x and is centred
// on y, "100 50" ends at x, and "50 50" is centred on both.
void CErstterminDatenblatt::text(const std::string& text, float x, float y, const char* position)
{
    PdfObjekt->fit_textline(text, x, y, std::string("position {") + position + "}");
}

// The prospect comes first, as its foreign keys lead to the other records. The private address has
// to precede the partner, who is looked up through it; without such an address the partner is
// sought with id 0.
void CErstterminDatenblatt::loadRecords(int id)
{
    m_PK.Seek(id);
    m_Person.Seek(int(m_PK.IDPerson));
    m_VMTermin.SeekLastWdv(m_PK.IDPerson);
    m_Vermittler.Seek(int(m_PK.IDVermittler));
    m_Terminleger.Seek(int(m_PK.IDTerminleger));
    m_AdresseFirma.Seek(int(m_PK.IDAdrFirma));
    m_AdressePrivat.Seek(int(m_PK.IDAdrPrivat));
    m_Partner.Seek(m_AdressePrivat.ID ? m_AdressePrivat.GetLebenspartner() : 0);
    m_Steuerdaten.GetByIDAdr(m_PK.IDAdrPrivat);
    m_Einkommen.GetByIDAdr(m_PK.IDAdrPrivat);
}

void CErstterminDatenblatt::Pdf()
{
    for (int id : m_IDs)
    {
        loadRecords(id);
        PdfPageHeader();
        PdfPageFooter("");
    }
}

// Here y is the upper edge of a bar 20 high. Two titles stand at the quarter points between the
// margins: 25 + 545 / 4 = 161.25 and 570 - 545 / 4 = 433.75. With right null, the left title alone
// is centred.
void CErstterminDatenblatt::titleBar(float y, const char* left, const char* right)
{
    PdfObjekt->setcolor("fill", "rgb", 220 / 255.0f, 220 / 255.0f, 220 / 255.0f, 0);
    PdfObjekt->rect(LinkerRand, y - 20, RechterRand - LinkerRand, 20);
    PdfObjekt->fill_stroke();
    // Text is painted in the fill colour, so this goes back to black first; otherwise the titles
    // would be grey on grey.
    PdfObjekt->setcolor("fill", "rgb", 0, 0, 0, 0);
    if (right)
    {
        text(left, 161.25f, y - 10, "50 50");
        text(right, 433.75f, y - 10, "50 50");
    }
    else
        text(left, HCenter(), y - 10, "50 50");
}

void CErstterminDatenblatt::PdfPageHeader()
{
    // 1. Page set-up.
    CPDF::PdfPageHeader();
    LinkerRand = 25;
    RechterRand = 570;
    const float s = Schriftgroesse;
    const float mitte = HCenter();
    float h = 40;

    // 2. Frame and logo.
    Rechteck(25, 40, 545, 770, 1, kBlau);
    if (auto logo = kvafx::FindResourceFile(kLogo))
    {
        const int image = PdfObjekt->load_image("jpeg", *logo, "");
        if (image >= 0)
        {
            // Centres the logo at x 460, the middle of the field from 350 to 570, with its top
            // edge at 805, just below the frame's top at 40 + 770 = 810.
            PdfObjekt->fit_image(image, 460, 805, "position {50 100}");
            PdfObjekt->close_image(image);
        }
    }

    // 3. Top-right block.
    PdfObjekt->setfont(FontNormal, s);
    CDatum heute;
    heute.Today();
    const std::pair<const char*, std::string> oben[] = {{"KNR:", m_AdresseFirma.Kundennummer},
                                                        {"TL:", m_Terminleger.GetName()},
                                                        {"Datum:", heute.StandardText("00.00.0000")}};
    float y = 735;
    for (const auto& [label, value] : oben)
    {
        text(label, 355, y, "0 0");
        text(value, 420, y, "0 0");
        y -= 15;
    }

    // 4. Upper left block.
    PdfObjekt->setfont(FontNormal, s + 2);
    y = 815;
    std::string termin = " ";
    if (!m_PK.TerminDatum.IsUnset())
    {
        CDatum datum = m_PK.TerminDatum;
        termin = Format("%s %s      %sh", datum.Weekday().c_str(), datum.Str(DATUM_LANG), hm(m_PK.TerminZeit).c_str());
    }
    text("Termin:", 30, y - 20, "0 50");
    text(termin, 95, y - 20, "0 50");
    y -= h;
    Linie(25, y, 350, y, 1, kBlau);
    text("FB:", 30, y - 20, "0 50");
    text(m_Vermittler.GetName(), 95, y - 20, "0 50");
    y -= h;
    Linie(25, y, 350, y, 1, kBlau);
    text("PK:", 30, y - 20, "0 50");
    text(m_Person.GetAnredeName(0), 95, y - h / 3, "0 50");
    PdfObjekt->setfont(FontNormal, s);
    text(m_AdresseFirma.GetName(), 95, y - 2 * h / 3, "0 50");
    PdfObjekt->setfont(FontNormal, s + 2);
    y -= h;
    Linie(350, 810, 350, y, 1, kBlau);
    Linie(25, y, 570, y, 1, kBlau);
    text("Treffpunkt:", 30, y - 20, "0 50");
    std::string zusatz = m_PK.AndererOrt.empty() ? "" : "\n\n" + m_PK.AndererOrt;
    std::string ort;
    if (m_PK.TerminOrt == 1)
        ort = m_AdresseFirma.Strasse + ", " + m_AdresseFirma.GetLandPlzOrt() + zusatz;
    else if (m_PK.TerminOrt == 2)
        ort = m_AdressePrivat.Strasse + ", " + m_AdressePrivat.GetLandPlzOrt() + zusatz;
    else
        ort = m_PK.AndererOrt;
    // Preset to the top of the box, so that no value from an earlier box is left over. With y at
    // 815 - 3 * 40 = 695 the box starts at 670; if TiefstesY stays there, the next block begins at
    // 670 - 40 / 3, about 656.7.
    TiefstesY = y - 25;
    ShowBoxed(ort, 95, y - 25, 470, "left", "");

    // 5. Address block.
    y = std::min(TiefstesY, y - 25) - h / 3;
    h = 30;
    PdfObjekt->setfont(FontNormal, s);
    Linie(25, y, 570, y, 1, kBlau);
    const float adressTop = y;
    titleBar(y, "Geschäftsanschrift", "Privatanschrift");
    // Nine rows of 18.75 on the left end 35 + 168.75 = 203.75 below adressTop; six rows of 30 on
    // the right, partner included, end 20 + 180 = 200 below it. The lower end starts the next
    // block, so a row added on either side can move everything beneath.
    float links = y - 35;
    const std::pair<const char*, std::string> geschaeft[] = {
        {"Position", m_Person.Position},
        {"Strasse", m_AdresseFirma.Strasse},
        {"Plz / Ort", m_AdresseFirma.GetLandPlzOrt()},
        {"Telefon", m_AdresseFirma.GetTelefon()},
        {"Telefax", m_AdresseFirma.GetTelefax()},
        {"Mobil", m_Person.GetMobiltelefon()},
        {"EMail", m_Person.Email},
        {"Vorzimmer", m_PK.Vorzimmer},
        {"Vorz. Tel.", m_PK.TelVorzimmer},
    };
    for (const auto& [label, value] : geschaeft)
    {
        text(label, 30, links, "0 50");
        text(value, 95, links, "0 50");
        if (std::string(label) == "Telefon" || std::string(label) == "Telefax")
        {
            text("Durchwahl", 195, links, "0 50");
            text(std::string(label) == "Telefon" ? m_Person.Durchwahl : m_Person.DurchwahlFax, 255, links, "0 50");
        }
        links -= 18.75f;
    }
    float rechts = y - 20;
    // Holds rechts by reference and writes at its current value without moving it; the code around
    // the call lowers rechts by h. The text sits 15 below the row's top, the middle of a row of
    // 30.
    auto rechteZeile = [&](const char* label, const std::string& value) {
        text(label, 302.5f, rechts - 15, "0 50");
        text(value, 377.5f, rechts - 15, "0 50");
    };
    rechteZeile("Lebenspartner", m_Partner.GetAnredeName(0));
    Linie(510, rechts, 510, rechts - h, 1, kBlau);
    if (!m_Partner.Geburtsdatum.IsUnset())
        text(m_Partner.Geburtsdatum.StandardText("00.00.0000"), 565, rechts - 15, "100 50");
    rechts -= h;
    const std::pair<const char*, std::string> privat[] = {
        {"Strasse", m_AdressePrivat.Strasse},
        {"Plz / Ort", m_AdressePrivat.GetLandPlzOrt()},
        {"Telefon", m_AdressePrivat.GetTelefon()},
        {"Mobil", m_Person.GetMobiltelefonPrivat()},
        {"EMail", m_AdressePrivat.FirmenEmail},
    };
    Linie(mitte, rechts, 570, rechts, 1, kBlau);
    for (size_t i = 0; i < std::size(privat); ++i)
    {
        rechteZeile(privat[i].first, privat[i].second);
        rechts -= h;
        // Under the last private row the line starts at 25 instead of the middle, which closes
        // both columns.
        Linie(i + 1 == std::size(privat) ? 25 : mitte, rechts, 570, rechts, 1, kBlau);
    }
    y = std::min(rechts, links);

    // 6. Result block.
    Rechteck(40, y - 20, 10, 10, 1, kBlau);
    text("Termin OK", 58, y - 15, "0 50");
    if (m_VMTermin.ID)
        text(Format("%s: %s, %s", m_VMTermin.WdvTyp.c_str(),
                    m_VMTermin.WdvDatum.StandardText("00.00.0000").c_str(), hm(m_VMTermin.WdvZeit).c_str()),
             290, y - 15, "100 50");
    text("Geburtsdatum", 302.5f, y - 15, "0 50");
    if (!m_Person.Geburtsdatum.IsUnset())
        text(m_Person.Geburtsdatum.StandardText("00.00.0000"), 377.5f, y - 15, "0 50");
    y -= h;
    Linie(25, y, 570, y, 1, kBlau);
    // Five boxes in steps of 21 end 15 + 105 = 120 below y, level with the four right-hand rows of
    // 30. A sixth reason would lower the whole block through the min below.
    float boxes = y - 15;
    for (const char* storno : {"Termin STORNO / keine 5 Jahre Restberufsfähigkeit",
                               "Termin STORNO / zu geringe Steuerlast", "Termin STORNO / PK nicht verfügbar",
                               "Termin STORNO / falsche Anschrift", "Termin STORNO / Termin nicht wahrgenommen"})
    {
        Rechteck(40, boxes - s / 2, 10, 10, 1, kBlau);
        text(storno, 58, boxes, "0 50");
        boxes -= 21;
    }
    rechts = y;
    auto rechteZeileMitLinie = [&](const char* label, const std::string& value) {
        rechteZeile(label, value);
        rechts -= h;
        Linie(mitte, rechts, 570, rechts, 1, kBlau);
    };
    // The small field at the right of this row has to be drawn before rechteZeileMitLinie, which
    // moves rechts on to the next row. The same order holds for the "KSt." field.
    Linie(480, rechts, 480, rechts - h, 1, kBlau);
    Linie(520, rechts, 520, rechts - h, 1, kBlau);
    text("Kinder", 485, rechts - 15, "0 50");
    text(m_Steuerdaten.Kinder.Short(), 545, rechts - 15, "50 50");
    rechteZeileMitLinie("Familienstand", m_Steuerdaten.GetFamilienstandText());
    rechteZeileMitLinie("Brutto p.a.", m_PK.BruttoEK.EuroText());
    rechteZeileMitLinie("ZvE p.a.", m_Einkommen.Einkommen.EuroText());
    Linie(480, rechts, 480, rechts - h, 1, kBlau);
    Linie(520, rechts, 520, rechts - h, 1, kBlau);
    text("KSt.", 485, rechts - 15, "0 50");
    text(m_Einkommen.GetKirchensteuersatzString(), 545, rechts - 15, "50 50");
    rechteZeileMitLinie("Steuerlast", m_PK.Steuerlast.EuroText());
    y = std::min(rechts, boxes);
    // The upright lines can only be drawn now that the lower end of both columns is known. The
    // second one starts 20 lower, beneath the title bar.
    Linie(mitte, adressTop, mitte, y, 1, kBlau);
    Linie(372.5f, adressTop - 20, 372.5f, y, 1, kBlau);

    // 7. Remark block.
    titleBar(y, "Bemerkung des FB", nullptr);
    y -= 25;
    if (!m_PK.Situation.empty())
    {
        TiefstesY = y;
        ShowBoxed(m_PK.Situation, 30, y, 540, "left", "");
        y = TiefstesY - 15;
    }

    // 8. Contact history.
    CVMTermin kontakt;
    CQuery cursor(kontakt);
    kontakt.NewQuery("SELECT * FROM %s WHERE IDPerson=%u ORDER BY Datum DESC, Zeit DESC", kontakt.GetFullTableName(),
                     m_Person.ID);
    if (cursor.RowCount() == 0)
    {
        TextY = 40;
        return;
    }
    PdfObjekt->setfont(FontFett, s - 2);
    text("Kontakt", 50, y, "50 0");
    text("Bemerkung", 297.5f, y, "50 0");
    text("Wiedervorlage", 537, y, "50 0");
    PdfObjekt->setfont(FontNormal, s - 2);
    y -= 10;
    float frei = y - 40;
    CVermittler vm;
    // The height left above the frame's lower edge at 40 is tested before a row is fetched. As the
    // newest contacts come first, the oldest are left out when the page is full; no second page is
    // begun.
    while (frei > 0 && cursor.GetRowData())
    {
        vm.Seek(int(kontakt.IDTerminleger));
        text(kontakt.Datum.StandardText("00.00.0000"), 50, y, "50 0");
        text(TrimLeft(Format("%s %s %s", kontakt.KontaktTyp.c_str(), hm(kontakt.Zeit).c_str(),
                             vm.GetInitialien().c_str())),
             50, y - 10, "50 0");
        if (!kontakt.WdvDatum.IsUnset())
            text(kontakt.WdvDatum.StandardText("00.00.0000"), 537, y, "50 0");
        text(TrimLeft(Format("%s %s", kontakt.WdvTyp.c_str(), hm(kontakt.WdvZeit).c_str())), 537, y - 10, "50 0");
        TiefstesY = y;
        ShowBoxed(kontakt.Bemerkung, 90, y, 410, frei, "left", "");
        // Date and type take two lines, at y and y - 10, so an entry uses at least 25 even without
        // a remark: from 200 the next starts at 175, or at 145 when the remark reaches down to
        // 160.
        y = std::min(y - 10, TiefstesY) - 15;
        frei = y - 40;
    }
    PdfObjekt->setfont(FontNormal, s);
    TextY = 40;
}
