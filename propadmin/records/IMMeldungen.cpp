/*
 * Prints two notices about a unit as PDF: one for its purchase on two pages, one for its sale on
 * three. Both Pdf() methods load the records linked to m_Einheit, settle the letter paper, draw
 * page 1 and then call the method for the next page, so the later pages rely on what Pdf() has
 * loaded. Rows are placed at TextY, which nl() moves down; a boxed text of unknown height leaves
 * its lower end in TiefstesY, from where the next row goes on. The footer call closes a page
 * before the next one begins.
 */
#include "propadmin/records/IMMeldungen.h"

#include "core/Datum.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "core/Money.h"
#include "core/Zeit.h"
#include "platform/afxbase/MessageBox.h"

#include <iterator>

namespace
{
std::string heute()
{
    CDatum d;
    d.Today();
    return d.Str(DATUM_STANDARD);
}

CDatum heutigesDatum()
{
    CDatum d;
    d.Today();
    return d;
}

std::string janein(int wert)
{
    return wert ? "Ja" : "Nein";
}

// The address block with its vertical tabs as line breaks.
std::string briefkopf(CAdresse& adresse)
{
    // Going byte by byte does not harm umlauts: 0x0b occurs neither inside a UTF-8 multi-byte
    // character nor as a letter of a single-byte code page.
    std::string text = adresse.Briefkopf();
    std::string aus;
    for (char c : text)
        aus += c == '\x0b' ? std::string("\r\n") : std::string(1, c);
    return aus;
}

// Loads the row of the ID on the unit's connection; an ID of 0 leaves the record empty.
void laden(CTabelle& tabelle, CDatenbank* db, int id)
{
    // The connection has to be set before Seek reads through it. The records are members, so the
    // Blank branch also removes what an earlier run of the same object loaded: a unit without a
    // notary does not show the one before.
    tabelle.SetDatabase(db);
    if (id)
        tabelle.Seek(id);
    else
        tabelle.Blank();
}

// Page frame of both notices: 555 x 812 points, margins 30/525, the owner's letter paper.
void seitenrahmen(CPDF& pdf, const std::string& papier)
{
    // Set anew for every page that comes through here, because the sale notice narrows Zeilenhoehe
    // to 8 after its page head. The right margin comes to 555 - 30 = 525.
    pdf.Papierbreite = 555;
    pdf.Papierhoehe = 812;
    pdf.Zeilenhoehe = 10;
    pdf.Schriftgroesse = 10;
    pdf.LinkerRand = 30;
    pdf.RechterRand = pdf.Papierbreite - pdf.LinkerRand;
    // The page has to be open before PrintBriefpapier, since PDFlib places pictures only on an
    // open page.
    pdf.PdfObjekt->begin_page(pdf.Papierbreite, pdf.Papierhoehe);
    // Every page takes the letter paper of page 1; the footer still counts the real page.
    const int seite = pdf.Seitenzaehler + 1;
    // Example for the second page: the counter stands at 1, so `seite` is 2; PrintBriefpapier sees
    // 1 and the counter is 2 afterwards. This is also where the page is counted.
    pdf.Seitenzaehler = 1;
    pdf.PrintBriefpapier(papier);
    pdf.Seitenzaehler = seite;
    pdf.TextY = 800;
    pdf.TiefstesY = 800;
}

// Checks the owner's picture once: an unreadable one is named and the company's is used. The
// picture's handle goes to `bild`.
std::string eigentuemerPapier(CPDF& pdf, const std::string& papier2H, int& bild)
{
    std::string papier = IMBriefpapierDesEigentuemers(papier2H);
    bild = -1;
    // Nothing is loaded when pdf.Briefpapier is unset or the owner has no paper of their own. The
    // result is then "" and `bild` stays at -1, so the callers register no picture.
    if (!pdf.Briefpapier || papier.empty())
        return "";
    bild = pdf.PdfObjekt->load_image("auto", papier, "");
    // PDFlib reports a failed load as a negative handle, while 0 is a valid one; hence the test
    // for below 0 and not for zero.
    if (bild < 0)
    {
        AfxMessageBox(Format("Das Briefpapier \"%s\" kann nicht gelesen werden.", papier.c_str()).c_str(),
                      MB_ICONWARNING);
        return "";
    }
    return papier;
}
} // namespace

void IMTrennlinie(CPDF& pdf, float breite)
{
    // Width, colour and cap are set before moveto because PDFlib accepts no such changes while a
    // path is being built. Width and colour go back to 1 and black after the stroke; the round
    // line cap stays set for the rest of the page.
    PDFlib& p = *pdf.PdfObjekt;
    p.setlinewidth(breite);
    p.setcolor("stroke", "rgb", 0, 0, 0.6f, 0);
    p.setlinecap(1);
    p.moveto(pdf.LinkerRand, pdf.TextY);
    p.lineto(pdf.RechterRand, pdf.TextY);
    p.stroke();
    p.setlinewidth(1);
    p.setcolor("stroke", "rgb", 0, 0, 0, 0);
}

std::string IMBriefpapierDesEigentuemers(const std::string& papier2H)
{
    // The text "nicht hinterlegt" in the field stands for no picture and is turned into an empty
    // path. The comparison is exact apart from blanks at the ends, so another spelling would be
    // taken for a file name.
    std::string papier = Trim(papier2H);
    return papier == "nicht hinterlegt" ? "" : papier;
}

// --- purchase notice -------------------------------------------------------------------------

CIMAnkaufsmeldung::CIMAnkaufsmeldung() = default;
CIMAnkaufsmeldung::~CIMAnkaufsmeldung() = default;

