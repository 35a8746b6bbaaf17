#pragma once
// The tables of the trade subsystem (articles, stock items with their history, trade documents,
// customer categories) and of the video catalogue, for the start-up table check.
void RegisterHandelTables();
