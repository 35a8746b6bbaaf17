#pragma once
// The main menu's commands for exchanging data with other installations and for the access
// counts, installed as the frame's openers.

class CKorvdeskApp;

void InstallExchangeOpeners(CKorvdeskApp& app);
void RemoveExchangeOpeners();
