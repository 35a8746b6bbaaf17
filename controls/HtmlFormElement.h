#pragma once
// The input elements of the HTML page tree: inputs, text areas, select lists, links that submit
// their form, and the forms themselves.

#include "controls/HtmlElement.h"
#include "core/Datum.h"
#include "core/Money.h"

class CHtmlInputElement : public CHtmlElement
{
  public:
    CHtmlInputElement();
    CHtmlInputElement(const char* inputName, std::string inputValue);
    // A plain text value; without it a literal would fit the date and money forms as well.
    CHtmlInputElement(const char* inputName, const char* inputValue)
        : CHtmlInputElement(inputName, std::string(inputValue ? inputValue : ""))
    {
    }
    // The date as "%02d.%02d.%04d", empty for an unset date.
    CHtmlInputElement(const char* inputName, CDatum date);
    // The amount with its own decimals, right-aligned.
    CHtmlInputElement(const char* inputName, CMoney amount);
    // The number, empty for 0, right-aligned.
    CHtmlInputElement(const char* inputName, int number);
    CHtmlInputElement(const CHtmlInputElement& other);

    // Returns the previous value of the flag.
    bool SetReadOnly(bool readOnly);
    void Write(std::ostream& out) override;

    std::string type = "TEXT";
    std::string name;
    std::string value;
    std::string size;
    std::string maxlength;
    std::string optionValue; // the value a radio button stands for
    std::string optionLabel; // written after a radio button
    std::string rowLabel;    // the label an input form writes in front of the input
    CHtmlProperty styleTextAlign{"text-align"};
    bool readonly = false;
};

class CHtmlTextAreaElement : public CHtmlElement
{
  public:
    CHtmlTextAreaElement(const char* areaName, std::string areaText);
    CHtmlTextAreaElement(const CHtmlTextAreaElement&) = delete;

    bool SetReadOnly(bool readOnly);
    void Write(std::ostream& out) override;

    std::string name;
    std::string text;
    std::string rows;
    std::string cols;
    std::string maxlength;
    CHtmlProperty styleTextAlign{"text-align"};
    bool readonly = false;
};

// An entry of a select list. Entries added by text alone serve keyed lists; their value is 0.
struct CHtmlSelectOption
{
    std::string text;
    std::string key;
    int value = 0;
    bool selected = false;
};

class CHtmlSelectElement : public CHtmlElement
{
  public:
    // A list whose entries are chosen by their integer value, none chosen.
    CHtmlSelectElement() = default;
    // A list whose entries are chosen by their key.
    CHtmlSelectElement(const char* selectName, std::string selectedKey);
    CHtmlSelectElement(const char* selectName, int selectedValue);

    void AddOption(const std::string& text, int optionValue, bool isSelected);
    void AddOption(const std::string& text);
    // Called before each writing, for lists that fill themselves.
    virtual void FillOptions() {}
    void Write(std::ostream& out) override;

    std::string name;
    std::string size;
    bool keyed = false;
    int selectedValue = -1;
    std::string selectedKey;
    std::vector<CHtmlSelectOption> options;
};

// A text that submits its form when clicked.
class CHtmlLinkElement : public CHtmlElement
{
  public:
    explicit CHtmlLinkElement(const char* linkCaption);
    void Write(std::ostream& out) override;

    std::string caption;
    std::string fieldName;  // a form field set before submitting, when named
    std::string fieldValue; // the value it is set to

  protected:
    // A disabled link or button is grey and shows no hand.
    void grey();
};

class CHtmlSubmitElement : public CHtmlLinkElement
{
  public:
    CHtmlSubmitElement(const char* buttonCaption, const char* value);
    void Write(std::ostream& out) override;
};

class CHtmlFormElement : public CHtmlElement
{
  public:
    CHtmlFormElement() = default;
    void Write(std::ostream& out) override;

    std::string name;
    std::string action;
    std::string method = "POST";
    std::string target;
    std::string nextPage; // sent as the hidden field "NextPage" when set

  protected:
    void writeOpening(std::ostream& out, bool withName);
    void writeNextPageAndEnd(std::ostream& out);
};

// A form whose only visible part besides its children is one submitting link.
class CHtmlLinkFormElement : public CHtmlFormElement
{
  public:
    explicit CHtmlLinkFormElement(const char* caption);
    void Write(std::ostream& out) override;

    CHtmlLinkElement link;
};

// A form of labelled inputs, one per table row, with the links "Speichern" and "Abbrechen".
class CHtmlInputFormElement : public CHtmlElement
{
  public:
    CHtmlInputFormElement() = default;
    CHtmlInputFormElement(const CHtmlInputFormElement&) = delete;

    void AddInput(const char* label, const char* inputName, const char* inputValue);
    void AddInput(const CHtmlInputElement& input);
    void Write(std::ostream& out) override;

    std::string action;
    std::string method;
    std::string target;
    std::string defaultSize;
    std::vector<std::unique_ptr<CHtmlInputElement>> inputs;
};
