#include "modelo/lectura_json.h"

#include <limits>
#include <utility>

#include "modelo/instante_iso.h"

void leer(nlohmann::json& valor, std::string& destino) {
    if (!valor.is_string()) throw ValorRechazado("Se esperaba un texto");
    destino = std::move(valor.get_ref<std::string&>());
}

// nlohmann keeps a non-negative integer as unsigned, and one beyond 64 bits as a floating-point number.
void leer(nlohmann::json& valor, std::int64_t& destino) {
    constexpr auto maximo = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (valor.is_number_unsigned() && valor.get<std::uint64_t>() <= maximo) {
        destino = static_cast<std::int64_t>(valor.get<std::uint64_t>());
    } else if (valor.is_number_integer() && !valor.is_number_unsigned()) {
        destino = valor.get<std::int64_t>();
    } else {
        throw ValorRechazado("Se esperaba un número entero de 64 bits");
    }
}

void leer(nlohmann::json& valor, bool& destino) {
    if (!valor.is_boolean()) throw ValorRechazado("Se esperaba un booleano");
    destino = valor.get<bool>();
}

void leer(nlohmann::json& valor, Instante& destino) {
    if (!valor.is_string()) throw ValorRechazado("Se esperaba un instante en texto");
    const auto& texto = valor.get_ref<const std::string&>();
    const auto instante = instanteISO(texto);
    if (!instante) throw ValorRechazado("Instante ISO 8601 no reconocido: " + texto);
    destino = *instante;
}

nlohmann::json* valorDeClave(nlohmann::json& objeto, const char* clave) {
    const auto encontrado = objeto.find(clave);
    if (encontrado == objeto.end() || encontrado->is_null()) return nullptr;
    return &*encontrado;
}

nlohmann::json& valorObligatorio(nlohmann::json& objeto, const char* clave) {
    nlohmann::json* valor = valorDeClave(objeto, clave);
    if (valor == nullptr) throw ValorRechazado(std::string("Falta la clave obligatoria ") + clave);
    return *valor;
}

void exigirObjeto(const nlohmann::json& valor) {
    if (!valor.is_object()) throw ValorRechazado("Se esperaba un objeto");
}
