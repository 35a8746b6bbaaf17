#pragma once
// The main menu's address selection and activity evaluation, installed as the frame's openers.

#include <functional>

class CKorvdeskApp;

// Runs a dialog with the shown address and bookkeeping windows hidden, and shows them again.
void RunWithModuleWindowsHidden(CKorvdeskApp& app, const std::function<void()>& run);

void InstallSelectionOpeners(CKorvdeskApp& app);
void RemoveSelectionOpeners();
// The stored selections and the selection's criteria table, made when missing (start-up after an update).
void CreateSelectionTables();
