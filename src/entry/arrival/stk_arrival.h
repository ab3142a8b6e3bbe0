#pragma once
// The stock arrival screen `stk_arrival` ("Stock Arrival Entry"): the arrival base on the firm's
// stock1 / stock2 / exp_ratio tables, selling on the sale table.
#include "entry/arrival_base/arrival_form.h"

namespace tavro {

class stk_arrival : public ArrivalForm {
    Q_OBJECT
public:
    stk_arrival();
    static const arrival::ArrivalProfile& stock_profile();
};

} // namespace tavro
