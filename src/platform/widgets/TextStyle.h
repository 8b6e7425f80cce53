#pragma once
// How a text is set inside its rectangle. Sizes are em sizes in the widget's units (reference
// pixels of its canvas).

namespace crash {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
  float FontSize = 24;
  TextAlignment Alignment = TextAlignment::UpperLeft;
  /// Breaks lines that would leave the rectangle: between words, and between any two Chinese
  /// characters (never before closing punctuation). Off: a line only ends at a line break.
  bool Wrap = true;
  /// Drops the lines that do not fit the rectangle's height. Off: text runs past it.
  bool Truncate = false;
  /// Baseline distance as a multiple of the font's own line height.
  float LineSpacing = 1;
  /// Picks the largest size from MaxSize down to MinSize at which the text fits; FontSize is
  /// then ignored.
  bool BestFit = false;
  float MinSize = 10;
  float MaxSize = 40;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace crash
