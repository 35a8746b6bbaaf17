#pragma once
// Opening another database on the shared connection selects it there; statements that name no
// database belong to the main one, so the program selects it again afterwards.

// Selects the main database on its connection; nothing without a connection or a name.
void HauptdatenbankWaehlen();
