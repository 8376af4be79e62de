#pragma once

// The snapshot's decoder: the bytes of "widget-snapshot.json" become a whole `Carga`, or nothing of them is
// kept. Keys are matched exactly and keys the widget does not know are ignored; an optional key may be
// absent or null, a required one must hold a value of its type. Integers are JSON integers that fit 64
// signed bits, written without a fraction or an exponent (2.5, 2.0 and 2e0 are refused alike); instants
// are texts in one of the two shapes of `instanteISO`.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

#include "modelo/carga.h"

// Why a snapshot was refused. It helps whoever debugs the file and is never shown or logged.
struct FalloDeDecodificacion {
    std::string descripcion;
};

using CargaDecodificada = std::variant<Carga, FalloDeDecodificacion>;

class Decodificador {
public:
    // Keeps every item.
    Decodificador() = default;

    // Keeps the first `elementos` items, for a reader that shows no more: the others are checked like the
    // rest of the document and counted in "more", so that every count made of the items and "more" comes
    // out as from the whole list. A sum beyond 64 bits stops at the largest count.
    explicit Decodificador(std::size_t elementos) : elementosQueGuardar_(elementos) {}

    // The first fault anywhere in the document refuses all of it. Can be called on any thread.
    CargaDecodificada decodificar(std::string_view datos) const;

private:
    std::size_t elementosQueGuardar_ = std::numeric_limits<std::size_t>::max();
};

Decodificador decodificador();
