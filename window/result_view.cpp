#include "window/result_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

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

QAccessibleInterface* ResultViewAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(ResultView::staticMetaObject.className()) && object &&
      object->isWidgetType())
    return new ResultViewAccessible(static_cast<ResultView*>(object));
  return nullptr;
}

}  // namespace

ResultView::ResultView(QWidget* parent) : TextBox(parent) {
  static const bool factory_installed =
      (QAccessible::installFactory(ResultViewAccessibleFactory), true);
  Q_UNUSED(factory_installed);

  setReadOnly(true);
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
  text_ = text;
  setPlainText(text);
  QAccessibleEvent event(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

QString ResultView::selectedText() const {
  QString selected = textCursor().selectedText();
  selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return selected;
}

void ResultView::copyResult() const {
  QApplication::clipboard()->setText(textCursor().hasSelection() ? selectedText() : text_);
}

void ResultView::copyWhole() const {
  if (!text_.isEmpty()) QApplication::clipboard()->setText(text_);
}

// Dragging a selection out of the view carries the same text as Copy.
QMimeData* ResultView::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  data->setText(selectedText());
  return data;
}

void ResultView::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    copyResult();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

}  // namespace orv
