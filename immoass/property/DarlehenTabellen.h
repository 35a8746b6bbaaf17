#pragma once
// Registers the loan tables with the table check: loans, their stages, the offer copies, the
// stored bank conditions and the property's "Vertraute Kosten".

void RegisterDarlehenTables();
