// The key buffer of both machines.
#include "platform/common/tastenpuffer.h"

#include <deque>

#include "platform/dos.h"

namespace dos::tastenpuffer {

namespace {

std::deque<int>& puffer() {
    static std::deque<int> p;
    return p;
}

}  // namespace

void ablegen(int code) { puffer().push_back(code); }

bool leer() { return puffer().empty(); }

size_t anzahl() { return puffer().size(); }

// The buffer must not be empty; an extended key takes two calls.
int nehmen() {
    const int c = puffer().front();
    puffer().pop_front();
    return c;
}

int vorne() {
    const std::deque<int>& p = puffer();
    // 0 followed by 59 gives 0x3B00; a 0 whose scan code is not there yet gives 0x0100, so the
    // result is still non-zero.
    if (p.front() == TASTE_ERWEITERT) return p.size() > 1 ? p[1] << 8 : 0x0100;
    return p.front();
}

void leeren() { puffer().clear(); }

}  // namespace dos::tastenpuffer
