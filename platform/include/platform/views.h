#pragma once

// The declarative views a widget is made of, and the widget's configuration.
//
// A view is an immutable value: a node (a stack, a text, a spacer, a link or a choice among alternatives)
// with its children and the
// modifiers applied to it. The widget builds a new tree for every entry; the host reads it back (`content`,
// `modifiers`) to lay it out and draw it. Views are cheap to copy (copies share their nodes) and can be
// built, copied, read and dropped on any thread. Dropping a tree of any depth takes no deeper call stack
// than a flat one.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/appkit.h"
#include "platform/widgetkit.h"

namespace platform::views {

// A URL as text: a scheme (a letter, then letters, digits, "+", "-" or "."), a ":" and the rest, which holds
// no space and no control character (U+0000 to U+001F, U+007F). Nothing else is checked: the rest may be
// empty, and non-ASCII text is taken as written.
class URL {
public:
    // Nothing when `text` is not such a URL.
    static std::optional<URL> fromString(std::string_view text);

    const std::string& absoluteString() const { return text_; }

    friend bool operator==(const URL&, const URL&) = default;

private:
    explicit URL(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

enum class HorizontalAlignment { leading, center, trailing };

// `firstTextBaseline` lines up the baselines of the first lines of text of the children; a child with no
// text is aligned by its bottom edge.
enum class VerticalAlignment { top, center, bottom, firstTextBaseline };

enum class Alignment { topLeading, top, topTrailing, leading, center, trailing, bottomLeading, bottom, bottomTrailing };

enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// The system font at a size in points.
struct Font {
    double size = 13;
    FontWeight weight = FontWeight::regular;

    static Font system(double size, FontWeight weight = FontWeight::regular) { return {size, weight}; }
    friend bool operator==(const Font&, const Font&) = default;
};

// The levels of the system's label and fill styles, from the most to the least prominent.
enum class HierarchicalLevel { primary, secondary, tertiary, quaternary };

// What text is drawn with: a label level of the appearance it is drawn in, or a colour.
using ForegroundStyle = std::variant<HierarchicalLevel, appkit::NSColor>;

// The system fill at a level: a faint tint of the appearance's text colour.
struct FillStyle {
    HierarchicalLevel level = HierarchicalLevel::primary;
};

// Where a container background goes. A widget's is drawn by the host behind the whole widget, out to its
// rounded edges, not behind the view that sets it.
enum class ContainerBackgroundPlacement { widget };

struct ContainerBackground {
    FillStyle style;
    ContainerBackgroundPlacement placement = ContainerBackgroundPlacement::widget;
};

// At most `lines` lines of text, the last one truncated with an ellipsis; nothing means no limit.
struct LineLimit {
    std::optional<int> lines;
};

// A view may be at most this large, as its parent offers; infinity takes all that is offered. A dimension
// without a maximum is the content's own. The content sits in the frame by `alignment`.
struct Frame {
    std::optional<double> maxWidth;
    std::optional<double> maxHeight;
    Alignment alignment = Alignment::center;
};

// A view fixed in a dimension takes its ideal size there whatever its parent offers: text fixed vertically
// grows to all its lines instead of being cut at the height offered.
struct FixedSize {
    bool horizontal = false;
    bool vertical = false;
};

// One piece of a text with its own style; without one, the text's applies.
struct TextRun {
    std::string string;
    std::optional<ForegroundStyle> foregroundStyle;
};

// What the modifiers set on one view. `font`, `monospacedDigit`, `foregroundStyle` and `lineLimit` apply to
// the texts inside the view too, unless a view nearer to a text sets them again; the others belong to the
// view alone. Setting one modifier twice keeps the last value.
struct Modifiers {
    std::optional<Font> font;
    bool monospacedDigit = false;  // digits all as wide as each other, so that changing numbers do not move
    std::optional<ForegroundStyle> foregroundStyle;
    std::optional<LineLimit> lineLimit;
    FixedSize fixedSize;
    double layoutPriority = 0;  // a stack sizes its children of higher priority first
    std::optional<Frame> frame;
    std::optional<ContainerBackground> containerBackground;
    std::optional<URL> widgetURL;  // opened when the widget is clicked outside any link
};

class View;

// A stack without spacing uses the system's standard spacing, 8 points.
struct VStackNode {
    HorizontalAlignment alignment = HorizontalAlignment::center;
    std::optional<double> spacing;
    std::vector<View> children;  // top to bottom
};

struct HStackNode {
    VerticalAlignment alignment = VerticalAlignment::center;
    std::optional<double> spacing;
    std::vector<View> children;  // leading to trailing
};

// Text of one or more runs drawn as one paragraph, wrapped at word boundaries.
struct TextNode {
    std::vector<TextRun> runs;

    // The runs' strings joined.
    std::string string() const;
};

// Space that grows along its stack's axis as far as the stack has room, and never below its minimum.
struct SpacerNode {
    std::optional<double> minLength;  // nothing: the system's standard minimum, 8 points
};

// Its label, one view, opens `destination` when clicked.
struct LinkNode {
    URL destination;
    std::vector<View> children;
};

// The axes along which a view is measured.
enum class Axes { horizontal, vertical, both };

// Alternatives in order of preference, of which one is shown: the first whose ideal size along `axes` fits
// the size offered there, or else the last. Measured along an axis, an alternative is offered nothing there
// (so it takes its ideal length) and what the container is offered along the other. A text measured
// horizontally fits when it shows whole within its line limit at the width offered: for a text of one line,
// when its ideal width is within that width.
struct ViewThatFitsNode {
    Axes axes = Axes::both;
    std::vector<View> children;  // the alternatives, the preferred first
};

using ViewContent = std::variant<VStackNode, HStackNode, TextNode, SpacerNode, LinkNode, ViewThatFitsNode>;

class View {
public:
    const ViewContent& content() const { return *content_; }
    const Modifiers& modifiers() const { return modifiers_; }

    // Each returns this view with the modifier set.
    View font(Font font) const;
    View monospacedDigit() const;
    View foregroundStyle(ForegroundStyle style) const;
    View lineLimit(std::optional<int> lines) const;
    View fixedSize(bool horizontal, bool vertical) const;
    View layoutPriority(double priority) const;
    View frame(Frame frame) const;
    View containerBackground(FillStyle style, ContainerBackgroundPlacement placement) const;
    View widgetURL(std::optional<URL> url) const;

    struct ContentDeleter {
        void operator()(const ViewContent* content) const;
    };

private:
    friend View makeView(ViewContent content);
    explicit View(std::shared_ptr<const ViewContent> content) : content_(std::move(content)) {}

    std::shared_ptr<const ViewContent> content_;  // never null in a view the widget can reach
    Modifiers modifiers_;
};

View VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<View> children);
View HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<View> children);
View Text(std::string string);
View Text(std::vector<TextRun> runs);
View Spacer(std::optional<double> minLength);
View Link(URL destination, View label);
View ViewThatFits(Axes axes, std::vector<View> alternatives);

// What a widget's view is built for.
struct EnvironmentValues {
    widgetkit::WidgetFamily widgetFamily = widgetkit::WidgetFamily::systemSmall;
};

// A widget the user does not configure: its provider's entries, each drawn as `content` makes it.
template <widgetkit::TimelineEntry Entry>
struct StaticConfiguration {
    std::string kind;  // the identifier under which the system knows the widget and reloads its timelines
    std::shared_ptr<const widgetkit::TimelineProvider<Entry>> provider;
    std::function<View(const Entry&, const EnvironmentValues&)> content;
    std::string configurationDisplayName;                    // shown in the widget gallery
    std::string description;                                 // shown under the name in the gallery
    std::vector<widgetkit::WidgetFamily> supportedFamilies;  // in the order the gallery offers them
};

// An entry as the host draws it: from `date` on, `view`.
struct WidgetEntryView {
    std::chrono::system_clock::time_point date;
    View view;
    // The entry's own `debugDescription()`, when its type has one, for tools that list a timeline's entries;
    // empty otherwise.
    std::string debugDescription;
};

struct WidgetTimeline {
    std::vector<WidgetEntryView> entries;
    widgetkit::TimelineReloadPolicy policy = widgetkit::TimelineReloadPolicy::atEnd;
};

// A configured widget as its host sees it, whatever the type of its entries. The requests are the
// provider's, with each entry already made into its view for the family of the context; they may be called
// on any thread, as the provider's may.
class Widget {
public:
    template <widgetkit::TimelineEntry Entry>
    explicit Widget(StaticConfiguration<Entry> configuration);

