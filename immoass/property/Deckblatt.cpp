/*
 * Prints the cover from top to bottom and passes the vertical position along in TextY.
 * DeckblattDrucken creates the page object, gives it the picture folder, ties it to the document
 * and then calls Pdf, which prints nothing without a property. The picture comes either from bytes
 * in memory through a virtual file or from a file on disk, and both ways meet in the same placing
 * code.
 */
#include "immoass/property/Deckblatt.h"

#include "core/Escape.h"
#include "immoass/property/GespeichertesBild.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/Immobilie.h"
#include "platform/afxbase/Resource.h"

#include <cstdio>

namespace
{
const char* const kVirtuelleDatei = "vfile.JPG";

// The blocks follow "für", which takes the accusative: a salutation line "Herr" reads "Herrn".
std::string fuerAnreden(const std::string& bloecke)
{
    std::string aus;
    size_t start = 0;
    for (;;)
    {
        const size_t ende = bloecke.find('\n', start);
        // On the last line ende is npos and is passed on as the length, so substr takes the rest.
        // "Herr\nFrau" becomes "Herrn\nFrau"; a line such as "Herr Dr." stays as it is.
        const std::string zeile = bloecke.substr(start, ende == std::string::npos ? ende : ende - start);
        aus += Trim(zeile) == "Herr" ? "Herrn" : zeile;
        if (ende == std::string::npos)
            return aus;
        aus += '\n';
        start = ende + 1;
    }
}
} // namespace

void CDeckblatt::Pdf()
{
    if (!Immobilie)
        return;
    CImmobilie& immo = *Immobilie;
    RechterRand = 520;
    float breite = 400, hoehe = breite * 6 / 8, x = (Papierbreite - breite) / 2;
    const float mitte = Papierbreite / 2;
    auto zentriert = [&](const std::string& text) {
        PdfObjekt->fit_textline(text, mitte, TextY, "position {50 0}");
    };

    PdfObjekt->begin_page(Papierbreite, Papierhoehe);
    PrintHintergrundbild(true);
    ++Seitenzaehler;
    TextY = 730;
    Zeilenhoehe = 20;

    const bool einer = immo.GetErwerberAnzahl() == 1;
    PdfObjekt->setfont(FontFett, 20);
    zentriert(immo.Finanzierungsvorschlag);
    nl(einer ? 2.0f : 1.2f);
    zentriert("für");
    nl(1.5f);
    if (einer)
        nl(4.0f);

    PdfObjekt->setfont(FontNormal, 20);
    // TiefstesY starts at the current line and is read back after the box, so that what follows is
    // placed from the end of the buyers' text.
    TiefstesY = TextY;
    ShowBoxed(fuerAnreden(ReplaceEachOnce(immo.listErwerber(1), "<BR>", "\n")), 0, TextY, Papierbreite, "center",
              "");
    TextY = TiefstesY;
    nl(2.0f);

    // A stored picture whose bytes do not load leaves the cover without picture; the default
    // file stands in only for a property that has none stored.
    int bild = -1;
    bool virtuell = false;
    CImmoBild bilder;
    const unsigned k = bilder.Get(unsigned(immo.ID), 0);
    std::optional<std::string> jpeg = k ? GespeichertesJpeg(k) : std::nullopt;
    // The optional tells two cases apart: without a value the default file is loaded, while an
    // empty string means a stored picture without usable bytes and leaves bild at -1.
    if (jpeg)
    {
        if (!jpeg->empty())
        {
            PdfObjekt->create_pvf(kVirtuelleDatei, jpeg->data(), jpeg->size(), "");
            virtuell = true;
            bild = PdfObjekt->load_image("jpeg", kVirtuelleDatei, "");
        }
    }
    else
    {
        if (immo.DeckblattBild.empty())
            immo.DeckblattBild = Programmpfad + "pictures/Deckblatt.jpg";
        bild = PdfObjekt->load_image("jpeg", immo.DeckblattBild, "");
    }
    if (bild >= 0)
    {
        const float iw = static_cast<float>(PdfObjekt->get_value("imagewidth", bild));
        const float ih = static_cast<float>(PdfObjekt->get_value("imageheight", bild));
        // Only a picture smaller than the box both ways shrinks it, so that it isn't enlarged: 240
        // x 100 gives a box of 240 x 180 and prints at its own size.
        if (iw < breite && ih < hoehe)
        {
            breite = iw;
            hoehe = breite * 6 / 8;
            x = (Papierbreite - breite) / 2;
        }
        char optionen[96];
        std::snprintf(optionen, sizeof optionen, "boxsize {%f %f} position 50 fitmethod meet", breite, hoehe);
        // The box is centred between the current line and height 200, where the agent's block
        // starts. With TextY at 500 and a height of 300 its lower edge is at 200.
        PdfObjekt->fit_image(bild, x, (TextY + 200) / 2 - hoehe / 2, optionen);
        PdfObjekt->close_image(bild);
        nl(2.0f);
    }
    // The virtual file reads straight from the bytes in jpeg, so it is deleted only after the
    // image is closed and while jpeg still exists.
    if (virtuell)
        PdfObjekt->delete_pvf(kVirtuelleDatei);

    if (!immo.Vermittler.empty())
    {
        TextY = 200;
        nl(2.0f);
        PdfObjekt->setfont(FontNormal, 20);
        if (!Trim(immo.Vermittler).empty())
        {
            zentriert("überreicht von");
            nl(2.0f);
        }
        zentriert(immo.Vermittler);
    }

    // The cover carries the product line but no page number.
    const int mitNummer = immo.SeitenzahlDrucken;
    const int kopfMitNummer = Objektkopf ? Objektkopf->SeitenzahlenDrucken : 0;
    // Property and page head are shared with the document's other pages, so both switches are put
    // back after the footer.
    immo.SeitenzahlDrucken = 0;
    if (Objektkopf)
        Objektkopf->SeitenzahlenDrucken = 0;
    PdfPageFooter();
    immo.SeitenzahlDrucken = mitNummer;
    if (Objektkopf)
        Objektkopf->SeitenzahlenDrucken = kopfMitNummer;
}

void DeckblattDrucken(CImmoassPDF& dokument, int code)
{
    auto* seite =
        static_cast<CDeckblatt*>(dokument.SeitenobjektAnlegen(code, std::make_unique<CDeckblatt>()));
    seite->Programmpfad =
        dokument.Programmverzeichnis.empty() ? kvafx::ResourceFolder() + "/" : dokument.Programmverzeichnis;
    dokument.SeiteWeiter();
    seite->Assign(&dokument);
    seite->Pdf();
}
