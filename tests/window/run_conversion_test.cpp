#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "tests/support/form1_fixture.h"

// "Convert it!" driven as a user drives it: type, click the buttons, read the result.
class RunConversionTest : public QObject {
  Q_OBJECT

 private:
  orv_test::Form1Fixture window;

  template <typename T>
  T* child(const QString& name) {
    return window.Child<T>(name);
  }
  QString result() { return window.Result(); }
  void type(const QString& text) { window.Type(text); }
  void choose(const QString& option) { window.Choose(option); }
  void convert() { window.Convert(); }

  // Clicks "Convert it!" expecting the message box; returns what it showed after closing it.
  struct Shown {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
  };
  Shown convertExpectingMessage() {
    Shown shown;
    bool seen = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      poll.stop();
      seen = true;
      shown = {box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
               box->isModal()};
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start(10);
    convert();
    if (!seen) qWarning("no message box was shown");
    return shown;
  }

 private slots:
  void init() { QVERIFY(window.Open()); }
  void cleanup() { window.Close(); }

  void showsTheConversion_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");  // empty: no "To" button checked
    QTest::addColumn<QString>("expected");
    auto row = [](const char* name, const char* in, const char* from, const char* to,
                  const char* out) {
      QTest::newRow(name) << QString::fromUtf8(in) << QString::fromLatin1(from)
                          << QString::fromLatin1(to) << QString::fromUtf8(out);
    };
    row("romaji to katakana", "kyouto", "Option1_2", "Option2_1", "キョウト");
    row("romaji to hiragana", "sushi", "Option1_2", "Option2_0", "すし");
    row("hiragana to romaji", "きょうと", "Option1_0", "Option2_2", "kyouto");
    row("hiragana, no To choice", "きょうと", "Option1_0", "", "kyouto");
    row("katakana to hiragana trims", "  カナ  ", "Option1_1", "Option2_0", "かな");
    row("katakana to romaji keeps blanks", "  カナ  ", "Option1_1", "Option2_2", "  kana  ");
    row("romaji, no To choice, as typed", "Tokyo <b>x</b>", "Option1_2", "", "Tokyo <b>x</b>");
    row("hiragana to katakana", "ひらがな1A", "Option1_0", "Option2_1", "ヒラガナ1A");
    row("empty input", "", "Option1_2", "Option2_1", "");
  }
  void showsTheConversion() {
    QFETCH(QString, input);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    type(input);
    choose(from);
    choose(to);
    convert();
    QCOMPARE(result(), expected);
    QCOMPARE(window.Label3()->toPlainText(), expected);  // shown as plain text
    convert();  // a second click shows the same
    QCOMPARE(result(), expected);
  }

  void lineBreaksSurviveTheConversion() {
    auto* text1 = window.Text1();
    type("ka");
    QTest::keyClick(text1, Qt::Key_Return);
    type("na");
    choose("Option1_2");
    choose("Option2_0");
    convert();
    QCOMPARE(result(), QString::fromUtf8("か\nな"));
  }

  void eachClickReplacesTheOldResult() {
    type("kana");
    choose("Option1_2");
    choose("Option2_1");
    convert();
    QCOMPARE(result(), QString::fromUtf8("カナ"));
    window.Text1()->clear();
    convert();
    QCOMPARE(result(), QString());
  }

  void aChoiceMadeWithoutAClickCounts() {
    // Keyboard and assistive tools check buttons without a click.
    type("ne");
    child<QRadioButton>("Option1_2")->setChecked(true);
    child<QRadioButton>("Option2_1")->setFocus();
    QTest::keyClick(child<QRadioButton>("Option2_1"), Qt::Key_Space);
    convert();
    QCOMPARE(result(), QString::fromUtf8("ネ"));
  }

  void withoutAFromChoiceItAsksForOne() {
    type("kana");
    choose("Option2_1");
    const Shown shown = convertExpectingMessage();
    QCOMPARE(shown.text, QStringLiteral("Choose From and To buttons, please."));
    QCOMPARE(shown.title, QString());
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(shown.modal);
    QCOMPARE(result(), QString());
    QVERIFY(child<QRadioButton>("Option2_1")->isChecked());  // the "To" group is left alone
  }

  void theMessageAlsoEmptiesAnOldResult() {
    type("kana");
    choose("Option1_2");
    convert();
    QCOMPARE(result(), QStringLiteral("kana"));
    // An assistive tool can clear the choice, which a mouse cannot.
    auto* from = child<QRadioButton>("Option1_2");
    from->setAutoExclusive(false);
    from->setChecked(false);
    from->setAutoExclusive(true);
    QCOMPARE(convertExpectingMessage().text, QStringLiteral("Choose From and To buttons, please."));
    QCOMPARE(result(), QString());
  }

  void theResultCanBeCopied() {
    type("sakka");
    choose("Option1_2");
    choose("Option2_0");
    convert();
    auto* label3 = window.Label3();
    QApplication::clipboard()->clear();

    // The context menu offers Copy and Select All; use them as a user would.
    QAction* selectAll = nullptr;
    QAction* copy = nullptr;
    // The menu runs its own event loop: inspect and close it from inside.
    auto openMenu = [&] {
      bool shown = false;
      QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        shown = true;
        for (QAction* action : menu->actions()) {
          const QString text = action->text().remove('&');
          if (text == QStringLiteral("Select All")) selectAll = action;
          if (text == QStringLiteral("Copy")) copy = action;
        }
        menu->close();
      });
      QWidget* viewport = label3->viewport();
      QContextMenuEvent event(QContextMenuEvent::Mouse, viewport->rect().center(),
                              viewport->mapToGlobal(viewport->rect().center()));
      QApplication::sendEvent(viewport, &event);
      QVERIFY(shown);
    };
    openMenu();
    QVERIFY(selectAll && copy);
    copy->trigger();  // nothing selected: the whole result
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("さっか"));
    QApplication::clipboard()->clear();
    selectAll->trigger();
    QCOMPARE(label3->selectedText(), QString::fromUtf8("さっか"));
    copy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("さっか"));
  }

  // The window converts the very text of the box: for the same text and choices it shows
  // what orv-convert prints, no-break spaces and line separators included.
  void theWindowAndTheFilterAgree_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("arguments");
    const QStringList katakanaToHiragana = {"-f", "katakana", "-t", "hiragana"};
    QTest::newRow("separators, katakana to hiragana")
        << QString::fromUtf8("カ\u00a0ナ\u2028X\u00a0") << "Option1_1"
        << "Option2_0" << katakanaToHiragana;
    QTest::newRow("trailing no-break space, katakana to hiragana")
        << QString::fromUtf8("  カナ\u00a0") << "Option1_1"
        << "Option2_0" << katakanaToHiragana;
    QTest::newRow("separators, romaji to katakana")
        << QString::fromUtf8("ka\u00a0na\u2028ne\nko") << "Option1_2"
        << "Option2_1" << QStringList{"-f", "romaji", "-t", "katakana"};
  }
  void theWindowAndTheFilterAgree() {
    QFETCH(QString, input);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, arguments);
    window.Paste(input);
    choose(from);
    choose(to);
    convert();

    QProcess filter;
    filter.start(QStringLiteral(ORV_CONVERT), arguments);
    QVERIFY(filter.waitForStarted());
    filter.write(input.toUtf8());
    filter.closeWriteChannel();
    QVERIFY(filter.waitForFinished());
    QCOMPARE(filter.exitCode(), 0);
    QCOMPARE(result(), QString::fromUtf8(filter.readAllStandardOutput()));
    QVERIFY(result().contains(QChar(0x00A0)));
  }

  // Ctrl+Return in the text box converts, as a click on "Convert it!" does, and inserts no
  // line break; the button's tooltip says so.
  void ctrlReturnConverts_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Enter on the keypad")
        << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier);
  }
  void ctrlReturnConverts() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    type("kana");
    choose("Option1_2");
    choose("Option2_1");
    window.Text1()->setFocus();
    QTest::keyClick(window.Text1(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(result(), QString::fromUtf8("カナ"));
    QCOMPARE(window.Text1()->rawText(), QStringLiteral("kana"));
    QVERIFY(window.Command1()->toolTip().contains(QStringLiteral("Ctrl+Return")));
  }
};

QTEST_MAIN(RunConversionTest)
#include "run_conversion_test.moc"
