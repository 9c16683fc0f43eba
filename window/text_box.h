#pragma once

#include <QPlainTextEdit>

namespace orv {

// A plain-text box that shows whole lines, never the top or the bottom of one cut off,
// whether it is scrolled or not: its lines start at the top of the viewport, and the
// viewport is as tall as the whole lines that fit, the height left over split above and below
// it. That space and the margins at the sides are drawn in the text's background.
class TextBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr);

  // The blank kept between the text and the box's left and right edges, in pixels.
  void setSideMargin(int pixels);

  // The height of one line of text, in pixels.
  int lineHeight() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FitViewport();

  int side_margin_ = 4;
};

}  // namespace orv
