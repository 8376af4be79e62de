#pragma once

// What the widget is to show, decided from the snapshot file for one instant: a current snapshot, a stale
// one, no container to read from, no usable data, or nobody signed in. Every problem the widget meets ends
// as one of these, never as an error or a log line.

#include <variant>

#include "modelo/carga.h"

// The snapshot was valid, and has expired by the instant asked about.
struct Caducado {
    Instante generadaEn;  // the snapshot's "generatedAt"
};

// A current snapshot of a signed-in session, with its verdict, cut to what a view of it shows
// (lo_que_se_ve.h).
struct Listo {
    Carga carga;
};

// The application group's container cannot be found.
struct SinContenedor {};

// No usable snapshot: no file, unreadable, undecodable, another format version, or no verdict.
struct SinDatos {};

// The desktop application reports that nobody is signed in.
struct SinSesion {};

using Situacion = std::variant<Caducado, Listo, SinContenedor, SinDatos, SinSesion>;
