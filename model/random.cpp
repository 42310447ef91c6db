/*
 * Defines the Game's one generator and maps its draws onto ranges.
 */
#include "model/random.h"

cRandom g_Random;

int cRandom::Range(int low, int high) {
    const int64_t span = static_cast<int64_t>(high) - low + 1;
    const int r = Next();
    if (span == 0) return low;
    return static_cast<int>(low + r % span);
}
