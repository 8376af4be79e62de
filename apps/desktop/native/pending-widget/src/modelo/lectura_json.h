#pragma once

// Reading typed values out of a parsed JSON document, each into its own field, for the snapshot's decoder.
// A value of the wrong type, or a required key that is missing or null, throws `ValorRechazado`: the
// decoder turns the first one into the refusal of the whole document.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "modelo/carga.h"

struct ValorRechazado : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each reads one value in place; a text is moved out of the document rather than copied.
void leer(nlohmann::json& valor, std::string& destino);
void leer(nlohmann::json& valor, std::int64_t& destino);
void leer(nlohmann::json& valor, bool& destino);
void leer(nlohmann::json& valor, Instante& destino);
void leer(nlohmann::json& valor, Veredicto& destino);
void leer(nlohmann::json& valor, Elemento& destino);

// A list whose first `guardar` values are kept in `destino`; the ones after them are read all the same, each
// into one scratch value that is then dropped, so that a fault anywhere still refuses the list. How many
// were dropped.
template <typename T>
std::size_t leerPrimeros(nlohmann::json& valor, std::size_t guardar, std::vector<T>& destino) {
    if (!valor.is_array()) throw ValorRechazado("Se esperaba una lista");
    destino.resize(std::min(guardar, valor.size()));
    for (std::size_t i = 0; i < destino.size(); ++i) leer(valor[i], destino[i]);
    T descartado;
    for (std::size_t i = destino.size(); i < valor.size(); ++i) leer(valor[i], descartado);
    return valor.size() - destino.size();
}

template <typename T>
void leer(nlohmann::json& valor, std::vector<T>& destino) {
    leerPrimeros(valor, valor.is_array() ? valor.size() : 0, destino);
}

// The value of a key of the object, or null when the key is absent (a JSON null reads the same).
nlohmann::json* valorDeClave(nlohmann::json& objeto, const char* clave);

// The value of a required key.
nlohmann::json& valorObligatorio(nlohmann::json& objeto, const char* clave);

// A required key.
template <typename T>
void campo(nlohmann::json& objeto, const char* clave, T& destino) {
    leer(valorObligatorio(objeto, clave), destino);
}

// An optional key: absent and null both leave it empty.
template <typename T>
void campo(nlohmann::json& objeto, const char* clave, std::optional<T>& destino) {
    nlohmann::json* valor = valorDeClave(objeto, clave);
    if (valor == nullptr) {
        destino.reset();
        return;
    }
    leer(*valor, destino.emplace());
}

// Refuses a value that is not a JSON object.
void exigirObjeto(const nlohmann::json& valor);
