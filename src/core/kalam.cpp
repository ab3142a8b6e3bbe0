#include "core/kalam.h"

#include <algorithm>
#include <cmath>

namespace tavro::kalam {
namespace {
// Amounts are settled in paise, so that a sum of rupee figures covers a bill exactly.
long long paise(double rupees) { return std::llround(rupees * 100.0); }
double rupees(long long paise) { return static_cast<double>(paise) / 100.0; }
} // namespace

Settlement knock_off(std::vector<Kalam>& kalams, double credit) {
    long long available = paise(credit);
    for (const Kalam& k : kalams)
        if (k.amount < 0) available -= paise(k.amount);
    long long due = 0;   // the positive kalams so far
    long long outstanding = 0;
    for (Kalam& k : kalams) {
        k.outstanding = 0;
        k.open = false;
        if (k.amount < 0) continue;
        due += paise(k.amount);
        if (due <= available) continue;   // fully covered
        const long long left = std::min(paise(k.amount), due - available);
        k.open = true;
        k.outstanding = rupees(left);
        outstanding += left;
    }
    return Settlement{rupees(outstanding), rupees(std::max(available - due, 0LL))};
}

} // namespace tavro::kalam
