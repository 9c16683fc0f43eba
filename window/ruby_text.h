#pragma once
// Ruby in a QPlainTextEdit: each kanji word with its reading is one inline object of the
// document (U+FFFC with the base and the reading as properties of its format), which the
// document's line breaking treats as one unbreakable character, so a reading always wraps
// with its base. The object is as wide as the wider of the two and as tall as a line of
// reading over a line of base text; the reading is drawn in a smaller font, centred over its
// base, and the base's baseline sits on the line's, so it lines up with the text around it.
// An object wider than the view is drawn narrower, never cut.

#include <QPlainTextDocumentLayout>
#include <QString>
#include <QTextFormat>
#include <vector>

class QTextCursor;

namespace orv {

// The document layout that places ruby objects on the baseline; install it on the document
// before the document goes into its QPlainTextEdit, and tell it the width the view gives.
class RubyDocumentLayout : public QPlainTextDocumentLayout {
 public:
  explicit RubyDocumentLayout(QTextDocument* document);
  void SetAvailableWidth(qreal width) { available_width_ = width; }
  qreal AvailableWidth() const { return available_width_; }

 protected:
  void resizeInlineObject(QTextInlineObject item, int position, const QTextFormat& format) override;

 private:
  qreal available_width_ = 0;
};

// The size of a reading beside the text's size.
inline constexpr qreal kRubyScale = 0.6;

// Inserts `base` with `reading` over it at `cursor` as one ruby object.
void InsertRuby(QTextCursor& cursor, const QString& base, const QString& reading);

// The base of the ruby object at `format`, or an empty string when it is none.
QString RubyBase(const QTextFormat& format);
QString RubyReading(const QTextFormat& format);

}  // namespace orv
