#pragma once
// Texts of the catalogue's records go into statements only as escaped literals.

#include "core/Escape.h"

#include <string>

namespace things
{
inline std::string Quoted(const std::string& text)
{
    return "'" + Escape(text) + "'";
}
} // namespace things
