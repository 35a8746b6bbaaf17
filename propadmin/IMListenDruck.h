#pragma once
// What the landscape lists of the unit list share: the stamp, the grey line behind every second
// row, text placed at a column, and the unit-ID lists kept without duplicates.

#include "core/Datum.h"
#include "platform/kvimmoass/PDF.h"

#include <string>
#include <vector>

// "dd.mm.yyyy, hh:mm:ss" of now.
std::string IMJetztText();
// A date as "dd.mm.yyyy", empty when unset.
std::string IMDatumText(const CDatum& datum);
// The grey band behind a line: from `oben` points above the base line to 4 below it, from the
// left margin to the right edge; fill and stroke are black again afterwards.
void IMZeileSchattieren(CPDF& pdf, float oben);
// A single line at the current y: "position {0 0}" begins, {50 0} centres, {100 0} ends at x.
void IMBeginntBei(CPDF& pdf, const std::string& text, float x, float y);
void IMZentriertAuf(CPDF& pdf, const std::string& text, float x, float y);
void IMEndetBei(CPDF& pdf, const std::string& text, float x, float y);
// Appends the ID unless it is in the list already.
void IMEinheitHinzufuegen(std::vector<int>& ids, int id);
// "Gebäude, Stockwerk"; only the one that is set when the other is empty.
std::string IMLage(const std::string& gebaeude, const std::string& stockwerk);
// A year text of exactly four digits as its number, else 0: the year goes into SQL only as a
// number.
int IMVierstelligesJahr(const std::string& text);

// The page head of the block lists: the base page head (letter paper), y at 520, the bold
// title in its box and the stamp ending at the right edge.
void IMBlockSeitenkopf(CPDF& pdf, const std::string& titel, float titelBreite, const std::string& stand);
// "Strasse in Plz Ort" of a block head with double blanks made single, in its box.
void IMBlockTitel(CPDF& pdf, const std::string& text, float breite);
