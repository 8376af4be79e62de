#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The whole of the file at `path` in one read, when it is a regular file of at most `tope` bytes. Its size is
// taken from the file once it is open, so a larger one is refused without a byte of it being read, and a
// folder, a FIFO or a device without waiting on it. A file that grows past `tope` while it is read is
// refused as well. Nothing when the file cannot be opened or read, or is refused. Can be called on any
// thread.
std::optional<std::string> leerArchivoAcotado(const std::string& path, std::size_t tope);
