#pragma once
// Registers the offer copies of rents, income-related costs, tax data and incomes with the
// table check.

void RegisterAngebotTables();
