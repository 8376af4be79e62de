#include "drawing/layout_tree.h"

#include <cmath>
#include <type_traits>
#include <variant>

#include "drawing/fixed_size_node.h"
#include "drawing/frame_node.h"
#include "drawing/spacer_node.h"
#include "drawing/stack_node.h"
#include "drawing/text_node.h"
#include "drawing/view_that_fits_node.h"

namespace widget_host {

namespace {

namespace views = platform::views;

// The system's standard spacing between the children of a stack, and a spacer's standard minimum.
constexpr double standardSpacing = 8;

// What a text takes from the views around it when it does not set it itself.
struct InheritedStyle {
    views::Font font = views::Font::system(13);
    bool monospacedDigit = false;
    views::ForegroundStyle foreground = views::HierarchicalLevel::primary;
    std::optional<int> lineLimit;
};

InheritedStyle inheritedBy(InheritedStyle style, const views::Modifiers& modifiers) {
    if (modifiers.font) style.font = *modifiers.font;
    style.monospacedDigit = style.monospacedDigit || modifiers.monospacedDigit;
    if (modifiers.foregroundStyle) style.foreground = *modifiers.foregroundStyle;
    if (modifiers.lineLimit) style.lineLimit = modifiers.lineLimit->lines;
    return style;
}

// A length from a view, or `fallback` when it is not a usable one (negative, infinite, not a number).
double usableLength(std::optional<double> length, double fallback) {
    return length && std::isfinite(*length) && *length >= 0 ? *length : fallback;
}

std::optional<double> usableMaximum(std::optional<double> maximum) {
    if (!maximum || std::isnan(*maximum)) return std::nullopt;
    return std::max(*maximum, 0.0);
}

CrossAlignment crossAlignment(views::HorizontalAlignment alignment) {
    switch (alignment) {
        case views::HorizontalAlignment::leading:
            return CrossAlignment::start;
        case views::HorizontalAlignment::trailing:
            return CrossAlignment::end;
        default:
            return CrossAlignment::center;
    }
}

CrossAlignment crossAlignment(views::VerticalAlignment alignment) {
    switch (alignment) {
        case views::VerticalAlignment::top:
            return CrossAlignment::start;
        case views::VerticalAlignment::bottom:
            return CrossAlignment::end;
        case views::VerticalAlignment::firstTextBaseline:
            return CrossAlignment::firstTextBaseline;
        default:
            return CrossAlignment::center;
    }
}

class Builder {
public:
    Builder(LayoutBudget& budget, const Typesetter& typesetter, const Palette& palette)
        : budget_(budget), typesetter_(typesetter), palette_(palette) {}

    std::unique_ptr<LayoutNode> build(const views::View& view, const InheritedStyle& outer, int depth) const {
        if (depth > maximumDepth) return empty();
        const InheritedStyle style = inheritedBy(outer, view.modifiers());
        auto node =
            std::visit([&](const auto& content) { return buildContent(content, style, depth); }, view.content());
        return modified(std::move(node), view.modifiers());
    }

private:
    std::unique_ptr<LayoutNode> empty() const {
        return std::make_unique<StackNode>(budget_, Axis::vertical, CrossAlignment::start, 0,
                                           std::vector<std::unique_ptr<LayoutNode>>{});
    }

    std::vector<std::unique_ptr<LayoutNode>> children(const std::vector<views::View>& views,
                                                      const InheritedStyle& style, int depth) const {
        std::vector<std::unique_ptr<LayoutNode>> nodes;
        for (std::size_t i = 0; i < views.size() && i < maximumChildren; ++i)
            nodes.push_back(build(views[i], style, depth + 1));
        return nodes;
    }

    std::unique_ptr<LayoutNode> buildContent(const views::VStackNode& stack, const InheritedStyle& style,
                                             int depth) const {
        return std::make_unique<StackNode>(budget_, Axis::vertical, crossAlignment(stack.alignment),
                                           usableLength(stack.spacing, standardSpacing),
                                           children(stack.children, style, depth));
    }

    std::unique_ptr<LayoutNode> buildContent(const views::HStackNode& stack, const InheritedStyle& style,
                                             int depth) const {
        return std::make_unique<StackNode>(budget_, Axis::horizontal, crossAlignment(stack.alignment),
                                           usableLength(stack.spacing, standardSpacing),
                                           children(stack.children, style, depth));
    }

    std::unique_ptr<LayoutNode> buildContent(const views::TextNode& text, const InheritedStyle& style, int) const {
        SetText set{{}, style.font, style.monospacedDigit, style.lineLimit};
        for (const auto& run : text.runs) {
            set.runs.push_back({run.string, palette_.resolve(run.foregroundStyle.value_or(style.foreground))});
        }
        return std::make_unique<TextNode>(budget_, typesetter_, std::move(set));
    }

    std::unique_ptr<LayoutNode> buildContent(const views::SpacerNode& spacer, const InheritedStyle&, int) const {
        return std::make_unique<SpacerNode>(budget_, usableLength(spacer.minLength, standardSpacing));
    }

    // A link draws as its label: what makes it a link is where a click goes, not how it looks.
    std::unique_ptr<LayoutNode> buildContent(const views::LinkNode& link, const InheritedStyle& style,
                                             int depth) const {
        if (link.children.empty()) return empty();
        return build(link.children.front(), style, depth + 1);
    }

    std::unique_ptr<LayoutNode> buildContent(const views::ViewThatFitsNode& choice, const InheritedStyle& style,
                                             int depth) const {
        return std::make_unique<ViewThatFitsNode>(budget_, choice.axes, children(choice.children, style, depth));
    }

    std::unique_ptr<LayoutNode> modified(std::unique_ptr<LayoutNode> node, const views::Modifiers& modifiers) const {
        if (modifiers.fixedSize.horizontal || modifiers.fixedSize.vertical) {
            node = std::make_unique<FixedSizeNode>(budget_, modifiers.fixedSize, std::move(node));
        }
        if (modifiers.frame) {
            views::Frame frame = *modifiers.frame;
            frame.maxWidth = usableMaximum(frame.maxWidth);
            frame.maxHeight = usableMaximum(frame.maxHeight);
            node = std::make_unique<FrameNode>(budget_, frame, std::move(node));
        }
        if (std::isfinite(modifiers.layoutPriority)) node->layoutPriority = modifiers.layoutPriority;
        return node;
    }

    LayoutBudget& budget_;
    const Typesetter& typesetter_;
    const Palette& palette_;
};

}  // namespace

std::unique_ptr<LayoutNode> buildLayoutTree(const views::View& root, LayoutBudget& budget, const Typesetter& typesetter,
                                            const Palette& palette) {
    return Builder(budget, typesetter, palette).build(root, InheritedStyle{}, 0);
}

}  // namespace widget_host
