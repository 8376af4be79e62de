#pragma once

#include <platform/appkit.h>
#include <platform/views.h>

#include "tiempo/urgencia.h"

// The widget's two colours, each with a light and a dark variant chosen by the appearance it is drawn in.
// Built on first use and shared by every view; can be used on any thread.
const platform::appkit::NSColor& acento();   // what is about to happen or is under way
const platform::appkit::NSColor& vencido();  // what is overdue

// What a text of the urgency is drawn with: `vencido`, `acento`, or the secondary label style.
platform::views::ForegroundStyle estiloDeUrgencia(Urgencia urgencia);
