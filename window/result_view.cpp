/*
 * Shows a conversion result either as plain text or as kanji words with readings drawn over them,
 * and hands it to the clipboard, to drags and to screen readers. Whether furigana_ is set decides
 * the form: setText drops it, setFurigana builds it with the document, and copying and dragging
 * look at it first. A ruby object takes one place in the document however long its word is, so
 * selections are mapped back to pieces through the recorded starts. text_ keeps the result apart
 * from the document.
 */
#include "window/result_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>

#include "window/ruby_text.h"

namespace orv {
namespace {

// A screen reader reads the view as it reads a label: its name says what it is and the
// shortcut that reaches it, then gives the result, so that the result is spoken without the
// user first entering the text; the description says what it is.
class ResultViewAccessible : public QAccessibleWidget {
 public:
  explicit ResultViewAccessible(ResultView* view)
      : QAccessibleWidget(view, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    const auto* view = static_cast<const ResultView*>(widget());
    if (t == QAccessible::Name) {
      // With the shortcut "Alt+S" and the result "neko" the name is "Result (Alt+S): neko"; while
      // furigana is shown the result part is the anki form.
      QString name = view->shortcutName().isEmpty()
                         ? ResultView::tr("Result")
                         : ResultView::tr("Result (%1)").arg(view->shortcutName());
      if (!view->text().isEmpty()) name += QStringLiteral(": ") + view->text();
      return name;
    }
    if (t == QAccessible::Accelerator) return view->shortcutName();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.selectableText = true;
    return s;
  }
};

// Qt offers a factory the class names of an object; the null return leaves other classes to their
// own interfaces. The name check is what makes the static_cast below valid.
QAccessibleInterface* ResultViewAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(ResultView::staticMetaObject.className()) && object &&
      object->isWidgetType())
    return new ResultViewAccessible(static_cast<ResultView*>(object));
  return nullptr;
}

QString FromU32(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// How many places of the document `text` takes: one for each UTF-16 code unit.
int Places(std::u32string_view text) {
  int places = 0;
  // A character above U+FFFF is a surrogate pair in a QString, so document positions can run ahead
  // of indexes into the UTF-32 text.
  for (char32_t c : text) places += c > 0xFFFF ? 2 : 1;
  return places;
}

// The characters of `text` that start in [from, to) of its places.
std::u32string_view Part(std::u32string_view text, int from, int to) {
  // Both bounds may lie outside the text: a negative `from` starts at the first character, and a
  // `to` of 0 or less gives an empty part. With U+20BB7 between "a" and "b" the characters start
  // at places 0, 1 and 3, so [2, 4) gives only "b".
  std::size_t begin = text.size(), end = text.size();
  int place = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (place >= from && begin == text.size()) begin = k;
    if (place >= to) {
      end = k;
      break;
    }
    place += text[k] > 0xFFFF ? 2 : 1;
  }
  return begin < end ? text.substr(begin, end - begin) : std::u32string_view();
}

}  // namespace

// The furigana shown: the text and its readings, the pieces pointing into them, and where
// each piece starts in the document (a piece with a reading is one place, its object).
struct ResultView::Furigana {
  // The pieces point into this member, so it must outlive them and must not be moved once they are
  // made.
  FuriganaText read;
  std::optional<Script> to;
  kana::RomajiStyle style;
  std::vector<reading::Ruby> pieces;
  std::vector<int> starts;
};

