#pragma once
// The report functions of the HTML proposal: each writes one page of the record behind the
// handle into the open report file. Each gives 0 for an unknown or released handle and while
// no report file is open (nothing is written then), else 1.

int Deckblatt(int handle);
int KostenUndDarlehensbedarf(int handle);
int Hinweise(int handle);
int Berechnungsgrundlagen(int handle);
int Kurzbetrachtung(int handle);
int Investmentfondsverlauf(int handle);
// The wealth-growth page.
int Ergebnis(int handle);
// One page per ten forecast years.
int Prognoseberechnung(int handle);
// The partner variant alone; forecast adds its savings-account, forecast and note pages.
int ZQD(int handle, int print, int forecast);
int Bemessungsgrundlage(int handle);
int SteuerlicheBetrachtung(int handle, int jahr);
int GesamtTabelle(int handle);
// The year table of the column list that DeleteAllTableColumns and AddTableColumn filled.
int Tabellen(int handle);
// The pension-building programme's pages; PrintRAP writes them into a file of their own (0
// also when that file cannot be opened or was not completed).
int RAP(int handle);
int PrintRAP(int handle, const char* path);
// The programme's inputs by key: a number or a text. 0 for an unknown handle or key.
int SetPropertyData(int handle, const char* key, double value);
int SetPropertySData(int handle, const char* key, const char* text);
