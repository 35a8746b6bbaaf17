// The shop server's order request: a cart booked into a bill with its lines, a repeated
// request answered from the newest bill, every refusal, and bookings that race or lose their
// connection.
#include "ShopDb.h"

#include "core/tests/FixedClock.h"
#include "testsupport/TestDatabase.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

namespace
{
// The answer to an empty cart when the user already has a bill but asks for a different number.
// Without an earlier bill the answer is the short "Kein Rechnungsbetrag." alone.
const char* const kAgain =
    "Kein Rechnungsbetrag. Möglicherweise ist Ihre Bestellung bereits verbucht. In diesem "
    "Fall finden Sie Ihre Rechnung oben unter 'meine Rechnungen'.";

// Fixture for the bookings. SetUp creates one customer and three articles, fill() puts articles
// into the cart of a session, and book() sends the order. Tests name sessions by short labels such
// as "sessBOOK", which session() turns into the id that is used in the database.
class ShopBooking : public ShopDbTest
{
  protected:
    // A logged-in customer with invoice address and an empty delivery address, and a cart.
    void SetUp() override
    {
        ShopDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves that function alone, not this one.
        // Without the return the lines below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_adr = address("Muster GmbH");
        CAdresse empty;
        // The empty delivery address is a real row with its own ID. That differs from an ID
        // without a row, which a booking refuses.
        m_adrL = empty.QuickInsert(false);
        m_user = customer("kunde", "geheim-1", "sessBOOK", m_adr, m_adrL);
        m_zange = article("Zange", 10.0, 500);
        m_axt = article("Axt", 5.0, 700);
        m_bohrer = article("Bohrer", 3.0, 100);
    }
    std::string book(std::string& billNo, const std::string& label = "sessBOOK")
    {
        // A new cart object per call keeps one request from leaning on the state of another.
        // billNo works both ways: empty asks for a number, a filled one is the number the caller
        // wants, and after a success it holds the number of the bill.
        CThingWK cart;
        return cart.Book(session(label), billNo, "TX-1");
    }
    std::string names()
    {
        return value("SELECT GROUP_CONCAT(Name ORDER BY ID SEPARATOR ',') FROM thingbillpos");
    }

    unsigned m_adr = 0, m_adrL = 0, m_user = 0, m_zange = 0, m_axt = 0, m_bohrer = 0;
};

TEST_F(ShopBooking, OneLinePerOrderedEntryByNameShippingLastAndTheCartEmptied)
{
    // The clock is fixed so that the bill's date can be compared as a text.
    clockAt(kvtest::FixedClock::localNoon(2026, 3, 14));
    // Zange comes first here although the bill sorts by name. Bohrer is given twice, the last time
    // with 0, and must get no line.
    fill("sessBOOK", {{m_zange, 2}, {m_axt, 1}, {m_bohrer, 1}, {m_bohrer, 0}});
    std::string billNo;
    EXPECT_EQ(book(billNo), "SUCCESS");
    EXPECT_TRUE(std::regex_match(billNo, std::regex("[0-9A-F]{8}"))) << billNo;
    // Shipping is last by rule, not by name: sorted in with the others, "Versandkosten" would
    // stand before "Zange".
    EXPECT_EQ(names(), "Axt,Zange,Versandkosten");
    // Quantity, price and unit of the lines. The stored price is that of one piece, so two Zange
    // stay at 10.00. Only the shipping line carries a unit.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(FORMAT(Menge,0),'x',FORMAT(Preis,2),':',ME) ORDER BY ID) "
                    "FROM thingbillpos"),
              "1x5.00:,2x10.00:,1x4.11:Stk.");
    EXPECT_EQ(value("SELECT Text FROM thingbillpos WHERE Name='Axt'"), "Beschreibung von Axt");
    EXPECT_EQ(value("SELECT BillNo FROM thingbill"), billNo);
    EXPECT_EQ(value("SELECT IDThingWKUser FROM thingbill"), std::to_string(m_user));
    EXPECT_EQ(value("SELECT Transactionid FROM thingbill"), "TX-1");
    EXPECT_EQ(value("SELECT Datum FROM thingbill"), "2026-03-14");
    // The blocks keep the vertical tab between lines; an empty delivery address takes the
    // invoice address.
    EXPECT_EQ(value("SELECT Anschrift FROM thingbill"), "Muster GmbH\vHauptstraße 1\v10115 Berlin");
    EXPECT_EQ(value("SELECT LAnschrift FROM thingbill"), "Muster GmbH\vHauptstraße 1\v10115 Berlin");
    CThingWK cart;
    // The cart's row outlives the booking and is still found by its session; just its lines are
    // gone.
    ASSERT_NE(cart.FindBySID(session("sessBOOK")), 0);
    EXPECT_EQ(cart.GetLineCount(), 0u);
    EXPECT_EQ(count("thingwk"), 1);
    CThingBill bill;
    ASSERT_NE(bill.FindByBillNo(billNo), 0);
    // 2 * 10 + 5 = 25, plus 4.11 for shipping.
    EXPECT_NEAR(bill.GetNet().value, 25 + 4.11, 1e-9);
}

