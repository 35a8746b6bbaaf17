#pragma once
// An input field of the bank-line posting panel in which "+" books the line at once.

#include "controls/XEdit.h"

class CEditBankBuchen : public CXEdit
{
  protected:
    void BindControlEvents() override;
    // A typed character before the edit's own handling; true when it was taken here.
    virtual bool OnBankChar(char32_t ch);
    // The posting panel this field belongs to books the line.
    void buchen();
};
