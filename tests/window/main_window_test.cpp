#include <QApplication>
#include <QClipboard>
#include <cmath>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "window/main_window.h"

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
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
         0.0722 * channel(c.blueF());
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Form1> form;

  template <typename T>
  T* child(const char* name) {
    T* found = form->findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no control named %s", name);
    return found;
  }
  QPlainTextEdit* text1() { return child<QPlainTextEdit>("Text1"); }
  QList<QRadioButton*> options() {
    QList<QRadioButton*> all;
    for (const char* name :
         {"Option1_0", "Option1_1", "Option1_2", "Option2_0", "Option2_1", "Option2_2"})
      all << child<QRadioButton>(name);
    return all;
  }
  void paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    text1()->paste();
  }

 private slots:
  void init() {
    form = std::make_unique<Form1>();
    QVERIFY(form->Load());
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  void cleanup() { form.reset(); }

  void startsEmptyWithFocusInTheTextBox() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Orv Language Center"));
    QVERIFY(form->isVisible());
    QVERIFY(!form->isModal());
    QCOMPARE(text1()->toPlainText(), QString());
    QCOMPARE(QApplication::focusWidget(), text1());
    QCOMPARE(child<QLabel>("Label3")->text(), QString());
    for (QRadioButton* option : options()) QVERIFY2(!option->isChecked(), qPrintable(option->objectName()));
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
  }
  void controlsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    QWidget* widget = form->findChild<QWidget*>(name);
    QVERIFY(widget);
    const QRect pixels(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    QCOMPARE(widget->geometry(), pixels);
    QCOMPARE(form->size(), QSize(522, 459));
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      shown = label->text();
      QCOMPARE(label->textFormat(), Qt::PlainText);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      shown = button->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      shown = group->title();
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
      shown = edit->toPlainText();
    }
    QCOMPARE(shown, text);

    // Every caption fits its box: the text is no wider and no taller than the room the
    // style leaves it beside the indicator or inside the button's frame.
    const QFontMetrics metrics(widget->font());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      const bool radio = qobject_cast<QRadioButton*>(widget) != nullptr;
      const QRect room = widget->style()->subElementRect(
          radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, widget);
      QVERIFY2(metrics.horizontalAdvance(button->text()) <= room.width(), qPrintable(name));
      QVERIFY2(metrics.ascent() + metrics.descent() <= widget->height(), qPrintable(name));
    }
    if (qobject_cast<QLabel*>(widget) && !shown.isEmpty()) {
      const QRect needed =
          metrics.boundingRect(widget->contentsRect(), Qt::TextWordWrap, shown);
      QVERIFY2(needed.height() <= widget->height() && needed.width() <= widget->width(),
               qPrintable(name));
    }
  }

  void resizingMovesNothing() {
    QMap<QWidget*, QRect> before;
    for (QWidget* widget : form->findChildren<QWidget*>()) before[widget] = widget->geometry();
    for (QSize size : {QSize(900, 800), QSize(200, 150), QSize(522, 459)}) {
      form->resize(size);
      QApplication::processEvents();
      for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(it.key()->geometry(), it.value());
    }
  }

  void fontsAndColours() {
    for (const char* name : {"Text1", "Label2", "Label3"}) {
      const QFont font = form->findChild<QWidget*>(name)->font();
      QCOMPARE(font.families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
      QVERIFY(font.families().contains(QStringLiteral("Noto Sans CJK JP")));
      QCOMPARE(font.weight(), QFont::Normal);
    }
    QCOMPARE(child<QWidget>("Text1")->font().pointSizeF(), 12.0);
    QCOMPARE(child<QWidget>("Label3")->font().pointSizeF(), 12.0);
    const QFont title = child<QLabel>("Label1")->font();
    QCOMPARE(title.families().value(0), QStringLiteral("MS Sans Serif"));
    QCOMPARE(title.pointSizeF(), 13.5);
    QCOMPARE(title.weight(), QFont::Bold);
    QCOMPARE(child<QLabel>("Label1")->alignment(), Qt::AlignCenter);

    const QColor desktop(orv::kDesktopColour);
    QCOMPARE(form->palette().color(QPalette::Window), desktop);
    const double ratio = (Luminance(desktop) + 0.05) /
                         (Luminance(form->palette().color(QPalette::WindowText)) + 0.05);
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
    // Text1 and Label3 keep the usual backgrounds of their kind, not the window's.
    QCOMPARE(child<QWidget>("Label3")->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Window));
    QVERIFY(child<QWidget>("Label3")->autoFillBackground());
    QCOMPARE(child<QWidget>("Text1")->palette().color(QPalette::Base),
             QApplication::palette().color(QPalette::Base));
  }

  void tabVisitsExitThenConvertThenTheGroups_data() {
    QTest::addColumn<QString>("checked");  // buttons checked before tabbing
    QTest::addColumn<QStringList>("stops");
    const QStringList head = {"ExitButton", "Command1"};
    QTest::newRow("nothing checked") << QString() << head + QStringList{"Option1_0", "Option2_0", "Text1"};
    QTest::newRow("groups enter at their choice")
        << "Option1_1 Option2_2" << head + QStringList{"Option1_1", "Option2_2", "Text1"};
  }
  void tabVisitsExitThenConvertThenTheGroups() {
    QFETCH(QString, checked);
    QFETCH(QStringList, stops);
    for (const QString& name : checked.split(' ', Qt::SkipEmptyParts))
      form->findChild<QRadioButton*>(name)->setChecked(true);
    text1()->setFocus();
    for (const QString& next : stops) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    QCOMPARE(text1()->toPlainText(), QString());  // Tab inserted nothing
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
    QTest::keyClick(form.get(), Qt::Key_Escape);
    QCOMPARE(text1()->toPlainText(), QStringLiteral("ab\nc\n"));
    QCOMPARE(convert.count(), 0);
    QCOMPARE(exit.count(), 0);
    QVERIFY(form->isVisible());
    QCOMPARE(QApplication::focusWidget(), text1());
  }

  void inputStopsAtFiveHundredCharacters_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    const QString smile = QString::fromUtf8("😀");  // one code point, two UTF-16 units
    const QString a499(499, QLatin1Char('a'));
    QTest::newRow("long paste into an empty box")
        << QString() << QString(600, QLatin1Char('x')) << QString(500, QLatin1Char('x'));
    QTest::newRow("pair fits as the 500th character") << a499 << smile + "b" << a499 + smile;
    QTest::newRow("pair after the limit is dropped whole") << a499 << "b" + smile << a499 + "b";
    QTest::newRow("pairs count once") << QString() << smile.repeated(501) << smile.repeated(500);
    QTest::newRow("full box takes nothing") << QString(500, QLatin1Char('a')) << QStringLiteral("z")
                                            << QString(500, QLatin1Char('a'));
    QTest::newRow("line breaks count") << QString(498, QLatin1Char('a')) << QStringLiteral("\n\n\n")
                                       << QString(498, QLatin1Char('a')) + "\n\n";
  }
  void inputStopsAtFiveHundredCharacters() {
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    paste(before);
    text1()->moveCursor(QTextCursor::End);
    paste(pasted);
    QCOMPARE(text1()->toPlainText(), after);
    for (QChar c : text1()->toPlainText()) QVERIFY(!c.isSurrogate() || !c.isNull());
  }

  void pasteReplacingASelectionCountsWhatRemains() {
    paste(QString(500, QLatin1Char('a')));
    text1()->selectAll();
    paste(QString(520, QLatin1Char('b')));
    QCOMPARE(text1()->toPlainText(), QString(500, QLatin1Char('b')));
    // One undo restores the box as it was before the cut-short paste.
    text1()->undo();
    QCOMPARE(text1()->toPlainText(), QString(500, QLatin1Char('a')));
  }

  void typingAndInputMethodsStopAtTheLimit() {
    paste(QString(497, QLatin1Char('a')));
    text1()->moveCursor(QTextCursor::End);
    QTest::keyClicks(text1(), "bcdef");
    QCOMPARE(text1()->toPlainText(), QString(497, QLatin1Char('a')) + "bcd");

    text1()->clear();
    paste(QString(498, QLatin1Char('a')));
    text1()->moveCursor(QTextCursor::End);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("きょうと"));
    QApplication::sendEvent(text1(), &commit);
    QCOMPARE(text1()->toPlainText(), QString(498, QLatin1Char('a')) + QString::fromUtf8("きょ"));
  }

  void dropStopsAtTheLimit() {
    paste(QString(495, QLatin1Char('a')));
    QMimeData data;
    data.setText(QString(20, QLatin1Char('z')));
    QWidget* target = text1()->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCOMPARE(text1()->toPlainText().size(), 500);
    QCOMPARE(text1()->toPlainText().count(QLatin1Char('z')), 5);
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
    QTimer::singleShot(0, form.get(), [this] {
      QTest::mouseClick(child<QPushButton>("ExitButton"), Qt::LeftButton);
    });
    QTimer::singleShot(0, form.get(), [&ended] { ended = true; });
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
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    QTimer watchdog;
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
  }

  void theResultCanBeSelectedAndCopied() {
    auto* label3 = child<QLabel>("Label3");
    QVERIFY(label3->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(!(label3->focusPolicy() & Qt::TabFocus));  // the tab chain stays as it is
    QVERIFY(label3->wordWrap());
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
