#pragma once
// How often statements on a connection failed because the connection was gone and could not
// be brought back (the database layer has reported each to the user already). A piece of
// work that reads through the connection compares the count before and after it to know
// whether what it read is whole.

#include <mysql.h>

// 0 for no connection.
unsigned ConnectionLosses(MYSQL* connection);
