/*
 * Writes the parts of HTML input forms: single inputs, text areas, select lists, submitting links
 * and buttons, and the forms around them. Values are turned into text when an input is
 * constructed, and writing just compares and prints them. A form writes its opening tag, then its
 * children, then its own closing parts, so that hidden fields and links land inside the FORM tag.
 * The input form keeps its labelled inputs in a list apart from its children and lays them out in
 * a table.
 */
#include "controls/HtmlFormElement.h"

// --- CHtmlInputElement ---

CHtmlInputElement::CHtmlInputElement()
{
    // Each constructor has to register styleTextAlign, as writeStyle sees only properties in the
    // base class's list.
    addProperty(styleTextAlign);
}

CHtmlInputElement::CHtmlInputElement(const char* inputName, std::string inputValue)
    : name(inputName ? inputName : ""), value(std::move(inputValue))
{
    addProperty(styleTextAlign);
}

CHtmlInputElement::CHtmlInputElement(const char* inputName, CDatum date)
    : name(inputName ? inputName : ""), value(date.Str(DATUM_STANDARD))
{
    addProperty(styleTextAlign);
}

CHtmlInputElement::CHtmlInputElement(const char* inputName, CMoney amount)
    : name(inputName ? inputName : ""), value(amount.Str(-1))
{
    addProperty(styleTextAlign);
    styleTextAlign.SetValue("right");
}

// A 0 becomes an empty value, which the radio case in Write takes into account.
CHtmlInputElement::CHtmlInputElement(const char* inputName, int number)
    : name(inputName ? inputName : ""), value(number == 0 ? std::string() : std::to_string(number))
{
    addProperty(styleTextAlign);
    styleTextAlign.SetValue("right");
}

// The base copy registers only the base properties, so the copy's own styleTextAlign is added
// here, with the value taken from the other.
CHtmlInputElement::CHtmlInputElement(const CHtmlInputElement& other)
    : CHtmlElement(other), type(other.type), name(other.name), value(other.value), size(other.size),
      maxlength(other.maxlength), optionValue(other.optionValue), optionLabel(other.optionLabel),
      rowLabel(other.rowLabel), styleTextAlign(other.styleTextAlign), readonly(other.readonly)
{
    addProperty(styleTextAlign);
}

// The previous flag lets a caller switch the state for a while and restore it afterwards.
bool CHtmlInputElement::SetReadOnly(bool readOnly)
{
    bool previous = readonly;
    readonly = readOnly;
    return previous;
}

void CHtmlInputElement::Write(std::ostream& out)
{
    out << "<INPUT";
    writeStyle(out);
    // A disabled input is written as read-only, so the browser still sends its value with the
    // form, which it would not do for a disabled field.
    if (readonly || !enabled)
        out << " class=readonly readonly";
    writeOptional(out, "type", type);
    writeOptional(out, "name", name);
    bool radio = type == "radio";
    if (radio)
    {
        out << " class=radio value=\"" << optionValue << "\"";
        // For a radio button, value is the group's current choice and optionValue the choice this
        // button stands for. An empty value checks the button for "0", which fits the number
        // constructor: 0 is stored as empty text, 2 as "2" and checks the button whose optionValue
        // is "2".
        if (value == optionValue || (value.empty() && optionValue == "0"))
            out << " checked";
    }
    else
        writeOptional(out, "value", value);
    writeOptional(out, "size", size);
    writeOptional(out, "onClick", onClick);
    writeOptional(out, "onChange", onChange);
    writeOptional(out, "onKeyDown", onKeyDown);
    writeOptional(out, "maxlength", maxlength);
    out << ">";
    if (radio)
        out << optionLabel;
    out << "\n";
    writeChildren(out);
}

// --- CHtmlTextAreaElement ---

CHtmlTextAreaElement::CHtmlTextAreaElement(const char* areaName, std::string areaText)
    : name(areaName ? areaName : ""), text(std::move(areaText))
{
    addProperty(styleTextAlign);
}

bool CHtmlTextAreaElement::SetReadOnly(bool readOnly)
{
    bool previous = readonly;
    readonly = readOnly;
    return previous;
}

