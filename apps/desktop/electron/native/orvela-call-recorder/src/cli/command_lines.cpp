#include "cli/command_lines.h"

#include <utility>

#include "text/trim.h"

CommandLines::CommandLines(Deliver deliver) : deliver_(std::move(deliver)) {
    line_.reserve(longestLine);
}

void CommandLines::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        const auto piece = bytes.substr(0, end);
        if (!overlong_ && line_.size() + piece.size() > longestLine) {
            overlong_ = true;
            line_.clear();
        }
        if (!overlong_) line_.append(piece);
        if (end == std::string_view::npos) return;
        deliverLine();
        bytes.remove_prefix(end + 1);
    }
}

void CommandLines::end() {
    deliverLine();
}

void CommandLines::deliverLine() {
    if (!overlong_) {
        auto command = trimWhiteSpace(line_);
        if (!command.empty()) deliver_(std::move(command));
    }
    line_.clear();
    overlong_ = false;
}
