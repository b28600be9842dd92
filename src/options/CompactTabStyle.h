#pragma once

#include <QProxyStyle>

namespace blotix {

// The application's style with a quarter of its usual space beside a tab's caption, so that the
// options dialog's five page tabs fit side by side in its narrow page control.
class CompactTabStyle : public QProxyStyle {
    Q_OBJECT

public:
    CompactTabStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

}  // namespace blotix
