/*
 * Builds the process-wide settings on first use and hands out a reference to that one object.
 */
#include "platform/net/OnlineSettings.h"

COnlineSettings& OnlineSettings()
{
    static COnlineSettings settings;
    return settings;
}
