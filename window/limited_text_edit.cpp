#include "window/limited_text_edit.h"

#include <QTextBlock>
#include <algorithm>
#include <QTextCursor>
#include <QTextDocument>

namespace orv {

qsizetype CodePointCount(QStringView text) {
  qsizetype count = text.size();
  for (qsizetype i = 1; i < text.size(); ++i) {
    if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) --count;
  }
  return count;
}

LimitedTextEdit::LimitedTextEdit(qsizetype maxLength, QWidget* parent)
    : QPlainTextEdit(parent), max_length_(maxLength) {
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int /*charsRemoved*/, int charsAdded) {
            if (charsAdded > 0) EnforceLimit(position, charsAdded);
          });
}

qsizetype LimitedTextEdit::length() const { return CodePointCount(document()->toPlainText()); }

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

  // Walk back from the end of the insertion over `excess` code points.
  qsizetype cut = inserted.size();
  while (excess > 0 && cut > 0) {
    --cut;
    if (cut > 0 && inserted[cut].isLowSurrogate() && inserted[cut - 1].isHighSurrogate()) --cut;
    --excess;
  }

  enforcing_ = true;
  cursor.setPosition(position + static_cast<int>(cut));
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  cursor.joinPreviousEditBlock();
  cursor.removeSelectedText();
  cursor.endEditBlock();
  enforcing_ = false;
}

}  // namespace orv
