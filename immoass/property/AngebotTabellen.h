#pragma once
// Registers the offers' property snapshots, the offer copies of rents, income-related costs,
// tax data, incomes, savings deposits and buyer texts with the table check, and the deposits
// table itself.

void RegisterAngebotTables();
