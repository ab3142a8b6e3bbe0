#include "entry/sale_base/sale_profile.h"

#include "platform/forms/control.h"

namespace tavro::sale {

namespace {

using W = FlowWhen;
using R = FlowReach;

// The daily sale's keyboard flow: Enter onwards, Up (Left in the market fee) back.
std::vector<FocusRule> daily_focus_rules() {
    return {
        {"txt_date", vbKeyReturn, {{W::Always, "cmb_client_name", R::Visible}}},
        {"txt_clnt_code", vbKeyReturn, {{W::Always, "cmb_client_name", R::Any}}},
        {"cmb_client_name", vbKeyReturn,
         {{W::SpecialBuyer, "trad_type", R::Show},
          {W::StockAsk, "cmb_stock", R::Visible},
          {W::Always, "cmb_agent", R::VisibleEnabled},
          {W::Always, "txt_qty", R::Any}}},
        {"trad_type", vbKeyReturn, {{W::LoadingTrade, "cmb_load_cust", R::Show}, {W::Always, "txt_qty", R::Any}}},
        {"txt_trd_type", vbKeyReturn, {{W::FieldFilled, "txt_qty", R::Any}}},
        {"cmb_stock", vbKeyReturn, {{W::Always, "cmb_agent", R::Visible}, {W::Always, "txt_qty", R::Any}}},
        {"cmb_agent", vbKeyReturn, {{W::Always, "txt_qty", R::Any}}},
        {"cmb_load_cust", vbKeyReturn, {{W::Always, "txt_qty", R::Any}}},
        {"txt_qty", vbKeyReturn,
         {{W::CheckPacking, "cmb_pkg", R::VisibleEnabled},
          {W::CrateMode, "txt_rate", R::Any},
          {W::RateOnly, "txt_rate", R::Any},
          {W::Always, "txt_gwt", R::Any}}},
        {"txt_qty", vbKeyUp, {{W::Always, "cmb_client_name", R::VisibleEnabled}, {W::Always, "cmb_stock", R::Any}}},
        {"cmb_pkg", vbKeyReturn, {{W::Always, "txt_gwt", R::Visible}, {W::Always, "txt_gwt", R::AsEnter}}},
        {"txt_gwt", vbKeyReturn, {{W::Always, "txt_dwt", R::VisibleEnabled}, {W::Always, "txt_rate", R::Any}}},
        {"txt_gwt", vbKeyUp, {{W::Always, "txt_qty", R::Any}}},
        {"txt_dwt", vbKeyReturn, {{W::Always, "txt_rate", R::Any}}},
        {"txt_rate", vbKeyReturn,
         {{W::Always, "LBR_CHG", R::Visible}, {W::Always, "txt_lbr", R::VisibleEnabled}, {W::Always, "txt_lbr", R::AsEnter}}},
        {"txt_rate", vbKeyUp, {{W::Always, "txt_gwt", R::Visible}, {W::Always, "txt_qty", R::Any}}},
        {"LBR_CHG", vbKeyReturn, {{W::Always, "txt_lbr", R::Visible}}},
        {"txt_lbr", vbKeyReturn,
         {{W::ModeLoad, "txt_mtax", R::Any},
          {W::Always, "txt_bardana", R::VisibleEnabled},
          {W::Always, "txt_bardana", R::AsEnter}}},
        {"txt_mtax", vbKeyReturn, {{W::Always, "txt_comm", R::Any}}},
        {"txt_mtax", vbKeyLeft, {{W::Always, "txt_lbr", R::Any}}},
        {"txt_comm", vbKeyReturn, {{W::Always, "txt_bardana", R::Any}}},
        {"txt_bardana", vbKeyReturn, {{W::Always, "txt_other", R::VisibleEnabled}, {W::Always, "txt_other", R::AsEnter}}},
        {"txt_other", vbKeyReturn, {{W::Always, "Cash_name", R::Visible}, {W::Always, "Cash_name", R::AsEnter}}},
        {"txt_other", vbKeyUp, {{W::Always, "txt_bardana", R::Any}}},
        // With both buttons shown the focus ends on Update.
        {"Cash_name", vbKeyReturn,
         {{W::ModeSale, "txt_marka", R::Visible, true},
          {W::Always, "txt_crt_reason", R::Visible},
          {W::Always, "cmd_update", R::Visible},
          {W::Always, "cmd_submit", R::Visible}}},
        {"txt_marka", vbKeyReturn,
         {{W::ModeBikri, "txt_qty", R::Any}, {W::Always, "cmd_update", R::Visible}, {W::Always, "cmd_submit", R::Visible}}},
        {"txt_crt_reason", vbKeyReturn, {{W::Always, "cmd_update", R::Visible}, {W::Always, "cmd_submit", R::Visible}}},
    };
}

} // namespace

const SaleEntryProfile& daily_sale_profile() {
    static const SaleEntryProfile p = [] {
        SaleEntryProfile s;
        constexpr int X = kSameWidth;
        // head, LOAD head, width (other modes), bikri, crate, the setting that must be on.
        s.grid_heads = {
            {"Sno", "Sno", 500},
            {"data_id", "data_id", 1000},
            {"Date", "Date", -1, 0, 1000},
            {"Code", "Code", -1, X, 0, "iscode"},
            {"Name", "Name", 3000},
            {"Lot Id", "Lot Id", 0},
            {"Item", "Item", 0},
            {"Marka", "Marka", 0},
            {"Bag", "Bag", 800, X, 1500},
            {"Gross Wt", "Gross Wt", 1000, X, 0},
            {"katt Wt", "katt Wt", -1, X, 0, "netwt"},
            {"Net Wt", "Net Wt", -1, X, 0, "netwt"},
            {"Rate", "Rate", 800, X, 1500},
            {"Rate2", "Rate2", -1, X, 0, "iscode"},
            {"Gross Amt", "Amt", -1, X, 1500},
            {"Lbr(tl+load)", "Lbr(tl+load)", -1, 0, 0},
            {"M.tax", "Bags", 800, 0, 0},
            {"Comm.", "Net Wt", 800, 0, 0},
            {"Dal.", "     ", -1, 0, 0, "agent"},
            {"Bardana", "Rate", 800, 0, 0},
            {"UC", "Other_chg", -1, 0, 0},
            {"Net amt", "Rec Amt", -1, 0, 0},
            {"Time", "Profit", -1, 0, 0},
            {"Other_chg", nullptr, 0},
            {nullptr, nullptr, 0},
            {nullptr, nullptr, 1500},
            {nullptr, nullptr, 0},
            {nullptr, nullptr, 0},
            {nullptr, nullptr, 0},
            {nullptr, nullptr, 0},
            {nullptr, nullptr, 0},
        };
        s.look1 = {{1, 1000}, {9, 1000}, {10, 1000}, {16, 1000}, {17, 1000}, {20, 1000}, {22, 1000}, {7, 0}};
        s.look2 = {{1, 0}, {9, 0}, {10, 0}, {16, 0}, {17, 0}, {20, 0}, {22, 0}, {7, 1200}, {6, 1200}, {5, 800}};
        s.focus_chain = {"txt_date", "txt_clnt_code", "cmb_client_name", "cmb_stock", "cmb_agent", "txt_qty",
                         "cmb_pkg", "txt_gwt", "txt_dwt", "txt_rate", "LBR_CHG", "txt_lbr", "txt_mtax",
                         "txt_comm", "txt_bardana", "txt_other", "Cash_name", "txt_marka", "cmd_submit", "cmd_update"};
        s.focus_rules = daily_focus_rules();
        s.form_keys = {
            {vbKeyF5, 0, FormAction::FocusPacking},      {vbKeyF6, 0, FormAction::FocusLot},
            {vbKeyF7, 0, FormAction::ExitAndExpenses},   {vbKeyF11, 0, FormAction::DaySummary},
            {'H', vbCtrlMask, FormAction::HideBalance},  {'N', vbCtrlMask, FormAction::RateOnly},
            {'W', vbCtrlMask, FormAction::RateAndWeights},
            {vbKeyF3, 0, FormAction::CrateDayCollection, "txt_pdate"},
        };
        s.charges = [](const EntryMode& mode, const QString& firm_code) -> ChargeFunction {
            if (firm_code == QLatin1String("ZDV")) return mode.kind == ModeKind::Load ? compute_load : compute_zdv;
            return mode.kind == ModeKind::Load ? compute_load : compute_general;
        };
        return s;
    }();
    return p;
}

} // namespace tavro::sale
