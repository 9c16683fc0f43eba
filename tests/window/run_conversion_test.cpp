/*
 * Opens the window afresh for each test, sets text, radio buttons, style and "Read kanji" through
 * the shared fixture, clicks the convert button and compares what the window shows. Larger cases
 * run from tables: a slot ending in _data fills the rows and the slot of the same stem runs once
 * per row. One such table also feeds its input to the command line filter and demands equal
 * output. Modal message boxes and context menus run their own event loops, so the tests schedule a
 * timer first and act from inside it.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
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
  // Picks the romaji style by its caption and sets "Read kanji", as a user would with the
  // mouse; false when the box is disabled (no dictionary) but was to be turned on.
  bool chooseStyle(const QString& style, bool readKanji) {
    // The style is set before "Read kanji" is examined, so it has already changed even when false
    // is returned.
    auto* box = window.StyleBox();
    // findText matches the whole caption with its case, so "hepburn" would give -1 here and end
    // the run.
    const int index = box->findText(style);
    if (index < 0) qFatal("no style %s", qPrintable(style));
    box->setCurrentIndex(index);
    auto* read = window.ReadKanji();
    if (readKanji && !read->isEnabled()) return false;
    // A click toggles the box, so it is sent only when the state differs; clicking a box that is
    // already right would undo it.
    if (read->isChecked() != readKanji) QTest::mouseClick(read, Qt::LeftButton);
    return read->isChecked() == readKanji;
  }

  // Clicks "Convert it!" expecting the message box; returns what it showed after closing it.
  struct Shown {
    QString text, title;
    // Information differs from the NoIcon the test expects, and modal starts false, so a box that
    // was not shown can't pass for the right one.
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
  };
  // The click is expected not to return until the box is closed, so a timer started beforehand
  // reads and closes it from within the box's own event loop. The timer is local, which ends the
  // lambda's use of these local variables on return.
  Shown convertExpectingMessage() {
    Shown shown;
    bool seen = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      // Gives null while there is no modal widget, or when it is not a message box; the next tick
      // then tries again.
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      // Stopped before the click so that no further tick can handle the same box twice while it
      // closes.
      poll.stop();
      seen = true;
      // Everything is copied out before OK is clicked, because the box need not outlive its
      // closing.
      shown = {box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
               box->isModal()};
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start(10);
    convert();
    // Only a warning: the caller then gets the default values, and its comparison with the
    // expected text fails.
    if (!seen) qWarning("no message box was shown");
    return shown;
  }

 private slots:
  // Qt Test runs init and cleanup around each table row too, so no text or choice carries over
  // from one row to the next.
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
    // The blanks on both sides go in this direction, while the next row sends the same input to
    // romaji and gets both pairs back.
    row("katakana to hiragana trims", "  カナ  ", "Option1_1", "Option2_0", "かな");
    row("katakana to romaji keeps blanks", "  カナ  ", "Option1_1", "Option2_2", "  kana  ");
    // If the result were taken as rich text, toPlainText would give "Tokyo x" without the tags.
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
    convert();                                           // a second click shows the same
    QCOMPARE(result(), expected);
  }

  // The style applies to whichever side is romaji, "Read kanji" to a From of kana; each pair
  // that ignores them converts as without them.
  void showsTheConversionWithTheChoices_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("readKanji");
    QTest::addColumn<QString>("expected");
    auto row = [](const char* name, const char* in, const char* from, const char* to,
                  const char* style, bool readKanji, const char* out) {
      QTest::newRow(name) << QString::fromUtf8(in) << QString::fromLatin1(from)
                          << QString::fromLatin1(to) << QString::fromLatin1(style) << readKanji
                          << QString::fromUtf8(out);
    };
    // In Classic "fai" comes out as three 〓 and "ru" as る; the next row shows Hepburn reading the
    // same letters as ふぁいる.
    row("romaji to hiragana, classic", "fairu", "Option1_2", "Option2_0", "Classic", false,
        "〓〓〓る");
    row("romaji to hiragana, hepburn", "fairu", "Option1_2", "Option2_0", "Hepburn", false,
        "ふぁいる");
    row("romaji to hiragana, ime", "konpyu-ta-", "Option1_2", "Option2_0", "IME", false,
        "こんぴゅーたー");
    row("romaji to katakana, hepburn", "kōhī", "Option1_2", "Option2_1", "Hepburn", false,
        "コーヒー");
    row("hiragana to romaji, hepburn", "まっちゃ", "Option1_0", "Option2_2", "Hepburn", false,
        "matcha");
    row("hiragana to romaji, ime", "まっちゃ", "Option1_0", "Option2_2", "IME", false, "maccha");
    row("hiragana, no To choice, hepburn", "まっちゃ", "Option1_0", "", "Hepburn", false, "matcha");
    row("katakana to romaji, hepburn", "コーヒー", "Option1_1", "Option2_2", "Hepburn", false,
        "kōhī");
    row("katakana to hiragana ignores the style", "  カナ  ", "Option1_1", "Option2_0", "IME",
        false, "かな");
    row("hiragana to katakana ignores the style", "ひらがな", "Option1_0", "Option2_1", "Hepburn",
        false, "ヒラガナ");
    // Without readings the kanji pass through, へ is spelled "he" and no spaces are put between
    // words. With readings, below, Hepburn writes the particle as "e", separates the words and
    // starts Tōkyō with a capital.
    row("kanji stay without Read kanji", "東京へ行きます", "Option1_0", "Option2_2", "Hepburn",
        false, "東京he行kimasu");
    row("read kanji, hiragana to romaji, hepburn", "東京へ行きます", "Option1_0", "Option2_2",
        "Hepburn", true, "Tōkyō e ikimasu");
    row("read kanji, hiragana to romaji, classic", "東京へ行きます", "Option1_0", "Option2_2",
        "Classic", true, "toukyou he ikimasu");
    row("read kanji, hiragana to katakana", "東京へ行きます", "Option1_0", "Option2_1", "Classic",
        true, "トウキョウヘイキマス");
    // The leading blank survives here, unlike in the row without "Read kanji", where katakana to
    // hiragana trims it.
    row("read kanji, katakana to hiragana keeps blanks", " 東京へ行きます", "Option1_1",
        "Option2_0", "Classic", true, " とうきょうへいきます");
    // The reading has no effect on this result, but the row still turns the box on, so it is
    // skipped where the box is disabled.
    row("read kanji ignored from romaji", "kyouto", "Option1_2", "Option2_1", "Classic", true,
        "キョウト");
  }
  void showsTheConversionWithTheChoices() {
    QFETCH(QString, input);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, style);
    QFETCH(bool, readKanji);
    QFETCH(QString, expected);
    // QSKIP leaves only this row; rows that don't ask for "Read kanji" still run without a
    // dictionary.
    if (!chooseStyle(style, readKanji)) QSKIP("the MeCab dictionary is not installed");
    window.Paste(input);
    choose(from);
    choose(to);
    convert();
    QCOMPARE(result(), expected);
  }

  // The choices are read at the click: changing them changes the next result.
  void eachClickUsesTheChoicesOfThatMoment() {
    type("fairu");
    choose("Option1_2");
    choose("Option2_1");
    QVERIFY(chooseStyle("Hepburn", false));
    convert();
    QCOMPARE(result(), QString::fromUtf8("ファイル"));
    // Text, From and To stay as they were, so only the style can turn ファイル into 〓〓〓ル.
    QVERIFY(chooseStyle("Classic", false));
    convert();
    QCOMPARE(result(), QString::fromUtf8("〓〓〓ル"));
  }

  void lineBreaksSurviveTheConversion() {
    auto* text1 = window.Text1();
    type("ka");
    // Return without Ctrl must insert a line break and not convert; ctrlReturnConverts covers the
    // other case.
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
    // From is still chosen, so the empty text is converted without a message, and the empty result
    // must replace カナ.
    convert();
    QCOMPARE(result(), QString());
  }

  void aChoiceMadeWithoutAClickCounts() {
    // Keyboard and assistive tools check buttons without a click.
    type("ne");
    // setChecked emits toggled but not clicked, so a window that followed clicks alone would miss
    // this choice.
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
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so exclusivity is
    // lifted for the change and then restored.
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
      // Queued before the event is sent, since sendEvent returns only after the menu closes; the
      // lambda runs inside the menu's loop.
      QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        shown = true;
        for (QAction* action : menu->actions()) {
          // Menu texts can hold a mnemonic mark, as in "&Copy", which would spoil the comparison.
          const QString text = action->text().remove('&');
          if (text == QStringLiteral("Select All")) selectAll = action;
          if (text == QStringLiteral("Copy")) copy = action;
        }
        // Ends the menu's loop and lets sendEvent return. The actions found are triggered
        // afterwards, so they have to outlive the menu.
        menu->close();
      });
      QWidget* viewport = label3->viewport();
      QContextMenuEvent event(QContextMenuEvent::Mouse, viewport->rect().center(),
                              viewport->mapToGlobal(viewport->rect().center()));
      QApplication::sendEvent(viewport, &event);
      // A failure here returns from the lambda only; the null pointers then stop the test at the
      // check after openMenu.
      QVERIFY(shown);
    };
    openMenu();
    QVERIFY(selectAll && copy);
    copy->trigger();  // nothing selected: the whole result
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("さっか"));
    // Emptied again so that the second copy can't pass on the text left by the first.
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
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("readKanji");
    const QStringList katakanaToHiragana = {"-f", "katakana", "-t", "hiragana"};
    QTest::newRow("separators, katakana to hiragana")
        << QString::fromUtf8("カ\u00a0ナ\u2028X\u00a0") << "Option1_1"
        << "Option2_0" << katakanaToHiragana << QString() << false;
    // Ordinary blanks are trimmed in this direction, but the no-break space at the end must stay,
    // as the last check of the test requires.
    QTest::newRow("trailing no-break space, katakana to hiragana")
        << QString::fromUtf8("  カナ\u00a0") << "Option1_1"
        << "Option2_0" << katakanaToHiragana << QString() << false;
    QTest::newRow("separators, romaji to katakana")
        << QString::fromUtf8("ka\u00a0na\u2028ne\nko") << "Option1_2"
        << "Option2_1" << QStringList{"-f", "romaji", "-t", "katakana"} << QString() << false;
    QTest::newRow("separators, romaji to hiragana, hepburn")
        << QString::fromUtf8("Tōkyō\u00a0kon'ya\u2028fairu") << "Option1_2"
        << "Option2_0" << QStringList{"-f", "romaji", "-t", "hiragana", "--style", "hepburn"}
        << "Hepburn" << false;
    QTest::newRow("separators, hiragana to romaji, ime")
        << QString::fromUtf8("を\u00a0まっちゃ\u2028きんえん") << "Option1_0"
        << "Option2_2" << QStringList{"-f", "hiragana", "-t", "romaji", "--style", "ime"} << "IME"
        << false;
    QTest::newRow("separators, read kanji, hiragana to romaji, hepburn")
        << QString::fromUtf8("東京へ\u00a0行きます\u2028学校") << "Option1_0"
        << "Option2_2"
        << QStringList{"-f", "hiragana", "-t", "romaji", "--style", "hepburn", "--read-kanji"}
        << "Hepburn" << true;
  }
  void theWindowAndTheFilterAgree() {
    QFETCH(QString, input);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, arguments);
    QFETCH(QString, style);
    QFETCH(bool, readKanji);
    // An empty style leaves the window's opening choices alone, which compares them with the
    // filter's own defaults, as those rows pass no --style.
    if (!style.isEmpty() && !chooseStyle(style, readKanji))
      QSKIP("the MeCab dictionary is not installed");
    window.Paste(input);
    choose(from);
    choose(to);
    convert();

    QProcess filter;
    filter.start(QStringLiteral(ORV_CONVERT), arguments);
    QVERIFY(filter.waitForStarted());
    filter.write(input.toUtf8());
    // Marks the end of the input; a filter reading to the end would otherwise wait until
    // waitForFinished gives up.
    filter.closeWriteChannel();
    QVERIFY(filter.waitForFinished());
    QCOMPARE(filter.exitCode(), 0);
    // Compared untrimmed, so a line break added by the filter at the end would count as a
    // difference.
    QCOMPARE(result(), QString::fromUtf8(filter.readAllStandardOutput()));
    // Both sides could agree after turning no-break spaces into plain blanks; this makes sure that
    // one is still there. So a new row needs one in its input.
    QVERIFY(result().contains(QChar(0x00A0)));
  }

  // Ctrl+Return in the text box converts, as a click on "Convert it!" does, and inserts no
  // line break; the button's tooltip says so.
  void ctrlReturnConverts_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    // Keypad Enter carries KeypadModifier as well, so comparing the modifiers with Ctrl alone
    // would miss it.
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

// The Q_OBJECT class is defined in a .cpp, so the moc output is included below it; the test slots
// are found through that meta-object.
QTEST_MAIN(RunConversionTest)
#include "run_conversion_test.moc"