TEST_F(ShopBooking, ARepeatedRequestIsAnsweredFromTheNewestBill)
{
    fill("sessBOOK", {{m_zange, 1}});
    std::string first;
    ASSERT_EQ(book(first), "SUCCESS");
    const std::string before = rows("thingbill") + rows("thingbillpos");
    // Three repeats against the now empty cart. The bill's own number succeeds, an empty one
    // succeeds and is filled with that number, and a foreign one is refused and left as it was.
    // The snapshot taken before them shows that none wrote to the bills.
    std::string same = first;
    EXPECT_EQ(book(same), "SUCCESS");
    EXPECT_EQ(same, first);
    std::string empty;
    EXPECT_EQ(book(empty), "SUCCESS");
    EXPECT_EQ(empty, first);
    std::string other = "ABCDEF01";
    EXPECT_EQ(book(other), kAgain);
    EXPECT_EQ(other, "ABCDEF01");
    EXPECT_EQ(rows("thingbill") + rows("thingbillpos"), before);
    // The next order of the session books again, under a new number.
    fill("sessBOOK", {{m_axt, 1}});
    std::string second;
    EXPECT_EQ(book(second), "SUCCESS");
    EXPECT_NE(second, first);
    EXPECT_EQ(count("thingbill"), 2);
}

