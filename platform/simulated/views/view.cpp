// Views: nodes shared between copies, modifiers held by value in each view.

#include <platform/views.h>

namespace platform::views {

namespace {

std::vector<View>* childrenOf(ViewContent& content) {
    return std::visit(
        [](auto& node) -> std::vector<View>* {
            if constexpr (requires { node.children; }) {
                return &node.children;
            } else {
                return nullptr;
            }
        },
        content);
}

View with(View view, auto set) {
    set(view);
    return view;
}

}  // namespace

View makeView(ViewContent content) {
    return View(std::shared_ptr<const ViewContent>(new ViewContent(std::move(content)), View::ContentDeleter{}));
}

// Dropping a node drops its children, and theirs: done by recursion, a deep tree would exhaust the stack. So
// the children's nodes are moved out to a list first, and a node this deleter holds the last reference to has
// its own children moved out before it goes, which leaves every nested deletion with nothing to recurse into.
void View::ContentDeleter::operator()(const ViewContent* content) const {
    std::vector<std::shared_ptr<const ViewContent>> pending;
    const auto detachChildren = [&pending](const ViewContent& node) {
        // Only ever a node no one else holds, and every node was made non-const by `makeView`.
        if (auto* children = childrenOf(const_cast<ViewContent&>(node))) {
            for (View& child : *children) {
                if (child.content_) pending.push_back(std::move(child.content_));
            }
        }
    };
    detachChildren(*content);
    delete content;
    while (!pending.empty()) {
        auto node = std::move(pending.back());
        pending.pop_back();
        if (node.use_count() == 1) detachChildren(*node);
    }
}

std::string TextNode::string() const {
    std::string joined;
    for (const auto& run : runs) joined += run.string;
    return joined;
}

View VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<View> children) {
    return makeView(VStackNode{alignment, spacing, std::move(children)});
}

View HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<View> children) {
    return makeView(HStackNode{alignment, spacing, std::move(children)});
}

View Text(std::string string) {
    return makeView(TextNode{{TextRun{std::move(string), std::nullopt}}});
}

View Text(std::vector<TextRun> runs) {
    return makeView(TextNode{std::move(runs)});
}

View Spacer(std::optional<double> minLength) {
    return makeView(SpacerNode{minLength});
}

View Link(URL destination, View label) {
    return makeView(LinkNode{std::move(destination), {std::move(label)}});
}

View ViewThatFits(Axes axes, std::vector<View> alternatives) {
    return makeView(ViewThatFitsNode{axes, std::move(alternatives)});
}

View View::font(Font font) const {
    return with(*this, [&](View& view) { view.modifiers_.font = font; });
}

View View::monospacedDigit() const {
    return with(*this, [](View& view) { view.modifiers_.monospacedDigit = true; });
}

View View::foregroundStyle(ForegroundStyle style) const {
    return with(*this, [&](View& view) { view.modifiers_.foregroundStyle = std::move(style); });
}

View View::lineLimit(std::optional<int> lines) const {
    return with(*this, [&](View& view) { view.modifiers_.lineLimit = LineLimit{lines}; });
}

View View::fixedSize(bool horizontal, bool vertical) const {
    return with(*this, [&](View& view) { view.modifiers_.fixedSize = {horizontal, vertical}; });
}

View View::layoutPriority(double priority) const {
    return with(*this, [&](View& view) { view.modifiers_.layoutPriority = priority; });
}

View View::frame(Frame frame) const {
    return with(*this, [&](View& view) { view.modifiers_.frame = frame; });
}

View View::containerBackground(FillStyle style, ContainerBackgroundPlacement placement) const {
    return with(*this, [&](View& view) {
        view.modifiers_.containerBackground = ContainerBackground{style, placement};
    });
}

View View::widgetURL(std::optional<URL> url) const {
    return with(*this, [&](View& view) { view.modifiers_.widgetURL = std::move(url); });
}

}  // namespace platform::views
