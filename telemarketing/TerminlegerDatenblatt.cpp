/*
 * Prints a data sheet for each prospect in m_IDs, combining stored data with ruled fields left
 * empty for handwriting. Pdf loads the records of one prospect into the members, and PdfPageHeader
 * then draws the whole sheet from them, not just a heading. The y values count upwards from the
 * foot of the page, so moving down means subtracting. The upper part uses fixed distances, the
 * lower part moves on by Zeilenhoehe.
 */
#include "telemarketing/TerminlegerDatenblatt.h"

#include "core/Escape.h"

namespace
{
constexpr const char* kBlau = "000099";
} // namespace

// position is the PDFlib option for the reference point within the text: 50 0 centres it
// horizontally on x, with y at its lower edge.
void CTerminlegerDatenblatt::text(const std::string& text, float x, float y, const char* position)
{
    PdfObjekt->fit_textline(text, x, y, std::string("position {") + position + "}");
}

// The height reaches LinieWaagrecht through the shared member TextY, which therefore keeps the
// value of the last line drawn.
void CTerminlegerDatenblatt::unterstrich(float x1, float x2, float y, float width)
{
    TextY = y;
    LinieWaagrecht(x1, x2, width, kBlau);
}

void CTerminlegerDatenblatt::Pdf()
{
    for (int id : m_IDs)
    {
        // The prospect has to be loaded first, because the keys for person, addresses, tax data
        // and income come from it. The same members serve for each prospect in turn.
        m_PK.Seek(id);
        m_Person.Seek(int(m_PK.IDPerson));
        m_AdresseFirma.Seek(int(m_PK.IDAdrFirma));
        m_AdressePrivat.Seek(int(m_PK.IDAdrPrivat));
        // The partner hangs on the private address, which must be loaded before; without one, key
        // 0 is looked up.
        m_Partner.Seek(m_AdressePrivat.ID ? m_AdressePrivat.GetLebenspartner() : 0);
        m_Steuerdaten.GetByIDAdr(m_PK.IDAdrPrivat);
        m_Einkommen.GetByIDAdr(m_PK.IDAdrPrivat);
        PdfPageHeader();
        PdfPageFooter("");
    }
}