TEST_F(ShopBooking, EveryRefusalHasItsTextAndWritesNothing)
{
    // `prepare` brings about the state that is to be refused, `label` picks the session that
    // books, and `text` is the exact answer.
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        const char* label;
        const char* text;
    };
    // The first customer has no addresses at all. The second has a valid invoice address but a
    // delivery ID without a row, so the check of the invoice address passes and the next one
    // refuses.
    const unsigned noAdrUser = customer("ohneadr", "pw-123456", "sessNOAD", 0, 0);
    const unsigned noLUser = customer("ohnelief", "pw-123456", "sessNOLI", m_adr, 999999);
    const unsigned outUser = customer("abgemeldet", "pw-123456", "sessOUT1", m_adr, m_adrL);
    const unsigned idleUser = customer("untaetig", "pw-123456", "sessIDLE", m_adr, m_adrL);
    (void)noAdrUser;
    (void)noLUser;
    (void)idleUser;
    const Case cases[] = {
        {"no cart", [] {}, "sessNONE", "Konnte Warenkorb nicht finden."},
        {"no user",
         [&] {
             fill("sessANON", {{m_axt, 1}});
         },
         "sessANON", "Konnte Benutzer nicht finden."},
        {"no bill yet",
         [&] {
             fill("sessBOOK", {{m_axt, 0}, {m_axt, 0}});
         },
         "sessBOOK", "Kein Rechnungsbetrag."},
        {"no invoice address",
         [&] {
             fill("sessNOAD", {{m_axt, 1}});
         },
         "sessNOAD", "Konnte Anschrift nicht finden."},
        {"no delivery address",
         [&] {
             fill("sessNOLI", {{m_axt, 1}});
         },
         "sessNOLI", "Konnte Lieferanschrift nicht finden."},
        {"logged out",
         [&] {
             // The cart is filled before the logout. The expected text asks for a login and
             // doesn't say that the user is missing, so the session still leads to the user
             // afterwards.
             fill("sessOUT1", {{m_axt, 1}});
             CThingWKUser u;
             u.Seek(int(outUser));
             u.Logout();
         },
         "sessOUT1", "Bitte melden Sie sich an."},
        {"timed out",
         [&] {
             fill("sessIDLE", {{m_axt, 1}});
             // One hour is 3600 seconds, twice kIdleSeconds. Date and time are separate columns
             // and both must be set: at 00:30 the moment an hour ago is 23:30 of the day before.
             exec("UPDATE thingwkuser SET LastActivityDate=DATE(NOW() - INTERVAL 1 HOUR), "
                  "LastActivityTime=TIME(NOW() - INTERVAL 1 HOUR) WHERE Name='untaetig'");
         },
         "sessIDLE", "Bitte melden Sie sich an."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.prepare();
        // Taken after prepare(), which writes cart lines itself, so the comparison covers the
        // booking alone.
        const std::string before = rows("thingbill") + rows("thingbillpos") + rows("thingwkpos");
        std::string billNo;
        EXPECT_EQ(book(billNo, c.label), c.text);
        EXPECT_EQ(billNo, "");
        EXPECT_EQ(rows("thingbill") + rows("thingbillpos") + rows("thingwkpos"), before);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(ShopBooking, TwoConnectionsBookingTheSameCartAtOnceWriteOneBill)
{
    fill("sessBOOK", {{m_zange, 1}, {m_axt, 2}});
    const std::string cartID = value("SELECT ID FROM thingwk WHERE SID='" + session("sessBOOK") + "'");
    // A third connection holds the cart's row, so both bookings wait at the same point.
    MYSQL* holder = kvtest::connectTestServer(databaseName());
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(mysql_query(holder, "START TRANSACTION"), 0);
    // FOR UPDATE keeps the row locked until this connection commits.
    ASSERT_EQ(mysql_query(holder, ("SELECT ID FROM thingwk WHERE ID=" + cartID + " FOR UPDATE").c_str()), 0);
    // The result has to be fetched and freed before the connection accepts its next command, the
    // COMMIT below.
    mysql_free_result(mysql_store_result(holder));

    int pipes[2][2];
    pid_t children[2];
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_EQ(pipe(pipes[i]), 0);
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0)
        {
            // The child speaks to the server over a connection of its own, as a second
            // server process would.
            close(pipes[i][0]);
            // The connection inherited through fork shares its socket with the parent, and using
            // it from both processes would garble the protocol.
            MYSQL* own = kvtest::connectTestServer(databaseName());
            CDatenbank db;
            db.m_strName = databaseName();
            std::string answer = "no connection";
            if (own && db.OpenDatabase(own) == 1)
            {
                // From here on the records of this process work on the child's own connection.
                SetDatabasePointer(&db, nullptr);
                CThingWK cart;
                std::string billNo;
                answer = cart.Book(session("sessBOOK"), billNo, "TX-" + std::to_string(i)) + " " + billNo;
            }
            (void)!write(pipes[i][1], answer.data(), answer.size());
            close(pipes[i][1]);
            // _exit skips destructors and exit handlers, which could otherwise close the parent's
            // connection or let the child go on in the test program.
            _exit(0);
        }
        // The parent gives up its writing end. As long as it stayed open, the read loop below
        // would never see the end of the data.
        close(pipes[i][1]);
    }
    // Both wait before the row is let go: one for the cart's row, the other for the session's
    // lock the first one holds.
    bool bothWaiting = false;
    // Waits up to 1000 * 20 ms = 20 seconds. Releasing the row too early could let one booking
    // finish before the other starts, and the race would go untested.
    for (int i = 0; i < 1000 && !bothWaiting; ++i)
    {
        bothWaiting = value("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE (INFO LIKE "
                            "'SELECT ID FROM%FOR UPDATE' OR INFO LIKE 'SELECT GET_LOCK(%') AND "
                            "ID<>CONNECTION_ID() AND ID<>" +
                            std::to_string(mysql_thread_id(holder))) == "2";
        if (!bothWaiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // An EXPECT, so that even after a failure the row is released and both children are read and
    // reaped.
    EXPECT_TRUE(bothWaiting);
    ASSERT_EQ(mysql_query(holder, "COMMIT"), 0);
    mysql_close(holder);

    std::string answers[2];
    for (int i = 0; i < 2; ++i)
    {
        char buf[256];
        ssize_t n;
        // An answer may arrive in pieces; read returns 0 once the child has closed its end.
        while ((n = read(pipes[i][0], buf, sizeof buf)) > 0)
            answers[i].append(buf, size_t(n));
        close(pipes[i][0]);
        int status = 0;
        waitpid(children[i], &status, 0);
    }
    // The second booking finds the cart emptied and answers from the first one's bill. Both
    // customers' requests therefore get SUCCESS with the same number, and the lines exist once.
    EXPECT_EQ(count("thingbill"), 1);
    const std::string number = value("SELECT BillNo FROM thingbill");
    EXPECT_EQ(answers[0], "SUCCESS " + number);
    EXPECT_EQ(answers[1], "SUCCESS " + number);
    EXPECT_EQ(names(), "Axt,Zange,Versandkosten");
}

TEST_F(ShopBooking, AConnectionLostBetweenBillAndLinesLeavesNoBillAndTheCartWhole)
{
    fill("sessBOOK", {{m_zange, 1}, {m_axt, 2}});
    const std::string cartBefore = rows("thingwk") + rows("thingwkpos");
    // Read beforehand, because the hook needs the server's id of the connection that is booking.
    const unsigned long thread = mysql_thread_id(connection());
    // The hook runs inside Book, between the bill and its lines, and ends the booking connection
    // from a second one. The server then rolls back the open transaction, bill included.
    CThingWK::SetBookingHook([thread] {
        MYSQL* killer = kvtest::connectTestServer("");
        if (killer)
        {
            mysql_query(killer, ("KILL CONNECTION " + std::to_string(thread)).c_str());
            mysql_close(killer);
        }
    });
    std::string billNo;
    EXPECT_EQ(book(billNo), "Die Bestellung konnte nicht verbucht werden. Bitte versuchen Sie es erneut.");
    EXPECT_EQ(billNo, "");
    // The hook is set on the class and outlives the cart object, so it is removed before the
    // retry.
    CThingWK::SetBookingHook({});
    EXPECT_EQ(count("thingbill"), 0);
    EXPECT_EQ(count("thingbillpos"), 0);
    // The cart is unchanged down to its rows, so the customer can send the same order again.
    EXPECT_EQ(rows("thingwk") + rows("thingwkpos"), cartBefore);
    // The retry books once.
    EXPECT_EQ(book(billNo), "SUCCESS");
    EXPECT_EQ(count("thingbill"), 1);
    EXPECT_EQ(names(), "Axt,Zange,Versandkosten");
    // billNo now holds the number from the retry, so this is a repeated request and writes
    // nothing.
    EXPECT_EQ(book(billNo), "SUCCESS");
    EXPECT_EQ(count("thingbill"), 1);
}

TEST_F(ShopBooking, AGivenNumberThatAnotherBillCarriesIsRefused)
{
    fill("sessBOOK", {{m_zange, 1}});
    // The number belongs to the bill of another user, 77, so it can't count as a repeat of this
    // customer's order.
    exec("INSERT INTO thingbill (IDThingWKUser, BillNo, Anschrift, LAnschrift, Datum, Transactionid) "
         "VALUES (77, 'TAKEN001', '', '', '2024-01-01', '')");
    std::string billNo = "TAKEN001";
    EXPECT_EQ(book(billNo), "Die Bestellung konnte nicht verbucht werden. Bitte versuchen Sie es erneut.");
    EXPECT_EQ(count("thingbill"), 1);
    EXPECT_EQ(count("thingbillpos"), 0);
    CThingWK cart;
    // The refused booking was undone as a whole: the cart still has its one line.
    cart.FindBySID(session("sessBOOK"));
    EXPECT_EQ(cart.GetLineCount(), 1u);
}
TEST_F(ShopBooking, ADrawnNumberTakenInTheMeantimeIsDrawnAgain)
{
    fill("sessBOOK", {{m_zange, 1}});
    // The first insert of a bill meets a number that another booking has just written; the
    // count lives in a table outside transactions, so the refused statement keeps it.
    exec("CREATE TABLE tries (n INT) ENGINE=Aria");
    exec("INSERT INTO tries VALUES (0)");
    // The trigger raises the same error as the unique key (1062, SQLSTATE 23000) when the counter
    // reaches 1. The first insert is refused, the second brings the counter to 2 and passes.
    exec("CREATE TRIGGER clash BEFORE INSERT ON thingbill FOR EACH ROW BEGIN UPDATE tries SET n=n+1; "
         "IF (SELECT n FROM tries)=1 THEN SIGNAL SQLSTATE '23000' SET MYSQL_ERRNO=1062, "
         "MESSAGE_TEXT='Duplicate entry'; END IF; END");
    std::string billNo;
    EXPECT_EQ(book(billNo), "SUCCESS");
    // Two attempts: the clash and one repeat under a newly drawn number.
    EXPECT_EQ(value("SELECT n FROM tries"), "2");
    EXPECT_EQ(count("thingbill"), 1);
    EXPECT_EQ(value("SELECT BillNo FROM thingbill"), billNo);
    EXPECT_EQ(names(), "Zange,Versandkosten");
    // A number the caller gave is not changed behind his back.
    exec("UPDATE tries SET n=0");
    fill("sessBOOK", {{m_axt, 1}});
    // With the counter back at 0 the first insert clashes again. This time the number came from
    // the caller, so the booking gives up and doesn't draw another.
    std::string given = "GIVEN001";
    EXPECT_EQ(book(given), "Die Bestellung konnte nicht verbucht werden. Bitte versuchen Sie es erneut.");
    EXPECT_EQ(given, "GIVEN001");
    EXPECT_EQ(count("thingbill"), 1);
}
} // namespace