// Leaves TextY where it is, so a label and its value can be put on the same row by two calls; the
// caller steps on with nl().
void CIMAnkaufsmeldung::zeile(const std::string& text, float x)
{
    PdfObjekt->fit_textline(text, x, TextY, "position {0 0}");
}

// Wraps the text within the width `w` and, like zeile(), does not move TextY. A row with a box
// therefore needs aufTiefstes() before nl(), or the next row would be written over the wrapped
// lines.
void CIMAnkaufsmeldung::box(const std::string& text, float x, float w)
{
    ShowBoxed(text, x, TextY, w, "left", "");
}

// A box is given as x and y of its lower left corner, width and height. The rectangles form one
// path that is filled and stroked at once, so `anzahl` must be at least 1: PDFlib rejects
// fill_stroke without a path. It has to run before the texts, which the grey would cover, and it
// leaves the fill black for them.
void CIMAnkaufsmeldung::graueKaesten(const float (*kaesten)[4], int anzahl)
{
    PDFlib& p = *PdfObjekt;
    p.setcolor("fill", "rgb", 240 / 255.0f, 240 / 255.0f, 240 / 255.0f, 0);
    p.setcolor("stroke", "rgb", 0, 0, 0, 0);
    p.setlinewidth(0.5f);
    for (int i = 0; i < anzahl; ++i)
        p.rect(kaesten[i][0], kaesten[i][1], kaesten[i][2], kaesten[i][3]);
    p.fill_stroke();
    p.setcolor("fill", "rgb", 0, 0, 0, 0);
}

// Begins a new page through seitenrahmen(), so the one before must be closed and m_Papier must be
// settled. The normal font is selected on return.
void CIMAnkaufsmeldung::PdfPageHeader()
{
    seitenrahmen(*this, m_Papier);
    PDFlib& p = *PdfObjekt;
    p.setlinewidth(0.5f);
    p.moveto(0, TextY);
    p.lineto(Papierbreite, TextY);
    p.stroke();
    nl(6);
    p.setfont(FontFett, Schriftgroesse + 6);
    p.show_xy(m_Titel, TextX, TextY);
    nl(2);
    p.moveto(0, TextY);
    p.lineto(Papierbreite, TextY);
    p.stroke();
    nl(2);
    p.setfont(FontNormal, Schriftgroesse);
}

