-- A big firm's data, for the benchmarks and the statement-plan test: 100,000 addresses with
-- persons and contacts, ten years of bookkeeping (1,000,000 postings over 400 accounts), 10,000
-- units with rents and reservations, 100,000 catalogue entries with search words, 2,000
-- properties with 40-year loans, and 20,000 prospects with 40,000 appointments.
--
-- It fills tables the program has already created (its own table check), so the rows meet the
-- real columns and keys. Rows come from the server's sequence tables in one statement per
-- table: the whole set costs seconds, without a client loop.
--
--   mysql DATABASE < scripts/big-firm.sql
--
-- Statements end with a semicolon at the end of a line; the test fixture splits them there.
-- Between "-- together" and "-- after" the "-- strand" sections are independent of each other:
-- the fixture runs them at once, each on a connection of its own (the server builds a table's
-- rows and keys on one core); read in order, as above, they give the same data.

-- Columns not named take their type's zero, as the program's own records leave them. The rows
-- are made to fit, so the server need not check them one by one.
SET SESSION sql_mode = '', unique_checks = 0, foreign_key_checks = 0, group_concat_max_len = 1048576;

-- Keeping a dozen keys up to date row by row costs far more than building each key once from
-- the loaded rows: the big tables lose their secondary keys here and get exactly the same keys
-- back at the end, one ALTER per table. The statements are made from the keys the table check
-- gave each table, in their order; the table that holds them is read by every strand's session.
DROP TABLE IF EXISTS big_firm_keys;
CREATE TABLE big_firm_keys (t VARCHAR(64) PRIMARY KEY, drop_keys TEXT, add_keys TEXT);

INSERT INTO big_firm_keys
SELECT TABLE_NAME, CONCAT('ALTER TABLE `', TABLE_NAME, '` ',
                          GROUP_CONCAT(CONCAT('DROP KEY `', INDEX_NAME, '`') ORDER BY pos SEPARATOR ', ')),
       CONCAT('ALTER TABLE `', TABLE_NAME, '` ',
              GROUP_CONCAT(CONCAT('ADD ', kind, 'KEY `', INDEX_NAME, '` (', cols, ')') ORDER BY pos SEPARATOR ', '))
FROM (SELECT TABLE_NAME, INDEX_NAME, MIN(n) AS pos,
             IF(INDEX_TYPE = 'FULLTEXT', 'FULLTEXT ', IF(NON_UNIQUE = 0, 'UNIQUE ', '')) AS kind,
             GROUP_CONCAT(CONCAT('`', COLUMN_NAME, '`', IFNULL(CONCAT('(', SUB_PART, ')'), ''))
                          ORDER BY SEQ_IN_INDEX) AS cols
      FROM (SELECT *, @n := @n + 1 AS n FROM information_schema.STATISTICS, (SELECT @n := 0) z
            WHERE TABLE_SCHEMA = DATABASE() AND INDEX_NAME <> 'PRIMARY'
              AND TABLE_NAME IN ('adressen', 'personen', 'potentiellerkunde', 'buchungszeile', 'buchung', 'things',
                                 'thingswords', 'tltermin')) s
      GROUP BY TABLE_NAME, INDEX_NAME, kind) k
GROUP BY TABLE_NAME;

SELECT drop_keys INTO @s FROM big_firm_keys WHERE t = 'adressen';
EXECUTE IMMEDIATE @s;
SELECT drop_keys INTO @s FROM big_firm_keys WHERE t = 'personen';
EXECUTE IMMEDIATE @s;
SELECT drop_keys INTO @s FROM big_firm_keys WHERE t = 'potentiellerkunde';
EXECUTE IMMEDIATE @s;
SELECT drop_keys INTO @s FROM big_firm_keys WHERE t = 'buchungszeile';
EXECUTE IMMEDIATE @s;
SELECT drop_keys INTO @s FROM big_firm_keys WHERE t = 'buchung';
EXECUTE IMMEDIATE @s;
SELECT drop_keys INTO @s FROM big_firm_keys WHERE t = 'things';
EXECUTE IMMEDIATE @s;
SELECT drop_keys INTO @s FROM big_firm_keys WHERE t = 'thingswords';
EXECUTE IMMEDIATE @s;
SELECT drop_keys INTO @s FROM big_firm_keys WHERE t = 'tltermin';
EXECUTE IMMEDIATE @s;

-- together
-- strand
SET SESSION sql_mode = '', unique_checks = 0, foreign_key_checks = 0;
INSERT INTO adressen (ID, Kundennummer, FirmenName, Strasse, Plz, Ort, Land, Suchbegriff, Erfassungsdatum,
                      LastChange, LastEdit, IDPerson, Bearbeiter)
SELECT seq, CONCAT('K', seq), CONCAT('Firma ', seq), CONCAT('Hauptstraße ', seq % 300), LPAD(10000 + seq % 89999, 5, '0'),
       ELT(1 + seq % 6, 'Köln', 'Bonn', 'Aachen', 'Düren', 'Essen', 'Mainz'), 'D', CONCAT('FIRMA', seq),
       '2016-01-01' + INTERVAL seq % 3650 DAY, '2025-06-01', '2025-06-01', seq, 'admin'
