// Adds COUNT expenses to trip TRIP_ID of the data folder HOME (the one "roamwise --home HOME"
// uses, seeded by a first start): the large trip that page 4 is measured on.
// Usage: fill_expenses HOME TRIP_ID COUNT
#include "base/CurrencyTable.h"
#include "platform/DataRoot.h"
#include "platform/ObjectStore.h"
#include "storage/ExpenseDb.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool tripOk = false;
    bool countOk = false;
    const int trip = argc == 4 ? QByteArray(argv[2]).toInt(&tripOk) : 0;
    const int count = argc == 4 ? QByteArray(argv[3]).toInt(&countOk) : 0;
    if (!tripOk || !countOk || count < 0) {
        std::fputs("usage: fill_expenses HOME TRIP_ID COUNT\n", stderr);
        return 2;
    }
    if (!DataRoot::set(DataRoot::resolve(QString::fromLocal8Bit(argv[1])))) {
        std::fputs("fill_expenses: cannot use that data folder\n", stderr);
        return 1;
    }
    ObjectStore::openDefault();
    const QString currencies[] = {QStringLiteral("USD"), QStringLiteral("JPY"),
                                  QStringLiteral("EUR")};
    CExpenseDb e;
    e.OpenOrCreate();
    for (int id = 1; id <= count; ++id) {
        e.expenseId = id;
        e.tripId = trip;
        e.item = QStringLiteral("Taxi to the airport");
        e.date = QStringLiteral("2003/05/%1").arg(id % 28 + 1, 2, 10, QLatin1Char('0'));
        e.payment = id % 7;
        e.amount = (id * 7919) % 1000000;
        e.currency = currencies[id % 3];
        e.note = QStringLiteral("receipt in the blue folder");
        e.category = QStringLiteral("Category %1").arg(id % 12);
        e.receipt = id % 2;
        if (!e.WriteNew()) {
            std::fprintf(stderr, "fill_expenses: expense %d was not written\n", id);
            return 1;
        }
    }
    return 0;
}