// Expects m_Einheit to be loaded and connected: its connection is handed to the other records, and
// its IDs say which ones to load.
void CIMAnkaufsmeldung::Pdf()
{
    CDatenbank* db = m_Einheit.GetDatabase();
    const CDatum stichtag = heutigesDatum();
    // The building comes first, since the owner and both managers are found through its IDs.
    laden(m_Objekt, db, m_Einheit.IDIMObjekt);
    // IDAEigentum is the ID of an address, so the owner record is sought by address and not by its
    // own key as laden() does.
    m_Eigentuemer.SetDatabase(db);
    m_Eigentuemer.SeekAdresse(m_Objekt.IDAEigentum);
    laden(m_Notar, db, m_Einheit.IDNotarPA);
    laden(m_Verkaeufer, db, m_Einheit.IDVoreigentuemer);
    // Without a previous owner an empty person is assigned, so no birth date is left over from an
    // earlier run.
    m_VerkaeuferPerson = m_Einheit.IDVoreigentuemer ? m_Verkaeufer.GetPerson() : CPerson();
    laden(m_Vermittler, db, m_Einheit.IDEkVermittler);
    {
        m_Einheit.SetDatabase(db);
        // The tenant is the one of the rent found for today's date. Without such a rent the
        // address is empty, laden() gets the ID 0 and blanks m_Mieter, and page 2 recognises this
        // by m_Mieter.ID.
        CIMMiete soll = m_Einheit.GetMieteStatusStichtag(1, stichtag);
        CAdresse mieter = soll.ID ? soll.GetMieter() : CAdresse();
        laden(m_Mieter, db, int(mieter.ID));
    }
    laden(m_SE, db, m_Objekt.IDASE);
    m_SEPerson = m_Objekt.IDASE ? m_SE.GetPerson() : CPerson();
    laden(m_WEG, db, m_Objekt.IDAGE);
    m_WEGPerson = m_Objekt.IDAGE ? m_WEG.GetPerson() : CPerson();

    prepareLetterPaper();
    int bild = -1;
    m_Papier = eigentuemerPapier(*this, m_Eigentuemer.Papier2H, bild);
    // Files the handle under the same path that PdfPageHeader hands to PrintBriefpapier, so it has
    // to be done before the first page head.
    if (!m_Papier.empty())
        (*m_Pictures)[m_Papier] = bild;

    PdfPageHeader();
    PDFlib& p = *PdfObjekt;
    p.setfont(FontNormal, Schriftgroesse + 1);
    zeile("Lfd. Nr:", LinkerRand);
    zeile(m_Einheit.GetENummer(), 120);
    zeile(heute(), 300);
    nl(2);
    zeile("Mitarbeiter:", LinkerRand);
    zeile(m_Einheit.PABearbeiter, 120);
    nl(2);
    zeile("Original:", LinkerRand);
    zeile(m_Einheit.AKM_Original, 120);
    nl(2);
    zeile("CC.:", LinkerRand);
    zeile(m_Einheit.AKM_CC, 120);
    nl(1);
    // Two passes give a double rule; the half step between the lines is taken only after the
    // first.
    for (int i = 0; i < 2; ++i)
    {
        p.moveto(0, TextY);
        p.lineto(Papierbreite, TextY);
        p.stroke();
        if (i == 0)
            nl(0.5f);
    }
    nl(2);

    // The first box reaches from x 15 to 260 and from y 320 to 620. The two lower boxes end at 90
    // + 215 = 305 and 20 + 175 = 195, and the fixed heights 290 and 180 used below lie just under
    // these edges, so a box and its height have to be moved together.
    const float kaesten[4][4] = {
        {15, 320, 245, 300}, {15, 90, 245, 215}, {265, 200, 275, 420}, {265, 20, 275, 175}};
    graueKaesten(kaesten, 4);

    p.setfont(FontFett, Schriftgroesse);
    zeile("Objekt", 20);
    zeile("Protokollierung", 270);
    nl(2);
    // Remembers the height of the first row under the headings, so that the right column starts
    // level with the left one.
    const float rechteSpalte = TextY;
    p.setfont(FontNormal, Schriftgroesse);

    // Left column: the unit and its building.
    zeile("Objektart", 20);
    zeile(m_Einheit.Gebauede, 130);
    nl(2);
    zeile("Straße", 20);
    zeile(m_Objekt.Strasse, 130);
    nl(2);
    zeile("PLZ / Ort", 20);
    box(Format("%s %s", m_Objekt.Plz.c_str(), m_Objekt.Ort.c_str()), 130, 130);
    aufTiefstes();
    nl(2);
    zeile("Wohnung-Nr. / Lage", 20);
    zeile(Format("%s / %s", m_Einheit.Einheit.c_str(), m_Einheit.Stockwerk.c_str()), 130);
    nl(2);
    // Here the label is the taller part: it has two lines while the value has one, so the step
    // down has to start from the lower end of the label.
    box("Wohnfläche m²\nlt. Mietvertrag", 20, 100);
    zeile(m_Einheit.WohnflaecheMV.Text(), 130);
    aufTiefstes();
    nl(4);
    box("Wohnfläche m²\nlt. Wfl-Berechnung", 20, 100);
    zeile(m_Einheit.Wohnflaeche.Text(), 130);
    aufTiefstes();
    nl(2);
    zeile("Sondernutzungsrechte", 20);
    box(m_Einheit.Sondernutzungsrechte, 130, 130);
    aufTiefstes();
    nl(2);
    zeile("Stellplatz / Garage", 20);
    box(m_Einheit.GetGaragenText(), 130, 130);

    // The agent always starts at the same height.
    TiefstesY = TextY = 290;
    p.setfont(FontFett, Schriftgroesse);
    zeile("Vermittler", 20);
    nl(2);
    p.setfont(FontNormal, Schriftgroesse);
    zeile("Anschrift", 20);
    box(briefkopf(m_Vermittler), 130, 130);
    aufTiefstes();
    nl(1);
    const std::pair<const char*, std::string> vermittler[] = {
        {"Telefon", m_Vermittler.GetTelefon()},
        {"Telefax", m_Vermittler.GetTelefax()},
        {"Email", m_Vermittler.GetEmail(0)},
        {"Provision", m_Einheit.GetEkProvision().Text()}};
    for (const auto& [label, wert] : vermittler)
    {
        zeile(label, 20);
        zeile(wert, 130);
        nl(2);
    }

    // Right column: the notarial record.
    const float wl = 380 - 270 - 10, wr = RechterRand - 380;
    // TiefstesY is raised together with TextY. Otherwise it would still hold the lower end of the
    // left column, and the first row on the right would continue from there.
    TiefstesY = TextY = rechteSpalte;
    const std::pair<const char*, std::string> flags[] = {
        {"Angebot /\nAnnahme-Verfahren", janein(m_Einheit.PAAAVerfahren)},
        {"Käufer als\nvollmachtloser Vertreter", janein(m_Einheit.PAVollmachtslos)}};
    // Label and value are both boxes, so the row ends below the taller of the two.
    for (const auto& [label, wert] : flags)
    {
        box(label, 270, wl);
        box(wert, 380, wr);
        aufTiefstes();
        nl(2);
    }
    box("Prot.-Datum / Uhrzeit", 270, wl);
    zeile(Format("%s / %s", m_Einheit.PADatum.StandardText().c_str(), m_Einheit.PAZeit.Str(ZEIT_KURZ)), 380);
    aufTiefstes();
    nl(2);
    box("Annahme / Genehmigung", 270, wl);
    zeile(janein(m_Einheit.PAAnnahme), 380);
    aufTiefstes();
    nl(2);
    zeile("Notariat", 270);
    box(briefkopf(m_Notar), 380, wr);
    aufTiefstes();
    nl(1);
    zeile("Telefon", 270);
    zeile(m_Notar.GetTelefon(), 380);
    nl(2);
    zeile("Telefax", 270);
    zeile(m_Notar.GetTelefax(), 380);
    nl(2);
    zeile("Kaufpreis", 270);
    zeile(m_Einheit.GetEkSumme().Text(), 380);
    nl(2);
    zeile("Fälligkeit", 270);
    box(m_Einheit.PAFaelligkeitKP, 380, wr);
    aufTiefstes();
    nl(2);
    box("Übergang von Nutzen & Lasten", 270, wl);
    box(m_Einheit.PANutzenLasten, 380, wr);
    aufTiefstes();
    nl(2);
    box("Sonstige Vereinbarungen", 270, wl);
    box(m_Einheit.PASonstVereinb, 380, wr);
    aufTiefstes();
    nl(2);

    TextY = 180;
    p.setfont(FontFett, Schriftgroesse);
    zeile("Verkäufer", 270);
    nl(2);
    p.setfont(FontNormal, Schriftgroesse);
    box("Anschrift", 270, wl);
    box(briefkopf(m_Verkaeufer), 380, wr);
    aufTiefstes();
    nl(1);
    zeile("geboren am", 270);
    zeile(m_VerkaeuferPerson.Geburtsdatum.StandardText(), 380);
    nl(2);
    zeile("Telefon", 270);
    zeile(m_Verkaeufer.GetTelefon(), 380);
    nl(2);
    zeile("Telefax", 270);
    zeile(m_Verkaeufer.GetTelefax(), 380);

    TextY = 20;
    zeile("1/2", 20);
    // Closes page 1. PdfSeite2 begins a page of its own, which PDFlib permits only when no other
    // page is open.
    CPDF::PdfPageFooter("");
    PdfSeite2();
}

