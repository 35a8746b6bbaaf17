/*
 * Writes a tree of HTML elements into a stream: Write puts out the opening tag with its
 * attributes, then the children in the order they were added, then the closing tag. The base
 * element has no tag and writes just its children. The children list holds plain pointers; texts
 * from AddText and the rows and cells of a grid are owned by their element, while whatever a
 * caller passes to Add must outlive the writing. Styles are collected through the properties list,
 * which points at members of the same element.
 */
#include "controls/HtmlElement.h"

#include <algorithm>

// --- CHtmlElement ---

CHtmlElement::CHtmlElement()
    : properties{&styleColor,    &styleCursor,     &styleFontFamily, &styleFontStyle,
                 &styleFontSize, &styleFontWeight, &styleWidth}
{
}

// The properties list is built anew from this object's members, since copied pointers would lead
// into the other element. Properties added by a derived class are not taken over, so its copy
// constructor has to add them again. Children that the other does not own are shared by both
// elements.
CHtmlElement::CHtmlElement(const CHtmlElement& other)
    : cssclass(other.cssclass), cssclass2(other.cssclass2), styleColor(other.styleColor),
      styleFontFamily(other.styleFontFamily), styleFontStyle(other.styleFontStyle),
      styleFontSize(other.styleFontSize), styleFontWeight(other.styleFontWeight),
      styleWidth(other.styleWidth), styleCursor(other.styleCursor), onChange(other.onChange),
      onClick(other.onClick), onKeyDown(other.onKeyDown), enabled(other.enabled),
      children(other.children), properties{&styleColor,     &styleCursor,   &styleFontFamily,
                                           &styleFontStyle, &styleFontSize, &styleFontWeight,
                                           &styleWidth}
{
    // The copy owns copies of the other's text children, in their places among the children.
    for (const auto& text : other.ownedTexts)
    {
        ownedTexts.push_back(std::make_unique<CHtmlTextElement>(*text));
        // Swaps the pointer in place: children {A, text, B} become {A, copy, B}, so the writing
        // order stays the same.
        std::replace(children.begin(), children.end(), static_cast<CHtmlElement*>(text.get()),
                     static_cast<CHtmlElement*>(ownedTexts.back().get()));
    }
}

// Defined here because destroying ownedTexts needs the complete CHtmlTextElement.
CHtmlElement::~CHtmlElement() = default;

void CHtmlElement::Enable(BOOL enable)
{
    enabled = enable != 0;
}

void CHtmlElement::Enable(bool enable)
{
    enabled = enable;
}

void CHtmlElement::AddText(const char* text)
{
    // The text lives on the heap, so the pointer in children stays valid when ownedTexts grows. A
    // null text gives an empty element that still counts as a child.
    ownedTexts.push_back(std::make_unique<CHtmlTextElement>(text));
    children.push_back(ownedTexts.back().get());
}

void CHtmlElement::Add(CHtmlElement* element)
{
    if (element)
        children.push_back(element);
}

void CHtmlElement::Add(CHtmlElement& element)
{
    children.push_back(&element);
}

void CHtmlElement::Write(std::ostream& out)
{
    writeChildren(out);
}

// Writes nothing when no property has a value. With just styleWidth set to 50% the result is
// style="width:50%;" followed by a blank, which separates it from an attribute written directly
// behind it.
void CHtmlElement::writeStyle(std::ostream& out) const
{
    if (std::none_of(properties.begin(), properties.end(),
                     [](const CHtmlProperty* p) { return !p->value.empty(); }))
        return;
    out << " style=\"";
    for (const CHtmlProperty* p : properties)
        if (!p->value.empty())
            out << p->name << ":" << p->value << ";";
    out << "\" ";
}

void CHtmlElement::writeChildren(std::ostream& out)
{
    for (CHtmlElement* child : children)
        child->Write(out);
}

void CHtmlElement::writeOptional(std::ostream& out, const char* name, const std::string& value)
{
    if (!value.empty())
        out << " " << name << "=\"" << value << "\"";
}

// --- Text, table, row, cell ---

CHtmlTextElement::CHtmlTextElement(const char* initial) : text(initial ? initial : "") {}

void CHtmlTextElement::Write(std::ostream& out)
{
    out << text;
    writeChildren(out);
}

void CHtmlTableElement::Write(std::ostream& out)
{
    out << "<TABLE";
    writeOptional(out, "width", width);
    writeOptional(out, "height", height);
    if (border != 0)
        out << " border=\"" << border << "\"";
    writeOptional(out, "align", align);
    writeOptional(out, "valign", valign);
    // Padding and spacing are written even when 0, because a browser would otherwise apply its own
    // defaults; a border of 0 can be left out.
    out << " cellpadding=\"" << cellpadding << "\"";
    out << " cellspacing=\"" << cellspacing << "\"";
    out << ">\n";
    writeChildren(out);
    out << "</TABLE>\n";
}

