#include "window/text_box.h"

#include <QEvent>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace orv {

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
  // The document's own margin would put the first line lower than the others when scrolled.
  document()->setDocumentMargin(0);
  setBackgroundRole(QPalette::Base);
  FitViewport();
}

void TextBox::setSideMargin(int pixels) {
  side_margin_ = pixels;
  FitViewport();
}

// The plain-text layout makes each line as tall as the font's height, rounded up.
int TextBox::lineHeight() const {
  return std::max(1, static_cast<int>(std::ceil(QFontMetricsF(font()).height())));
}

void TextBox::resizeEvent(QResizeEvent* event) {
  FitViewport();
  QPlainTextEdit::resizeEvent(event);
}

void TextBox::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitViewport();
}

void TextBox::FitViewport() {
  constexpr int kLeast = 2;  // at least this much blank above and below the lines
  const int inner = contentsRect().height();
  const int line = lineHeight();
  const int lines = std::max(1, (inner - 2 * kLeast) / line);
  const int spare = std::max(0, inner - lines * line);
  setViewportMargins(side_margin_, spare / 2, side_margin_, spare - spare / 2);
}

}  // namespace orv
