#pragma once
#include <cstdint>

namespace kvorn {

// Word numbers of the columns of the game client's planet table, found by the names in
// its header line. One record lives for the whole program run; each header scan overwrites
// the entries it finds, and nothing resets it.
struct PlanetTableColumns {
    std::int32_t Num = 1;
    std::int32_t Name = 2;
    std::int32_t Size = 3;
    std::int32_t Pop = 4;
    std::int32_t Ind = 5;
    std::int32_t Res = 6;
    std::int32_t Production = 7;
    std::int32_t Money = 8;  // the column "$": capital
    std::int32_t Mat = 9;
    std::int32_t Col = 10;
    std::int32_t L = 11;
    std::int32_t Race = 12;
};

}  // namespace kvorn
