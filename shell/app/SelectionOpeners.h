#pragma once
// The main menu's address selection and activity evaluation, installed as the frame's openers.

class CKorvdeskApp;

void InstallSelectionOpeners(CKorvdeskApp& app);
void RemoveSelectionOpeners();
// The stored selections and the selection's criteria table, made when missing (start-up after an update).
void CreateSelectionTables();