ResultView::ResultView(QWidget* parent) : TextBox(parent) {
  // The layout goes in before setDocument because QPlainTextEdit accepts only a document with a
  // QPlainTextDocumentLayout. document() is still the old document here, and its margin is carried
  // over.
  auto* ruby_document = new QTextDocument(this);
  ruby_document->setDocumentLayout(new RubyDocumentLayout(ruby_document));
  ruby_document->setDocumentMargin(document()->documentMargin());
  setDocument(ruby_document);

  // A static initialiser runs once, so further views do not install the factory again; the comma
  // supplies a value because installFactory returns none.
  static const bool factory_installed =
      (QAccessible::installFactory(ResultViewAccessibleFactory), true);
  Q_UNUSED(factory_installed);

  setReadOnly(true);
  // This must follow setReadOnly, which sets the interaction flags itself. With no selection by
  // keyboard, the arrow keys scroll.
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setFocusPolicy(Qt::ClickFocus);
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSideMargin(2);
  setUndoRedoEnabled(false);

  auto* copy = new QAction(tr("&Copy"), this);
  connect(copy, &QAction::triggered, this, &ResultView::copyResult);
  auto* selectAll = new QAction(tr("Select &All"), this);
  connect(selectAll, &QAction::triggered, this, &QPlainTextEdit::selectAll);
  addAction(copy);
  addAction(selectAll);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ResultView::setText(const QString& text) {
  furigana_.reset();
  text_ = text;
  setPlainText(text);
  QAccessibleEvent event(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

void ResultView::setFurigana(FuriganaText read, std::optional<Script> to, kana::RomajiStyle style) {
  // `read` is moved to its final place before Pieces() runs; pieces taken from the argument could
  // point at characters that the move left behind.
  auto furigana = std::make_shared<Furigana>(Furigana{std::move(read), to, style, {}, {}});
  furigana->pieces = furigana->read.Pieces();
  std::u32string anki;
  AppendFurigana(furigana->pieces, FuriganaFormat::Anki, to, style, anki);
  text_ = FromU32(anki);
  setPlainText(QString());
  QTextCursor cursor(document());
  int place = 0;
  for (const reading::Ruby& piece : furigana->pieces) {
    // A two-kanji word with a reading, then one kana, then another such word start at 0, 1 and 2,
    // since each ruby object counts as one place.
    furigana->starts.push_back(place);
    if (piece.reading.empty()) {
      cursor.insertText(FromU32(piece.text));
      place += Places(piece.text);
    } else {
      InsertRuby(cursor, FromU32(piece.text), FromU32(ReadingIn(piece.reading, to, style)));
      place += 1;
    }
  }
  furigana_ = std::move(furigana);
  QAccessibleEvent event(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

// Needs furigana_ to be set. The pieces returned still point into it, so they must be used before
// the result is replaced.
std::vector<reading::Ruby> ResultView::SelectedPieces() const {
  const QTextCursor selection = textCursor();
  if (!selection.hasSelection()) return furigana_->pieces;
  const int from = selection.selectionStart(), to = selection.selectionEnd();
  std::vector<reading::Ruby> pieces;
  for (std::size_t k = 0; k < furigana_->pieces.size(); ++k) {
    const reading::Ruby& piece = furigana_->pieces[k];
    const int start = furigana_->starts[k];
    if (!piece.reading.empty()) {
      // A ruby object is selected whole or not at all, so its word never loses part of its
      // reading; plain pieces are cut to the selected characters.
      if (start >= from && start < to) pieces.push_back(piece);
    } else if (const std::u32string_view part = Part(piece.text, from - start, to - start);
               !part.empty()) {
      pieces.push_back({part, {}});
    }
  }
  return pieces;
}

// The caller takes over the returned object: the clipboard in the copy methods, Qt's drag code in
// createMimeDataFromSelection.
QMimeData* ResultView::FuriganaMimeData(bool whole) const {
  const std::vector<reading::Ruby> pieces = whole ? furigana_->pieces : SelectedPieces();
  std::u32string anki, html;
  AppendFurigana(pieces, FuriganaFormat::Anki, furigana_->to, furigana_->style, anki);
  AppendFurigana(pieces, FuriganaFormat::Html, furigana_->to, furigana_->style, html);
  auto* data = new QMimeData;
  data->setText(FromU32(anki));
  data->setHtml(FromU32(html));
  return data;
}

QString ResultView::selectedText() const {
  if (furigana_) {
    // Without this check SelectedPieces would give all the pieces for an empty selection, which
    // suits Copy but not this method.
    if (!textCursor().hasSelection()) return QString();
    std::u32string anki;
    AppendFurigana(SelectedPieces(), FuriganaFormat::Anki, furigana_->to, furigana_->style, anki);
    return FromU32(anki);
  }
  QString selected = textCursor().selectedText();
  // QTextCursor gives line breaks as U+2029, which other programs may not take as line feeds.
  selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return selected;
}

void ResultView::copyResult() const {
  if (furigana_) {
    QApplication::clipboard()->setMimeData(FuriganaMimeData(false));
    return;
  }
  QApplication::clipboard()->setText(textCursor().hasSelection() ? selectedText() : text_);
}

void ResultView::copyWhole() const {
  if (furigana_) {
    QApplication::clipboard()->setMimeData(FuriganaMimeData(true));
    return;
  }
  if (!text_.isEmpty()) QApplication::clipboard()->setText(text_);
}

// Dragging a selection out of the view carries the same text as Copy.
QMimeData* ResultView::createMimeDataFromSelection() const {
  if (furigana_) return FuriganaMimeData(false);
  auto* data = new QMimeData;
  data->setText(selectedText());
  return data;
}

void ResultView::keyPressEvent(QKeyEvent* event) {
  // Caught before QPlainTextEdit sees it, because its own copy does nothing when there is no
  // selection.
  if (event == QKeySequence::Copy) {
    copyResult();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

// A ruby object is never wider than the line it is set on.
void ResultView::resizeEvent(QResizeEvent* event) {
  if (auto* layout = dynamic_cast<RubyDocumentLayout*>(document()->documentLayout()))
    layout->SetAvailableWidth(viewport()->width() - 2 * document()->documentMargin() - 1);
  TextBox::resizeEvent(event);
}

}  // namespace orv
