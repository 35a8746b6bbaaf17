#pragma once
// The main menu's bookkeeping commands, installed as the frame's openers: the shell knows no
// bookkeeping dialog of its own.

void InstallFibuOpeners();
void RemoveFibuOpeners();
