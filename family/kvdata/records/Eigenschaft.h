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

    std::string Text;
    std::string IDForeignText;

  private:
    unsigned firstID(const std::string& sql);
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
