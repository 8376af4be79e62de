#pragma once

// The command lines in a stream of bytes, as standard input brings them: however the bytes are split
// into reads, the same commands come out in the same order.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class CommandLines {
public:
    // Called with each command: a line trimmed of white space at both ends, never empty.
    using Deliver = std::function<void(std::string)>;

    // A command is a short word. A line longer than this (not counting its line feed) is no command: it is
    // dropped up to its next line feed without being kept, so a line of any length costs no memory.
    static constexpr std::size_t longestLine = 4096;

    explicit CommandLines(Deliver deliver);

    // Takes the next bytes of the stream and delivers every command they complete. Each byte is looked at
    // once: only what `bytes` brings in is searched for line feeds.
    void feed(std::string_view bytes);

    // The stream has ended: a last line without a line break still counts.
    void end();

private:
    void deliverLine();

    Deliver deliver_;
    std::string line_;       // the current line so far, never longer than longestLine
    bool overlong_ = false;  // the current line has passed longestLine and is being dropped
};
