#include "tiempo/hora_corta.h"

#include <unicode/smpdtfmt.h>

#include "tiempo/calendario.h"
#include "tiempo/fecha_corta.h"
#include "tiempo/hora_del_dia.h"

namespace {

std::string diaYMes(Instante instante, const Calendario& calendario) {
    UErrorCode estado = U_ZERO_ERROR;
    icu::SimpleDateFormat formato(icu::UnicodeString(u"d 'de' MMMM"), icu::Locale("es", "ES"), estado);
    // Without the locale's data the abbreviated date still tells the day.
    if (U_FAILURE(estado)) return fechaCorta(calendario.leer(instante).dia);
    formato.adoptCalendar(calendario.calendarioIcu().release());
    icu::UnicodeString texto;
    formato.format(fechaIcu(instante), texto);
    std::string utf8;
    return texto.toUTF8String(utf8);
}

}  // namespace

std::string horaCorta(Instante instante, Instante ahora) {
    const auto calendario = Calendario::delDispositivo();
    if (calendario.mismoDia(instante, ahora)) return "las " + horaDelDia(instante, calendario);
    return "el " + diaYMes(instante, calendario);
}
