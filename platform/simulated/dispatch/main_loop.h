#pragma once

// The main queue's event loop, shared by the stand-ins that deliver on the main queue.

#include <asio/io_context.hpp>

#include <string_view>

namespace platform::dispatch::simulated {

// Created on first use and never destroyed. Handlers posted to it run on the main thread once `runMain`
// has been called.
asio::io_context& mainContext();

// Whether the calling thread is the process's first thread.
bool onMainThread();

// Runs an event loop on the calling thread for good, even when it has nothing to do.
[[noreturn]] void runForever(asio::io_context& context, std::string_view label);

}  // namespace platform::dispatch::simulated
