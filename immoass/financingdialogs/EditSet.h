#pragma once
// The edits of a panel by id, made before the window and bound to it in DoDataExchange.

#include "controls/XEdit.h"
#include "core/Money.h"

#include <map>
#include <memory>
#include <string>

namespace financing
{
class EditSet
{
  public:
    CXEdit& Add(int id, CVal::tagTYPE type);
    CXEdit& operator[](int id) { return *m_Edits.at(id); }
    void Bind(CDataExchange* dx);
    // Shows the amount, the number or the text without a change notification.
    void Money(int id, CMoney betrag);
    void Zahl(int id, int zahl);
    void Text(int id, const std::string& text);
    CMoney Money(int id);
    int Zahl(int id);
    std::string Text(int id);

  private:
    std::map<int, std::unique_ptr<CXEdit>> m_Edits;
};
} // namespace financing
