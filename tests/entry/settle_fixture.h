#pragma once
// A truck worked by hand for the settlement tests: arrival 501 of RAMESH PATIL, two lots of
// 60 and 40 bags, three sale lines (gross 57,250) and the expenses the clerk types (8,250, with
// an agent's extra charge of 300 that never counts). Net proceeds 49,000.
#include <QString>
#include <QVariantMap>

#include "entry/settlement/arrival_figures.h"
#include "sale_fixture.h"

namespace tavro::fixture {

inline constexpr qint64 kTruck = 501;
inline constexpr double kTruckGross = 57250, kTruckExpenses = 8250, kTruckNet = 49000;

// A sale line of the arrival in a line table ("sale", "bikri", ...) of firm 1.
inline void truck_line(const QString& table, const QString& lot, double bags, double nwt, double rate,
                       const QString& buyer, const QString& date, QVariantMap more = {}) {
    more.insert("stk_no", kTruck);
    more.insert("lot_id", lot);
    more.insert("bag", bags);
    more.insert("nwt", nwt);
    more.insert("gwt", nwt);
    more.insert("rate", rate);
    if (!more.contains("amt")) more.insert("amt", nwt * rate);
    if (!more.contains("net_amt")) more.insert("net_amt", nwt * rate);
    more.insert("name", buyer);
    more.insert("client_code", "B-" + buyer.left(3));
    more.insert("date", date);
    more.insert("item_code", "POTATO");
    more.insert("pkg_code", "JUTE");
    line(table, 1, more);
}

// The arrival, its lots (ids in this order) and its sale lines.
inline void worked_truck() {
    arrival(1, kTruck, {{"f_name", "RAMESH PATIL"}, {"truck_no", "MH15 AB 1234"}, {"date", "01/06/2020"},
                        {"lot_no", 100}, {"s_name", "SENDER CO"}, {"c_name", ""}, {"f_date_r", "PATIL FARMS"}});
    lot(1, kTruck, "A1", 60, 3000, {{"comm_ret", 1}});
    lot(1, kTruck, "A2", 40, 2000, {{"comm_ret", 2}});
    truck_line("sale", "A1", 60, 3000, 12, "SURESH TRADERS", "02/06/2020");
    truck_line("sale", "A2", 25, 1250, 11, "MAHESH & SONS", "02/06/2020");
    truck_line("sale", "A2", 15, 750, 10, "SURESH TRADERS", "03/06/2020", {{"marka", "   "}});
}

// The expense panel as the clerk fills it for the worked truck.
inline settle::ArrivalExpenses truck_expenses() {
    settle::ArrivalExpenses e;
    auto set = [&](const char* column, double v) {
        for (int i = 0; i < settle::kExpenseBoxCount; ++i)
            if (qstrcmp(settle::kExpenseBoxes[size_t(i)].column, column) == 0) e.values[size_t(i)] = v;
    };
    set("majuri", 1000);
    set("transport", 5000);
    set("post", 50);
    set("misc", 200);
    set("advance", 2000);
    set("agent_charge", 300);
    return e;
}

} // namespace tavro::fixture
