#pragma once

#include "window/text_box.h"

namespace orv {

// A plain-text box that holds at most a given number of characters, counted as Unicode
// code points (a line break counts as one). Pasted and dropped text is cut to the room left
// before it enters the document, so a paste of any size costs no more than the room's worth,
// and leftOut() says how many characters stayed out. An input method's commit goes in whole
// or not at all: one that does not fit is refused, and commitRefused() says so, since the
// user saw the whole word accepted in the input method. Text arriving any other way (typing,
// undo and redo, an assistive tool) is cut from the end of what was just inserted, and that
// cut joins the insertion's undo step. A cut never splits a character as the user sees it: a
// letter with its combining marks, a flag or an emoji sequence is kept whole or dropped whole.
class LimitedTextEdit : public TextBox {
  Q_OBJECT
 public:
  explicit LimitedTextEdit(qsizetype maxLength, QWidget* parent = nullptr);

  // The number of code points the box holds.
  qsizetype length() const;

  // The text exactly as the box holds it: each line break is a line feed, and every other
  // character is the one typed or pasted (no-break spaces and line separators included).
  QString rawText() const;

  qsizetype maxLength() const { return max_length_; }

 signals:
  // A paste or a drop did not fit: `characters` of it were left out.
  void leftOut(qsizetype characters);
  // An input method's commit of `commit` did not fit the `room` characters left, and nothing
  // of it went in.
  void commitRefused(const QString& commit, qsizetype room);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void EnforceLimit(int position, int charsAdded);

  qsizetype max_length_;
  bool enforcing_ = false;
};

}  // namespace orv