void CHtmlTextAreaElement::Write(std::ostream& out)
{
    out << "<TEXTAREA wrap=\"virtual\"";
    writeStyle(out);
    writeOptional(out, "name", name);
    if (readonly)
        out << " class=readonly readonly";
    writeOptional(out, "cols", cols);
    writeOptional(out, "rows", rows);
    writeOptional(out, "onChange", onChange);
    writeOptional(out, "onKeyDown", onKeyDown);
    writeOptional(out, "maxlength", maxlength);
    // The text follows the tag directly, since whatever stands between the tags, line breaks and
    // children included, is content of the field.
    out << ">" << text;
    writeChildren(out);
    out << "</TEXTAREA>\n";
}

// --- CHtmlSelectElement ---

CHtmlSelectElement::CHtmlSelectElement(const char* selectName, std::string key)
    : name(selectName ? selectName : ""), keyed(true), selectedKey(std::move(key))
{
}

CHtmlSelectElement::CHtmlSelectElement(const char* selectName, int value)
    : name(selectName ? selectName : ""), selectedValue(value)
{
}

void CHtmlSelectElement::AddOption(const std::string& text, int optionValue, bool isSelected)
{
    options.push_back({text, std::string(), optionValue, isSelected});
}

// The text serves as its own key, so a keyed list sends back what it displays.
void CHtmlSelectElement::AddOption(const std::string& text)
{
    options.push_back({text, text, 0, false});
}

void CHtmlSelectElement::Write(std::ostream& out)
{
    // Runs at each writing, and options is not emptied here: an override that appends entries has
    // to clear the old ones first.
    FillOptions();
    out << "<SELECT";
    if (!cssclass2.empty())
        out << " class=" << cssclass2;
    writeOptional(out, "name", name);
    writeOptional(out, "size", size);
    writeOptional(out, "onChange", onChange);
    out << ">\n";
    for (const CHtmlSelectOption& option : options)
    {
        // An entry is selected by its own flag or by matching the list's choice. The default
        // selectedValue of -1 therefore selects nothing unless an entry has the value -1.
        bool matches = keyed ? option.key == selectedKey : option.value == selectedValue;
        out << "<option " << (option.selected || matches ? "selected " : "") << "value=";
        if (keyed)
            out << option.key;
        else
            out << option.value;
        out << ">" << option.text << "</option>\n";
    }
    out << "</SELECT>\n";
    writeChildren(out);
}

// --- CHtmlLinkElement, CHtmlSubmitElement ---

CHtmlLinkElement::CHtmlLinkElement(const char* linkCaption) : caption(linkCaption ? linkCaption : "")
{
    styleColor.SetValue("#000066");
    styleCursor.SetValue("hand");
    styleFontFamily.SetValue("Arial, Helvetica, sans-serif");
    styleFontSize.SetValue("10.0");
}

// An emptied cursor is skipped by writeStyle, so the hand disappears. This changes the stored
// styles and must come before writeStyle.
void CHtmlLinkElement::grey()
{
    styleColor.SetValue("#787878");
    styleCursor.SetValue("");
}

void CHtmlLinkElement::Write(std::ostream& out)
{
    out << "<SPAN ";
    if (!enabled)
        grey();
    writeStyle(out);
    // A disabled link gets no handlers and stays plain text. Otherwise a set onClick replaces the
    // submitting code altogether; without one, the field "Page" with the value "2" gives
    // Page.value='2'; submit();
    if (enabled)
    {
        out << "onMouseOver=\"this.style.color='0066CC'\"; \n";
        out << "onMouseOut=\"this.style.color='#000066'\"; \n";
        out << "onClick=\"";
        if (!onClick.empty())
            out << onClick << "\"";
        else
        {
            if (!fieldName.empty())
                out << fieldName << ".value='" << fieldValue << "'; ";
            out << "submit();\"";
        }
    }
    out << ">" << caption << "</SPAN>\n";
    writeChildren(out);
}

