/*
 * Moves a connection between owners, leaving the giver null so that it is closed once.
 */
#include "core/Verbindung.h"

#include "core/DataServer.h"

CVerbindung& CVerbindung::operator=(CVerbindung&& other) noexcept
{
    if (this != &other)
    {
        // The connection held so far is closed before its pointer is overwritten.
        Schliessen();
        m_pMySQL = other.m_pMySQL;
        other.m_pMySQL = nullptr;
    }
    return *this;
}

MYSQL* CVerbindung::Abgeben()
{
    MYSQL* connection = m_pMySQL;
    m_pMySQL = nullptr;
    return connection;
}

void CVerbindung::Schliessen()
{
    CDataServer server;
    server.m_pMySQL = Abgeben();
    server.CloseConnection();
}
