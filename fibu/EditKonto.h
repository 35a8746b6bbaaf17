#pragma once
// CEditKonto: the field of a bookkeeping account number. It keeps the bare account behind the
// typed text (a tax key in front dropped), hands the owner's forwarded keys to the owner, and
// opens the account search on a letter or a blank.

#include "family/kvdata/windows/FieldControls.h"

// The bare account of a field text: five characters as they stand, otherwise the last four
// (the keyed form "901200" is key, "0" and account).
CString BareKonto(const CString& text);

class CEditKonto : public CEditStandard
{
  public:
    CEditKonto() = default;

    // Stores the bare account of number and shows it.
    void SetKonto(const CString& number);
    const CString& GetKonto() const { return m_strKonto; }

    // Keys typed into the field that go to the owner instead (WM_CHAR, the field's id as
    // second parameter); the list ends at the first 0.
    int m_nForwardKeys[5] = {0, 0, 0, 0, 0};

  protected:
    void BindControlEvents() override;
    bool OnTypedChar(char32_t ch) override;
    BOOL OnChangeKonto();
    BOOL OnKillFocusKonto();

    DECLARE_MESSAGE_MAP()

  private:
    // Runs the search with the text; the chosen account, or empty when it was cancelled.
    CString suchen(const CString& text);
    void focusNext();

    CString m_strKonto;
};
