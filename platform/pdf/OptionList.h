#pragma once
// The PDF kit's option lists: "key value key {v1 v2} ...". Values are kept as text; lists in
// braces are split into their items.

#include <map>
#include <string>
#include <string_view>
#include <vector>

class OptionList
{
  public:
    explicit OptionList(std::string_view text);

    bool Has(const std::string& key) const;
    std::string Get(const std::string& key, const std::string& fallback = "") const;
    // A single number or the items of a list; empty when the key is absent or not numeric.
    std::vector<double> Numbers(const std::string& key) const;
    // Unbalanced braces make the whole list invalid.
    bool IsValid() const { return m_valid; }

  private:
    std::map<std::string, std::vector<std::string>> m_values;
    bool m_valid = true;
};
