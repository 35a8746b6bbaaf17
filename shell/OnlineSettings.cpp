/*
 * Hands out one shared settings object, created at the first call.
 */
#include "shell/OnlineSettings.h"

COnlineSettings& OnlineSettings()
{
    static COnlineSettings settings;
    return settings;
}