void CTerminlegerDatenblatt::PdfPageHeader()
{
    // 1. Page set-up.
    CPDF::PdfPageHeader();
    LinkerRand = 25;
    RechterRand = 570;
    const float s = Schriftgroesse;

    // 2. Head.
    PdfObjekt->setfont(FontNormal, s);
    text(m_Terminleger.GetName(), 25, 815);
    text(m_PK.Zugewiesen.StandardText(), 25, 805);
    PdfObjekt->setfont(FontFett, s + 4);
    text("Marketing Datenblatt", HCenter(), 805, "50 0");
    PdfObjekt->setfont(FontNormal, s);
    unterstrich(25, 570, 805, 2);
    PdfObjekt->setfont(FontFett, s + 4);
    text(m_Person.GetAnredeName(0), 25, 775);
    // Base line for both address columns; their rows are given as distances from it, so changing
    // it moves the two together with the appointment fields.
    const float Y = 755;

    // 3. Business column.
    PdfObjekt->setfont(FontFett, s);
    text("Adresse geschäftlich:", 25, Y);
    PdfObjekt->setfont(FontNormal, s);
    auto zeile = [&](float y, const char* label, const std::string& value) {
        text(label, 25, y);
        text(value, 100, y);
        unterstrich(100, 345, y);
    };
    // Draws a row with two label and value pairs. fett applies to both values only, and the normal
    // font is set again at the end because the following rows rely on it.
    auto doppelt = [&](float y, const char* label, const std::string& left, const char* label2,
                       const std::string& right, bool fett) {
        text(label, 25, y);
        text(label2, 201, y);
        PdfObjekt->setfont(fett ? FontFett : FontNormal, s);
        text(left, 100, y);
        text(right, 255, y);
        PdfObjekt->setfont(FontNormal, s);
        unterstrich(100, 196, y);
        unterstrich(255, 345, y);
    };
    zeile(Y - 15, "Firma", m_AdresseFirma.GetName());
    zeile(Y - 35, "Strasse", m_AdresseFirma.Strasse);
    zeile(Y - 65, "Plz, Ort", m_AdresseFirma.GetLandPlzOrt());
    unterstrich(25, 345, Y - 80);
    text("Position", 25, Y - 100);
    text(m_Person.Position, 100, Y - 100);
    text("Branche", 201, Y - 100);
    // The box is 90 wide, matching the underline from 255 to 345, so a long Branche is kept within
    // its field.
    ShowBoxed(m_PK.Branche, 255, Y - 100, 90, "left", "");
    unterstrich(100, 196, Y - 100);
    unterstrich(255, 345, Y - 100);
    text("Geburtsdatum", 25, Y - 120);
    text(m_Person.Geburtsdatum.StandardText(), 100, Y - 120);
    // This row is written out because only the mobile number is bold, whereas doppelt would make
    // the date of birth bold too.
    text("Mobil", 201, Y - 120);
    PdfObjekt->setfont(FontFett, s);
    text(m_Person.GetMobiltelefon(), 255, Y - 120);
    PdfObjekt->setfont(FontNormal, s);
    unterstrich(100, 196, Y - 120);
    unterstrich(255, 345, Y - 120);
    doppelt(Y - 140, "Telefon", m_AdresseFirma.GetTelefon(), "Durchwahl", m_Person.Durchwahl, true);
    doppelt(Y - 160, "Telefax", m_AdresseFirma.GetTelefax(), "Durchwahl", m_Person.DurchwahlFax, false);
    zeile(Y - 180, "Email", m_Person.Email);
    doppelt(Y - 200, "Vorzimmer", m_PK.Vorzimmer, "Vorz. Tel.", m_PK.TelVorzimmer, false);

    // 4. Private column.
    PdfObjekt->setfont(FontFett, s);
    text("Adresse privat:", 350, Y);
    PdfObjekt->setfont(FontNormal, s);
    // The distances 35, 65 and 100 to 200 repeat those of the business column, so the rows of both
    // columns stand level: Plz, Ort is at 755 - 65 = 690 on either side.
    const std::pair<float, std::pair<const char*, std::string>> privat[] = {
        {15, {"Lebenspartner", m_Partner.GetAnredeName(0)}},
        {35, {"Strasse", m_AdressePrivat.Strasse}},
        {65, {"Plz, Ort", m_AdressePrivat.GetLandPlzOrt()}},
        {100, {"Telefon", m_AdressePrivat.GetTelefon()}},
        {120, {"Mobil", m_Person.GetMobiltelefonPrivat()}},
        {140, {"Email", m_AdressePrivat.FirmenEmail}},
        {160, {"Familienstand", m_Steuerdaten.GetFamilienstandText()}},
        {180, {"Kinder", m_Steuerdaten.Kinder.Short()}},
        {200, {"Adress-Quelle", m_PK.Adressquelle}},
    };
    for (const auto& [abstand, feld] : privat)
    {
        text(feld.first, 350, Y - abstand);
        text(feld.second, 435, Y - abstand);
        unterstrich(435, 570, Y - abstand);
    }
    unterstrich(350, 570, Y - 80);

    // 5. Appointment fields.
    unterstrich(25, 570, Y - 210, 2);
    // A is 535 and T is 530. The tick boxes start at T - 10 and their texts at A - 15, both 520
    // for the first, and each further pair lies 15 lower.
    const float A = Y - 220, T = A - 5;
    const char* orte[] = {"Geschäft", "Privat", "anderer Ort"};
    for (int i = 0; i < 3; ++i)
    {
        Rechteck(435, T - 10 - 15 * i, 10, 10, 1, kBlau);
        text(orte[i], 450, A - 15 - 15 * i);
    }
    unterstrich(100, 345, A, 1);
    const char* tage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    // The seven days share the width from 100 to 345, 35 each. Their centres run from 117.5 for Mo
    // to 327.5 for So; the outer lines go down 46 to frame the writing space, the inner ones only
    // 15.
    for (int i = 0; i < 7; ++i)
        text(tage[i], 117.5f + 35 * i, A - 16, "50 0");
    Linie(100, T, 100, T - 46, 1, kBlau);
    Linie(345, T, 345, T - 46, 1, kBlau);
    for (int i = 1; i < 7; ++i)
        Linie(100 + 35.0f * i, T, 100 + 35.0f * i, T - 15, 1, kBlau);
    unterstrich(100, 345, A - 16, 1);
    // From here y is carried along, so a different Zeilenhoehe shifts all that follows, down to
    // the foot.
    float y = A - 16 - Zeilenhoehe;
    PdfObjekt->setfont(FontFett, s + 4);
    text("Termin:", 25, y);
    PdfObjekt->setfont(FontNormal, s);
    y -= 2 * Zeilenhoehe;
    unterstrich(100, 345, y, 1);
    y -= 3 * Zeilenhoehe;
    text("Anderer Ort:", 25, y);
    y -= Zeilenhoehe;
    unterstrich(25, 570, y, 2);

    // 6. Income line.
    y -= 2 * Zeilenhoehe;
    // x is the place of the label, wertX that of the value, and the underline runs from wertX to
    // bis.
    const struct
    {
        const char* label;
        float x, wertX, bis;
        std::string wert;
    } einkommen[] = {
        {"Brutto EK", 25, 80, 160, m_PK.BruttoEK.Str(0)},
        {"Zu versteuern", 170, 240, 320, m_Einkommen.Einkommen.Str(0)},
        {"Steuerlast", 330, 380, 460, m_PK.Steuerlast.Str(0)},
        {"Kirchensteuer", 470, 540, 570, m_Einkommen.GetKirchensteuersatzString()},
    };
    for (const auto& e : einkommen)
    {
        text(e.label, e.x, y);
        text(e.wert, e.wertX, y);
        unterstrich(e.wertX, e.bis, y);
    }

    // 7. Contact table, left empty.
    y -= 2 * Zeilenhoehe;
    text("Kontakt", 65, y, "50 0");
    text("Bemerkung", HCenter() - 5, y, "50 0");
    text("Wiedervorlage", 530, y, "50 0");
    unterstrich(25, 570, y, 1);
    // The column lines end at y - 350 and the closing line is given y - 345, the same difference
    // of 5 as at the top, where they start at y - 5 below a line given y.
    Linie(105, y - 5, 105, y - 350, 1, kBlau);
    Linie(490, y - 5, 490, y - 350, 1, kBlau);
    unterstrich(25, 570, y - 345, 1);

    // 8. Foot.
    y -= 345 + 3 * Zeilenhoehe;
    Rechteck(25, y - 2, 10, 10, 1, kBlau);
    text("KI", 40, y);
    Rechteck(75, y - 2, 10, 10, 1, kBlau);
    text("Erledigt", 90, y);
    // Leaves TextY at the foot row instead of at the last underline, before Pdf goes on to the
    // page footer.
    TextY = y;
}
