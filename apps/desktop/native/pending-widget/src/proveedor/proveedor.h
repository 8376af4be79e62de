#pragma once

// The widget's timeline provider, which the widget host calls. It keeps nothing between requests, so the
// host may call them on any thread, several at once; each hands its answer to its completion before it
// returns. The family and size of the request are not used.

#include <platform/widgetkit.h>

#include "proveedor/entrada_del_widget.h"

class Proveedor final : public platform::widgetkit::TimelineProvider<EntradaDelWidget> {
public:
    using Contexto = platform::widgetkit::TimelineProviderContext;
    using Linea = platform::widgetkit::Timeline<EntradaDelWidget>;

    // Now, with no data, without reading the snapshot.
    EntradaDelWidget placeholder(const Contexto& contexto) const override;

    // Now, with the situation of the snapshot now.
    void getSnapshot(const Contexto& contexto, const std::function<void(EntradaDelWidget)>& completion) const override;

    // One entry per refresh instant from now on (instantesDeRefresco), each with the situation of the
    // snapshot read afresh for its own date, so that the entry at "expiresAt" shows the snapshot as
    // stale; a new timeline is asked for after the last entry.
    void getTimeline(const Contexto& contexto, const std::function<void(Linea)>& completion) const override;
};
