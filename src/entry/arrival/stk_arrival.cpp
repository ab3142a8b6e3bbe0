#include "entry/arrival/stk_arrival.h"

namespace tavro {

const arrival::ArrivalProfile& stk_arrival::stock_profile() {
    static const arrival::ArrivalProfile p{};
    return p;
}

stk_arrival::stk_arrival() : ArrivalForm(stock_profile()) {}

TAVRO_REGISTER_FORM(stk_arrival)

} // namespace tavro
