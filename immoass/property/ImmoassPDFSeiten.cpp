// The proposal's page dispatcher, its page counters and the page objects it owns.
#include "immoass/property/ImmoassPDF.h"
#include "immoass/property/Seitenregister.h"
#include "immoass/property/Immobilie.h"

// A page object's own property wins over the one of its document. The result is null when neither
// is set, so callers have to check it.
CImmobilie* CImmoassPDF::zaehlerImmobilie() const
{
    if (Immobilie)
        return Immobilie;
    return Dokument ? Dokument->Immobilie : nullptr;
}

// Writes the counters to the heading and to the property, because GetSeite and GetSeitenanzahl
// read the heading first and fall back to the property. Setting just one of them would let the two
// drift apart.
void CImmoassPDF::SeitenzaehlerSetzen(int seite, int seitenanzahl)
{
    if (Objektkopf)
    {
        Objektkopf->Seite = seite;
        Objektkopf->Seitenanzahl = seitenanzahl;
    }
    if (CImmobilie* i = zaehlerImmobilie())
    {
        i->AktuelleSeite = seite;
        i->AnzahlSeiten = seitenanzahl;
    }
}

int CImmoassPDF::GetSeite() const
{
    if (Objektkopf)
        return Objektkopf->Seite;
    const CImmobilie* i = zaehlerImmobilie();
    return i ? i->AktuelleSeite : 0;
}

int CImmoassPDF::GetSeitenanzahl() const
{
    if (Objektkopf)
        return Objektkopf->Seitenanzahl;
    const CImmobilie* i = zaehlerImmobilie();
    return i ? i->AnzahlSeiten : 0;
}

void CImmoassPDF::SeiteWeiter()
{
    SeitenzaehlerSetzen(GetSeite() + 1, GetSeitenanzahl());
}

// Takes ownership of the page in m_Seitenobjekte and returns a plain pointer to it, or null if
// none was passed. With a code of 0 or more the page can also be found through Seitenobjekt. A
// second page under the same code replaces the slot, while the earlier page stays owned.
CImmoassPDF* CImmoassPDF::SeitenobjektAnlegen(int code, std::unique_ptr<CImmoassPDF> seite)
{
    CImmoassPDF* p = seite.get();
    if (!p)
        return nullptr;
    p->Immobilie = Immobilie;
    m_Seitenobjekte.push_back(std::move(seite));
    if (code >= 0)
    {
        // Slots are indexed by code, so code 7 with 3 slots grows the list to 8 and fills the gap
        // with null.
        if (m_Slots.size() <= size_t(code))
            m_Slots.resize(size_t(code) + 1, nullptr);
        m_Slots[size_t(code)] = p;
    }
    return p;
}

CImmoassPDF* CImmoassPDF::Seitenobjekt(int code) const
{
    return code >= 0 && size_t(code) < m_Slots.size() ? m_Slots[size_t(code)] : nullptr;
}

// The flag lives on the document, so pages that share it calculate the savings account once per
// run. Pdf clears the flag at the start of each run.
void CImmoassPDF::SparkontoRechnen()
{
    CImmoassPDF& doc = Dokument ? *Dokument : *this;
    CImmobilie* i = zaehlerImmobilie();
    if (!i || doc.m_SparkontoGerechnet)
        return;
    i->InvestmentfondsKalkulieren();
    doc.m_SparkontoGerechnet = true;
}

// Looks up a line measured earlier with exactly the same text and settings, or returns null. The
// pointer leads into the cache, so it must not be kept across a call of ZeileGemessen, which may
// move or clear the entries.
const float* CImmoassPDF::GemesseneZeile(std::string_view text, const Zeilensatz& satz) const
{
    if (m_ZeilenmessungenKit != PdfObjekt)
        return nullptr;
    auto it = m_Zeilenmessungen.find(text);
    if (it == m_Zeilenmessungen.end())
        return nullptr;
    for (const Zeilenmessung& m : it->second)
        if (m.groesse == satz.groesse && m.breite == satz.breite && m.abstand == satz.abstand &&
            m.schrift == satz.schrift && m.modus == satz.modus)
            return &m.extra;
    return nullptr;
}

// The limit counts stored measurements, so one text in three sizes counts as three. Measuring a
// known combination again overwrites its value and leaves the count alone.
void CImmoassPDF::ZeileGemessen(std::string_view text, const Zeilensatz& satz, float extra)
{
    // A new document starts afresh; so does a page object that has seen many different texts.
    if (m_ZeilenmessungenKit != PdfObjekt || m_ZeilenmessungenAnzahl >= 4096)
    {
        m_Zeilenmessungen.clear();
        m_ZeilenmessungenAnzahl = 0;
        m_ZeilenmessungenKit = PdfObjekt;
    }
    auto it = m_Zeilenmessungen.find(text);
    if (it == m_Zeilenmessungen.end())
        it = m_Zeilenmessungen.emplace(std::string(text), std::vector<Zeilenmessung>()).first;
    for (Zeilenmessung& m : it->second)
        if (m.groesse == satz.groesse && m.breite == satz.breite && m.abstand == satz.abstand &&
            m.schrift == satz.schrift && m.modus == satz.modus)
        {
            m.extra = extra;
            return;
        }
    it->second.push_back({satz.groesse, satz.breite, satz.abstand, satz.schrift, std::string(satz.modus), extra});
    ++m_ZeilenmessungenAnzahl;
}

void CImmoassPDF::Pdf()
{
    // A page object bound to a document never dispatches: its codes are the document's.
    if (!Immobilie || Dokument)
        return;
    // The footers print the counters from the shared heading, so it must exist before the
    // first page counts.
    if (!Objektkopf)
        SetImmobilie(Immobilie);
    SeitenzaehlerSetzen(0, 0);
    m_SparkontoGerechnet = false;
    GesamtTilgungen = {};

    // The total has to be known before the first page prints, so a first pass adds up the page
    // counts of the registered codes.
    int anzahl = 0;
    for (int code : Seitencodes)
        if (const SeitenRegistrierung* r = SeiteRegistriert(code); r && r->seiten)
            anzahl += r->seiten(*this);
    SeitenzaehlerSetzen(0, anzahl);

    for (int code : Seitencodes)
    {
        const SeitenRegistrierung* r = SeiteRegistriert(code);
        if (!r)
            continue;
        // An entry with its own print function gets the document and the code. No page object is
        // created for it and the counter is not advanced here.
        if (r->drucken)
        {
            r->drucken(*this, code);
            continue;
        }
        if (!r->erzeugen)
            continue;
        CImmoassPDF* seite = SeitenobjektAnlegen(code, r->erzeugen());
        if (!seite)
            continue;
        // The counter moves before the page prints, so the first page counted here already reads 1
        // instead of 0.
        if (!r->zaehltSelbst)
            SeiteWeiter();
        seite->Assign(this);
        seite->Pdf();
    }
}
