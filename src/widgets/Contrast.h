#pragma once

class QColor;

namespace blotix {

// How bright a colour looks, from 0 (black) to 1 (white): the relative luminance of the Web
// Content Accessibility Guidelines, from the colour's sRGB components.
double relativeLuminance(const QColor& colour);

// How far two colours stand apart for the eye, from 1 (alike) to 21 (black and white): the
// lighter's luminance plus 0.05 over the darker's plus 0.05. Text needs 4.5 against its
// background to be read easily, lines and shapes 3.
double contrastRatio(const QColor& one, const QColor& other);

}  // namespace blotix
