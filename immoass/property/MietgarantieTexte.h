#pragma once
// The names the rent guarantee fee has been given: the standard name first, then every other
// text stored on a property or a proposal, by name, each once whatever its case.

#include <string>
#include <vector>

class CDatenbank;

std::vector<std::string> MietgarantieTexte(CDatenbank* db);
