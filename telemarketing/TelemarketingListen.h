#pragma once
// The statements behind the telemarketing lists and the choices of its forms. The lists load
// what these build and only show the rows.

#include "core/Datum.h"

#include <string>
#include <vector>

// The setters with their counts of prospects ("Gesamt", "Zugewiesen") and appointments
// ("OkTermin", "Storno") and the user's name ("Terminleger"), by name.
std::string TerminlegerListe();
// The agents with their full name ("Vermittler"), by name.
std::string VermittlerListe();
// The prospects the setter holds, with the follow-up ("WDV", tomorrow when none is set), the
// appointment's sort key, the person's name and the company; nurHeute: only those handed out
// today. order is one of the list's column choices.
std::string TerminlegerKundenListe(unsigned idTerminleger, bool nurHeute, const CDatum& heute,
                                   const std::string& order);
// The prospects the agent holds, by appointment.
std::string VermittlerKundenListe(unsigned idVermittler);
// The work list of a setter (the prospects handed out to it) or of an agent, with the follow-up
// (31.12.2099 when none is set), the appointment's sort key, name and company; nurKunden: only
// those who bought. order is one of the list's column choices.
std::string TerminlegerArbeitsliste(int idTerminleger, bool nurKunden, const std::string& order);
std::string VermittlerArbeitsliste(int idVermittler, bool nurKunden, const std::string& order);

// The companies for the prospect form's search list, with the columns it shows (Anrede, Name,
// telefon, telefax, mobiltelefon of the company or its person): those whose name begins with
// the text, by name; a single blank lists the latest 50 companies of prospects.
std::string PkFirmenSuche(const std::string& text);

// The choices the prospect forms offer: the values in use, each once, sorted, without blanks;
// the mobile prefixes only those starting with "01", each person's own or else the private one
// (and the other way round).
enum class TelemarketingAuswahl
{
    Adressquelle,
    Branche,
    MobilVorwahl,
    MobilVorwahlPrivat,
    Position,
};
// None when the server refuses the look-up.
std::vector<std::string> TelemarketingAuswahlwerte(TelemarketingAuswahl auswahl);
