#pragma once
// The catalogue's tables for the start-up table check, the reorganisation and the backup.
void RegisterThingsTables();
