#pragma once
// Free functions that print HTML fragments to the standard output, for pages produced by a
// program whose output is the page. The texts shown on the page (of elements, headings,
// options, submit buttons, text areas and input values) are escaped, & < > " ' and the German
// letters becoming entities; every other value is printed as it is given.

#include <string>
#include <utility>
#include <vector>

// Text and block elements
void HtmlBr(int count);
void HtmlNbsp(int count);
void HtmlHr(const std::string& cssClass);
void HtmlB(const std::string& text, const std::string& cssClass);
void HtmlSmall(const std::string& text, const std::string& cssClass);
void HtmlH(int level, const std::string& cssClass, const std::string& text);
void HtmlH(int level, const std::string& text);
void HtmlP(const std::string& cssClass);
void HtmlP(const std::string& cssClass, const std::string& text);
void HtmlP(const std::string& cssClass, const std::string& id, const std::string& text);
void HtmlSpan(const std::string& cssClass);
void HtmlSpan(const std::string& cssClass, const std::string& text);
void HtmlSpan(const std::string& cssClass, const std::string& id, const std::string& text);
void HtmlDiv(const std::string& cssClass);
// The opening tag with class and id; a name of its own, as (class, text) takes the same types.
void HtmlDivId(const std::string& cssClass, const std::string& id);
void HtmlDiv(const std::string& cssClass, const std::string& text);
void HtmlDiv(const std::string& cssClass, const std::string& id, const std::string& text);
void HtmlA(const std::string& cssClass, const std::string& href, const std::string& target);
// Returns the link instead of printing it.
std::string HtmlLink(const std::string& text, const std::string& href, const std::string& cssClass);
void HtmlImg(const std::string& cssClass, const std::string& src, const std::string& alt,
             const std::string& align);

// Tables
void HtmlTable(const std::string& cssClass, const std::string& width, int cellspacing, int cellpadding,
               int border, const std::string& align);
void HtmlTable(int cellspacing, int cellpadding, int border);
void HtmlColgroup(const std::string& width, const std::string& span);
void HtmlCol(const std::string& width, const std::string& span);
void HtmlTr(const std::string& cssClass, const std::string& attributes);
void HtmlTd(const std::string& cssClass, int colspan, int rowspan, const std::string& align);

void HtmlTdEnd();
void HtmlTrEnd();
void HtmlTableEnd();
void HtmlColgroupEnd();
void HtmlPEnd();
void HtmlDivEnd();
void HtmlSpanEnd();
void HtmlAEnd();
void HtmlFormEnd();
void HtmlSelectEnd();
void HtmlOptionEnd();
void HtmlButtonEnd();

// Forms and inputs
void HtmlForm(const std::string& action, const std::string& method, const std::string& name,
              const std::string& target);
void HtmlTextarea(const std::string& cssClass, const std::string& name, const std::string& text, int rows,
                  int cols, bool readonly, const std::string& placeholder);
void HtmlInput(const std::string& cssClass, const std::string& type, const std::string& name,
               const std::string& value, bool readonly, int tabindex);
void HtmlHidden(const std::string& name, const std::string& value);
void HtmlHidden(const std::string& name, int value);
void HtmlSubmit(const std::string& text, const std::string& width, const std::string& cssClass,
                const std::string& name, bool asInput);
void HtmlButton(const std::string& cssClass, const std::string& name);
void HtmlImageButton(const std::string& name, const std::string& src, const std::string& cssClass,
                     int asInput, const std::string& inactiveSrc);
void HtmlRadio(const std::string& cssClass, const std::string& label, const std::string& name,
               const std::string& value, bool checked);
void HtmlCheckbox(const std::string& cssClass, const std::string& label, const std::string& name,
                  const std::string& value, bool checked);

// Select lists
void HtmlSelect(const std::string& name, const std::string& cssClass, int size, bool multiple);
void HtmlOption(bool selected, const std::string& cssClass);
void HtmlOption(const std::string& text, const std::string& value, bool selected,
                const std::string& cssClass);
void HtmlOption(const std::string& text, int value, bool selected, const std::string& cssClass);
void HtmlDaySelect(int day, const std::string& name, const std::string& cssClass);
void HtmlMonthSelect(int month, const std::string& name, const std::string& cssClass);
void HtmlMonthSelectEnglish(int month, const std::string& name, const std::string& cssClass);
void HtmlMonthNumberSelect(int month, const std::string& name, const std::string& cssClass);
void HtmlRangeSelect(unsigned value, unsigned lowerBound, unsigned upperBound, const std::string& name,
                     const std::string& cssClass);

// Hidden form fields, printed together.
class CHtmlHiddenFields
{
  public:
    void Add(const std::string& name, const std::string& value);
    void Write();

  private:
    std::vector<std::pair<std::string, std::string>> fields;
};

// The process-wide debug text: collected by HtmlDebug, printed by HtmlWriteDebug.
void HtmlDebug(const std::string& text);
void HtmlWriteDebug();
