#pragma once

#include <platform/views.h>

#include <vector>

#include "frase/frase.h"

// The headline's sentence as runs of text: when `destacado` occurs in `principal`, what comes before its
// last occurrence, the occurrence in the colour of the urgency, and the rest; otherwise the sentence alone.
// The last occurrence, because the part to colour closes the sentence (the minutes to a meeting) while the
// same words may come earlier inside a meeting's title; and only one that touches no other letter or digit,
// so that the "12" of "12 vencidas de 120" is the first one, not the start of "120".
std::vector<platform::views::TextRun> textoDelTitular(const Frase& frase);
