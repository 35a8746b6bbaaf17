#pragma once
// The keyboard inputs of the bank-line posting panel: the list of accounts whose number or
// name begins with what was typed, input fields in which "+" books at once, and the account
// field that searches that list while typing and walks it with the arrow keys.

#include "controls/XEdit.h"
#include "lists/MyList.h"
#include "family/kvimmoass/records/Konto.h"

#include <string>

class CListeKontenSuche : public CMyList
{
  public:
    void Init();
    // Accounts whose name (text beginning with a letter) or number begins with text; an empty
    // text shows no rows. The text only ever matches literally.
    void Filter(std::string text);
    // The selected account's number; empty without a selection.
    std::string GetKonto() const { return m_Konto.Konto.str(); }

    CKonto m_Konto;
};

class CEditBankBuchen : public CXEdit
{
  protected:
    void BindControlEvents() override;
    // A typed character before the edit's own handling; true when it was taken here.
    virtual bool OnBankChar(char32_t ch);
    // The posting panel this field belongs to books the line.
    void buchen();
};

class CEditKontoSuche : public CEditBankBuchen
{
  public:
    void SetListe(CListeKontenSuche* liste) { m_pListe = liste; }
    // The field shows the selected account, the caret after it.
    void ShowSelectedKonto();
    void CaretToEnd();
    // Empty field, empty list, no search text.
    void Clear();
    CString GetText() const { return GetWindowText(); }
    const std::string& GetSuchtext() const { return m_strSuchtext; }

  protected:
    void BindControlEvents() override;
    bool OnBankChar(char32_t ch) override;
    bool OnKeyDown(UINT key) override;
    void OnLeave();

  private:
    // Filters the list and selects its first row.
    void filter(const std::string& text);

    CListeKontenSuche* m_pListe = nullptr;
    std::string m_strSuchtext;
};
