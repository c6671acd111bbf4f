#include "platform/rtl/Exceptions.h"
#include "platform/sql/SQLDataSet.h"

#include "SQLTestSupport.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qdb;
using qdb::test::Backend;

namespace {

constexpr int Rows = 600;

// Each test gets a fresh "orders" table of Rows rows on the backend: qty = row number,
// names "r1".. with NULL at every tenth row, a price with cents, dates in January 2024.
class SQLDataSetTest : public test::SQLTableTest
{
protected:
    void SetUp() override
    {
        if (!OpenDatabase(QStringLiteral("test")))
            GTEST_SKIP() << "QDB_PG_URL is not set: no PostgreSQL server for this run";
        const bool pg = this->pg();
        connection.ExecSQL(QStringLiteral("DROP TABLE IF EXISTS orders"));
        connection.ExecSQL(QStringLiteral("DROP TABLE IF EXISTS loose"));
        connection.ExecSQL(QStringLiteral(
                               "CREATE TABLE orders (id %1 PRIMARY KEY, name VARCHAR(30), qty INTEGER NOT NULL DEFAULT 1,"
                               " price NUMERIC(10,2), ordered DATE, at_time TIME, stamp TIMESTAMP, paid BOOLEAN,"
                               " note TEXT, \"Unit Price\" %2)")
                               .arg(pg ? QStringLiteral("SERIAL") : QStringLiteral("INTEGER"),
                                    pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL")));
        connection.StartTransaction();
        for (int i = 1; i <= Rows; ++i) {
            const QDateTime stamp(QDate(2024, 1, 1).addDays(i % 31), QTime(8, 30));
            connection.ExecSQL(
                QStringLiteral("INSERT INTO orders (name, qty, price, ordered, at_time, stamp, paid, note, \"Unit Price\")"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {i % 10 == 0 ? Variant::Null() : Variant(QStringLiteral("r%1").arg(i)), i,
                 pg ? Variant(QStringLiteral("%1.25").arg(i)) : Variant(i + 0.25),
                 pg ? Variant::FromDateTime(QDateToDateTime(stamp.date())) : Variant(stamp.date().toString(Qt::ISODate)),
                 pg ? Variant::FromDateTime(QTimeToDateTime(stamp.time())) : Variant(QStringLiteral("08:30:00")),
                 pg ? Variant::FromDateTime(QDateTimeToDateTime(stamp)) : Variant(stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                 pg ? Variant(i % 2 == 0) : Variant(i % 2 == 0 ? 1 : 0), QStringLiteral("a long note about order %1").arg(i),
                 i / 4.0});
        }
        connection.Commit();
        table.SetConnection(&connection);
        table.SetTableName(QStringLiteral("orders"));
        table.SetIndexFieldNames(QStringLiteral("id"));
    }

    TField *F(TDataSet &ds, const char *name) { return ds.FieldByName(QString::fromLatin1(name)); }
    Variant scalar(const QString &sql) { return connection.ExecScalar(sql); }

};

} // namespace

TEST_P(SQLDataSetTest, FieldsTakeTheColumnTypes)
{
    table.Open();
    struct Case
    {
        const char *name;
        TFieldType type;
    };
    for (const Case &c : {Case{"id", ftInteger}, {"name", ftString}, {"qty", ftInteger}, {"price", ftBCD},
                          {"ordered", ftDate}, {"at_time", ftTime}, {"stamp", ftDateTime}, {"paid", ftBoolean},
                          {"note", ftString}, {"Unit Price", ftFloat}})
        EXPECT_EQ(F(table, c.name)->DataType(), c.type) << c.name;
    EXPECT_EQ(F(table, "name")->Size(), 30);
    EXPECT_EQ(F(table, "name")->DisplayWidth(), 30);
    EXPECT_EQ(F(table, "price")->AsCurrency().Raw(), 12500);
    EXPECT_EQ(F(table, "ordered")->AsDateTime(), EncodeDate(2024, 1, 2));
    EXPECT_EQ(F(table, "at_time")->AsDateTime(), EncodeTime(8, 30, 0, 0));
    EXPECT_EQ(F(table, "stamp")->AsDateTime(), EncodeDateTime(2024, 1, 2, 8, 30, 0, 0));
    EXPECT_FALSE(F(table, "paid")->AsBoolean());
    EXPECT_EQ(F(table, "Unit Price")->AsFloat(), 0.25);
}

TEST_P(SQLDataSetTest, LocateFindsRecordsInTheCurrentOrder)
{
    // In the key's order the database searches; sorted by another column the rows are read.
    table.Open();
    ASSERT_TRUE(table.Locate(QStringLiteral("id"), 417, {}));
    EXPECT_EQ(F(table, "id")->AsInteger(), 417);
    EXPECT_EQ(table.RecNo(), 417);
    ASSERT_TRUE(table.Locate(QStringLiteral("name;qty"), VarArrayOf({QStringLiteral("r33"), 33}), {}));
    EXPECT_EQ(table.RecNo(), 33);
    EXPECT_FALSE(table.Locate(QStringLiteral("id"), Rows + 1, {}));
    EXPECT_EQ(table.RecNo(), 33);
    table.Close();
    table.SetIndexFieldNames(QStringLiteral("qty:D"));
    table.Open();
    ASSERT_TRUE(table.Locate(QStringLiteral("id"), 17, {}));
    EXPECT_EQ(F(table, "id")->AsInteger(), 17);
    EXPECT_EQ(table.RecNo(), Rows - 17 + 1); // counted in the order shown
    // A null matches a null; several fields at once; a miss leaves the record where it was.
    ASSERT_TRUE(table.Locate(QStringLiteral("name"), Variant::Null(), {}));
    EXPECT_TRUE(F(table, "name")->IsNull());
    EXPECT_EQ(F(table, "id")->AsInteger() % 10, 0);
    ASSERT_TRUE(table.Locate(QStringLiteral("name;qty"), VarArrayOf({QStringLiteral("r33"), 33}), {}));
    EXPECT_EQ(F(table, "id")->AsInteger(), 33);
    EXPECT_FALSE(table.Locate(QStringLiteral("name;qty"), VarArrayOf({QStringLiteral("r33"), 34}), {}));
    EXPECT_EQ(F(table, "id")->AsInteger(), 33);
    // Text typed by a user is a value, never SQL.
    EXPECT_FALSE(table.Locate(QStringLiteral("name"), QStringLiteral("x' OR '1'='1"), {}));
    // Case-blind and partial searches still work, the long way.
    ASSERT_TRUE(table.Locate(QStringLiteral("name"), QStringLiteral("R4"), {loCaseInsensitive}));
    EXPECT_EQ(F(table, "name")->AsString(), QStringLiteral("r4"));
    // A filter narrows what is found.
    table.SetFilter(QStringLiteral("qty < 100"));
    table.SetFiltered(true);
    EXPECT_FALSE(table.Locate(QStringLiteral("id"), 150, {}));
    ASSERT_TRUE(table.Locate(QStringLiteral("id"), 50, {}));
    EXPECT_EQ(table.RecNo(), 99 - 50 + 1);
}

TEST_P(SQLDataSetTest, LookupAsksTheDatabaseAndAnswersAsTheWalkDoes)
{
    // The same table read by a second data set whose OnFilterRecord accepts every record:
    // its lookups can only walk.
    TSQLTable walker;
    walker.SetConnection(&connection);
    walker.SetTableName(QStringLiteral("orders"));
    walker.SetOnFilterRecord({[](TDataSet *, bool &accept) { accept = true; }});
    walker.SetFiltered(true);
    struct Case
    {
        QString keys;
        Variant values;
        QString results;
    };
    const QList<Case> cases = {
        {QStringLiteral("id"), 417, QStringLiteral("name")},
        {QStringLiteral("id"), 417, QStringLiteral("price;ordered;stamp;paid;Unit Price")},
        {QStringLiteral("name"), QStringLiteral("r33"), QStringLiteral("qty")},
        {QStringLiteral("name"), Variant::Null(), QStringLiteral("id")}, // the first of many, in the order
        {QStringLiteral("paid"), true, QStringLiteral("id;name")},
        {QStringLiteral("name;qty"), VarArrayOf({QStringLiteral("r33"), 33}), QStringLiteral("id")},
        {QStringLiteral("name;qty"), VarArrayOf({QStringLiteral("r33"), 34}), QStringLiteral("id")},
        {QStringLiteral("id"), Rows + 1, QStringLiteral("name")},
        {QStringLiteral("name"), QStringLiteral("x' OR '1'='1"), QStringLiteral("id")},
    };
    const auto compare = [&](const char *how) {
        table.Open();
        walker.Open();
        table.MoveBy(5);
        const int at = table.RecNo();
        for (const Case &c : cases) {
            const Variant direct = table.Lookup(c.keys, c.values, c.results);
            const Variant walked = walker.Lookup(c.keys, c.values, c.results);
            EXPECT_TRUE(direct == walked) << how << ": " << c.keys.toStdString() << " -> " << c.results.toStdString()
                                          << ": " << direct.ToString().toStdString() << " against "
                                          << walked.ToString().toStdString();
        }
        EXPECT_EQ(table.RecNo(), at) << how;
        table.Close();
        walker.Close();
    };
    compare("by the key");
    table.SetIndexFieldNames(QStringLiteral("qty:D"));
    walker.SetIndexFieldNames(QStringLiteral("qty:D"));
    compare("by quantity, descending");
    // A filter the database applies narrows what is found.
    table.SetFilter(QStringLiteral("qty < 100"));
    table.SetFiltered(true);
    walker.SetFilter(QStringLiteral("qty < 100"));
    compare("filtered");
    table.Open();
    EXPECT_TRUE(table.Lookup(QStringLiteral("id"), 150, QStringLiteral("name")).IsNull());
}

TEST_P(SQLDataSetTest, NavigatesTheWholeResultWithBoundedMemory)
{
    table.Open();
    EXPECT_EQ(table.RecordCount(), Rows);
    EXPECT_EQ(table.RecNo(), 1);
    table.Last();
    EXPECT_EQ(table.RecNo(), Rows);
    EXPECT_EQ(F(table, "qty")->AsInteger(), Rows);
    const TBookmark last = table.GetBookmark();
    table.SetRecNo(300);
    EXPECT_EQ(F(table, "qty")->AsInteger(), 300);
    table.MoveBy(-299);
    EXPECT_TRUE(table.Bof() || table.RecNo() == 1);
    table.GotoBookmark(last);
    EXPECT_EQ(F(table, "qty")->AsInteger(), Rows);
    int seen = 0;
    for (table.First(); !table.Eof(); table.Next())
        ++seen;
    EXPECT_EQ(seen, Rows);
    EXPECT_LE(table.CachedRows(), 64 * 256);
    table.SetIndexFieldNames(QStringLiteral("qty DESC"));
    EXPECT_EQ(F(table, "qty")->AsInteger(), Rows);
}

TEST_P(SQLDataSetTest, FiltersBecomeParameterisedConditions)
{
    table.SetIndexFieldNames(QStringLiteral("qty DESC"));
    table.Open();
    table.SetFilter(QStringLiteral("name LIKE 'r1%' AND qty > 15 AND qty < 200"));
    table.SetFiltered(true);
    EXPECT_EQ(table.RecordCount(), 94); // 100..199 without the tens, and 16..19
    EXPECT_EQ(F(table, "qty")->AsInteger(), 199); // the order of the table is kept

    table.SetFilter(QStringLiteral("name = 'x'' OR ''1''=''1'")); // a quote in a value stays a value
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_TRUE(table.Eof());

    table.SetFilter(QStringLiteral("NOT name LIKE '%5%'")); // NULL names pass neither way
    EXPECT_EQ(table.RecordCount(), 360);
    table.SetFilter(QStringLiteral("name IS NULL"));
    EXPECT_EQ(table.RecordCount(), Rows / 10);
    table.SetFilter(QStringLiteral("ordered >= '2024-01-31' AND paid = TRUE"));
    EXPECT_EQ(table.RecordCount(), int(scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE id % 31 = 30 AND id % 2 = 0")).ToInt64()));
    table.SetFilter(QStringLiteral("name LIKE 'R1%'"));
    EXPECT_EQ(table.RecordCount(), 0); // LIKE respects case
    table.SetFilterOptions({foCaseInsensitive});
    EXPECT_EQ(table.RecordCount(), 100);
    table.SetFilter(QStringLiteral("[Unit Price] >= 149.5 AND qty IN (598, 599, 1000)"));
    EXPECT_EQ(table.RecordCount(), 2);

    table.SetFilter(QStringLiteral("qty > 590"));
    table.SetOnFilterRecord({[](TDataSet *ds, bool &accept) { accept = ds->FieldByName(QStringLiteral("qty"))->AsInteger() % 2 == 0; }});
    QList<int> qtys;
    for (table.First(); !table.Eof(); table.Next())
        qtys << F(table, "qty")->AsInteger();
    EXPECT_EQ(qtys, QList<int>({600, 598, 596, 594, 592}));
}

TEST_P(SQLDataSetTest, QueriesTakeNamedParameters)
{
    TSQLQuery query;
    query.SetConnection(&connection);
    query.SQL()->SetText(QStringLiteral("SELECT id, name, qty FROM orders\nWHERE qty > :low AND name <> ':notaparam'\nORDER BY qty DESC"));
    query.Params().SetValue(QStringLiteral("low"), 590);
    query.Open();
    EXPECT_EQ(query.RecordCount(), 9);
    EXPECT_EQ(F(query, "qty")->AsInteger(), 599);
    query.SetFilter(QStringLiteral("qty < 595"));
    query.SetFiltered(true);
    EXPECT_EQ(query.RecordCount(), 4);
    EXPECT_EQ(F(query, "qty")->AsInteger(), 594);
    query.Edit();
    F(query, "name")->SetAsString(QStringLiteral("edited"));
    query.Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT name FROM orders WHERE qty = 594")).ToString(), QStringLiteral("edited"));
    query.SQL()->SetText(QStringLiteral("UPDATE orders SET qty = qty + 1000 WHERE qty > :low"));
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(query.ExecSQL(), 10);
}

TEST_P(SQLDataSetTest, PostsAreWrittenByKeyAndReadBack)
{
    table.Open();
    table.SetRecNo(5);
    table.Edit();
    F(table, "name")->SetAsString(QStringLiteral("changed"));
    F(table, "price")->SetAsString(QStringLiteral("9.99"));
    table.Post();
    EXPECT_EQ(table.RecNo(), 5);
    EXPECT_EQ(F(table, "name")->AsString(), QStringLiteral("changed"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT name FROM orders WHERE id = 5")).ToString(), QStringLiteral("changed"));

    table.Append();
    F(table, "name")->SetAsString(QStringLiteral("new one"));
    F(table, "ordered")->SetAsDateTime(EncodeDate(2025, 3, 1));
    table.Post();
    EXPECT_EQ(table.RecordCount(), Rows + 1);
    EXPECT_EQ(F(table, "name")->AsString(), QStringLiteral("new one"));
    EXPECT_EQ(F(table, "qty")->AsInteger(), 1); // the server's default shows
    EXPECT_EQ(F(table, "id")->AsInteger(), Rows + 1);
    EXPECT_EQ(F(table, "ordered")->AsDateTime(), EncodeDate(2025, 3, 1));

    table.Delete();
    EXPECT_EQ(table.RecordCount(), Rows);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM orders")).ToInt64(), Rows);
}

TEST_P(SQLDataSetTest, ARefusedPostKeepsWhatWasTyped)
{
    table.Open();
    table.Edit();
    F(table, "qty")->Clear(); // NOT NULL
    F(table, "name")->SetAsString(QStringLiteral("typed"));
    try {
        table.Post();
        FAIL() << "the server took a NULL";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("The record cannot be saved: "))) << e.what();
        EXPECT_GT(e.Message().size(), 30);
    }
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(F(table, "name")->AsString(), QStringLiteral("typed"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT name FROM orders WHERE id = 1")).ToString(), QStringLiteral("r1"));
    EXPECT_FALSE(connection.InTransaction());
    F(table, "qty")->SetAsInteger(7);
    table.Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT qty FROM orders WHERE id = 1")).ToInt64(), 7);
}

// A table without a primary key: on SQLite its rowid keys it (a hidden field), elsewhere
// KeyFields must say which fields do; a view without a key says so when a record is to be
// found again.
TEST_P(SQLDataSetTest, TablesWithoutAKeyNeedKeyFields)
{
    const bool sqlite = GetParam() == Backend::SQLite;
    connection.ExecSQL(QStringLiteral("CREATE TABLE loose (code VARCHAR(5), label VARCHAR(20))"));
    connection.ExecSQL(QStringLiteral("INSERT INTO loose VALUES ('b', 'first'), ('c', 'second'), ('c', 'twin')"));
    TSQLTable loose;
    loose.SetConnection(&connection);
    loose.SetTableName(QStringLiteral("loose"));
    loose.SetIndexFieldNames(QStringLiteral("code"));
    loose.Open();
    EXPECT_EQ(loose.FieldList().Count(), sqlite ? 3 : 2);
    loose.Last(); // the "twin": a code twice, told apart by the rowid only
    const TBookmark twin = loose.GetBookmark();
    loose.Edit();
    F(loose, "label")->SetAsString(QStringLiteral("x"));
    if (sqlite) {
        EXPECT_FALSE(loose.FieldByName(QStringLiteral("rowid"))->Visible());
        loose.Post();
        EXPECT_EQ(scalar(QStringLiteral("SELECT label FROM loose WHERE rowid = 3")).ToString(), QStringLiteral("x"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM loose WHERE label = 'x'")).ToInt(), 1);
        // A record that sorts first: the bookmark still finds its record.
        loose.AppendRecord({QStringLiteral("a"), QStringLiteral("new")});
        loose.GotoBookmark(twin);
        EXPECT_EQ(F(loose, "label")->AsString(), QStringLiteral("x"));
        EXPECT_EQ(loose.RecNo(), 4);
        loose.Delete();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM loose")).ToInt(), 3);
    } else {
        try {
            loose.Post();
            FAIL();
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("has no primary key"))) << e.what();
        }
        loose.Cancel();
    }
    loose.Close();
    loose.SetKeyFields(QStringLiteral("code;label"));
    loose.Open();
    EXPECT_EQ(loose.FieldList().Count(), 2);
    loose.Edit();
    F(loose, "label")->SetAsString(QStringLiteral("y"));
    loose.Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM loose WHERE label = 'y'")).ToInt(), 1);

    connection.ExecSQL(QStringLiteral("CREATE VIEW loose_view AS SELECT code, label FROM loose"));
    TSQLTable view;
    view.SetConnection(&connection);
    view.SetTableName(QStringLiteral("loose_view"));
    view.Open();
    EXPECT_EQ(view.FieldList().Count(), 2);
    const TBookmark first = view.GetBookmark();
    view.Refresh();
    try {
        view.GotoBookmark(first);
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("no key fields"))) << e.what();
    }
    connection.ExecSQL(QStringLiteral("DROP VIEW loose_view"));
}

TEST_P(SQLDataSetTest, BadStatementsRaiseReadableErrors)
{
    TSQLQuery query;
    query.SetConnection(&connection);
    query.SQL()->SetText(QStringLiteral("SELEC id FROM orders"));
    EXPECT_THROW(query.Open(), EDatabaseError);
    EXPECT_FALSE(query.Active());
    query.SQL()->SetText(QStringLiteral("SELECT nope FROM orders"));
    EXPECT_THROW(query.Open(), EDatabaseError);
    table.Open();
    EXPECT_THROW(table.SetFilter(QStringLiteral("nope = 1")), EDatabaseError);
    EXPECT_THROW(table.SetFilter(QStringLiteral("qty >")), EDatabaseError);
    EXPECT_EQ(table.RecordCount(), Rows);
}

INSTANTIATE_TEST_SUITE_P(Databases, SQLDataSetTest, testing::Values(Backend::SQLite, Backend::PostgreSQL), test::BackendName);

TEST(SQLConnection, ConnectionStringsAndFailures)
{
    TSQLConnection c;
    c.SetConnectionString(QStringLiteral("postgresql://ann:secret@db.example:6543/sales"));
    EXPECT_EQ(c.DriverName(), QStringLiteral("QPSQL"));
    EXPECT_EQ(c.HostName(), QStringLiteral("db.example"));
    EXPECT_EQ(c.Port(), 6543);
    EXPECT_EQ(c.UserName(), QStringLiteral("ann"));
    EXPECT_EQ(c.Password(), QStringLiteral("secret"));
    EXPECT_EQ(c.DatabaseName(), QStringLiteral("sales"));
    c.SetConnectionString(QStringLiteral("sqlite:data/sample.db"));
    EXPECT_EQ(c.DriverName(), QStringLiteral("QSQLITE"));
    EXPECT_EQ(c.DatabaseName(), QStringLiteral("data/sample.db"));
    EXPECT_THROW(c.SetConnectionString(QStringLiteral("postgresql://host")), EDatabaseError);

    QTemporaryDir dir;
    c.SetConnectionString(dir.filePath(QStringLiteral("missing.db")));
    try {
        c.Open();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("does not exist"))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));

    TSQLConnection down;
    down.SetConnectionString(QStringLiteral("postgresql://nobody@127.0.0.1:1/none"));
    try {
        down.Open();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot connect to none"))) << e.what();
    }
}

TEST(SampleDatabase, OpensWithItsTypes)
{
    RegisterDBTypes();
    TSQLConnection c;
    c.SetConnectionString(QStringLiteral(QDB_SAMPLE_DB));
    TSQLTable lines;
    lines.SetConnection(&c);
    lines.SetTableName(QStringLiteral("order_lines"));
    lines.Open();
    EXPECT_EQ(lines.RecordCount(), 100000);
    EXPECT_EQ(lines.FieldByName(QStringLiteral("Unit Price"))->DataType(), ftBCD);
    lines.Last();
    EXPECT_EQ(lines.FieldByName(QStringLiteral("LineNo"))->AsInteger(), 100000);

    TSQLTable orders;
    orders.SetConnection(&c);
    orders.SetTableName(QStringLiteral("orders"));
    orders.Open();
    for (auto [name, type] : {std::pair{"OrderDate", ftDate}, {"ShipTime", ftTime}, {"ShippedAt", ftDateTime},
                              {"Paid", ftBoolean}, {"Total", ftBCD}, {"Remarks", ftString}})
        EXPECT_EQ(orders.FieldByName(QString::fromLatin1(name))->DataType(), type) << name;
    orders.SetFilter(QStringLiteral("ShipTime IS NULL AND Paid = TRUE"));
    orders.SetFiltered(true);
    EXPECT_EQ(orders.RecordCount(), 0); // unshipped orders are never paid
    orders.SetFilter(QStringLiteral("OrderDate >= '2024-01-01'"));
    EXPECT_GT(orders.RecordCount(), 3000);
}

TEST_P(SQLDataSetTest, RefreshSeesChangesMadeElsewhere)
{
    table.Open();
    table.SetRecNo(3);
    TSQLConnection other; // another connection changes the table behind the data set's back
    other.SetConnectionString(connection.ConnectionString());
    other.SetPassword(connection.Password());
    other.SetCreateDatabase(true);
    other.ExecSQL(QStringLiteral("UPDATE orders SET name = 'changed elsewhere' WHERE id = 3"));
    other.ExecSQL(QStringLiteral("DELETE FROM orders WHERE id > 590"));
    EXPECT_EQ(F(table, "name")->AsString(), QStringLiteral("r3")); // still the rows it read
    table.Refresh();
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(F(table, "name")->AsString(), QStringLiteral("changed elsewhere"));
    EXPECT_EQ(table.RecordCount(), 590);
}

TEST_P(SQLDataSetTest, PostsJoinTheApplicationsTransaction)
{
    table.Open();
    connection.StartTransaction();
    table.Edit();
    F(table, "name")->SetAsString(QStringLiteral("in a transaction"));
    table.Post();
    EXPECT_TRUE(connection.InTransaction()); // the post did not commit it
    connection.Rollback();
    EXPECT_EQ(scalar(QStringLiteral("SELECT name FROM orders WHERE id = 1")).ToString(), QStringLiteral("r1"));
    EXPECT_THROW(connection.Commit(), EDatabaseError); // nothing to commit
}

TEST_P(SQLDataSetTest, AQualifiedOrderStaysOutsideTheFilter)
{
    TSQLQuery query;
    query.SetConnection(&connection);
    query.SQL()->SetText(QStringLiteral("SELECT o.id, o.qty FROM orders o WHERE o.qty < 50 ORDER BY o.qty DESC"));
    query.Open();
    query.SetFilter(QStringLiteral("qty > 40"));
    query.SetFiltered(true);
    EXPECT_EQ(query.RecordCount(), 9);
    EXPECT_EQ(F(query, "qty")->AsInteger(), 49);
    query.Last();
    EXPECT_EQ(F(query, "qty")->AsInteger(), 41);
    EXPECT_EQ(query.RecNo(), 9);
}

TEST_P(SQLDataSetTest, ValuesKeepTheirExactForm)
{
    const bool pg = GetParam() == Backend::PostgreSQL;
    connection.ExecSQL(QStringLiteral("CREATE TABLE kinds (id INTEGER PRIMARY KEY, data %1, amount NUMERIC(12,4),"
                                      " stamp TIMESTAMP, note VARCHAR(40))")
                           .arg(pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")));
    TSQLTable kinds;
    kinds.SetConnection(&connection);
    kinds.SetTableName(QStringLiteral("kinds"));
    kinds.Open();
    EXPECT_EQ(F(kinds, "data")->DataType(), ftBlob);
    const QByteArray bytes("\x00\x01\xfe\xff binary", 12);
    kinds.Append();
    F(kinds, "id")->SetAsInteger(1);
    F(kinds, "data")->SetAsBytes(bytes);
    F(kinds, "amount")->SetAsString(QStringLiteral("12345678.0001"));
    F(kinds, "stamp")->SetAsDateTime(EncodeDateTime(2024, 2, 29, 23, 59, 58, 250));
    F(kinds, "note")->SetAsString(QStringLiteral("Größe 'quoted' \"double\""));
    kinds.Post();
    kinds.Close();
    kinds.Open(); // read back from the database, not from the cache
    EXPECT_EQ(F(kinds, "data")->AsBytes(), bytes);
    EXPECT_EQ(F(kinds, "amount")->AsCurrency().Raw(), 123456780001LL);
    EXPECT_EQ(F(kinds, "stamp")->AsDateTime(), EncodeDateTime(2024, 2, 29, 23, 59, 58, 250));
    EXPECT_EQ(F(kinds, "note")->AsString(), QStringLiteral("Größe 'quoted' \"double\""));
    kinds.SetFilter(QStringLiteral("note LIKE 'Größe ''q%'"));
    kinds.SetFiltered(true);
    EXPECT_EQ(kinds.RecordCount(), 1);
}

// SQLite keeps dates as whatever text or number another program wrote: the rows a walk reads
// (typed as they stream in) must read each of them as a lookup of the single row does.
TEST_P(SQLDataSetTest, EveryStoredFormOfADateReadsAlike)
{
    if (GetParam() != Backend::SQLite)
        GTEST_SKIP() << "the forms are SQLite's";
    connection.ExecSQL(QStringLiteral("CREATE TABLE stamps (id INTEGER PRIMARY KEY, at TIMESTAMP)"));
    const QList<Variant> stored{QStringLiteral("2024-02-29"), QStringLiteral("2024-02-29 23:59:58.250"),
                                QStringLiteral("2024-02-29T08:00"), QStringLiteral("12:30:15"),
                                QStringLiteral(" 2024-01-02 "), QStringLiteral("2024-02-30"), QStringLiteral("tomorrow"),
                                QStringLiteral("45000.5"), QStringLiteral("2024-01-02 \u00e9"), 45000.25, qint64(45000),
                                QStringLiteral("2024-01-02 10:00:00.123456789012345678901234567890"), Variant::Null()};
    for (int i = 0; i < stored.size(); ++i)
        connection.ExecSQL(QStringLiteral("INSERT INTO stamps VALUES (?, ?)"), {i, stored[i]});
    TSQLTable stamps;
    stamps.SetConnection(&connection);
    stamps.SetTableName(QStringLiteral("stamps"));
    stamps.Open();
    ASSERT_EQ(F(stamps, "at")->DataType(), ftDateTime);
    int i = 0;
    for (; !stamps.Eof(); stamps.Next(), ++i) {
        SCOPED_TRACE(stored[i].ToString().toStdString());
        const Variant read = F(stamps, "at")->Value();
        const Variant looked = stamps.Lookup(QStringLiteral("id"), i, QStringLiteral("at"));
        EXPECT_EQ(read.Type(), looked.Type());
        EXPECT_EQ(read.IsClear() ? 0 : read.ToDateTime(), looked.IsClear() ? 0 : looked.ToDateTime());
    }
    EXPECT_EQ(i, stored.size());
    stamps.First();
    EXPECT_EQ(F(stamps, "at")->AsDateTime(), EncodeDate(2024, 2, 29));
    stamps.MoveBy(5);
    EXPECT_TRUE(F(stamps, "at")->IsNull()); // no such day
}
