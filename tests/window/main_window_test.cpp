#include "window/main_window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include "tests/support/caption_checks.h"
#include "tests/support/form1_fixture.h"

using orv::Form1;

namespace {

// Runs `handle` on the next modal dialog once it is shown, so that a test can inspect and
// close a message box that blocks the code under test.
void OnNextModal(std::function<void(QWidget*)> handle) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, handle] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      handle(modal);
    }
  });
  timer->start(10);
}

double Luminance(QColor c) {
  auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every lone surrogate in `text`, as its index; empty when every pair is whole.
QList<qsizetype> LoneSurrogates(const QString& text) {
  QList<qsizetype> lone;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
    } else if (text[i].isSurrogate()) {
      lone << i;
    }
  }
  return lone;
}

// The application font scaled by `scale`, for as long as it lives.
class ScaledApplicationFont {
 public:
  explicit ScaledApplicationFont(qreal scale, qreal points = 0) : saved_(QApplication::font()) {
    QFont font = saved_;
    font.setPointSizeF((points > 0 ? points : QFontInfo(saved_).pointSizeF()) * scale);
    QApplication::setFont(font);
  }
  ~ScaledApplicationFont() { QApplication::setFont(saved_); }

 private:
  QFont saved_;
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  orv_test::Form1Fixture window;
  Form1* form() { return window.form(); }
  template <typename T>
  T* child(const char* name) {
    return window.Child<T>(QString::fromLatin1(name));
  }
  orv::LimitedTextEdit* text1() { return window.Text1(); }
  QList<QRadioButton*> options() { return window.Options(); }
  void paste(const QString& text) { window.Paste(text); }

 private slots:
  void init() { QVERIFY(window.Open()); }
  void cleanup() { window.Close(); }

  void startsEmptyWithFocusInTheTextBox() {
    QCOMPARE(form()->windowTitle(), QStringLiteral("Orv Language Center"));
    QVERIFY(form()->isVisible());
    QVERIFY(!form()->isModal());
    QCOMPARE(text1()->rawText(), QString());
    QCOMPARE(QApplication::focusWidget(), text1());
    QCOMPARE(window.Label3()->text(), QString());
    for (QRadioButton* option : options())
      QVERIFY2(!option->isChecked(), qPrintable(option->objectName()));
  }

