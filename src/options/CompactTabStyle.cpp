#include "options/CompactTabStyle.h"

#include <QApplication>

namespace blotix {

namespace {

// The name of the style the application draws with, under the proxies a desktop theme may have
// put around it (qt6ct does): a proxy made from a proxy's name would lay tabs out with the
// inner style's own spaces, so that the captions were cut off.
QString plainStyleName()
{
    const QStyle* style = QApplication::style();
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        style = proxy->baseStyle();
    return style->name();
}

}  // namespace

CompactTabStyle::CompactTabStyle() : QProxyStyle(plainStyleName()) {}

int CompactTabStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const
{
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_TabBarTabHSpace ? value / 4 : value;
}

}  // namespace blotix
