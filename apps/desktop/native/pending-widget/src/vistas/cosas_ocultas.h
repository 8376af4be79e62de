#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "modelo/carga.h"

// How many pending things the widget leaves out when it shows `visibles` of the snapshot's items: the
// items beyond them plus "more". A "more" so large that the sum would not fit counts as the largest number
// there is, instead of wrapping round to a negative one that would hide the line.
std::int64_t cosasOcultas(const Carga& carga, std::size_t visibles);

// The line that counts them: "Y una cosa más" for one, otherwise the text of the key "Y %lld cosas más"
// with the number ("Y 4 cosas más").
std::string textoDeCosasOcultas(std::int64_t ocultas);