  void controlsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twips");
    auto row = [](const char* name, const char* text, QRect twips) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text) << twips;
    };
    row("Label1", "Conversion Program", {1440, 240, 4695, 495});
    row("Label2",
        "Please type letters in the text-box, select \"From\" and \"To\", and click \"Convert "
        "it!\" (PLEASE RUN IT ON JAPANESE OPERATING SYSTEM).",
        {360, 1080, 7215, 495});
    row("Text1", "", {360, 1800, 7215, 1335});
    row("Label4", "See the result in here:", {240, 3600, 3015, 255});
    row("Label3", "", {360, 4080, 7215, 1215});
    row("Frame2", "From", {240, 5520, 1335, 1335});
    row("Option1_0", "Hiragana", {120, 240, 1455, 255});
    row("Option1_1", "Katakana", {120, 480, 1455, 375});
    row("Option1_2", "Romaji", {120, 840, 1095, 255});
    row("Frame1", "To", {2160, 5640, 1575, 1215});
    row("Option2_0", "Hiragana", {120, 240, 1095, 255});
    row("Option2_1", "Katakana", {120, 480, 1095, 255});
    row("Option2_2", "Romaji", {120, 720, 1335, 255});
    row("Command1", "Convert it!", {3960, 5760, 1695, 255});
    row("ExitButton", "Exit", {6240, 6480, 1335, 375});
    // The new controls, in the free space of the first layout.
    row("NoticeLine", "", {3480, 3600, 2895, 255});
    row("CharCount", "", {6600, 3600, 975, 255});
    row("StyleLabel", "&Romaji:", {5880, 5550, 1695, 270});
    row("StyleBox", "Classic", {5880, 5850, 1695, 330});
    row("ReadKanji", "Read &kanji", {3960, 6240, 2055, 300});
  }
  void controlsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    QWidget* widget = form()->findChild<QWidget*>(name);
    QVERIFY(widget);
    const QRect pixels(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    QCOMPARE(widget->geometry(), pixels);
    QCOMPARE(form()->size(), QSize(522, 459));
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      shown = label->text();
      QCOMPARE(label->textFormat(), Qt::PlainText);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      shown = button->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      shown = group->title();
    } else if (auto* result = qobject_cast<orv::ResultView*>(widget)) {
      shown = result->text();
    } else if (auto* edit = qobject_cast<orv::LimitedTextEdit*>(widget)) {
      shown = edit->rawText();
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
      shown = box->currentText();
    }
    QCOMPARE(shown, text);
  }

  // The style choice and "Read kanji" were put in free space: no two controls of the window
  // overlap, and every one lies inside the client area.
  void noControlCoversAnother() {
    const QList<QWidget*> controls = form()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QVERIFY(controls.size() >= 12);
    for (qsizetype i = 0; i < controls.size(); ++i) {
      const QRect a = controls[i]->geometry();
      QVERIFY2(form()->rect().contains(a), qPrintable(controls[i]->objectName()));
      for (qsizetype j = i + 1; j < controls.size(); ++j) {
        QVERIFY2(!a.intersects(controls[j]->geometry()),
                 qPrintable(controls[i]->objectName() + " and " + controls[j]->objectName()));
      }
    }
  }

  // The controls added to the first layout stand no nearer to its controls, nor to the
  // window's edges, than its own controls stand to each other and to the edges.
  void newControlsKeepTheLayoutsMargins() {
    const QStringList first = {"Label1", "Label2", "Text1",    "Label4",    "Label3",
                               "Frame2", "Frame1", "Command1", "ExitButton"};
    // The pixels between two boxes that do not overlap, along the axis that separates them.
    const auto gap = [](QRect a, QRect b) {
      return std::max({b.left() - a.right(), a.left() - b.right(), b.top() - a.bottom(),
                       a.top() - b.bottom()}) -
             1;
    };
    const auto toEdge = [this](QRect r) {
      return std::min(
          {r.left(), r.top(), form()->width() - 1 - r.right(), form()->height() - 1 - r.bottom()});
    };
    int between = INT_MAX, edge = INT_MAX;
    for (const QString& a : first) {
      const QRect ra = form()->findChild<QWidget*>(a)->geometry();
      edge = std::min(edge, toEdge(ra));
      for (const QString& b : first) {
        if (a != b)
          between = std::min(between, gap(ra, form()->findChild<QWidget*>(b)->geometry()));
      }
    }
    QCOMPARE(between, 15);
    QCOMPARE(edge, 2);
    for (QWidget* added : form()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (first.contains(added->objectName())) continue;
      const QRect r = added->geometry();
      QVERIFY2(toEdge(r) >= edge, qPrintable(added->objectName()));
      for (const QString& name : first) {
        const int apart = gap(r, form()->findChild<QWidget*>(name)->geometry());
        QVERIFY2(apart >= between, qPrintable(QStringLiteral("%1 is %2 px from %3")
                                                  .arg(added->objectName())
                                                  .arg(apart)
                                                  .arg(name)));
      }
    }
  }

  // At the default font, at the size of a desktop's default (11 pt) and at 1.25 times each,
  // every caption fits its box, and the window never has a font of its own.
  void captionsFitTheirBoxes_data() {
    QTest::addColumn<qreal>("points");  // 0: the application's default size
    QTest::addColumn<qreal>("scale");
    QTest::newRow("default font") << 0.0 << 1.0;
    QTest::newRow("default font at 1.25x") << 0.0 << 1.25;
    QTest::newRow("11 pt") << 11.0 << 1.0;
    QTest::newRow("11 pt at 1.25x") << 11.0 << 1.25;
  }
  void captionsFitTheirBoxes() {
    QFETCH(qreal, points);
    QFETCH(qreal, scale);
    const ScaledApplicationFont font(scale, points);
    Form1 scaled;
    scaled.show();
    const QStringList clipped = orv_test::CaptionsThatDoNotFit(&scaled);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
    QVERIFY(!scaled.testAttribute(Qt::WA_SetFont));
    QCOMPARE(scaled.font(), QApplication::font());
    // A control whose caption would not fit has the default family at a smaller size.
    for (const char* name : {"Label4", "Frame1", "Frame2", "Option1_0", "Option1_1", "Option1_2",
                             "Option2_0", "Option2_1", "Option2_2", "Command1", "ExitButton"}) {
      const QFont font = scaled.findChild<QWidget*>(name)->font();
      QCOMPARE(font.families(), QApplication::font().families());
      QVERIFY2(QFontInfo(font).pointSizeF() <= QFontInfo(QApplication::font()).pointSizeF(), name);
    }
  }

  // The frame's top border runs through the middle of the group's caption, and the first
  // option button, indicator and all, lies below the caption and inside the frame.
  void groupCaptionsSitOnTheFrameBorder_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("first");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("From") << "Frame2"
                          << "Option1_0" << 1.0;
    QTest::newRow("To") << "Frame1"
                        << "Option2_0" << 1.0;
    QTest::newRow("From at 1.25x") << "Frame2"
                                   << "Option1_0" << 1.25;
    QTest::newRow("To at 1.25x") << "Frame1"
                                 << "Option2_0" << 1.25;
  }
  void groupCaptionsSitOnTheFrameBorder() {
    QFETCH(QString, group);
    QFETCH(QString, first);
    QFETCH(qreal, scale);
    const ScaledApplicationFont font(scale);
    Form1 scaled;
    scaled.show();
    auto* box = scaled.findChild<QGroupBox*>(group);
    auto* option = scaled.findChild<QRadioButton*>(first);
    QVERIFY(box && option);

    QStyleOptionGroupBox groupOption;
    groupOption.initFrom(box);
    groupOption.text = box->title();
    groupOption.lineWidth = 1;
    groupOption.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &groupOption,
                                                     QStyle::SC_GroupBoxFrame, box);
    const QRect caption = box->style()->subControlRect(QStyle::CC_GroupBox, &groupOption,
                                                       QStyle::SC_GroupBoxLabel, box);
    QVERIFY2(caption.top() < frame.top() && frame.top() < caption.bottom(),
             qPrintable(QStringLiteral("caption %1..%2, border at %3")
                            .arg(caption.top())
                            .arg(caption.bottom())
                            .arg(frame.top())));

    QStyleOptionButton buttonOption;
    buttonOption.initFrom(option);
    QRect indicator =
        option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &buttonOption, option);
    indicator.translate(option->pos());
    QVERIFY2(indicator.top() > caption.bottom(), qPrintable(QString::number(indicator.top())));
    QVERIFY(frame.adjusted(1, 1, -1, -1).contains(indicator));
  }

  // Made larger, Text1 and Label3 take the extra width and Label3 the extra height; the
  // controls under them keep their distance from the bottom edge, Exit from the right edge
  // too. Back at the starting size, every control is where it was.
  void theBoxesTakeTheRoomOfALargerWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1000 x 800") << QSize(1000, 800);
    QTest::newRow("wider only") << QSize(700, 459);
    QTest::newRow("taller only") << QSize(522, 700);
  }
  void theBoxesTakeTheRoomOfALargerWindow() {
    QFETCH(QSize, size);
    QMap<QWidget*, QRect> before;
    for (QWidget* widget : form()->findChildren<QWidget*>()) before[widget] = widget->geometry();
    const QSize start = form()->size();
    form()->resize(size);
    QApplication::processEvents();
    QCOMPARE(form()->size(), size);
    const int wider = size.width() - start.width(), taller = size.height() - start.height();
    auto* text1 = window.Text1();
    auto* label3 = window.Label3();
    QCOMPARE(text1->geometry(), before[text1].adjusted(0, 0, wider, 0));
    QCOMPARE(label3->geometry(), before[label3].adjusted(0, 0, wider, taller));
    for (const char* name :
         {"Frame2", "Frame1", "Command1", "ReadKanji", "Option1_0", "Option2_2"}) {
      auto* widget = form()->findChild<QWidget*>(name);
      QCOMPARE(widget->geometry(),
               before[widget].translated(0, widget->parentWidget() == form() ? taller : 0));
    }
    // Exit and the style above it stay right-aligned with the boxes.
    for (const char* name : {"ExitButton", "StyleLabel", "StyleBox"}) {
      auto* widget = form()->findChild<QWidget*>(name);
      QCOMPARE(widget->geometry(), before[widget].translated(wider, taller));
    }
    const QList<QWidget*> controls = form()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < controls.size(); ++i) {
      QVERIFY2(form()->rect().contains(controls[i]->geometry()),
               qPrintable(controls[i]->objectName()));
      for (qsizetype j = i + 1; j < controls.size(); ++j)
        QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                 qPrintable(controls[i]->objectName() + " and " + controls[j]->objectName()));
    }

    form()->resize(start);
    QApplication::processEvents();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
      QVERIFY2(it.key()->geometry() == it.value(), qPrintable(it.key()->objectName()));
  }

  // The window cannot be made smaller than its starting size, in either direction.
  void theStartingSizeIsTheLeast_data() {
    QTest::addColumn<QSize>("asked");
    QTest::newRow("smaller") << QSize(200, 150);
    QTest::newRow("narrower") << QSize(400, 600);
    QTest::newRow("lower") << QSize(600, 300);
  }
  void theStartingSizeIsTheLeast() {
    QFETCH(QSize, asked);
    QCOMPARE(form()->minimumSize(), QSize(522, 459));
    form()->resize(asked);
    QApplication::processEvents();
    QCOMPARE(form()->size(), asked.expandedTo(QSize(522, 459)));
    QCOMPARE(window.ExitButton()->geometry().bottom() - form()->height(),
             QRect(416, 432, 89, 25).bottom() - 459);
  }

  // The size is kept like the choices; what the program did not write is the starting size.
  void theSizeIsKeptForTheNextStart_data() {
    QTest::addColumn<QVariant>("kept");  // invalid: the window is resized instead
    QTest::addColumn<QSize>("shown");
    QTest::newRow("resized by the user") << QVariant() << QSize(800, 600);
    QTest::newRow("kept smaller than the least") << QVariant(QSize(300, 200)) << QSize(522, 459);
    QTest::newRow("not a size") << QVariant(QStringLiteral("800x600")) << QSize(522, 459);
  }
  void theSizeIsKeptForTheNextStart() {
    QFETCH(QVariant, kept);
    QFETCH(QSize, shown);
    if (kept.isValid()) {
      window.Settings()->setValue("windowSize", kept);
    } else {
      form()->resize(shown);
    }
    QVERIFY(window.Restart());
    QCOMPARE(form()->size(), shown);
    QCOMPARE(window.Label3()->width(), 481 + shown.width() - 522);
  }

  // Alt+S moves the focus into the result from anywhere in the window, and the result's
  // accessible name says so; Tab still never stops there.
  void altSMovesIntoTheResult_data() {
    QTest::addColumn<QString>("from");
    QTest::newRow("text box") << "Text1";
    QTest::newRow("Exit") << "ExitButton";
    QTest::newRow("an option button") << "Option2_1";
    QTest::newRow("the style") << "StyleBox";
  }
  void altSMovesIntoTheResult() {
    QFETCH(QString, from);
    window.Type(QStringLiteral("sushi"));
    window.Choose("Option1_2");
    window.Choose("Option2_1");
    window.Convert();
    QWidget* start = form()->findChild<QWidget*>(from);
    start->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), start);
    QTest::keyClick(start, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), window.Label3());
    QVERIFY(QAccessible::queryAccessibleInterface(window.Label3())
                ->text(QAccessible::Name)
                .startsWith(QStringLiteral("Result (Alt+S)")));
    QCOMPARE(text1()->rawText(), QStringLiteral("sushi"));  // nothing typed
    QVERIFY(!(window.Label3()->focusPolicy() & Qt::TabFocus));
  }

  // Ctrl+Shift+C copies the whole result wherever the focus is, whatever is selected.
  void ctrlShiftCCopiesTheWholeResult_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("selectInResult");
    QTest::newRow("from the text box, its text selected") << "Text1" << false;
    QTest::newRow("from the result, part of it selected") << "Label3" << true;
    QTest::newRow("from Convert it!") << "Command1" << false;
    QTest::newRow("from Read kanji") << "ReadKanji" << false;
  }
  void ctrlShiftCCopiesTheWholeResult() {
    QFETCH(QString, focus);
    QFETCH(bool, selectInResult);
    paste(QStringLiteral("kyou\nha"));
    window.Choose("Option1_2");
    window.Choose("Option2_0");
    window.Convert();
    const QString result = QString::fromUtf8("きょう\nは");
    QCOMPARE(window.Result(), result);
    text1()->selectAll();
    if (selectInResult) {
      QTextCursor cursor = window.Label3()->textCursor();
      cursor.setPosition(1);
      cursor.setPosition(2, QTextCursor::KeepAnchor);
      window.Label3()->setTextCursor(cursor);
    }
    QWidget* from = form()->findChild<QWidget*>(focus);
    if (!from->isEnabled()) QSKIP("the MeCab dictionary is not installed");
    from->setFocus(Qt::TabFocusReason);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(from, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), result);
  }

  // With no result there is nothing to copy, and what the clipboard held stays.
  void ctrlShiftCWithoutAResultLeavesTheClipboard() {
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(text1(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    QCOMPARE(text1()->rawText(), QString());
  }

  // Both boxes show whole lines, never part of one, at the top, in the middle and at the
  // end of a long text, at the starting size and larger.
  void theBoxesShowWholeLines_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QSize>("size");
    for (const char* box : {"Text1", "Label3"}) {
      QTest::addRow("%s at the starting size", box) << QString::fromLatin1(box) << QSize(522, 459);
      QTest::addRow("%s in a 1000 x 800 window", box)
          << QString::fromLatin1(box) << QSize(1000, 800);
      QTest::addRow("%s in a 600 x 517 window", box) << QString::fromLatin1(box) << QSize(600, 517);
    }
  }
  void theBoxesShowWholeLines() {
    QFETCH(QString, box);
    QFETCH(QSize, size);
    form()->resize(size);
    QStringList lines;
    for (int i = 1; i <= 40; ++i) lines << QStringLiteral("line %1").arg(i);
    auto* edit = form()->findChild<QPlainTextEdit*>(box);
    if (box == "Text1") {
      paste(lines.join('\n'));
    } else {
      window.Label3()->setText(lines.join('\n'));
    }
    QApplication::processEvents();
    QScrollBar* bar = edit->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    for (int value : {0, 1, bar->maximum() / 2, bar->maximum()}) {
      bar->setValue(value);
      QApplication::processEvents();
      const QRect viewport = edit->viewport()->rect();
      int seen = 0;
      for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor start(block);
        const QRect line = edit->cursorRect(start);
        if (!line.intersects(viewport)) continue;
        ++seen;
        QVERIFY2(viewport.contains(line), qPrintable(QStringLiteral("%1 at %2: line %3..%4 in %5")
                                                         .arg(block.text())
                                                         .arg(value)
                                                         .arg(line.top())
                                                         .arg(line.bottom())
                                                         .arg(viewport.height())));
      }
      // Scrolled to its end, the box may leave its last line blank.
      const int fit = viewport.height() / QFontMetrics(edit->font()).height();
      QVERIFY2(seen >= fit - (value == bar->maximum() ? 1 : 0), qPrintable(QString::number(seen)));
    }
  }

  // A disabled caption on the desktop colour is drawn dimmer than an enabled one and still
  // contrasts with the desktop colour by 3:1, under a light and a dark palette.
  void aDisabledCaptionLooksDisabled_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light palette") << QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
    dark.setColor(QPalette::ButtonText, Qt::white);
    QTest::newRow("dark palette") << dark;
  }
  void aDisabledCaptionLooksDisabled() {
    QFETCH(QPalette, palette);
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(palette);
    auto restore = qScopeGuard([&saved] { QApplication::setPalette(saved); });
    Form1 themed;
    themed.show();
    auto* box = themed.findChild<QCheckBox*>("ReadKanji");
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect caption =
        box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box) & box->rect();
    // The darkest pixel of the caption is its ink; the rest is the ink blended into the
    // background at the glyphs' edges.
    const auto ink = [&](bool enabled) {
      box->setEnabled(enabled);
      const QImage image = box->grab().toImage();
      QColor darkest = Qt::white;
      for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x <= caption.right(); ++x) {
          const QColor c = image.pixelColor(x, y);
          if (Luminance(c) < Luminance(darkest)) darkest = c;
        }
      }
      return darkest;
    };
    const QColor enabled = ink(true), disabled = ink(false);
    const QColor desktop(orv::kDesktopColour);
    QVERIFY2(Contrast(disabled, desktop) >= 3.0,
             qPrintable(QStringLiteral("%1 on the desktop: %2:1")
                            .arg(disabled.name())
                            .arg(Contrast(disabled, desktop))));
    QVERIFY2(
        Contrast(enabled, disabled) >= 1.5 && Luminance(disabled) > Luminance(enabled),
        qPrintable(QStringLiteral("enabled %1, disabled %2").arg(enabled.name(), disabled.name())));
  }

  // A control reached by keyboard shows a focus ring that stands out from what lies behind
  // it by 3:1: the pixels that change when it takes the focus, against what they were.
  void theFocusRingStandsOut_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"Option1_0", "Option2_0", "ReadKanji", "StyleBox", "Command1", "ExitButton"})
      QTest::newRow(name) << QString::fromLatin1(name);
  }
  void theFocusRingStandsOut() {
    QFETCH(QString, name);
    QWidget* widget = form()->findChild<QWidget*>(name);
    if (!widget->isEnabled()) QSKIP("the MeCab dictionary is not installed");
    // Reached by Tab, as a keyboard user reaches it; then left by Tab.
    text1()->setFocus();
    for (int i = 0; i < 12 && QApplication::focusWidget() != widget; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), widget);
    const QImage with = widget->grab().toImage();
    QTest::keyClick(widget, Qt::Key_Tab);
    QVERIFY(!widget->hasFocus());
    const QImage without = widget->grab().toImage();
    double best = 1;
    for (int y = 0; y < with.height(); ++y) {
      for (int x = 0; x < with.width(); ++x)
        best = std::max(best, Contrast(with.pixelColor(x, y), without.pixelColor(x, y)));
    }
    QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1:1").arg(best)));
  }

  void japaneseFontWhereTheLayoutAsksForIt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("points");  // 0: fitted to the box, at most 12
    QTest::newRow("Text1") << "Text1" << 12.0;
    QTest::newRow("Label2") << "Label2" << 0.0;
    QTest::newRow("Label3") << "Label3" << 12.0;
  }
  void japaneseFontWhereTheLayoutAsksForIt() {
    QFETCH(QString, name);
    QFETCH(qreal, points);
    const QFont font = form()->findChild<QWidget*>(name)->font();
    QCOMPARE(font.families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
    QVERIFY(font.families().contains(QStringLiteral("Noto Sans CJK JP")));
    QCOMPARE(font.weight(), QFont::Normal);
    if (points > 0) {
      QCOMPARE(font.pointSizeF(), points);
    } else {
      QVERIFY(QFontInfo(font).pointSizeF() <= 12.0);
    }
  }

  void theTitleHasTheTitleFont() {
    const QFont title = child<QLabel>("Label1")->font();
    QCOMPARE(title.families().value(0), QStringLiteral("MS Sans Serif"));
    QCOMPARE(title.pointSizeF(), 13.5);
    QCOMPARE(title.weight(), QFont::Bold);
    QCOMPARE(child<QLabel>("Label1")->alignment(), Qt::AlignCenter);
  }

  // Whatever palette the user runs, text on the desktop colour contrasts with it by at least
  // 4.5:1, and Text1, Label3 and the push buttons keep the palette's usual colours.
  void textOnTheDesktopColourContrasts_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light theme") << QApplication::palette();
    QTest::newRow("dark theme") << orv_test::DarkPalette();
    QPalette desktopLike = QApplication::palette();
    desktopLike.setColor(QPalette::WindowText, QColor(orv::kDesktopColour).lighter(110));
    QTest::newRow("text colour close to the desktop colour") << desktopLike;
  }
  void textOnTheDesktopColourContrasts() {
    QFETCH(QPalette, palette);
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(palette);
    auto restore = qScopeGuard([&saved] { QApplication::setPalette(saved); });
    Form1 themed;
    const QColor desktop(orv::kDesktopColour);
    QCOMPARE(themed.palette().color(QPalette::Window), desktop);
    for (const char* name : {"Label1", "Label2", "Label4", "Frame1", "Frame2", "Option1_0",
                             "Option1_1", "Option1_2", "Option2_0", "Option2_1", "Option2_2"}) {
      const double ratio = Contrast(
          themed.findChild<QWidget*>(name)->palette().color(QPalette::WindowText), desktop);
      QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(name).arg(ratio)));
    }
    auto* text1 = themed.findChild<QWidget*>("Text1");
    QCOMPARE(text1->palette().color(QPalette::Base), palette.color(QPalette::Base));
    QCOMPARE(text1->palette().color(QPalette::Text), palette.color(QPalette::Text));
    // Label3 is drawn as a label is, on the usual background of a label.
    auto* label3 = themed.findChild<QWidget*>("Label3");
    QCOMPARE(label3->palette().color(QPalette::Base), palette.color(QPalette::Window));
    QCOMPARE(label3->palette().color(QPalette::Text), palette.color(QPalette::WindowText));
    auto* command1 = themed.findChild<QWidget*>("Command1");
    QCOMPARE(command1->palette().color(QPalette::Button), palette.color(QPalette::Button));
    QCOMPARE(command1->palette().color(QPalette::ButtonText), palette.color(QPalette::ButtonText));
  }

  void tabVisitsExitThenConvertThenTheGroups_data() {
    QTest::addColumn<QString>("checked");  // buttons checked before tabbing
    QTest::addColumn<QStringList>("stops");
    const QStringList head = {"ExitButton", "Command1"};
    const QStringList tail = {"StyleBox", "ReadKanji", "Text1"};
    QTest::newRow("nothing checked")
        << QString() << head + QStringList{"Option1_0", "Option2_0"} + tail;
    QTest::newRow("groups enter at their choice")
        << "Option1_1 Option2_2" << head + QStringList{"Option1_1", "Option2_2"} + tail;
  }
  void tabVisitsExitThenConvertThenTheGroups() {
    QFETCH(QString, checked);
    QFETCH(QStringList, stops);
    // Without a dictionary the check box is disabled and takes no focus.
    if (!window.ReadKanji()->isEnabled()) stops.removeAll(QStringLiteral("ReadKanji"));
    for (const QString& name : checked.split(' ', Qt::SkipEmptyParts))
      form()->findChild<QRadioButton*>(name)->setChecked(true);
    text1()->setFocus();
    for (const QString& next : stops) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    QCOMPARE(text1()->rawText(), QString());  // Tab inserted nothing
    // Backtab walks the same stops in reverse.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), stops.at(stops.size() - 2));
  }

  void arrowKeysMoveTheChoiceInsideAGroup() {
    auto o = options();
    o[0]->setFocus();
    QTest::keyClick(o[0], Qt::Key_Space);
    QVERIFY(o[0]->isChecked());
    QTest::keyClick(o[0], Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), o[1]);
    QVERIFY(o[1]->isChecked());
    QTest::keyClick(o[1], Qt::Key_Down);
    QVERIFY(o[2]->isChecked());
    for (int to = 3; to < 6; ++to) QVERIFY(!o[to]->isChecked());  // the other group is untouched
  }

  void enterBreaksTheLineAndEscapeDoesNothing() {
    QSignalSpy convert(child<QPushButton>("Command1"), &QPushButton::clicked);
    QSignalSpy exit(child<QPushButton>("ExitButton"), &QPushButton::clicked);
    QTest::keyClicks(text1(), "ab");
    QTest::keyClick(text1(), Qt::Key_Return);
    QTest::keyClicks(text1(), "c");
    QTest::keyClick(text1(), Qt::Key_Enter);
    QTest::keyClick(text1(), Qt::Key_Escape);
    QTest::keyClick(form(), Qt::Key_Escape);
    QCOMPARE(text1()->rawText(), QStringLiteral("ab\nc\n"));
    QCOMPARE(convert.count(), 0);
    QCOMPARE(exit.count(), 0);
    QVERIFY(form()->isVisible());
    QCOMPARE(QApplication::focusWidget(), text1());
  }

  void inputStopsAtFiveHundredCharacters_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    const QString smile = QString::fromUtf8("😀");           // one code point, two UTF-16 units
    const QString flag = QString::fromUtf8("🇯🇵");           // two code points, one character
    const QString accented = QString::fromUtf8("e\u0301");  // e and a combining acute
    const QString family = QString::fromUtf8("👩\u200D👩\u200D👧");  // five code points
    const QString a(500, QLatin1Char('a'));
    const auto as = [](int n) { return QString(n, QLatin1Char('a')); };
    QTest::newRow("long paste into an empty box")
        << QString() << QString(600, QLatin1Char('x')) << QString(500, QLatin1Char('x'));
    QTest::newRow("pair fits as the 500th character") << as(499) << smile + "b" << as(499) + smile;
    QTest::newRow("pair after the limit is dropped whole")
        << as(499) << "b" + smile << as(499) + "b";
    QTest::newRow("pairs count once") << QString() << smile.repeated(501) << smile.repeated(500);
    QTest::newRow("full box takes nothing") << a << QStringLiteral("z") << a;
    QTest::newRow("line breaks count") << as(498) << QStringLiteral("\n\n\n") << as(498) + "\n\n";
    QTest::newRow("CR LF is one line break")
        << as(497) << QStringLiteral("\r\nb\r\nc") << as(497) + "\nb\n";
    QTest::newRow("flag that fits is kept") << as(498) << flag + "b" << as(498) + flag;
    QTest::newRow("flag across the limit is dropped whole") << as(499) << flag << as(499);
    QTest::newRow("accent across the limit drops its letter")
        << as(498) << "b" + accented << as(498) + "b";
    QTest::newRow("accented letter that fits is kept")
        << as(497) << accented + "bc" << as(497) + accented + "b";
    QTest::newRow("emoji sequence across the limit is dropped whole")
        << as(497) << family << as(497);
  }
  void inputStopsAtFiveHundredCharacters() {
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    paste(before);
    text1()->moveCursor(QTextCursor::End);
    paste(pasted);
    QCOMPARE(text1()->rawText(), after);
    QCOMPARE(LoneSurrogates(text1()->rawText()), QList<qsizetype>());
  }

  // The same cuts for text that reaches the document by another way than a paste: here an
  // assistive tool's insertion.
  void typedTextIsCutAtACharacterEnd() {
    paste(QString(498, QLatin1Char('a')));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(text1());
    QVERIFY(iface && iface->editableTextInterface());
    iface->editableTextInterface()->insertText(498, QString::fromUtf8("b🇯🇵"));
    QCOMPARE(text1()->rawText(), QString(498, QLatin1Char('a')) + "b");
    QCOMPARE(text1()->length(), 499);
  }

  // A paste far larger than the box enters the document already cut: the document is never
  // handed more than the room left, so the paste costs no more than that whatever its size.
  void aHugePasteIsCutBeforeItEntersTheDocument() {
    const QString line = QStringLiteral("ab cd\n");
    const QString huge = line.repeated(10'000'000 / line.size());  // 10 MB of short lines
    paste(QStringLiteral("start"));
    int largest = 0;
    connect(text1()->document(), &QTextDocument::contentsChange, this,
            [&largest](int, int, int added) { largest = std::max(largest, added); });
    paste(huge);
    QVERIFY2(largest <= 495, qPrintable(QString::number(largest)));
    QCOMPARE(text1()->length(), 500);
    QCOMPARE(text1()->rawText(), QStringLiteral("start") + huge.left(495));
    QVERIFY(text1()->document()->characterCount() <= 501);
  }

  // The box's text is handed on as it was typed or pasted: CR LF and CR are the box's one
  // line break, read as a line feed; no-break spaces and line separators stay themselves.
  void theBoxIsReadAsTypedAndPasted_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("read");
    const auto row = [](const char* name, const char* pasted, const char* read) {
      QTest::newRow(name) << QString::fromUtf8(pasted) << QString::fromUtf8(read);
    };
    row("no-break spaces", "\u00a0a\u00a0", "\u00a0a\u00a0");
    row("line separator", "a\u2028b", "a\u2028b");
    row("CR LF", "a\r\nb", "a\nb");
    row("CR", "a\rb", "a\nb");
    row("LF", "a\nb\n", "a\nb\n");
    row("paragraph separator is a line break", "a\u2029b", "a\nb");
    row("other spaces", "a\u3000b\u2003c\tz", "a\u3000b\u2003c\tz");
  }
  void theBoxIsReadAsTypedAndPasted() {
    QFETCH(QString, pasted);
    QFETCH(QString, read);
    paste(pasted);
    QCOMPARE(text1()->rawText(), read);
  }

  void pasteReplacingASelectionCountsWhatRemains() {
    paste(QString(500, QLatin1Char('a')));
    text1()->selectAll();
    paste(QString(520, QLatin1Char('b')));
    QCOMPARE(text1()->rawText(), QString(500, QLatin1Char('b')));
    // One undo restores the box as it was before the cut-short paste.
    text1()->undo();
    QCOMPARE(text1()->rawText(), QString(500, QLatin1Char('a')));
  }

  void typingAndInputMethodsStopAtTheLimit() {
    paste(QString(497, QLatin1Char('a')));
    text1()->moveCursor(QTextCursor::End);
    QTest::keyClicks(text1(), "bcdef");
    QCOMPARE(text1()->rawText(), QString(497, QLatin1Char('a')) + "bcd");

    // An input method's commit goes in whole or not at all.
    text1()->clear();
    paste(QString(498, QLatin1Char('a')));
    text1()->moveCursor(QTextCursor::End);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("きょうと"));
    QApplication::sendEvent(text1(), &commit);
    QCOMPARE(text1()->rawText(), QString(498, QLatin1Char('a')));
  }

  void dropStopsAtTheLimit() {
    paste(QString(495, QLatin1Char('a')));
    window.Drop(QString(20, QLatin1Char('z')));
    QCOMPARE(text1()->rawText().size(), 500);
    QCOMPARE(text1()->rawText().count(QLatin1Char('z')), 5);
  }

  void theGroupsAreIndependent() {
    auto o = options();
    QTest::mouseClick(o[0], Qt::LeftButton);
    QTest::mouseClick(o[4], Qt::LeftButton);
    QVERIFY(o[0]->isChecked() && o[4]->isChecked());
    QTest::mouseClick(o[2], Qt::LeftButton);  // another "From" choice
    QVERIFY(!o[0]->isChecked() && o[2]->isChecked());
    QVERIFY(o[4]->isChecked());
    QTest::mouseClick(o[3], Qt::LeftButton);  // another "To" choice
    QVERIFY(!o[4]->isChecked() && o[3]->isChecked());
    QVERIFY(o[2]->isChecked() && !o[1]->isChecked());
  }

  // Tab from the "To" group reaches the style, and the keys a keyboard user has choose in it:
  // the arrows and Home/End on the closed drop-down, or Alt+Down to open its list, the arrows
  // and Return there. What is chosen is what the next start of the program shows.
  void styleChosenByKeyboardIsKeptForTheNextStart_data() {
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QString>("chosen");
    using K = QKeyCombination;
    QTest::newRow("Down") << QList<K>{K(Qt::Key_Down)} << "Hepburn";
    QTest::newRow("Down, Down") << QList<K>{K(Qt::Key_Down), K(Qt::Key_Down)} << "IME";
    QTest::newRow("End, Up") << QList<K>{K(Qt::Key_End), K(Qt::Key_Up)} << "Nihon-shiki";
    QTest::newRow("Down, Home") << QList<K>{K(Qt::Key_Down), K(Qt::Key_Home)} << "Classic";
    QTest::newRow("End") << QList<K>{K(Qt::Key_End)} << "Passport";
    QTest::newRow("Alt+Down, Down, Down, Return")
        << QList<K>{K(Qt::AltModifier, Qt::Key_Down), K(Qt::Key_Down), K(Qt::Key_Down),
                    K(Qt::Key_Return)}
        << "IME";
    QTest::newRow("Alt+Down, Down, Escape leaves it")
        << QList<K>{K(Qt::AltModifier, Qt::Key_Down), K(Qt::Key_Down), K(Qt::Key_Escape)}
        << "Classic";
  }
  void styleChosenByKeyboardIsKeptForTheNextStart() {
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, chosen);
    QCOMPARE(window.StyleBox()->currentText(), QStringLiteral("Classic"));
    options()[5]->setChecked(true);
    options()[5]->setFocus();
    QTest::keyClick(options()[5], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.StyleBox());
    for (const QKeyCombination key : keys) {
      // While the list is open, the keys go to it.
      QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                          : QApplication::focusWidget();
      if (auto* popup = QApplication::activePopupWidget()) {
        if (auto* view = popup->findChild<QAbstractItemView*>()) target = view;
      }
      QTest::keyClick(target, key.key(), key.keyboardModifiers());
      if (key == QKeyCombination(Qt::AltModifier, Qt::Key_Down))
        QVERIFY(QApplication::activePopupWidget());
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(window.StyleBox()->currentText(), chosen);

    QVERIFY(window.Restart());
    QCOMPARE(window.StyleBox()->currentText(), chosen);
    QVERIFY(!options()[5]->isChecked());  // the option buttons are not kept
  }

  // What a start shows for what an earlier run kept; anything not understood is the default.
  void keptChoicesShownAtStart_data() {
    QTest::addColumn<QVariant>("style");  // invalid: nothing kept
    QTest::addColumn<QVariant>("readKanji");
    QTest::addColumn<QString>("shownStyle");
    QTest::addColumn<bool>("shownReadKanji");
    QTest::newRow("nothing kept") << QVariant() << QVariant() << "Classic" << false;
    QTest::newRow("hepburn, reading") << QVariant("hepburn") << QVariant(true) << "Hepburn" << true;
    QTest::newRow("ime, not reading") << QVariant("ime") << QVariant(false) << "IME" << false;
    QTest::newRow("classic") << QVariant("classic") << QVariant() << "Classic" << false;
    QTest::newRow("unknown style") << QVariant("telegraph") << QVariant() << "Classic" << false;
    QTest::newRow("style names are exact")
        << QVariant("Hepburn") << QVariant() << "Classic" << false;
    // Only true and false, as this program writes them, count; anything else is off.
    QTest::newRow("reading, as the file gives it")
        << QVariant() << QVariant("true") << "Classic" << true;
    QTest::newRow("reading maybe") << QVariant() << QVariant("maybe") << "Classic" << false;
    QTest::newRow("reading -1") << QVariant() << QVariant(-1) << "Classic" << false;
    QTest::newRow("reading 1") << QVariant() << QVariant("1") << "Classic" << false;
    QTest::newRow("reading TRUE") << QVariant() << QVariant("TRUE") << "Classic" << false;
    QTest::newRow("reading yes") << QVariant() << QVariant("yes") << "Classic" << false;
    QTest::newRow("style as a number") << QVariant(1) << QVariant() << "Classic" << false;
    QTest::newRow("style as a list")
        << QVariant(QStringList{"hepburn"}) << QVariant() << "Classic" << false;
  }
  void keptChoicesShownAtStart() {
    QFETCH(QVariant, style);
    QFETCH(QVariant, readKanji);
    QFETCH(QString, shownStyle);
    QFETCH(bool, shownReadKanji);
    if (shownReadKanji && !window.ReadKanji()->isEnabled())
      QSKIP("the MeCab dictionary is not installed");
    {
      const auto settings = window.Settings();
      if (style.isValid()) settings->setValue("romajiStyle", style);
      if (readKanji.isValid()) settings->setValue("readKanji", readKanji);
    }
    QVERIFY(window.Restart());
    QCOMPARE(window.StyleBox()->currentText(), shownStyle);
    QCOMPARE(window.ReadKanji()->isChecked(), shownReadKanji);
    // Showing them writes nothing back.
    QCOMPARE(window.Settings()->value("romajiStyle"), style);
  }

  void readKanjiByKeyboardIsKeptForTheNextStart() {
    auto* box = window.ReadKanji();
    if (!box->isEnabled()) QSKIP("the MeCab dictionary is not installed");
    QVERIFY(!box->isChecked());
    window.StyleBox()->setFocus();
    QTest::keyClick(window.StyleBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(box->isChecked());
    QVERIFY(window.Restart());
    QVERIFY(window.ReadKanji()->isChecked());
    // Alt+K, the mnemonic of its caption, turns it off again from anywhere in the window.
    // The mnemonic animates the box and clicks it a moment later.
    QTest::keyClick(text1(), Qt::Key_K, Qt::AltModifier);
    QTRY_VERIFY(!window.ReadKanji()->isChecked());
    QVERIFY(window.Restart());
    QVERIFY(!window.ReadKanji()->isChecked());
  }

  // MeCab takes its settings from the file MECABRC names; one that does not exist leaves it
  // without a dictionary, as on a machine without the package.
  void readKanjiDisabledWithoutTheDictionary() {
    window.Settings()->setValue("readKanji", true);
    const QByteArray saved = qgetenv("MECABRC");
    const bool had = qEnvironmentVariableIsSet("MECABRC");
    qputenv("MECABRC", "/nonexistent");
    auto restore = qScopeGuard([&] {
      if (had) {
        qputenv("MECABRC", saved);
      } else {
        qunsetenv("MECABRC");
      }
    });
    QVERIFY(window.Restart());
    auto* box = window.ReadKanji();
    QVERIFY(!box->isEnabled());
    QVERIFY(!box->isChecked());
    QVERIFY2(box->toolTip().contains(QStringLiteral("mecab-ipadic-utf8")),
             qPrintable(box->toolTip()));
    // A screen reader gives the reason too: the tooltip is the box's description.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    QVERIFY(iface->state().disabled);
    QVERIFY(iface->text(QAccessible::Description).contains(QStringLiteral("mecab-ipadic-utf8")));
    // Tab passes it by, and the user's choice stays kept for a run with the dictionary.
    window.StyleBox()->setFocus();
    QTest::keyClick(window.StyleBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), text1());
    QCOMPARE(window.Settings()->value("readKanji").toBool(), true);
    // From Hiragana it converts as without readings.
    window.Type(QStringLiteral("とうきょう"));
    window.Choose("Option1_0");
    window.Choose("Option2_1");
    window.Convert();
    QCOMPARE(window.Result(), QStringLiteral("トウキョウ"));
  }

  void loadEntersTheProgramsFolder() {
    QTemporaryDir elsewhere;
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    Form1 second;
    QVERIFY(second.Load());
    QCOMPARE(QDir::currentPath(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
  }

  void loadReportsAFolderItCannotEnter() {
    const QString start = QDir::currentPath();
    QString shown;
    OnNextModal([&shown](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box) shown = box->text();
      modal->close();
    });
    Form1 second;
    QVERIFY(!second.Load(QStringLiteral("/nonexistent/orv-folder")));
    QVERIFY2(shown.contains(QStringLiteral("/nonexistent/orv-folder")), qPrintable(shown));
    QVERIFY(!second.isVisible());
    QCOMPARE(QDir::currentPath(), start);
  }

  void exitEndsTheProgram() {
    paste(QStringLiteral("unsaved text"));
    bool ended = false;
    QTimer::singleShot(
        0, form(), [this] { QTest::mouseClick(child<QPushButton>("ExitButton"), Qt::LeftButton); });
    QTimer::singleShot(0, form(), [&ended] { ended = true; });
    // The event loop only returns if Exit ends it; a watchdog fails the test otherwise.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(ended);
  }

  void closingTheWindowEndsTheProgram() {
    QVERIFY(QApplication::quitOnLastWindowClosed());
    QTimer::singleShot(0, form(), [this] { form()->close(); });
    QTimer watchdog;
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
  }

  // Japanese has no blanks: a romaji sentence is one long word, which breaks at any character
  // so that it uses every line of the box; where there are blanks, lines break there.
  void aLongResultUsesEveryLine_data() {
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("breaksAtBlanks");
    QTest::newRow("one long word")
        << QStringLiteral("kyouhatotemoiitenkidesune").repeated(4) << false;
    QTest::newRow("words") << QStringLiteral("kyou ha totemo ii tenki desu ne ").repeated(4)
                           << true;
  }
  void aLongResultUsesEveryLine() {
    QFETCH(QString, result);
    QFETCH(bool, breaksAtBlanks);
    auto* label3 = window.Label3();
    label3->setText(result);
    QApplication::processEvents();
    const QTextLayout* layout = label3->document()->firstBlock().layout();
    QVERIFY2(layout->lineCount() >= 2, qPrintable(QString::number(layout->lineCount())));
    const QTextLine first = layout->lineAt(0);
    const QChar last = result.at(first.textStart() + first.textLength() - 1);
    QCOMPARE(last == QLatin1Char(' '), breaksAtBlanks);
    // The first line is filled to within a word (or a letter) of the box's width.
    const qreal slack =
        breaksAtBlanks ? QFontMetricsF(label3->font()).horizontalAdvance(QStringLiteral("totemo "))
                       : QFontMetricsF(label3->font()).maxWidth();
    QVERIFY2(first.naturalTextWidth() >= label3->viewport()->width() - 8 - slack,
             qPrintable(QString::number(first.naturalTextWidth())));
    QVERIFY(!label3->verticalScrollBar()->isVisible());  // it fits: no scroll bar
  }

  // A result longer than the box scrolls: by the wheel, and by the keys once a click has given
  // the view the focus. The view is still no tab stop.
  void aResultThatDoesNotFitScrolls() {
    auto* label3 = window.Label3();
    const QString result = QStringLiteral("chi").repeated(500);
    label3->setText(result);
    QApplication::processEvents();
    QScrollBar* bar = label3->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(label3->geometry(), QRect(24, 272, 481, 81));  // the box keeps its place and size

    const QPoint centre = label3->viewport()->rect().center();
    QWheelEvent wheel(centre, label3->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(label3->viewport(), &wheel);
    QVERIFY(bar->value() > 0);
    bar->setValue(0);

    QTest::mouseClick(label3->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(QApplication::focusWidget(), label3);
    QTest::keyClick(label3, Qt::Key_Down);
    const int afterDown = bar->value();
    QVERIFY(afterDown > 0);
    QTest::keyClick(label3, Qt::Key_PageDown);
    QVERIFY(bar->value() > afterDown);
    QTest::keyClick(label3, Qt::Key_PageUp);
    QTest::keyClick(label3, Qt::Key_Up);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(label3, Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(window.Result(), result);  // the keys scroll and change nothing

    QVERIFY(!(label3->focusPolicy() & Qt::TabFocus));
    QApplication::clipboard()->clear();
    QTest::keyClick(label3, Qt::Key_C, Qt::ControlModifier);  // nothing selected: all of it
    QCOMPARE(QApplication::clipboard()->text(), result);
  }

  // A selection made with the mouse copies with line feeds at the line breaks, and with
  // every other character as the result has it.
  void aSelectionCopiesAsTheResultHasIt() {
    auto* label3 = window.Label3();
    const QString result = QString::fromUtf8("か\u00a0な\nX\u2028Y\u00a0");
    label3->setText(result);
    QApplication::processEvents();
    QWidget* viewport = label3->viewport();
    const QPoint start(3, 4);
    const QPoint end(viewport->width() - 4, viewport->height() - 4);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    QTest::mouseMove(viewport, end);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    QCOMPARE(label3->selectedText(), result);
    QApplication::clipboard()->clear();
    QTest::keyClick(label3, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), result);

    // Part of it: from the start to the first line's end.
    QTextCursor cursor = label3->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    label3->setTextCursor(cursor);
    QTest::keyClick(label3, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("か\u00a0な\n"));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
