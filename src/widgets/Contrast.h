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

// How different two colours look in hue and lightness alike: their distance in the CIE L*a*b*
// space (1976), from 0 (the same) to about 100 (black and white) and more between strong hues.
// Two colours of equal lightness but different hue (red and green) are far apart here, where
// their contrast ratio is near 1.
double colourDifference(const QColor& one, const QColor& other);

}  // namespace blotix