FROM seq_1_to_100000;

INSERT INTO personen (ID, IDAdr, Anrede, Vorname, Name, Email, Geburtsdatum)
SELECT seq, seq, IF(seq % 2, 'Herr', 'Frau'), ELT(1 + seq % 5, 'Hans', 'Anna', 'Jens', 'Maria', 'Uwe'),
       CONCAT('Müller', seq), CONCAT('p', seq, '@example.org'), '1950-01-01' + INTERVAL seq % 18000 DAY
FROM seq_1_to_100000;

INSERT INTO personadresszuordnung (IDPerson, IDAdr, Adressart)
SELECT seq, seq, 'Firma' FROM seq_1_to_100000;

INSERT INTO telefonnummer (IDAdr, IDPerson, Telefon)
SELECT seq, seq, CONCAT('0221 ', 100000 + seq) FROM seq_1_to_100000;

-- The prospect pool: every fifth person, a third of them handed to a caller (a seventh of
-- those done), one in twelve with an agent, one in ten a customer.
INSERT INTO potentiellerkunde (IDPerson, IDAdrFirma, IDTerminleger, IDVermittler, Zugewiesen, LastContact,
                               Adressquelle, Branche, KI, gekauft)
SELECT seq * 5, seq * 5, IF(seq % 3 = 0, 1 + seq % 10, 0), IF(seq % 12 = 0, 1 + seq % 5, 0),
       IF(seq % 3 = 0, '2025-01-02', 0), IF(seq % 11 = 0, 0, '2024-01-01' + INTERVAL seq % 700 DAY),
       ELT(1 + seq % 4, 'Messe', 'Zeitung', 'Empfehlung', 'Internet'), ELT(1 + seq % 3, 'Ärzte', 'Handel', 'Handwerk'),
       IF(seq % 3 = 0, IF(seq % 7 = 0, 4, 3), 0), seq % 10 = 0
FROM seq_1_to_20000;

-- Their appointments over the ten years, two per prospect on average, every ninth result an
-- internal cancellation or worse.
INSERT INTO tltermin (IDPerson, IDTerminleger, IDVermittler, TerminDatum, TerminZeit, TerminErgebnis)
SELECT 5 * (1 + seq * 7919 % 20000), 1 + seq % 10, IF(seq % 2, 1 + seq % 5, 0),
       '2016-01-01' + INTERVAL (seq * 3652 DIV 40001) DAY, SEC_TO_TIME(28800 + seq % 20 * 1800), seq % 9
FROM seq_1_to_40000;

-- strand
SET SESSION sql_mode = '', unique_checks = 0, foreign_key_checks = 0;
-- Bookkeeping: accounts 1000, 1020, ... 8980 (class = thousands digit); account 1200, the bank,
-- carries every fifth booking line.
INSERT INTO konto (ID, Konto, Bezeichnung, Art, Erfassungsdatum, LastChange)
SELECT seq, 980 + seq * 20, CONCAT('Konto ', 980 + seq * 20), (980 + seq * 20) DIV 1000, '2016-01-01', '2016-01-01'
FROM seq_1_to_400;

-- 500,000 booking lines spread evenly over 2016-2025, each giving two postings.
INSERT INTO buchungszeile (ID, Konto, Betrag, SollHaben, Gegenkonto, Belegnr, Datum, Periode, Text)
SELECT seq, k, 1 + seq % 9999 + (seq % 100) / 100, seq % 2, IF(g = k, IF(k = 8980, 1000, k + 20), g),
       CONCAT('B', seq), d, MONTH(d), CONCAT('Buchung ', seq)
FROM (SELECT seq, IF(seq % 5 = 0, 1200, 1000 + (seq * 7 % 400) * 20) AS k,
             1000 + ((seq * 13 + 1) % 400) * 20 AS g, '2016-01-01' + INTERVAL (seq * 3652 DIV 500001) DAY AS d
      FROM seq_1_to_500000) s;

INSERT INTO buchung (ID, IDParent, Konto, Betrag, SollHaben, Gegenkonto, Belegnr, Datum, Periode, Text)
SELECT z.ID * 2 - 2 + n.seq, z.ID, IF(n.seq = 1, z.Konto, z.Gegenkonto), z.Betrag,
       IF(n.seq = 1, 1 - z.SollHaben, z.SollHaben), IF(n.seq = 1, z.Gegenkonto, z.Konto), z.Belegnr, z.Datum,
       z.Periode, z.Text
FROM buchungszeile z JOIN seq_1_to_2 n;

-- strand
SET SESSION sql_mode = '', unique_checks = 0, foreign_key_checks = 0;
-- Property administration: 20 projects, 500 buildings, 10,000 units with three rents each
-- (rents start on few distinct dates, as after an import) and 2,000 reservations.
INSERT INTO improjekte (ID, Projekt) SELECT seq, CONCAT('Projekt ', seq) FROM seq_1_to_20;

