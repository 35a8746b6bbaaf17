#pragma once
// The main menu's shop-counter commands, installed as the frame's openers: the till with
// scale ("Waage...") and, when the machine has it switched on, the video catalogue.

class CKorvdeskApp;

void InstallKasseOpeners(CKorvdeskApp& app);
void RemoveKasseOpeners();
