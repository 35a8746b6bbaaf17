/*
 * Parses a kit option list into a map from lowercased key to its text items, in a single
 * left-to-right pass made by the constructor. The lookups read that map afterwards and convert on
 * demand, so numbers are parsed at the time they are asked for. A brace that is not closed stops
 * the pass and marks the object invalid, while the keys read before it stay in the map.
 */
#include "platform/pdf/OptionList.h"

#include <cctype>
#include <charconv>

namespace
{
bool isBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::vector<std::string> splitItems(std::string_view inner)
{
    std::vector<std::string> items;
    size_t i = 0;
    while (i < inner.size())
    {
        while (i < inner.size() && isBlank(inner[i]))
            ++i;
        size_t start = i;
        while (i < inner.size() && !isBlank(inner[i]))
            ++i;
        if (i > start)
            items.emplace_back(inner.substr(start, i - start));
    }
    return items;
}
} // namespace

OptionList::OptionList(std::string_view text)
{
    size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i >= text.size())
            break;
        size_t start = i;
        while (i < text.size() && !isBlank(text[i]) && text[i] != '{' && text[i] != '=')
            ++i;
        std::string key(text.substr(start, i - start));
        // Blanks and equals signs both part the key from its value, so "scale=2" and "scale 2"
        // store the same item.
        while (i < text.size() && (isBlank(text[i]) || text[i] == '='))
            ++i;
        std::vector<std::string> value;
        if (i < text.size() && text[i] == '{')
        {
            int depth = 1;
            size_t open = ++i;
            while (i < text.size() && depth > 0)
            {
                if (text[i] == '{')
                    ++depth;
                else if (text[i] == '}')
                    --depth;
                ++i;
            }
            if (depth != 0)
            {
                m_valid = false;
                return;
            }
            // i stands one past the closing brace. For "{50 100}" open is 1 and i is 8, so 8 - 1 -
            // 1 = 6 characters are split.
            value = splitItems(text.substr(open, i - 1 - open));
        }
        else if (i < text.size())
        {
            size_t vstart = i;
            while (i < text.size() && !isBlank(text[i]))
                ++i;
            value.emplace_back(text.substr(vstart, i - vstart));
        }
        for (auto& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        m_values[key] = std::move(value);
    }
}

// The constructor lowercases keys but the lookups do not, so callers must ask in lowercase.
bool OptionList::Has(const std::string& key) const
{
    return m_values.count(key) != 0;
}

std::string OptionList::Get(const std::string& key, const std::string& fallback) const
{
    auto it = m_values.find(key);
    if (it == m_values.end() || it->second.empty())
        return fallback;
    return it->second.front();
}

std::vector<double> OptionList::Numbers(const std::string& key) const
{
    std::vector<double> result;
    auto it = m_values.find(key);
    if (it == m_values.end())
        return result;
    for (const auto& item : it->second)
    {
        // Callers format numbers with printf, which writes a decimal comma under a German locale.
        std::string plain = item;
        for (auto& c : plain)
            if (c == ',')
                c = '.';
        if (!plain.empty() && plain.front() == '+')
            plain.erase(0, 1);
        double v = 0;
        auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), v);
        // One item that is not a number to its last character empties the whole result: "12pt"
        // gives nothing, not 12.
        if (ec != std::errc() || end != plain.data() + plain.size())
            return {};
        result.push_back(v);
    }
    return result;
}
