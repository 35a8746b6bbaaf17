#pragma once
// Registers the loan tables with the table check: loans, their stages, the offer copies and
// the stored bank conditions.

void RegisterDarlehenTables();