void CHtmlRowElement::Write(std::ostream& out)
{
    out << "<TR";
    writeOptional(out, "rowspan", rowspan);
    writeOptional(out, "height", height);
    out << ">\n";
    writeChildren(out);
    out << "</TR>\n";
}

void CHtmlCellElement::Write(std::ostream& out)
{
    // A spanning neighbour already fills this place; another TD would push the rest of the row to
    // the right.
    if (covered)
        return;
    out << "<TD";
    if (!cssclass.empty())
        out << " class=" << cssclass;
    writeStyle(out);
    writeOptional(out, "onClick", onClick);
    if (colspan != 0)
        out << " colspan=\"" << colspan << "\"";
    if (rowspan != 0)
        out << " rowspan=\"" << rowspan << "\"";
    writeOptional(out, "align", align);
    writeOptional(out, "valign", valign);
    writeOptional(out, "width", width);
    writeOptional(out, "height", height);
    writeOptional(out, "bgcolor", bgcolor);
    out << ">\n";
    // Keeps an empty cell from being collapsed or drawn without its border. A child that writes
    // nothing still counts as content here.
    if (children.empty())
        out << "&nbsp;\n";
    writeChildren(out);
    out << "</TD>\n";
}

// --- Grid ---

CHtmlGridElement::CHtmlGridElement(unsigned rowCount, int columnCount)
{
    // Cells are stored row by row, on which GetCell and the span marking in Write rely: in a 2 x 3
    // grid the second row has the indexes 3 to 5.
    for (unsigned r = 0; r < rowCount; ++r)
    {
        rows.push_back(std::make_unique<CHtmlRowElement>());
        Add(rows.back().get());
        for (int c = 0; c < columnCount; ++c)
        {
            cells.push_back(std::make_unique<CHtmlCellElement>());
            cells.back()->valign = "top";
            rows.back()->Add(cells.back().get());
        }
    }
}

unsigned CHtmlGridElement::GetColumnCount() const
{
    // Derived from the two vectors, 6 cells in 2 rows giving 3 columns, so rows and cells must
    // only change together.
    return rows.empty() ? 0 : unsigned(cells.size() / rows.size());
}

CHtmlCellElement* CHtmlGridElement::GetCell(unsigned row, unsigned column)
{
    unsigned columns = GetColumnCount();
    if (row < 1 || row > rows.size() || column < 1 || column > columns)
        return nullptr;
    // Turns the 1-based position into a 0-based index: with 3 columns, row 2 and column 1 give 3 *
    // 1 + 1 - 1 = 3.
    return GetCellAt(columns * (row - 1) + column - 1);
}

CHtmlRowElement* CHtmlGridElement::GetRow(unsigned row)
{
    return row >= 1 && row <= rows.size() ? rows[row - 1].get() : nullptr;
}

CHtmlCellElement* CHtmlGridElement::GetCellAt(unsigned index)
{
    return index < cells.size() ? cells[index].get() : nullptr;
}

void CHtmlGridElement::Write(std::ostream& out)
{
    // Spans are kept inside the grid: a colspan stops at the end of its row, a rowspan at the
    // last row.
    size_t columns = GetColumnCount();
    // The check on columns protects the modulo below. In a 2 x 3 grid, a colspan of 3 on cell 1
    // covers cell 2 and stops, as column 3 does not exist; a rowspan of 2 on cell 4 covers
    // nothing, as 4 + 3 lies beyond the 6 cells.
    for (size_t i = 0; i < cells.size() && columns > 0; ++i)
    {
        size_t column = i % columns;
        for (int k = 1; k < cells[i]->colspan && column + size_t(k) < columns; ++k)
            cells[i + size_t(k)]->covered = true;
        for (int k = 1; k < cells[i]->rowspan && i + size_t(k) * columns < cells.size(); ++k)
            cells[i + size_t(k) * columns]->covered = true;
    }
    // The marks must be complete before this call, because the cells look at them while being
    // written.
    CHtmlTableElement::Write(out);
}

// --- Body ---

void CHtmlBodyElement::Write(std::ostream& out)
{
    out << "<BODY";
    if (!onLoad.empty())
        out << " onLoad=\"" << onLoad << "\"";
    out << ">\n";
    writeChildren(out);
    out << "</BODY>\n";
}
