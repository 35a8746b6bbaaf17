/*
 * Prints the consent form as a single page. The addresses of the buyers and of the expert are
 * looked up first; then the page is drawn from top to bottom, with TextY as the shared cursor that
 * the local helpers read and nl moves down. Missing records do not stop the output: their fields
 * are still drawn, from empty records.
 */
#include "immoass/property/KFWEinwilligung.h"

#include "immoass/property/ABEinbaukueche.h"
#include "immoass/property/Einverstaendnis.h"
#include "immoass/property/Immobilie.h"
#include "family/kvimmoass/records/Adresse.h"
#include "platform/afxbase/Resource.h"
#include "family/kvimmoass/records/Person.h"

#include <cstdio>
#include <optional>

namespace
{
constexpr float kFeldTiefe = 12;

// A record that is not found prints as a fresh one: empty.
CAdresse adresseMitID(int id)
{
    // Both failures return a new object and not a, so nothing a failed Seek may have left in it
    // reaches the page.
    CAdresse a;
    if (id == 0 || !a.Seek(id))
        return CAdresse();
    return a;
}
} // namespace

void CKFWEinwilligung::Pdf()
{
    if (!Immobilie)
        return;
    CImmobilie& i = *Immobilie;
    PDFlib& p = *PdfObjekt;

    CErwerber* e1 = i.GetErwerber(0);
    CErwerber* e2 = i.GetErwerber(1);
    // A filled optional means that the buyer exists, even if the address is not found. A second
    // buyer without an address thus still gets a column, printed from an empty record.
    std::optional<CAdresse> a1, a2;
    if (e1)
        a1 = adresseMitID(int(e1->IDAdr));
    if (e2)
        a2 = adresseMitID(int(e2->IDAdr));
    CAdresse sachv = adresseMitID(i.IDKFWSachv);
    CPerson person;
    // Only an expert address that was found is asked for its person. If that lookup fails, the
    // person is reset to a fresh record.
    const int idPerson = sachv.ID ? sachv.GetIDPerson() : 0;
    if (idPerson == 0 || !person.Seek(idPerson))
        person = CPerson();

    p.begin_page(Papierbreite, Papierhoehe);
    PrintHintergrundbild(false);
    LinkerRand = 60;
    RechterRand = Papierbreite - 60;
    Schriftgroesse = 9;
    Zeilenhoehe = 9;
    // The page is opened here and not through PdfPageHeader, so this method also sets the margins
    // and sizes and counts the page itself.
    ++Seitenzaehler;
    TextY = 735;
    const float x1 = LinkerRand + 10, x2 = LinkerRand + 300;
    auto text = [&](const std::string& t, float x) { AngebotText(*this, t, x); };
    // Draws the left, bottom and right sides; the top stays open. It starts at the current TextY,
    // so it has to run before nl leaves the value's line.
    auto rahmen = [&](float a, float b) {
        p.moveto(a, TextY);
        p.lineto(a, TextY - kFeldTiefe);
        p.lineto(b, TextY - kFeldTiefe);
        p.lineto(b, TextY);
        p.stroke();
    };
    auto feld = [&](const char* label, const std::string& w1, const std::string* w2) {
        text(label, LinkerRand);
        nl(1.3f);
        text(w1, x1);
        if (w2)
            text(*w2, x2);
        rahmen(LinkerRand, RechterRand);
        nl(3.5f);
    };
    // The first applicant's postcode and town get a frame each; the second applicant's come as one
    // string inside the wider frame.
    auto plzZeile = [&](const std::string& plz, const std::string& ort, const std::string* zweite) {
        text("PLZ", LinkerRand);
        text("Wohnort", LinkerRand + 85);
        nl(1.3f);
        text(plz, x1);
        text(ort, LinkerRand + 95);
        if (zweite)
            text(*zweite, x2);
        rahmen(LinkerRand, LinkerRand + 70);
        rahmen(LinkerRand + 85, RechterRand);
        nl(3.5f);
    };

    // A logo that cannot be loaded is left out.
    // The program's pictures are the resource folder's.
    const int logo = p.load_image("jpeg", kvafx::ResourceFolder() + "/pictures/KFW.jpg", "");
    if (logo > -1)
    {
        // The logo is scaled to fit a box of 75 by 27.25 points with its proportions kept (meet)
        // and placed at the box's right edge.
        char optionen[96];
        std::snprintf(optionen, sizeof optionen, "boxsize {%f %f} position 100 fitmethod meet", 75.0, 27.25);
        p.fit_image(logo, LinkerRand + 395, TextY + 35, optionen);
        p.close_image(logo);
    }

    p.setfont(FontFett, Schriftgroesse + 5);
    text("Einwilligung zur Übermittlung und Nutzung vorhabenbezogener Daten", LinkerRand);
    nl(6.0f);
    p.setfont(FontFett, Schriftgroesse + 2);
    text("Antragsteller", LinkerRand);
    nl(1.3f);
    p.setfont(FontNormal, Schriftgroesse);

    const CAdresse leer;
    const CAdresse& b1 = a1 ? *a1 : leer;
    std::string zweit[4];
    if (a2)
        zweit[0] = a2->GetNachname(0), zweit[1] = a2->GetVorname(0), zweit[2] = a2->GetStrasse(),
        zweit[3] = OrtZeile(a2->Plz, a2->Ort);
    // The pointers refer into zweit, which has to outlive the calls; null tells the helpers to
    // leave out the second column.
    auto zweiter = [&](int n) { return a2 ? &zweit[n] : nullptr; };
    feld("Name", a1 ? a1->GetNachname(0) : "", zweiter(0));
    feld("Vorname", a1 ? a1->GetVorname(0) : "", zweiter(1));
    feld("Straße/Hausnummer", b1.GetStrasse(), zweiter(2));
    plzZeile(b1.Plz, b1.Ort, zweiter(3));
    nl(2.0f);

    p.setfont(FontFett, Schriftgroesse + 2);
    text("Sachverständiger", LinkerRand);
    nl(1.5f);
    p.setfont(FontNormal, Schriftgroesse);
    feld("Name", person.GetName(0), nullptr);
    feld("Firma/Unternehmen", sachv.FirmenName, nullptr);
    feld("Straße/Hausnummer", sachv.GetStrasse(), nullptr);
    plzZeile(sachv.Plz, sachv.Ort, nullptr);
    nl(2.0f);

    p.setfont(FontFett, Schriftgroesse + 2);
    text("Nutzung des Objektes", LinkerRand);
    nl(2.0f);
    p.setfont(FontNormal, Schriftgroesse);
    // Both boxes can be ticked: with 100 m² of which 40 are used by the owner, the remainder
    // counts as let. With 100 of 100 only the second is ticked, with 0 of 0 neither.
    Checkbox(LinkerRand, TextY, "Vermietung", i.Wohnflaeche.value > i.FlaecheSelbstgenutzt.value, 0.5f);
    Checkbox(LinkerRand + 100, TextY, "Eigennutzung", i.FlaecheSelbstgenutzt.value > 0, 0.5f);
    nl(4.0f);
    AngebotBox(*this,
               "Ich/Wir willige/n ein, dass der oben genannte Sachverständige alle erforderlichen Daten zum "
               "Zwecke der Prüfung der Förderfähigkeit durch Eingabe in das EBS-Prüftool an die KfW "
               "übermittelt und die KfW diese Daten zum Zwecke der Prüfung der Förderfähigkeit des Vorhabens "
               "verarbeiten und nutzen darf.",
               LinkerRand, RechterRand - LinkerRand);
    nl(3.0f);
    AngebotBox(*this,
               "Mit der Bitte um Ausstellung der KFW-Online-Bestätigung und dem Entwurf des Kaufvertrages für " +
                   i.Ort + ", " + i.Strasse + ", Wohnung " + i.Einheit + ".",
               LinkerRand, RechterRand - LinkerRand);
    nl(8.0f);

    p.setfont(FontNormal, Schriftgroesse);
    text("___________________________________", LinkerRand);
    text("______________________________________________________", 260);
    nl(1.0f);
    text("Ort, Datum", LinkerRand + 70);
    // {50 0} centres the caption on x = 396, below the signature line.
    p.fit_textline("Unterschrift Antragsteller/Kreditnehmer", 396, TextY, "position {50 0}");
    nl(4.0f);
    PdfPageFooter();
}
