// The start-ball table: one count a line. Every count taken is one a volley can hold.
#include "FuzzSupport.h"
#include "playfield/GameControll.h"
#include "playfield/PlayBounds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::vector<int32_t> balls;
    const bool whole = GameControll::ParseStartBalls(fuzz::Text(data, size), balls);
    for (int32_t n : balls) FUZZ_CHECK(n <= PlayBounds::kMaxStartBalls);
    FUZZ_CHECK(balls.size() <= size + 1);
    (void)whole;
    return 0;
}
