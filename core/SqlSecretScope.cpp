/*
 * Counts live secret scopes and treats a statement as secret while one exists or when its
 * lower-cased text contains one of a few word fragments.
 */
#include "core/SqlSecretScope.h"

#include <algorithm>
#include <cctype>

namespace
{
// A count, so that scopes can nest.
int s_secretScopes = 0;
}

bool carriesSecret(const std::string& sql)
{
    if (s_secretScopes > 0)
        return true;
    std::string lower(sql);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* word : {"passw", "kennw", "identified", "pwd", "secret"})
        if (lower.find(word) != std::string::npos)
            return true;
    return false;
}

CSqlSecretScope::CSqlSecretScope()
{
    ++s_secretScopes;
}
CSqlSecretScope::~CSqlSecretScope()
{
    --s_secretScopes;
}