INSERT INTO imeigentuemer (IDAEigentum, Initialien) SELECT seq, CONCAT('E', seq) FROM seq_1_to_20;

INSERT INTO imobjekte (ID, IDIMProjekt, IDAEigentum, IDABank, IDASE, IDAGE, Objekt, Strasse, Plz, Ort)
SELECT seq, 1 + seq % 20, 1 + seq % 20, 21 + seq % 10, 31 + seq % 10, 41 + seq % 10, CONCAT('Objekt ', seq),
       CONCAT('Ringstraße ', seq), '50667', 'Köln'
FROM seq_1_to_500;

INSERT INTO imeinheiten (ID, IDIMObjekt, IDErwerber1, EKN1, EKN2, Einheit, Wohnflaeche, VkObjekt, PADatum, PVDatum)
SELECT seq, 1 + (seq - 1) DIV 20, IF(seq % 4 = 0, 1000 + seq, 0), seq % 1000, seq % 7, (seq - 1) % 20 + 1,
       40 + seq % 80, 90000 + seq % 200 * 1000, '2016-01-01' + INTERVAL seq % 3000 DAY,
       IF(seq % 4 = 0, '2020-01-01' + INTERVAL seq % 1500 DAY, 0)
FROM seq_1_to_10000;

INSERT INTO immieten (IDIMEinheit, IDIMGarage, IDMieter, Ab, Miete, Status, Text)
SELECT e.seq, 0, 50000 + e.seq, '2016-01-01' + INTERVAL (r.seq - 1) * 3 YEAR, 500 + e.seq % 500 + r.seq * 20,
       IF(e.seq % 10 = 0, 1, 0), 'Wohnung'
FROM seq_1_to_10000 e JOIN seq_1_to_3 r;

INSERT INTO imreservierungen (IDIMEinheit, IDAdr, IDAdrVertrieb, Datum, Bis)
SELECT seq * 5, 60000 + seq, 21 + seq % 10, '2025-01-01' + INTERVAL seq % 300 DAY,
       '2025-01-01' + INTERVAL (seq % 300 + 30) DAY
FROM seq_1_to_2000;

-- 2,000 properties, each with a loan over 40 years.
INSERT INTO immobilien (ID, Bezeichnung) SELECT seq, CONCAT('Immobilie ', seq) FROM seq_1_to_2000;

INSERT INTO darlehen (IDImmobilie, Festschreibung, Tilgungsart, AblaufMonat, AblaufJahr, NominalProzent,
                      TilgungProzent, Brutto, Kreditinstitut)
SELECT seq, 10, 1, 12, 2065, 3.5, 2, 200000 + seq * 100, 'Sparkasse' FROM seq_1_to_2000;

-- strand
SET SESSION sql_mode = '', unique_checks = 0, foreign_key_checks = 0;
-- The catalogue: 100,000 entries, 20,000 search words, five words per entry.
INSERT INTO things (ID, No, Name, Gruppe, Text, Menge, ME)
SELECT seq, CONCAT('A', LPAD(seq, 6, '0')), CONCAT('Artikel ', seq), CONCAT('Gruppe ', seq % 50),
       CONCAT('Beschreibung von Artikel ', seq), 1, 'Stk'
FROM seq_1_to_100000;

INSERT INTO words (ID, Word) SELECT seq, CONCAT('wort', seq) FROM seq_1_to_20000;

INSERT INTO thingswords (IDThing, IDWord)
SELECT t.seq, 1 + (t.seq * 7 + w.seq * 4001) % 20000 FROM seq_1_to_100000 t JOIN seq_1_to_5 w;

-- after

-- The keys back, each table's in one ALTER.
-- together
-- strand
SELECT add_keys INTO @s FROM big_firm_keys WHERE t = 'buchung';
EXECUTE IMMEDIATE @s;
-- strand
SELECT add_keys INTO @s FROM big_firm_keys WHERE t = 'buchungszeile';
EXECUTE IMMEDIATE @s;
-- strand
SELECT add_keys INTO @s FROM big_firm_keys WHERE t = 'adressen';
EXECUTE IMMEDIATE @s;
SELECT add_keys INTO @s FROM big_firm_keys WHERE t = 'personen';
EXECUTE IMMEDIATE @s;
SELECT add_keys INTO @s FROM big_firm_keys WHERE t = 'potentiellerkunde';
EXECUTE IMMEDIATE @s;
SELECT add_keys INTO @s FROM big_firm_keys WHERE t = 'tltermin';
EXECUTE IMMEDIATE @s;
-- strand
SELECT add_keys INTO @s FROM big_firm_keys WHERE t = 'things';
EXECUTE IMMEDIATE @s;
SELECT add_keys INTO @s FROM big_firm_keys WHERE t = 'thingswords';
EXECUTE IMMEDIATE @s;
-- after

DROP TABLE big_firm_keys;
