#pragma once

// The host's `serve` mode: the widget drawn to pictures again whenever the application asks for a reload.

#include "host/command_line.h"
#include "host/hosted_widget.h"

namespace widget_host {

// Draws the widget's timeline entry of the moment into `options.outDir` (one "FAMILY.png" for the chosen
// family, or for every family the widget supports), then listens on the reload socket and draws again on
// every reload request and, while the clock runs, whenever the next entry is due; one line on standard
// output says when it listens, and one per picture drawn. The pictures are drawn on a thread of their own,
// so SIGINT and SIGTERM end it at once, even in the middle of a drawing, removing its socket, with status 0;
// a failure to start (or to draw the first time) gives 1. The caller has blocked both signals in every
// thread.
int serve(const HostedWidget& widget, const HostOptions& options);

}  // namespace widget_host
