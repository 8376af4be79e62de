#pragma once

// The host's commands that answer once: the printed timelines and the drawn picture.

#include "host/command_line.h"
#include "host/hosted_widget.h"
#include "host/requests.h"

namespace widget_host {

// Prints the widget's answer to `request` for the chosen family as one JSON document on standard output;
// 0, or 1 when the widget gave none.
int printAnswer(const HostedWidget& hosted, const HostOptions& options, Request request);

// Draws the timeline's entry of the moment to `options.out`; 0, or 1 when it could not be drawn or
// written.
int render(const HostedWidget& hosted, const HostOptions& options);

}  // namespace widget_host
