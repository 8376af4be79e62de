#pragma once

#include <platform/views.h>

#include "frase/frase.h"

// The headline above the rows: the sentence, and its second line unless `compacta` (the small widget,
// which has room for neither the second line nor fewer than three lines of sentence).
struct VistaDeLaFrase {
    Frase frase;
    bool compacta = false;

    platform::views::View body() const;
};
