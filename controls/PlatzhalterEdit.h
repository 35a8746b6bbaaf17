#pragma once
// An edit for texts with field placeholders ("«Ansprache»"): it keeps the text with the
// placeholders (what is stored) and the text with the current recipient's values side by side.
// Mode 1 shows the placeholders, mode 0 the values; whichever is edited, the other follows.

#include "platform/afx/Controls.h"

#include <string>
#include <utility>
#include <vector>

class CPlatzhalterEdit : public CEdit
{
  public:
    CPlatzhalterEdit();
    ~CPlatzhalterEdit() override;

    void AddPlaceholder(const char* placeholder, const char* value);
    void ClearPlaceholders() { m_Placeholders.clear(); }
    void SetPlaceholderText(std::string text);
    void SetMode(int showPlaceholders);
    int GetMode() const { return m_nMode; }
    const char* GetPlaceholderText() const { return m_strPlaceholderText.c_str(); }
    const char* GetText() const { return m_strText.c_str(); }

  protected:
    BOOL OnChange();
    BOOL OnKillFocus();
    BOOL OnSetFocus();

    DECLARE_MESSAGE_MAP()

  private:
    void textFromPlaceholders();
    void placeholdersFromText();
    void show();

    int m_nMode = 0;
    int m_nCaret = 0;
    std::string m_strText;
    std::string m_strPlaceholderText;
    std::vector<std::pair<std::string, std::string>> m_Placeholders;
    bool m_bShowing = false;
};
