/*
 * Lays out the chosen pictures, one per page, in a single pass. Pdf first fixes the page geometry
 * from the orientation, then loads each picture, opens its page, places picture and file name, and
 * ends the page. Paths that fail to load are gathered in Unlesbar and reported after the loop, so
 * one bad picture does not stop the others.
 */
#include "family/kvimmoass/records/PicturePDF.h"

#include "platform/afxbase/MessageBox.h"

#include <filesystem>

void CPicturePDF::Pdf()
{
    // Cleared first, so a second run does not report the failures of the one before.
    Unlesbar.clear();
    if (Querformat)
    {
        // A4 in PDF points; the two sides swap for landscape.
        Papierbreite = 842;
        Papierhoehe = 595;
    }
    else
    {
        Papierbreite = 595;
        Papierhoehe = 842;
    }
    // The margins depend on the paper size and so follow it: portrait gives a right edge of 535
    // and a first line at 792, landscape 782 and 545.
    LinkerRand = 60;
    RechterRand = Papierbreite - 60;
    UntererRand = 50;
    ErsteZeile = Papierhoehe - 50;
    const float namensZeile = 3 * Schriftgroesse;
    for (const std::string& bild : Bilder)
    {
        // Loading comes before the page header, so an unreadable picture leaves no empty page
        // behind.
        const int image = PdfObjekt->load_image("auto", bild, "");
        if (image < 0)
        {
            Unlesbar.push_back(bild);
            continue;
        }
        PdfPageHeader();
        // Room is kept below the picture for its name and the footer. With font size 10 the box
        // starts at 50 + 20 + 30 = 100 and in portrait measures 475 by 692.
        const float unten = UntererRand + 2 * Schriftgroesse + namensZeile;
        const float breite = RechterRand - LinkerRand;
        const float hoehe = ErsteZeile - unten;
        PdfObjekt->fit_image(image, LinkerRand, unten,
                             "boxsize {" + std::to_string(breite) + " " + std::to_string(hoehe) +
                                 "} position {50 50} fitmethod meet");
        PdfObjekt->close_image(image);
        PdfObjekt->setfont(FontNormal, Schriftgroesse);
        // At font size 10 the name sits at 100 - 30 + 10 = 80, between the picture's lower edge at
        // 100 and the footer position at 60.
        PdfObjekt->fit_textline(std::filesystem::path(bild).filename().string(), LinkerRand + breite / 2,
                                unten - namensZeile + Schriftgroesse, "position {50 0}");
        TextY = UntererRand + Schriftgroesse;
        if (Fusszeile)
            PdfPageFooter("");
        else
            PdfObjekt->end_page();
    }
    if (!Unlesbar.empty())
    {
        std::string text = "Diese Bilder konnten nicht gelesen werden und fehlen im Dokument:";
        for (const std::string& bild : Unlesbar)
            text += "\n" + bild;
        AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION);
    }
}
