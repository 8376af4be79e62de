#pragma once

#include <platform/views.h>

#include <vector>

#include "frase/frase.h"

// The headline's sentence as runs of text: when `destacado` occurs in `principal`, what comes before its
// last occurrence, the occurrence in the colour of the urgency, and the rest; otherwise the sentence alone.
// The last occurrence, because the part to colour closes the sentence (the minutes to a meeting) while the
// same words may come earlier inside a meeting's title.
std::vector<platform::views::TextRun> textoDelTitular(const Frase& frase);
