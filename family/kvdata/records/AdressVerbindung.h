#pragma once
// Relations between addresses: two directed rows per relation, each saying in a word of a
// shared vocabulary what the second address is for the first.

#include "core/Tabelle.h"

#include <string>
#include <vector>

// The relation words (table adressverbindungtext).
class CAdressVerbindungText : public CTabelle
{
  public:
    CAdressVerbindungText();
    CAdressVerbindungText(const CAdressVerbindungText&) = default;
    CAdressVerbindungText& operator=(const CAdressVerbindungText&) = default;

    // The text's ID; a text not stored yet is inserted first. 0 for an empty text.
    unsigned Add(const std::string& text);
    // The same as Add: a relation never refers to a word the vocabulary lacks.
    unsigned GetID(const std::string& text) { return Add(text); }
    // The text of the ID; empty when there is none.
    std::string GetText(unsigned id);
    // Every word, in alphabetical order, for the choice boxes.
    std::vector<std::string> GetTexts();

    std::string Text;

  private:
    unsigned find(const std::string& text);
};

// One direction of a relation (table adressverbindung).
class CAdressVerbindung : public CTabelle
{
  public:
    CAdressVerbindung();
    CAdressVerbindung(const CAdressVerbindung&) = default;
    CAdressVerbindung& operator=(const CAdressVerbindung&) = default;

    // Loads the row from idAdr1 to idAdr2 and gives its IDText; 0 and a blank record when the
    // row does not exist.
    unsigned GetIDText(int idAdr1, int idAdr2);
    // Removes the relation in both directions, without undo record.
    void DeleteBothDirections(int idAdr1, int idAdr2);
    // The addresses related to idAdr, each once by its name or firm with the relation's
    // word before it (Text), and their IDAdr2; by text.
    static std::string VerbundeneSql(CTabelle& verbindung, CTabelle& text, CTabelle& adresse, CTabelle& person,
                                     int idAdr);

    int IDAdr1 = 0;
    int IDAdr2 = 0;
    int IDText = 0;
};
