#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <initializer_list>

class QPainter;
class QWidget;

namespace blotix {

// Puts ready-made pictures on a widget: through a painter, or, where the widget's window keeps
// its pixels in a plain 32-bit image at a whole device pixel ratio, by copying pixel rows
// straight into that image. Pictures are opaque 32-bit images, made at the widget's device pixel
// ratio to be copied (others are scaled by a painter); positions are in the widget's logical
// coordinates.
class PictureCanvas {
public:
    explicit PictureCanvas(QPainter& painter) : painter_(&painter) {}
    // Copies into image, whose pixels are whole multiples of logical ones; offset is the
    // widget's place in it, in logical pixels.
    PictureCanvas(QImage& image, QPoint offset, int ratio)
        : image_(&image),
          bits_(image.bits()),
          bytesPerLine_(image.bytesPerLine()),
          width_(image.width()),
          height_(image.height()),
          offset_(offset),
          ratio_(ratio)
    {
    }

    // Draws source (the part source of picture, in logical pixels) at pos.
    void drawImage(QPoint pos, const QImage& picture, const QRect& source);
    void drawImage(QPoint pos, const QImage& picture)
    {
        drawImage(pos, picture, QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize()));
    }

private:
    void drawThroughPainter(QPainter& painter, QPoint pos, const QImage& picture,
                            const QRect& source);

    QPainter* painter_ = nullptr;
    QImage* image_ = nullptr;  // the window's pixels, when they are copied into directly
    uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    int width_ = 0;
    int height_ = 0;
    QPoint offset_;
    int ratio_ = 1;
};

// A part of a widget to draw: paint draws in the widget's coordinates and covers rect.
struct WidgetPaint {
    QWidget* widget;
    QRect rect;
    std::function<void(PictureCanvas&)> paint;
};

// Draws parts of shown widgets of one window at once, straight into the window's backing
// store, and puts them on the screen before returning: the same pixels as QWidget::repaint
// would give, without the trip through the event system. Parts with an empty rect are skipped.
// Returns false, having drawn nothing, when the widgets cannot be drawn this way (not shown, no
// backing store yet); the caller then repaints them the usual way.
bool paintImmediately(std::initializer_list<WidgetPaint> parts);

inline bool paintImmediately(QWidget& widget, const QRect& rect,
                             const std::function<void(PictureCanvas&)>& paint)
{
    return paintImmediately({WidgetPaint{&widget, rect, paint}});
}

}  // namespace blotix