    const std::string& kind() const { return kind_; }
    const std::string& configurationDisplayName() const { return configurationDisplayName_; }
    const std::string& description() const { return description_; }
    const std::vector<widgetkit::WidgetFamily>& supportedFamilies() const { return supportedFamilies_; }

    WidgetEntryView placeholder(const widgetkit::TimelineProviderContext& context) const;
    void getSnapshot(const widgetkit::TimelineProviderContext& context,
                     const std::function<void(WidgetEntryView)>& completion) const;
    void getTimeline(const widgetkit::TimelineProviderContext& context,
                     const std::function<void(WidgetTimeline)>& completion) const;

private:
    struct Requests {
        std::function<WidgetEntryView(const widgetkit::TimelineProviderContext&)> placeholder;
        std::function<void(const widgetkit::TimelineProviderContext&, const std::function<void(WidgetEntryView)>&)>
            snapshot;
        std::function<void(const widgetkit::TimelineProviderContext&, const std::function<void(WidgetTimeline)>&)>
            timeline;
    };

    std::string kind_;
    std::string configurationDisplayName_;
    std::string description_;
    std::vector<widgetkit::WidgetFamily> supportedFamilies_;
    Requests requests_;
};

// The widgets an extension offers, in the order the gallery shows them.
struct WidgetBundle {
    std::vector<Widget> widgets;
};

template <widgetkit::TimelineEntry Entry>
Widget::Widget(StaticConfiguration<Entry> configuration)
    : kind_(std::move(configuration.kind)),
      configurationDisplayName_(std::move(configuration.configurationDisplayName)),
      description_(std::move(configuration.description)),
      supportedFamilies_(std::move(configuration.supportedFamilies)) {
    using Context = widgetkit::TimelineProviderContext;
    auto provider = std::move(configuration.provider);
    auto content = std::move(configuration.content);
    auto entryView = [content](const Entry& entry, const Context& context) {
        WidgetEntryView view{entry.date, content(entry, EnvironmentValues{context.family})};
        if constexpr (requires { std::string(entry.debugDescription()); }) {
            view.debugDescription = entry.debugDescription();
        }
        return view;
    };
    requests_.placeholder = [provider, entryView](const Context& context) {
        return entryView(provider->placeholder(context), context);
    };
    requests_.snapshot = [provider, entryView](const Context& context,
                                               const std::function<void(WidgetEntryView)>& completion) {
        provider->getSnapshot(context,
                              [entryView, context, completion](Entry entry) { completion(entryView(entry, context)); });
    };
    requests_.timeline = [provider, entryView](const Context& context,
                                               const std::function<void(WidgetTimeline)>& completion) {
        provider->getTimeline(context, [entryView, context, completion](widgetkit::Timeline<Entry> timeline) {
            WidgetTimeline views{{}, timeline.policy};
            for (const Entry& entry : timeline.entries) views.entries.push_back(entryView(entry, context));
            completion(std::move(views));
        });
    };
}

}  // namespace platform::views
