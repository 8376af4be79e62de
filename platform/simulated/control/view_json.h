#pragma once

// View trees as the windows area's commands take them (ViewSetup) and answer them (ViewState); both are
// described in the stand-in's README.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "appkit/simulated_application.h"

namespace platform::simulated::control {

// The view tree of a ViewSetup; classes it names for the first time are declared. Only with the
// application's mutex held. Throws std::runtime_error or std::invalid_argument naming what is at fault.
std::unique_ptr<appkit::NSView> viewFromSetup(const nlohmann::json& setup, const std::string& path,
                                              SimulatedApplication& application);

// The ViewState of a view and everything under it. Only with the application's mutex held.
nlohmann::json viewState(const appkit::NSView& view, const SimulatedApplication& application);

// The decimal text of a view's address: what the shell's window handle holds.
std::string viewAddress(const appkit::NSView& view);

}  // namespace platform::simulated::control
