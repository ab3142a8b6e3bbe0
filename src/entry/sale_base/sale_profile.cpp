#include "entry/sale_base/sale_profile.h"

namespace tavro::sale {

const SaleEntryProfile& daily_sale_profile() {
    static const SaleEntryProfile p = [] {
        SaleEntryProfile s;
        s.grid_heads = {
            {"Sno", "Sno", 500},        {"data_id", "data_id", 1000}, {"Date", "Date", -1},
            {"Code", "Code", -1},       {"Name", "Name", 3000},       {"Lot Id", "Lot Id", 0},
            {"Item", "Item", 0},        {"Marka", "Marka", 0},        {"Bag", "Bag", 800},
            {"Gross Wt", "Gross Wt", 1000}, {"katt Wt", "katt Wt", -1}, {"Net Wt", "Net Wt", -1},
            {"Rate", "Rate", 800},      {"Rate2", "Rate2", -1},       {"Gross Amt", "Amt", -1},
            {"Lbr(tl+load)", "Lbr(tl+load)", -1}, {"M.tax", "Bags", 800}, {"Comm.", "Net Wt", 800},
            {"Dal.", "     ", -1},      {"Bardana", "Rate", 800},     {"UC", "Other_chg", -1},
            {"Net amt", "Rec Amt", -1}, {"Time", "Profit", -1},       {"Other_chg", nullptr, 0},
            {nullptr, nullptr, 0},      {nullptr, nullptr, 1500},     {nullptr, nullptr, 0},
            {nullptr, nullptr, 0},      {nullptr, nullptr, 0},        {nullptr, nullptr, 0},
            {nullptr, nullptr, 0},
        };
        s.focus_chain = {"txt_date", "txt_clnt_code", "cmb_client_name", "cmb_stock", "cmb_agent", "txt_qty",
                         "cmb_pkg", "txt_gwt", "txt_dwt", "txt_rate", "LBR_CHG", "txt_lbr", "txt_mtax",
                         "txt_comm", "txt_bardana", "txt_other", "Cash_name", "txt_marka", "cmd_submit", "cmd_update"};
        s.charges = [](const EntryMode& mode, const QString& firm_code) -> ChargeFunction {
            if (firm_code == QLatin1String("ZDV")) return mode.kind == ModeKind::Load ? compute_load : compute_zdv;
            return mode.kind == ModeKind::Load ? compute_load : compute_general;
        };
        return s;
    }();
    return p;
}

} // namespace tavro::sale
