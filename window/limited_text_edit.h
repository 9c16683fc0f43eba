#pragma once

#include <QPlainTextEdit>

namespace orv {

// A plain-text box that holds at most a given number of characters, counted as Unicode
// code points. The limit is enforced on the document itself, so it holds however text
// arrives: typing, pasting, drag and drop, an input method's commit, undo and redo. Text
// beyond the limit is cut from the end of what was just inserted, never in the middle of a
// surrogate pair, and the cut joins the insertion's undo step.
class LimitedTextEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit LimitedTextEdit(qsizetype maxLength, QWidget* parent = nullptr);

  qsizetype maxLength() const { return max_length_; }
  // The number of code points the box holds; a line break counts as one.
  qsizetype length() const;

 private:
  void EnforceLimit(int position, int charsAdded);

  qsizetype max_length_;
  bool enforcing_ = false;
};

// The number of code points in `text`; a surrogate pair counts as one.
qsizetype CodePointCount(QStringView text);

}  // namespace orv