// Writes one manager into the right column from the current TextY, with labels at 270 and values
// at 380. `zeilenDanach` decides only about the step after the last row: with five rows, true
// makes five steps and false makes four.
void CIMAnkaufsmeldung::verwalter(CAdresse& adresse, CPerson& person, CMoney gebuehr, bool zeilenDanach)
{
    box("Annschrift", 270, 380 - 270 - 10);
    box(briefkopf(adresse), 380, RechterRand - 380);
    aufTiefstes();
    nl(1);
    // The contact person's own address wins; a field that is empty or holds only blanks falls back
    // to the email of the manager's address.
    std::string email = Trim(person.Email);
    if (email.empty())
        email = adresse.GetEmail(0);
    const std::pair<const char*, std::string> zeilen[] = {{"Ansprechpartner", person.GetName(0)},
                                                          {"Telefon", adresse.GetTelefon()},
                                                          {"Telefax", adresse.GetTelefax()},
                                                          {"Email", email},
                                                          {"Verwaltergebühr", gebuehr.Text()}};
    for (size_t i = 0; i < std::size(zeilen); ++i)
    {
        zeile(zeilen[i].first, 270);
        zeile(zeilen[i].second, 380);
        if (zeilenDanach || i + 1 < std::size(zeilen))
            nl(2);
    }
}

// Relies on the records Pdf() has loaded and on page 1 being closed. It loads nothing itself.
void CIMAnkaufsmeldung::PdfSeite2()
{
    const CDatum stichtag = heutigesDatum();
    PdfPageHeader();
    PDFlib& p = *PdfObjekt;
    p.setfont(FontNormal, Schriftgroesse + 1);
    zeile("Lfd. Nr:", LinkerRand);
    zeile(m_Einheit.GetENummer(), 120);
    nl(2);

    // The upper boxes end at 465 + 230 = 695, the middle left and the lower right one at 455, the
    // lower left one at 315. The headings set to 440 and 300 below belong to these edges.
    const float kaesten[5][4] = {{15, 465, 245, 230},
                                 {15, 325, 245, 130},
                                 {15, 35, 245, 280},
                                 {265, 465, 275, 230},
                                 {265, 225, 275, 230}};
    graueKaesten(kaesten, 5);

    p.setfont(FontFett, Schriftgroesse);
    zeile("Vermietung", 20);
    zeile("SE - Verwalter", 270);
    nl(2);
    const float rechteSpalte = TextY;
    p.setfont(FontNormal, Schriftgroesse);

    CMoney kaution = m_Einheit.Kaution;
    // Without a tenant m_Mieter.ID is 0 and name and telephone stay blank; the rows taken from the
    // unit are printed all the same.
    const std::pair<const char*, std::string> vermietung[] = {
        {"Mieter", m_Mieter.ID ? m_Mieter.GetName() : ""},
        {"Telefon", m_Mieter.ID ? m_Mieter.GetTelefon() : ""},
        {"Mietbeginn", m_Einheit.MietBegin.StandardText()},
        {"Kaution (Art, Höhe)", Format("%s, € %s", m_Einheit.KautionArt.c_str(), kaution.Str())},
        {"Nettokaltmiete mtl.", m_Einheit.GetGesamtIstMiete(stichtag).Text()},
        {"Nettokaltmiete p.a.", m_Einheit.GetJahresmiete().Text()},
        {"Nettokaltmiete pro m²", m_Einheit.GetIstMieteQm(false, stichtag).Text()},
        // The rent reduction under its own name, not as a second net rent.
        {"Mietkürzung", m_Einheit.MietKuerzung.Text()},
        {"Mietrückstand", m_Einheit.MietRueckstand.Text()}};
    for (const auto& [label, wert] : vermietung)
    {
        zeile(label, 20);
        zeile(wert, 130);
        nl(2);
    }
    nl(2);

    // The owners' association figures are those of the last closed year.
    const int vorjahr = stichtag.Long() / 10000 - 1;
    TextY = 440;
    p.setfont(FontFett, Schriftgroesse);
    zeile("Wohnungseigentümergemeinschaft", 20);
    nl(2);
    p.setfont(FontNormal, Schriftgroesse);
    zeile("Wohngeld", 20);
    zeile(m_Einheit.Wohngeld.Text(), 130);
    nl(2);
    // The year comes from a date written as yyyymmdd: 20240315 / 10000 is 2024, less one is 2023,
    // so the label ends in "31.12.2023". It wraps within 100 points, which is why the row ends
    // with aufTiefstes().
    box(Format("Wohngeld-Rückstände der Gemeinschaft zum 31.12.%d", vorjahr), 20, 100);
    zeile(m_Objekt.WEGRueckstand.Text(), 130);
    aufTiefstes();
    nl(2);
    box(Format("Höhe der Instandhaltungsrücklage zum 31.12.%d", vorjahr), 20, 100);
    zeile(m_Objekt.WEGRuecklage.Text(), 130);
    aufTiefstes();
    nl(2);

    TextY = 300;
    p.setfont(FontFett, Schriftgroesse);
    zeile("Sonstiges ", 20);
    nl(2);
    p.setfont(FontNormal, Schriftgroesse);
    // There is no label beside this text, so it takes the whole column: 240 points from 20 to 260,
    // the right edge of the grey box.
    box(m_Einheit.PASonstiges, 20, 270 - 20 - 10);

    TiefstesY = TextY = rechteSpalte;
    verwalter(m_SE, m_SEPerson, m_Einheit.VerwaltungSE, true);

    TextY = 440;
    p.setfont(FontFett, Schriftgroesse);
    zeile("WEG - Verwalter", 270);
    nl(2);
    p.setfont(FontNormal, Schriftgroesse);
    verwalter(m_WEG, m_WEGPerson, m_Einheit.VerwaltungGE, false);

    TextY = 20;
    zeile("2/2", 20);
    CPDF::PdfPageFooter("");
}

