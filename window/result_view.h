#pragma once

#include <QPlainTextEdit>

namespace orv {

// Shows a conversion result as read-only plain text. Lines break at blanks and, inside a word
// longer than a line, at any character, so a romaji sentence uses every line of the box; a
// vertical scroll bar appears when the text does not fit. The text can be selected with the
// mouse; Copy (Ctrl+C and the context menu) gives the selection, or the whole result when
// nothing is selected, with line feeds at its line breaks and every other character as it is
// in the result. A click gives the view the focus, after which the arrow keys and Page Up/Down
// scroll it; Tab never stops here. Assistive technology reads the result as the view's name.
class ResultView : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ResultView(QWidget* parent = nullptr);

  // The result exactly as it was set.
  const QString& text() const { return text_; }
  void setText(const QString& text);
  void clear() { setText(QString()); }

  // The selected part of the result with line feeds at its line breaks; empty when nothing
  // is selected.
  QString selectedText() const;

  // Puts the selection, or the whole result when nothing is selected, on the clipboard.
  void copyResult() const;

 protected:
  QMimeData* createMimeDataFromSelection() const override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString text_;
};

}  // namespace orv
