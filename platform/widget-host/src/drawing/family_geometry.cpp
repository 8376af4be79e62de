#include "drawing/family_geometry.h"

namespace widget_host {

Size familySize(platform::widgetkit::WidgetFamily family) {
    using platform::widgetkit::WidgetFamily;
    switch (family) {
        case WidgetFamily::systemMedium:
            return {364, 170};
        case WidgetFamily::systemLarge:
            return {364, 382};
        default:
            return {170, 170};
    }
}

}  // namespace widget_host
