#include "window/limited_text_edit.h"

#include <QInputMethodEvent>
#include <QMimeData>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace orv {
namespace {

qsizetype CodePointCount(QStringView text) {
  qsizetype count = text.size();
  for (qsizetype i = 1; i < text.size(); ++i) {
    if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) --count;
  }
  return count;
}

// The number of characters `text` takes in the box, where CR LF becomes one line break.
qsizetype BoxLength(QStringView text) {
  qsizetype count = CodePointCount(text);
  for (qsizetype i = 1; i < text.size(); ++i) {
    if (text[i] == u'\n' && text[i - 1] == u'\r') --count;
  }
  return count;
}

// The end of the longest start of `text` that holds at most `room` code points once in the
// box, where CR LF becomes one line break, and that ends where a character as the user sees
// it ends. Only the start up to that point and the character after it are looked at.
qsizetype FittingPrefix(QStringView text, qsizetype room) {
  qsizetype end = 0;
  for (qsizetype count = 0; end < text.size() && count < room; ++count) {
    const char16_t c = text[end].unicode();
    ++end;
    if (end < text.size() && ((c == u'\r' && text[end] == u'\n') ||
                              (QChar::isHighSurrogate(c) && text[end].isLowSurrogate())))
      ++end;
  }
  if (end == text.size()) return end;
  // Enough of the text to tell whether `end` is a grapheme boundary: everything before it
  // and the whole code point after it.
  const qsizetype look = std::min(text.size(), end + 2);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), look);
  finder.setPosition(end);
  if (finder.isAtBoundary()) return end;
  const qsizetype previous = finder.toPreviousBoundary();
  return std::max<qsizetype>(previous, 0);
}

}  // namespace

LimitedTextEdit::LimitedTextEdit(qsizetype maxLength, QWidget* parent)
    : TextBox(parent), max_length_(maxLength) {
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int /*charsRemoved*/, int charsAdded) {
            if (charsAdded > 0) EnforceLimit(position, charsAdded);
          });
}

QString LimitedTextEdit::rawText() const {
  // The document separates its lines with U+2029; a typed or pasted U+2029, CR or LF all
  // become such a line break, so every U+2029 in the raw text is one.
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

qsizetype LimitedTextEdit::length() const { return CodePointCount(document()->toRawText()); }

bool LimitedTextEdit::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasText();
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source) {
  const QString text = source->text();
  const QTextCursor cursor = textCursor();
  const qsizetype replaced = CodePointCount(cursor.selectedText());
  const qsizetype room = std::max<qsizetype>(max_length_ - (length() - replaced), 0);
  const qsizetype end = FittingPrefix(text, room);
  QMimeData fitting;
  fitting.setText(text.left(end));
  QPlainTextEdit::insertFromMimeData(&fitting);
  if (end < text.size()) emit leftOut(BoxLength(text) - BoxLength(QStringView(text).left(end)));
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (!commit.isEmpty()) {
    // The commit replaces the selection, or the stretch around the cursor that the input
    // method names.
    QTextCursor replaced = textCursor();
    if (event->replacementLength() > 0) {
      replaced.clearSelection();
      replaced.setPosition(std::max(0, replaced.position() + event->replacementStart()));
      replaced.setPosition(std::min(replaced.position() + event->replacementLength(),
                                    document()->characterCount() - 1),
                           QTextCursor::KeepAnchor);
    }
    const qsizetype room =
        std::max<qsizetype>(max_length_ - (length() - CodePointCount(replaced.selectedText())), 0);
    if (BoxLength(commit) > room) {
      // The composition ends as the commit would end it, with nothing inserted.
      QInputMethodEvent nothing(event->preeditString(), event->attributes());
      QPlainTextEdit::inputMethodEvent(&nothing);
      event->accept();
      emit commitRefused(commit, room);
      return;
    }
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void LimitedTextEdit::EnforceLimit(int position, int charsAdded) {
  if (enforcing_) return;
  qsizetype excess = length() - max_length_;
  if (excess <= 0) return;

  // The document always ends in one block separator that no edit can remove; keep the
  // inserted range inside the text proper.
  const int end = std::min(position + charsAdded, document()->characterCount() - 1);
  QTextCursor cursor(document());
  cursor.setPosition(position);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  const QString inserted = cursor.selectedText();
  const qsizetype keep = std::max<qsizetype>(CodePointCount(inserted) - excess, 0);
  const qsizetype cut = FittingPrefix(inserted, keep);

  enforcing_ = true;
  cursor.setPosition(position + static_cast<int>(cut));
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  cursor.joinPreviousEditBlock();
  cursor.removeSelectedText();
  cursor.endEditBlock();
  enforcing_ = false;
}

}  // namespace orv