// --- sale notice -----------------------------------------------------------------------------

CIMVerkaufsmeldung::CIMVerkaufsmeldung() = default;
CIMVerkaufsmeldung::~CIMVerkaufsmeldung() = default;

// `lage` is a PDFlib option that says which part of the text lies at x: "position {50 0}" centres
// it there, "position {100 0}" lets it end there.
void CIMVerkaufsmeldung::zeile(const std::string& text, float x, const char* lage)
{
    PdfObjekt->fit_textline(text, x, TextY, lage);
}

void CIMVerkaufsmeldung::box(const std::string& text, float x, float w)
{
    ShowBoxed(text, x, TextY, w, "left", "");
}

// Both rules take their width from m_Linienbreite, so the page methods set it before they call
// this.
void CIMVerkaufsmeldung::PdfPageHeader()
{
    seitenrahmen(*this, m_Papier);
    Trennlinie(m_Linienbreite);
    nl(6);
    PdfObjekt->setfont(FontFett, Schriftgroesse + 6);
    PdfObjekt->show_xy("Verkaufsmeldung", TextX, TextY);
    nl(2);
    Trennlinie(m_Linienbreite);
    nl(2);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
}

void CIMVerkaufsmeldung::Pdf()
{
    CDatenbank* db = m_Einheit.GetDatabase();
    laden(m_Objekt, db, m_Einheit.IDIMObjekt);
    m_Eigentuemer.SetDatabase(db);
    m_Eigentuemer.SeekAdresse(m_Objekt.IDAEigentum);
    laden(m_Notar, db, m_Einheit.IDNotarPV);
    laden(m_Vertriebsleiter, db, m_Einheit.IDVertriebsleiter);
    laden(m_Vertrieb, db, m_Einheit.IDVertrieb);
    // In a sale the seller is the owner of the building, whereas the purchase notice takes the
    // unit's previous owner.
    laden(m_Verkaeufer, db, m_Objekt.IDAEigentum);
    laden(m_Erwerber1, db, m_Einheit.IDErwerber1);
    laden(m_Erwerber2, db, m_Einheit.IDErwerber2);
    // A buyer without a chosen person is represented by the address's contact person.
    auto person = [&](CPerson& p, int idPerson, CAdresse& adresse) {
        if (idPerson)
            laden(p, db, idPerson);
        else if (adresse.ID)
            laden(p, db, adresse.GetPerson().ID);
        else
            laden(p, db, 0);
    };
    // Has to follow the loading of the two buyer addresses, because the lambda reads their IDs and
    // contact persons.
    person(m_ErwerberPerson1, m_Einheit.IDErwerberP1, m_Erwerber1);
    person(m_ErwerberPerson2, m_Einheit.IDErwerberP2, m_Erwerber2);
    m_Grundbuch.SetDatabase(db);
    m_Grundbuch.SeekEinheit(int(m_Einheit.ID));

    prepareLetterPaper();
    int bild = -1;
    m_Papier = eigentuemerPapier(*this, m_Eigentuemer.Papier2H, bild);
    if (!m_Papier.empty())
        (*m_Pictures)[m_Papier] = bild;

    // Set before the page head, which already draws its two rules with it.
    m_Linienbreite = 1.5f;
    PdfPageHeader();
    PDFlib& p = *PdfObjekt;
    p.setfont(FontNormal, Schriftgroesse + 1);
    zeile("Lfd. Nr:", LinkerRand);
    zeile(m_Einheit.GetVNummer(), 130);
    zeile(heute(), 300);
    zeile(m_Einheit.PVBearbeiter, 400);
    nl(2);
    zeile("Vertrieb:", LinkerRand);
    zeile(m_Vertrieb.ID ? m_Vertrieb.GetName() : "", 130);
    zeile("Vertriebsleiter:", 300);
    zeile(m_Vertriebsleiter.ID ? m_Vertriebsleiter.GetAnredeName(0) : "", 400);
    nl(2);
    zeile("Verkäufer:", LinkerRand);
    zeile(m_Verkaeufer.ID ? m_Verkaeufer.GetName() : "", 130);
    nl(2);
    zeile("Verteiler:", LinkerRand);
    zeile(Format("%s; %s", m_Einheit.AKM_Original.c_str(), m_Einheit.AKM_CC.c_str()), 130);
    nl(1);
    Trennlinie(1.5f);
    nl(2);
    // The page head sets the line height to 10, so the narrower spacing can only be chosen after
    // it. It holds until the next page head.
    Zeilenhoehe = 8;

    p.setfont(FontFett, Schriftgroesse + 4);
    zeile("Erwerber", LinkerRand);
    p.setfont(FontNormal, Schriftgroesse);
    zeile(m_Einheit.PVKapitalanleger ? "Kapitalanleger" : "Selbstnutzer", 130);
    nl(2);

    const int p1 = m_Einheit.IDErwerberP1, p2 = m_Einheit.IDErwerberP2;
    // Ties together what belongs to one buyer; the references point to the members, so nothing is
    // copied. `idPerson` is the person chosen in the unit and may be 0 while `person` holds the
    // contact person loaded instead.
    struct Erwerber
    {
        CAdresse& adresse;
        CPerson& person;
        int idPerson;
        int nummer;
    };
    Erwerber erwerber[2] = {{m_Erwerber1, m_ErwerberPerson1, p1, 1}, {m_Erwerber2, m_ErwerberPerson2, p2, 2}};
    // The position of a label is the case number in the switch below, so both must be changed
    // together. "Anteil" at position 12 is served by the default branch; a label added without its
    // own case would show the share as well.
    const char* labels[] = {"Anrede",
                            "Titel",
                            "Vorname",
                            "Nachname",
                            "Straße",
                            "Plz / Ort",
                            "Telefon",
                            "Telefax",
                            "Email",
                            "Geburtsdatum",
                            "Staatsangehörigkeit",
                            "Familienstand",
                            "Anteil"};
    // Goes row by row and not buyer by buyer, so that both buyers share one TextY: the first at 30
    // and 130, the second at 300 and 400. The labels of the second are printed even when there is
    // none.
    for (size_t zeilenNr = 0; zeilenNr < std::size(labels); ++zeilenNr)
    {
        for (int i = 0; i < 2; ++i)
        {
            Erwerber& e = erwerber[i];
            // Address and person are tested separately: a buyer may have an address without a
            // person, and then only the rows read from the person record stay blank.
            const bool da = e.adresse.ID != 0;
            const bool personDa = e.person.ID != 0;
            std::string wert;
            switch (zeilenNr)
            {
            case 0:
                wert = da ? e.adresse.GetAnrede(e.idPerson) : "";
                break;
            case 1:
                wert = da ? e.adresse.GetTitel(e.idPerson) : "";
                break;
            case 2:
                wert = da ? e.adresse.GetVorname(e.idPerson) : "";
                break;
            case 3:
                wert = da ? e.adresse.GetNachname(e.idPerson) : "";
                break;
            case 4:
                wert = e.adresse.Strasse;
                break;
            case 5:
                wert = da ? e.adresse.GetLandPlzOrt() : "";
                break;
            case 6:
                wert = da ? e.adresse.GetTelefon() : "";
                break;
            case 7:
                wert = da ? e.adresse.GetTelefax() : "";
                break;
            case 8:
                wert = da ? e.adresse.GetEmail(e.idPerson) : "";
                break;
            case 9:
                wert = personDa ? e.person.Geburtsdatum.StandardText() : "";
                break;
            case 10:
                wert = personDa ? e.person.Staatsang : "";
                break;
            case 11:
                wert = personDa ? e.person.GetFamilienstand() : "";
                break;
            default:
                // The share is kept with the unit, not with the buyer, and is fetched by the
                // buyer's number 1 or 2.
                wert = m_Einheit.GetAnteilText(e.nummer);
                break;
            }
            zeile(labels[zeilenNr], i == 0 ? 30 : 300);
            zeile(wert, i == 0 ? 130 : 400);
        }
        nl(2);
    }

    Trennlinie(1.5f);
    nl(2);
    p.setfont(FontFett, Schriftgroesse + 4);
    zeile("Bauvorhaben", 30);
    nl(2);
    p.setfont(FontNormal, Schriftgroesse);
    CMoney flaeche = m_Einheit.Wohnflaeche;
    const std::pair<const char*, std::string> bau[] = {
        {"Objekt", m_Einheit.GetProjektObjekt()},
        {"Wohnung-Nr. / Lage", Format("%s / %s", m_Einheit.Einheit.c_str(), m_Einheit.Stockwerk.c_str())},
        {"TGP / ASP Nr.", m_Einheit.GetGaragenEinheiten()},
        {"Wohnfläche", Format("%s m²", flaeche.Str())},
        {"Miteigentumsanteil", m_Grundbuch.ID ? m_Grundbuch.Miteigentumsanteil : ""}};
    for (const auto& [label, wert] : bau)
    {
        zeile(label, 130);
        zeile(wert, 240);
        nl(2);
    }

    Trennlinie(1.5f);
    nl(2);
    p.setfont(FontFett, Schriftgroesse + 4);
    zeile("Protokollierung", 30);
    nl(2);
    p.setfont(FontNormal, Schriftgroesse);
    const float w = RechterRand - 240;
    zeile("Notartermin", 130);
    zeile(m_Einheit.GetPVTermin(), 240);
    nl(2);
    zeile("Notariat", 130);
    box(briefkopf(m_Notar), 240, w);

    // The address block has a varying number of lines, so the rows after it continue from its
    // lower end.
    TextY = TiefstesY;
    nl(1);
    const std::pair<const char*, std::string> notar[] = {
        {"Telefon", m_Notar.GetTelefon()}, {"Telefax", m_Notar.GetTelefax()}, {"Email", m_Notar.GetEmail(0)}};
    for (const auto& [label, wert] : notar)
    {
        zeile(label, 130);
        zeile(wert, 240);
        nl(2);
    }
    zeile("Übergang N & L", 130);
    box(m_Einheit.PVNutzenLasten, 240, w);
    TextY = TiefstesY;
    nl(2);
    zeile("Kaufpreisfälligkeit", 130);
    box(m_Einheit.GetFaelligkeitText(), 240, w);
    TextY = TiefstesY;
    nl(2);

    CPDF::PdfPageFooter("");
    PdfKaufpreisaufteilung();
}

