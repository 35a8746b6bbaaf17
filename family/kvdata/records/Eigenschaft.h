#pragma once
// Properties of objects: short texts of a shared catalogue (one row per distinct text) that a
// link table attaches to objects. Each link table has its own catalogue, named after it with
// "text" appended (adreigenschaft: adreigenschafttext).

#include "core/Tabelle.h"

#include <string>

// The catalogue of property texts.
class CEigenschaftText : public CTabelle
{
  public:
    CEigenschaftText() = default;
    CEigenschaftText(const CEigenschaftText&) = default;
    CEigenschaftText& operator=(const CEigenschaftText&) = default;

    void Init(const char* table);
    // The ID of the text (0 when it is not in the catalogue), also kept in ID.
    unsigned GetID(const std::string& text);
    // The ID of the text that another installation knows under that key; 0 when none.
    unsigned GetIDByIDForeignText(const std::string& foreign);
    // The ID of the text, inserted (with undo record) when it is missing; 0 for an empty text.
    unsigned Add(const std::string& text);

    // The statements of the property lists, each sorted by text: the texts the link table
    // attaches to the object, and the texts the selection's link table names.
    std::string ZugeordneteSql(CTabelle& link, int idObject);
    std::string AusgewaehlteSql(CTabelle& selection);
    // The texts not attached to the object (not named by the selection): scratch, a temporary
    // copy of this catalogue private to the connection, is filled with the others, and the
    // statement over it is given back. link names the reader of the link rows (may be null).
    std::string NichtZugeordneteSql(CEigenschaftText& scratch, CTabelle& link, int idObject);
    std::string NichtAusgewaehlteSql(CEigenschaftText& scratch, const CTabelle* link, CTabelle& selection);

    std::string Text;
    std::string IDForeignText;

  private:
    unsigned firstID(const std::string& sql);
    std::string remaining(CEigenschaftText& scratch, const CTabelle* link, const std::string& takenOut);
};

// The link of an object to a catalogue text.
class CEigenschaft : public CTabelle
{
  public:
    CEigenschaft() = default;
    CEigenschaft(const CEigenschaft&) = default;
    CEigenschaft& operator=(const CEigenschaft&) = default;
    ~CEigenschaft() override = default;

    void Init(const char* table);
    // The ID of the link of IDText to IDObject, also kept in ID; 0 when there is none.
    unsigned GetID();
    // Attaches the text to the object (the text enters the catalogue when missing); an empty
    // text or a link that exists already adds nothing.
    void Add(const char* text, unsigned idObject);

    CEigenschaftText& GetText() { return m_Text; }

    int IDObject = 0;
    int IDText = 0;
    std::string IDForeignAdr;
    std::string IDForeignText;

  private:
    void registerColumns();

    CEigenschaftText m_Text;
};
