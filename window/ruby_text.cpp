/*
 * Stores, sizes and draws a word with its reading as one inline object of a text document.
 * InsertRuby puts both strings into the object's format, RubyDocumentLayout reserves its room in
 * the line, and RubyHandler paints it there. Sizing and painting both go through Measure, so they
 * agree on where the baseline lies.
 */
#include "window/ruby_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <algorithm>

namespace orv {
namespace {

constexpr int kRubyObject = QTextFormat::UserObject + 1;
constexpr int kBaseProperty = QTextFormat::UserProperty + 1;
constexpr int kReadingProperty = QTextFormat::UserProperty + 2;

QFont RubyFont(QFont base) {
  if (base.pointSizeF() > 0) {
    // A font set in pixels reports a point size of -1, so it is scaled by pixels instead: 20 px
    // gives 12 px, and never less than 1, as Qt refuses smaller sizes.
    base.setPointSizeF(base.pointSizeF() * kRubyScale);
  } else {
    base.setPixelSize(std::max(1, qRound(base.pixelSize() * kRubyScale)));
  }
  return base;
}

// Where the parts of a ruby object go: widths of its base and reading, and its height from
// the top of the reading to the bottom of the base, which ends `descent` below the baseline.
struct Measures {
  qreal base_width, reading_width, reading_ascent, reading_height, base_ascent, descent;
  qreal Width() const { return std::max(base_width, reading_width); }
  qreal Height() const { return reading_height + base_ascent + descent; }
};

// Measures with the document's default font, the one drawObject paints with; a font in `format`
// has no effect. The values are listed in the order of the fields of Measures.
Measures Measure(const QTextDocument* document, const QTextFormat& format) {
  const QFont base_font = document->defaultFont();
  const QFontMetricsF base(base_font), reading(RubyFont(base_font));
  return {base.horizontalAdvance(RubyBase(format)),
          reading.horizontalAdvance(RubyReading(format)),
          reading.ascent(),
          reading.ascent() + reading.descent(),
          base.ascent(),
          base.descent()};
}

// Qt finds the drawing interface by casting a QObject, hence both bases and Q_INTERFACES.
class RubyHandler : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)
 public:
  using QObject::QObject;

  QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override {
    const Measures m = Measure(document, format);
    return {m.Width(), m.Height()};
  }

  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                  const QTextFormat& format) override {
    const Measures m = Measure(document, format);
    painter->save();
    // Moving comes before scaling so that the left edge stays put. A word 80 wide in a rect of 60
    // is squeezed to 0.75 of its width, its height unchanged.
    painter->translate(rect.left(), rect.top());
    // Narrower than it would be only when the view is narrower than the word.
    if (rect.width() > 0 && rect.width() < m.Width()) painter->scale(rect.width() / m.Width(), 1);
    const QFont base_font = document->defaultFont();
    painter->setFont(RubyFont(base_font));
    // drawText takes the baseline, not the top. With a base 40 wide and a reading 60 wide, the
    // reading starts at 0 and the base at 10.
    painter->drawText(QPointF((m.Width() - m.reading_width) / 2, m.reading_ascent),
                      RubyReading(format));
    painter->setFont(base_font);
    painter->drawText(QPointF((m.Width() - m.base_width) / 2, m.reading_height + m.base_ascent),
                      RubyBase(format));
    painter->restore();
  }
};

}  // namespace

RubyDocumentLayout::RubyDocumentLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document) {
  // The layout owns the handler as its parent.
  registerHandler(kRubyObject, new RubyHandler(this));
}

void RubyDocumentLayout::resizeInlineObject(QTextInlineObject item, int position,
                                            const QTextFormat& format) {
  if (format.objectType() != kRubyObject) {
    QPlainTextDocumentLayout::resizeInlineObject(item, position, format);
    return;
  }
  const Measures m = Measure(document(), format);
  // A width of 0 means that none has been set yet, so the object keeps its natural width.
  item.setWidth(available_width_ > 0 ? std::min(m.Width(), available_width_) : m.Width());
  // Qt's default would put the whole height above the baseline and lift the base out of line with
  // the text beside it.
  item.setAscent(m.reading_height + m.base_ascent);
  item.setDescent(m.descent);
}

void InsertRuby(QTextCursor& cursor, const QString& base, const QString& reading) {
  QTextCharFormat format;
  format.setObjectType(kRubyObject);
  format.setProperty(kBaseProperty, base);
  format.setProperty(kReadingProperty, reading);
  // Qt treats this character as an inline object through the object type in its format; ResultView
  // counts on it being exactly one place.
  cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

QString RubyBase(const QTextFormat& format) { return format.stringProperty(kBaseProperty); }
QString RubyReading(const QTextFormat& format) { return format.stringProperty(kReadingProperty); }

}  // namespace orv

#include "ruby_text.moc"
