// Labels and paragraphs of the proposal that the user may overwrite per property; an empty one
// takes the fixed wording.
#include "immoass/property/Immobilie.h"

namespace
{
// The fallback is written into the passed string, not merely returned, so these getters change the
// record they belong to. After one call on an empty field the field holds the fixed wording, and
// later calls return it just as they would return text typed by the user.
std::string& oderStandard(std::string& spalte, const char* standard)
{
    if (spalte.empty())
        spalte = standard;
    return spalte;
}
} // namespace

std::string CImmobilie::BankGebBez()
{
    return oderStandard(BankgebBez, "Bankbearbeitungsgebühren");
}

std::string CImmobilie::MietGarantieText()
{
    return oderStandard(MietgarantieText, "Mietgarantiegebühr");
}

std::string CImmobilie::AB_EinbaukuecheText1()
{
    return oderStandard(
        ABEinbaukuecheText1,
        "Hiermit erteilt/erteilen der/die Unterzeichnende(n) den Auftrag zur Planung und Einbau einer Küche "
        "in "
        "die oben genannte Eigentumswohnung inklusive der Installationsplanung für den Bauträger, dem Aufmaß "
        "vor "
        "Ort, der Koordination der Lieferung und Montage anhand des vorliegenden Grundrisses. Die Küche "
        "erhält "
        "Markenelektrogeräte (Glaskeramik-Kochfeld, Elektroherd, Kühl-Gefrierschrank-Kombination, "
        "Dunstabzugshaube).");
}

std::string CImmobilie::AB_EinbaukuecheText2()
{
    return oderStandard(
        ABEinbaukuecheText2,
        "Die Dekor- und Griffauswahl erfolgt nach Standardausführung mit 2 Ausführungsvarianten "
        "(siehe Vorlage). Die Feinplanung erfolgt nach Aufmaß vor Ort ca. 3 Monate vor dem "
        "Abnahmetermin der Eigentumswohnung.");
}

// With Mietpoolhinweis set the result is empty and MietGarantieText() is not called, so an empty
// MietgarantieText stays empty. Otherwise the call fills it as a side effect.
std::string CImmobilie::MietpoolText()
{
    return Mietpoolhinweis ? std::string() : MietGarantieText();
}
