#include "options/CompactTabStyle.h"

#include <QApplication>

namespace blotix {

CompactTabStyle::CompactTabStyle() : QProxyStyle(QApplication::style()->name()) {}

int CompactTabStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const
{
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_TabBarTabHSpace ? value / 4 : value;
}

}  // namespace blotix
