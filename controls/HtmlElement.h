#pragma once
// An element tree for whole HTML pages with input forms: each element writes its upper-case
// HTML 4 tag, its attributes and its children into a stream. Nothing is escaped here: callers
// pass texts that are HTML already.

#include "platform/afxbase/WinTypes.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// One style property: written as name:value; in the style attribute when its value is set.
class CHtmlProperty
{
  public:
    explicit CHtmlProperty(const char* propertyName) : name(propertyName) {}
    void SetValue(const char* newValue) { value = newValue ? newValue : ""; }

    std::string name;
    std::string value;
};

class CHtmlTextElement;

class CHtmlElement
{
  public:
    CHtmlElement();
    CHtmlElement(const CHtmlElement& other);
    CHtmlElement& operator=(const CHtmlElement&) = delete;
    virtual ~CHtmlElement();

    virtual void Enable(BOOL enable);
    virtual void Enable(bool enable);
    // Appends a text element that this element owns.
    virtual void AddText(const char* text);
    // Appends a child; the caller keeps it alive as long as this element is written.
    virtual void Add(CHtmlElement* element);
    virtual void Add(CHtmlElement& element);
    virtual void Write(std::ostream& out);

    std::string cssclass;  // written by cells
    std::string cssclass2; // written by select lists
    CHtmlProperty styleColor{"color"};
    CHtmlProperty styleFontFamily{"font-family"};
    CHtmlProperty styleFontStyle{"font-style"};
    CHtmlProperty styleFontSize{"font-size"};
    CHtmlProperty styleFontWeight{"font-weight"};
    CHtmlProperty styleWidth{"width"};
    CHtmlProperty styleCursor{"cursor"};
    std::string onChange;
    std::string onClick;
    std::string onKeyDown;
    bool enabled = true;
    std::vector<CHtmlElement*> children;

  protected:
    // A derived class appends the properties it adds, in its constructors.
    void addProperty(CHtmlProperty& property) { properties.push_back(&property); }
    void writeStyle(std::ostream& out) const;
    void writeChildren(std::ostream& out);
    // " name=\"value\"", only when the value is set.
    static void writeOptional(std::ostream& out, const char* name, const std::string& value);

  private:
    std::vector<std::unique_ptr<CHtmlTextElement>> ownedTexts;
    std::vector<CHtmlProperty*> properties;
};

class CHtmlTextElement : public CHtmlElement
{
  public:
    explicit CHtmlTextElement(const char* text);
    void SetText(const char* newText) { text = newText ? newText : ""; }
    void SetText(std::string newText) { text = std::move(newText); }
    void AppendText(const std::string& more) { text += more; }
    void Write(std::ostream& out) override;

    std::string text;
};

class CHtmlTableElement : public CHtmlElement
{
  public:
    CHtmlTableElement() = default;
    void Write(std::ostream& out) override;

    std::string width;
    std::string height;
    std::string align;
    std::string valign;
    float border = 0;
    float cellspacing = 0;
    float cellpadding = 0;
};

class CHtmlRowElement : public CHtmlElement
{
  public:
    CHtmlRowElement() = default;
    void Write(std::ostream& out) override;

    std::string rowspan;
    std::string height;
};

class CHtmlCellElement : public CHtmlElement
{
  public:
    CHtmlCellElement() = default;
    void Write(std::ostream& out) override;

    bool covered = false; // hidden under a neighbour's span
    int colspan = 0;
    int rowspan = 0;
    std::string align;
    std::string valign;
    std::string height;
    std::string width;
    std::string bgcolor;
};

// A table of rows x columns cells, all owned by the grid.
class CHtmlGridElement : public CHtmlTableElement
{
  public:
    CHtmlGridElement(unsigned rowCount, int columnCount);
    CHtmlGridElement(const CHtmlGridElement&) = delete;

    // Row and column counted from 1; null outside the grid.
    CHtmlCellElement* GetCell(unsigned row, unsigned column);
    unsigned GetColumnCount() const;
    unsigned GetRowCount() const { return unsigned(rows.size()); }
    // Counted from 1, as GetCell; null outside the grid.
    CHtmlRowElement* GetRow(unsigned row);
    // The index-th cell row by row, counted from 0; null outside the grid.
    CHtmlCellElement* GetCellAt(unsigned index);
    // Marks the cells under spans, then writes the table.
    void Write(std::ostream& out) override;

    std::vector<std::unique_ptr<CHtmlRowElement>> rows;
    std::vector<std::unique_ptr<CHtmlCellElement>> cells;
};

class CHtmlBodyElement : public CHtmlElement
{
  public:
    CHtmlBodyElement() = default;
    void Write(std::ostream& out) override;

    std::string onLoad;
};
