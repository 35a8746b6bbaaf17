#pragma once
// The account field of the bank-line posting panel: it searches the list of accounts while
// typing and walks it with the arrow keys.

#include "fibu/EditBankBuchen.h"
#include "fibu/ListeKontenSuche.h"

#include <string>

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
