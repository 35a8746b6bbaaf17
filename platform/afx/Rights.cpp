/*
 * Holds two replaceable callbacks and a table of command levels in function-local statics, built
 * on first use, so setters also work during static initialisation; queries ask the callbacks
 * afresh each time.
 */
#include "platform/afx/Rights.h"

#include <map>

namespace kvafx
{
namespace
{
std::function<UINT()>& userSource()
{
    static std::function<UINT()> source;
    return source;
}
ElementRightsSource& elementSource()
{
    static ElementRightsSource source;
    return source;
}
std::map<UINT, UINT>& commandLevels()
{
    static std::map<UINT, UINT> levels;
    return levels;
}
} // namespace

void SetUserRightsSource(std::function<UINT()> source)
{
    userSource() = std::move(source);
}

UINT CurrentUserRights()
{
    // With no source, the largest UINT passes any level comparison.
    return userSource() ? userSource()() : ~0u;
}

void SetElementRightsSource(ElementRightsSource source)
{
    elementSource() = std::move(source);
}

UINT RequiredElementRights(UINT controlId, UINT dialogId)
{
    return elementSource() ? elementSource()(controlId, dialogId) : 0;
}

void SetCommandRights(UINT commandId, UINT level)
{
    if (level == 0)
        commandLevels().erase(commandId);
    else
        commandLevels()[commandId] = level;
}

bool CommandAllowed(UINT commandId)
{
    auto it = commandLevels().find(commandId);
    // An equal level suffices: with 3 required, a user at 3 passes and one at 2 fails.
    return it == commandLevels().end() || CurrentUserRights() >= it->second;
}
} // namespace kvafx
