#pragma once

#include <cstddef>
#include <string>

// Reads the whole of the file at `path` into `datos`, in one read, when it is a regular file of at most
// `tope` bytes. Its size is taken from the file once it is open, so a larger one is refused without a byte of
// it being read, and a folder, a FIFO or a device without waiting on it. A file that grows past `tope` while
// it is read is refused as well. False when the file cannot be opened or read, or is refused; `datos` then
// holds nothing to use. The room `datos` already has is used again, so a reader of the same file does not
// allocate it anew for every read. Can be called on any thread.
bool leerArchivoAcotado(const std::string& path, std::size_t tope, std::string& datos);
