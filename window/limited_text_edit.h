#pragma once

#include <QPlainTextEdit>

namespace orv {

// A plain-text box that holds at most a given number of characters, counted as Unicode
// code points (a line break counts as one). Pasted and dropped text is cut to the room left
// before it enters the document, so a paste of any size costs no more than the room's worth.
// Text arriving any other way (typing, an input method's commit, undo and redo, an assistive
// tool) is cut from the end of what was just inserted, and that cut joins the insertion's
// undo step. A cut never splits a character as the user sees it: a letter with its combining
// marks, a flag or an emoji sequence is kept whole or dropped whole.
class LimitedTextEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit LimitedTextEdit(qsizetype maxLength, QWidget* parent = nullptr);

  // The number of code points the box holds.
  qsizetype length() const;

  // The text exactly as the box holds it: each line break is a line feed, and every other
  // character is the one typed or pasted (no-break spaces and line separators included).
  QString rawText() const;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void EnforceLimit(int position, int charsAdded);

  qsizetype max_length_;
  bool enforcing_ = false;
};

}  // namespace orv