// Draws the rule 4 points below the current row, from the labels to just behind the euro sign. It
// has to be called after betrag() and before nl(), or it would lie under the wrong row.
void CIMVerkaufsmeldung::summenlinie()
{
    PDFlib& p = *PdfObjekt;
    p.setlinewidth(0.5f);
    p.moveto(130, TextY - 4);
    p.lineto(300 + 8, TextY - 4);
    p.stroke();
}

// The amounts end at 300, so their last digits stand in one column whatever their length; the euro
// sign follows at 303.
void CIMVerkaufsmeldung::betrag(const std::string& label, CMoney wert)
{
    zeile(label, 130);
    zeile(wert.Text(), 300, "position {100 0}");
    zeile("€", 300 + 3);
}

// The second page of the sale notice; it expects page 1 to be closed and the unit's records to be
// loaded.
void CIMVerkaufsmeldung::PdfKaufpreisaufteilung()
{
    m_Linienbreite = 1.5f;
    PdfPageHeader();
    Zeilenhoehe = 8;
    PDFlib& p = *PdfObjekt;
    auto titel = [&](const char* text) {
        p.setfont(FontFett, Schriftgroesse + 4);
        zeile(text, LinkerRand);
        nl(2);
        p.setfont(FontNormal, Schriftgroesse);
    };
    auto abschnitt = [&](const char* text) {
        Trennlinie(m_Linienbreite);
        nl(2);
        titel(text);
    };
    // Called without abschnitt(), because the page head has just drawn a rule and a second one
    // would follow directly.
    titel("Kaufpreisaufteilung");

    const std::pair<const char*, CMoney> anteile[] = {{"Grundstück", m_Einheit.GetGrund()},
                                                      {"Aussenanlagen", m_Einheit.GetAussenanlagen()},
                                                      {"Altbau", m_Einheit.GetAltbau()},
                                                      {"Neubau", m_Einheit.GetNeubau()},
                                                      {"Neubau gewerblich", m_Einheit.GetNeubauGewerbe()},
                                                      {"Denkmalschutz", m_Einheit.GetDenkmal()},
                                                      {"Sanierungskosten", m_Einheit.GetSanierung()}};
    for (const auto& [label, wert] : anteile)
    {
        betrag(label, wert);
        // The rule under the parts hangs on the text of the last label: whoever renames or moves
        // that row must change this too. The std::string is needed, since comparing two char
        // pointers would compare addresses and not text.
        if (std::string(label) == "Sanierungskosten")
            summenlinie();
        nl(2);
    }
    p.setfont(FontFett, Schriftgroesse);
    betrag("Kaufpreis", m_Einheit.VkObjekt);
    nl(2);
    p.setfont(FontNormal, Schriftgroesse);
    betrag("TGP / ASP", m_Einheit.GetVkGaragen());
    summenlinie();
    nl(2);
    p.setfont(FontFett, Schriftgroesse);
    betrag("Gesamtkaufpreis", m_Einheit.GetGesamtpreis());
    nl(2);
    CMoney rabatt = m_Einheit.GetRabatt();
    // Without a discount the total price is the last line of this section, and the notarised price
    // is not printed.
    if (rabatt.value != 0)
    {
        p.setfont(FontNormal, Schriftgroesse);
        CMoney prozent = m_Einheit.GetRabattPrz();
        betrag(Format("./. %s %% Rabatt", prozent.Str(2)), rabatt);
        summenlinie();
        nl(2);
        p.setfont(FontFett, Schriftgroesse);
        betrag("Notarieller Kaufpreis", m_Einheit.VkNotariell);
        nl(2);
    }

    abschnitt("Vermietung");
    box(m_Einheit.GetMietText(), 130, RechterRand - 130);
    TextY = TiefstesY;
    nl(2);
    zeile(m_Einheit.GetMietpoolText(), 130);
    nl(2);

    abschnitt("Verwaltergebühren");
    const std::pair<const char*, CMoney> gebuehren[] = {
        {"SE-Verwaltung", m_Einheit.VerwaltungSE},
        {"WEG-Verwaltung", m_Einheit.VerwaltungGE},
        {"Instandhaltungsrücklage", m_Einheit.Instandhaltung}};
    for (const auto& [label, wert] : gebuehren)
    {
        betrag(label, wert);
        nl(2);
    }

    abschnitt("Finanzierung");
    // Without a financier the sentence would end in " durch .": it is left out.
    if (!Trim(m_Einheit.PVFinanzierung).empty())
        zeile(Format("Die Finanzierung erfolgt durch %s.", m_Einheit.PVFinanzierung.c_str()), 130);
    // Taken with or without the sentence: the section keeps its heading and an empty row.
    nl(2);

    abschnitt("Sonderabsprachen / Abweichungen vom Mustervertrag");
    zeile(m_Einheit.GetBesichtigungText(), 130);
    nl(2);
    box(m_Einheit.PVSonderabsprachen, 130, RechterRand - 130);
    TextY = TiefstesY;
    nl(2);

    CPDF::PdfPageFooter("");
    PdfNotarbestaetigung();
}

