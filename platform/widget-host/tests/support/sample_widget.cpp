#include "support/sample_widget.h"

#include <limits>
#include <string>
#include <vector>

namespace widget_host::testing {

namespace {

using namespace platform::views;
namespace appkit = platform::appkit;
using platform::widgetkit::WidgetFamily;

appkit::NSColor lightOrDark(const char* name, appkit::NSColorComponents light, appkit::NSColorComponents dark) {
    return appkit::NSColor::colorWithName(name, [light, dark](const appkit::NSAppearance& appearance) {
        const bool isDark = appearance.bestMatchFromAppearancesWithNames(
                                {appkit::NSAppearanceNameAqua, appkit::NSAppearanceNameDarkAqua}) ==
                            std::string(appkit::NSAppearanceNameDarkAqua);
        const auto& c = isDark ? dark : light;
        return appkit::NSColor::colorWithSRGBRed(c.red, c.green, c.blue, c.alpha);
    });
}

appkit::NSColor overdue() {
    return lightOrDark("vencido", {0.52, 0.08, 0.08, 1}, {0.98, 0.78, 0.78, 1});
}

struct Row {
    const char* title;
    const char* detail;
    const char* time;
    std::optional<ForegroundStyle> timeStyle;
};

View row(const Row& item) {
    std::vector<View> lines{Text(item.title)
                                .font(Font::system(13, FontWeight::medium))
                                .foregroundStyle(HierarchicalLevel::primary)
                                .lineLimit(1)};
    if (item.detail)
        lines.push_back(
            Text(item.detail).font(Font::system(11)).foregroundStyle(HierarchicalLevel::secondary).lineLimit(1));
    const View label = Text(item.time)
                           .font(Font::system(11, FontWeight::medium))
                           .monospacedDigit()
                           .foregroundStyle(item.timeStyle.value_or(HierarchicalLevel::secondary))
                           .lineLimit(1)
                           .layoutPriority(1);
    const View content = HStack(VerticalAlignment::firstTextBaseline, 8,
                                {VStack(HorizontalAlignment::leading, 1, std::move(lines)), Spacer(6), label});
    return Link(*URL::fromString("orvela://tasks/42"), content);
}

}  // namespace

appkit::NSColor accent() {
    return lightOrDark("acento", {0, 0.4, 0.8, 1}, {0.1, 0.55, 1.0, 1});
}

View sampleWidget(WidgetFamily family) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const bool small = family == WidgetFamily::systemSmall;
    const Row rows[] = {
        {"Llamar a Ana García por el presupuesto de la reforma", "Cliente · Reforma de la cocina", "en 3 min",
         accent()},
        {"Revisar contrato", "Vence hoy", "hace 2 h", overdue()},
        {"Responder a Marta", "Sobre la reunión del jueves", "10:30", std::nullopt},
    };
    const std::size_t visible = small ? 1 : 3;
    std::vector<View> rowViews;
    for (std::size_t i = 0; i < visible; ++i) rowViews.push_back(row(rows[i]));

    std::vector<View> headline{
        Text({{"Revisión semanal empieza en ", std::nullopt}, {"3 minutos", accent()}, {".", std::nullopt}})
            .font(Font::system(small ? 13 : 15, FontWeight::medium))
            .foregroundStyle(HierarchicalLevel::primary)
            .lineLimit(small ? 3 : 2)
            .fixedSize(false, true)};
    if (!small) {
        headline.push_back(Text("Además, dos cosas vencidas.")
                               .font(Font::system(12))
                               .foregroundStyle(HierarchicalLevel::secondary)
                               .lineLimit(2)
                               .fixedSize(false, true));
    }
    std::vector<View> list{
        VStack(HorizontalAlignment::leading, 2, std::move(headline)),
        VStack(HorizontalAlignment::leading, family == WidgetFamily::systemLarge ? 9 : 7, std::move(rowViews)),
        Spacer(0)};
    if (!small)
        list.push_back(Text("Y 4 cosas más").font(Font::system(11)).foregroundStyle(HierarchicalLevel::secondary));
    return VStack(HorizontalAlignment::leading, small ? 6 : 10, std::move(list))
        .widgetURL(URL::fromString("orvela://dashboard"))
        .frame({infinity, infinity, Alignment::topLeading})
        .containerBackground({HierarchicalLevel::tertiary}, ContainerBackgroundPlacement::widget);
}

}  // namespace widget_host::testing
