#pragma once

#include <vector>

#include <platform/views.h>

#include "frase/frase.h"

// The headline above the rows: the sentence, and its second line unless `compacta` (the small widget,
// which has room for neither the second line nor fewer than three lines of sentence). When the sentence
// would need more lines than it has, the first of `masCortas` (the same headline told shorter, longest
// first) that shows whole takes its place, or else the shortest.
struct VistaDeLaFrase {
    Frase frase;
    bool compacta = false;
    std::vector<Frase> masCortas;

    platform::views::View body() const;
};