CHtmlSubmitElement::CHtmlSubmitElement(const char* buttonCaption, const char* value)
    : CHtmlLinkElement(buttonCaption)
{
    fieldName = "ToDo";
    fieldValue = value ? value : "";
    // Takes back the link's colour, hand and font, so that the button keeps the look of its class
    // unless the caller sets styles or it is greyed.
    styleColor.SetValue("");
    styleCursor.SetValue("");
    styleFontFamily.SetValue("");
    styleFontSize.SetValue("10pt");
}

void CHtmlSubmitElement::Write(std::ostream& out)
{
    out << "<input class=knopf type=\"SUBMIT\" ";
    if (!enabled)
        grey();
    writeStyle(out);
    out << "name=\"ToDo\" ";
    if (!caption.empty())
        out << "value=\"" << caption << "\" ";
    out << ">\n";
    writeChildren(out);
}

// --- Forms ---

void CHtmlFormElement::writeOpening(std::ostream& out, bool withName)
{
    out << "<FORM";
    if (withName)
        writeOptional(out, "name", name);
    writeOptional(out, "action", action);
    out << " method=\"" << method << "\"";
    writeOptional(out, "target", target);
    out << ">\n";
}

// The hidden field has to stand before the closing tag, or the browser would not send it with this
// form.
void CHtmlFormElement::writeNextPageAndEnd(std::ostream& out)
{
    if (!nextPage.empty())
        out << "<INPUT type=\"HIDDEN\" name=\"NextPage\" value=\"" << nextPage << "\">\n";
    out << "</FORM>\n";
}

void CHtmlFormElement::Write(std::ostream& out)
{
    writeOpening(out, true);
    writeChildren(out);
    writeNextPageAndEnd(out);
}

CHtmlLinkFormElement::CHtmlLinkFormElement(const char* caption) : link(caption) {}

void CHtmlLinkFormElement::Write(std::ostream& out)
{
    writeOpening(out, false);
    writeChildren(out);
    // The form's font size replaces the link's, even when the form has none set; a size has to be
    // set on the form, not on the link. Assigning copies name and value, so the link's properties
    // list stays valid.
    link.styleFontSize = styleFontSize;
    link.Write(out);
    writeNextPageAndEnd(out);
}

void CHtmlInputFormElement::AddInput(const char* label, const char* inputName, const char* inputValue)
{
    auto input = std::make_unique<CHtmlInputElement>(inputName, std::string(inputValue ? inputValue : ""));
    input->rowLabel = label ? label : "";
    // Taken over at the moment of adding: defaultSize must be set before the inputs are added, as
    // later changes do not reach them.
    input->size = defaultSize;
    inputs.push_back(std::move(input));
}

// Stores a copy, so the caller's input may go away and later changes to it have no effect. A size
// of its own is kept.
void CHtmlInputFormElement::AddInput(const CHtmlInputElement& input)
{
    inputs.push_back(std::make_unique<CHtmlInputElement>(input));
    if (inputs.back()->size.empty())
        inputs.back()->size = defaultSize;
}

void CHtmlInputFormElement::Write(std::ostream& out)
{
    // Here method starts out empty, unlike in CHtmlFormElement, so the default is filled in at
    // writing.
    if (method.empty())
        method = "POST";
    out << "<FORM";
    writeOptional(out, "action", action);
    out << " method=\"" << method << "\"";
    writeOptional(out, "target", target);
    out << ">\n";
    writeChildren(out);
    out << "<TABLE cellpadding=4>\n";
    for (const auto& input : inputs)
    {
        out << "<TR>\n<TD>\n" << input->rowLabel << "</TD>\n<TD align=\"right\">\n";
        input->Write(out);
        out << "</TD>\n</TR>\n";
    }
    out << "<TR>\n<TD colspan=2 align=\"right\">\n";
    // The two links exist just for this writing and are written directly; adding them as children
    // would leave dangling pointers behind.
    CHtmlLinkElement save("Speichern"), cancel("Abbrechen");
    save.styleFontSize.SetValue("12");
    cancel.styleFontSize.SetValue("12");
    save.Write(out);
    out << "&nbsp;&nbsp;&nbsp;";
    cancel.Write(out);
    out << "</TD>\n</TR>\n</TABLE>\n</FORM>\n";
}