void CIMVerkaufsmeldung::PdfNotarbestaetigung()
{
    PDFlib& p = *PdfObjekt;
    Zeilenhoehe = 20;
    Schriftgroesse = 12;
    LinkerRand = 30;
    RechterRand = Papierbreite - 30;
    // Opens the page directly and not through PdfPageHeader, so it carries neither letter paper
    // nor the title of the notice. The page therefore has to be counted by hand on the next line.
    p.begin_page(Papierbreite, Papierhoehe);
    ++Seitenzaehler;
    TextY = TiefstesY = 700;

    // A second buyer counts only with an address that has a name. This one flag decides between
    // "die" and "den" in the sentence and whether the second column is filled, so the two cannot
    // disagree.
    const bool zweiErwerber = m_Erwerber2.ID && !m_Erwerber2.GetName().empty();
    const float rechterRand = RechterRand;
    LinkerRand = 100;
    RechterRand = Papierbreite - 100;

    p.setfont(FontNormal, Schriftgroesse + 6);
    // The text lies between 100 and 455, so the title is centred on 277.5, the middle of the 555
    // point page.
    zeile("NOTARBESTÄTIGUNG", (LinkerRand + RechterRand) / 2, "position {50 0}");
    nl(3);
    p.setfont(FontNormal, Schriftgroesse);
    zeile(Format("Hiermit wird bestätigt, dass für %s Kunden", zweiErwerber ? "die" : "den"), 100);
    nl(2);

    const bool eins = m_Erwerber1.ID != 0;
    // The buyer person that page 1 names, not every person of the address: an address's other
    // persons (a tax adviser, a child) are no buyers.
    auto name = [](CAdresse& adresse, const CPerson& person) {
        // Takes the loaded person and not the ID from the unit, so a contact person standing in
        // for a missing choice is named too. Without any person the name stays blank.
        return person.ID ? adresse.GetNachnameVorname(int(person.ID)) : std::string();
    };
    // The amount certified is the notarised price, not the total from GetGesamtpreis() on page 2.
    CMoney notariell = m_Einheit.VkNotariell;
    const std::string am =
        Format("%s, %s", m_Einheit.PVDatum.StandardText().c_str(), m_Einheit.PVZeit.Str(ZEIT_LANG));
    // One row of the form: the label at 100 and the values of the two buyers at 240 and 390. Rows
    // about the unit itself leave the second value empty.
    struct Zeile
    {
        const char* label;
        std::string erster, zweiter;
    };
    const Zeile zeilen[] = {
        {"Name, Vorname", eins ? name(m_Erwerber1, m_ErwerberPerson1) : "",
         zweiErwerber ? name(m_Erwerber2, m_ErwerberPerson2) : ""},
        {"Straße, Hausnummer", m_Erwerber1.Strasse, zweiErwerber ? m_Erwerber2.Strasse : ""},
        {"Plz, Ort", eins ? m_Erwerber1.GetLandPlzOrt() : "",
         zweiErwerber ? m_Erwerber2.GetLandPlzOrt() : ""},
        {"Bauvorhaben", Format("%s, %s", m_Objekt.Strasse.c_str(), m_Objekt.Ort.c_str()), ""},
        {"Wohnung-Nr.", m_Einheit.Einheit, ""},
        {"Angebotsempfänger", "", ""},
        {"Gesamtkaufpreis EUR", notariell.Str(), ""},
        {"am", am, ""}};
    for (const Zeile& z : zeilen)
    {
        zeile(z.label, 100);
        zeile(z.erster, 240);
        zeile(z.zweiter, 390);
        nl(2);
    }
    zeile("eine notarielle Beurkundung eines Kaufvertrages / eines Angebotes /", 100);
    // The sentence runs on, so its second line follows after 12 points and not after a step based
    // on the line height of 20.
    TextY -= 12;
    zeile("einer Vollmacht durchgeführt wurde.", 100);
    nl(6);

    zeile("Stempel Notariat", LinkerRand + 60, "position {50 0}");
    zeile("Unterschrift Notar", RechterRand - 60, "position {50 0}");
    p.setlinewidth(0.5f);
    // Both signature lines are 120 points long, from 100 to 220 and from 335 to 455, and lie 12
    // points above their captions, which are centred on 160 and 395. The second moveto starts a
    // separate piece of the same path, so one stroke draws both.
    p.moveto(LinkerRand, TextY + 12);
    p.lineto(LinkerRand + 120, TextY + 12);
    p.moveto(RechterRand - 120, TextY + 12);
    p.lineto(RechterRand, TextY + 12);
    p.stroke();

    nl(3);
    // The fax of the firm's own address from the master data.
    CGlobal firma;
    firma.SetDatabase(m_Einheit.GetDatabase());
    CAdresse eigene;
    // The entry in the master data holds the ID of an address. With an ID of 0 the record stays
    // empty and the sentence below ends without a number.
    laden(eigene, m_Einheit.GetDatabase(), firma.GetZahl("STAMMDATEN ID der eigenen Adresse"));
    p.setfont(FontFett, Schriftgroesse + 2);
    zeile("Wir bitten um Fax-Rückantwort unter " + (eigene.ID ? eigene.GetTelefax() : std::string()), 100);

    // Gives the footer the right margin of 525 again, which this page had narrowed to 455 for its
    // own text.
    RechterRand = rechterRand;
    CPDF::PdfPageFooter("");
}
