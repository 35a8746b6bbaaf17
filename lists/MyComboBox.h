#pragma once
// A combo box filled from a query, which marks its dialog as changed when edited or chosen.

#include "lists/MyList.h"
#include "platform/afx/Controls.h"

#include <string>

class CMyComboBox : public CComboBox
{
  public:
    CMySetOK m_SetOK;

    CMyComboBox();
    ~CMyComboBox() override;

    // Shows the text: the matching entry is chosen, any other text stands in the edit field.
    void SetText(CString text);
    void GetText(CString& text) const;
    // The last text the box held when it lost the focus.
    const CString& GetLastText() const { return m_strLastText; }

    // Formats the query; LoadData runs it as a format once more (a percent sign meant for SQL
    // is written "%%%%").
    void SetQueryString(const char* format, ...) __attribute__((format(printf, 2, 3)));
    std::string GetQuerystring() const { return m_strQuery; }
    // Empties the box and adds the field of each row of the query, in the order of the result.
    void LoadData(const char* field);

  protected:
    BOOL OnKillFocus();
    void OnEditChange();
    void OnSelChange();

  private:
    CString m_strLastText;
    std::string m_strQuery;
    // Set while the program itself changes the text, which is no edit of the user's.
    bool m_bSetting = false;

    DECLARE_MESSAGE_MAP()
};
