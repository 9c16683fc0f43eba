#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "window/main_window.h"

// "Convert it!" driven as a user drives it: type, click the buttons, read the result.
class RunConversionTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<orv::Form1> form;

  template <typename T>
  T* child(const QString& name) {
    T* found = form->findChild<T*>(name);
    if (!found) qFatal("no control named %s", qPrintable(name));
    return found;
  }
  QString result() { return child<QLabel>("Label3")->text(); }
  // Types ASCII key by key; other text arrives as an input method's commit, as kana do.
  void type(const QString& text) {
    auto* text1 = child<QPlainTextEdit>("Text1");
    for (QChar c : text) {
      if (c.unicode() < 0x80) {
        QTest::keyClick(text1, c.toLatin1());
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(text1, &commit);
      }
    }
  }
  void choose(const QString& option) {
    if (!option.isEmpty()) QTest::mouseClick(child<QRadioButton>(option), Qt::LeftButton);
  }
  void convert() { QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton); }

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
  void init() {
    form = std::make_unique<orv::Form1>();
    QVERIFY(form->Load());
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  void cleanup() { form.reset(); }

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
    QCOMPARE(child<QLabel>("Label3")->textFormat(), Qt::PlainText);
    convert();  // a second click shows the same
    QCOMPARE(result(), expected);
  }

  void lineBreaksSurviveTheConversion() {
    auto* text1 = child<QPlainTextEdit>("Text1");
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
    child<QPlainTextEdit>("Text1")->clear();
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
    auto* label3 = child<QLabel>("Label3");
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
      QContextMenuEvent event(QContextMenuEvent::Mouse, label3->rect().center(),
                              label3->mapToGlobal(label3->rect().center()));
      QApplication::sendEvent(label3, &event);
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
};

QTEST_MAIN(RunConversionTest)
#include "run_conversion_test.moc"
