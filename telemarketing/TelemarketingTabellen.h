#pragma once

// Registers the telemarketing tables for the table check.
void RegisterTelemarketingTables();
