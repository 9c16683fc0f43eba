// Nothing is cut from Text1 unseen: what a paste, a drop or an input method's commit loses at
// the limit of 500 characters is told at once in the notice line and in the box's accessible
// description, the count shows when the box is nearly full, and a text taller than the box
// scrolls. The notice line also says, once, when the choices cannot be saved.

#include <QAccessible>
#include <QLocale>
#include <QScrollBar>
#include <QTest>

#include "tests/support/form1_fixture.h"

namespace {

QString As(int n) { return QString(n, QLatin1Char('a')); }

}  // namespace

class LimitNoticeTest : public QObject {
  Q_OBJECT

 private:
  orv_test::Form1Fixture window;
  QString Description() {
    return QAccessible::queryAccessibleInterface(window.Text1())->text(QAccessible::Description);
  }

 private slots:
  void init() { QVERIFY(window.Open()); }
  void cleanup() { window.Close(); }

  void whatDoesNotFitIsTold_data() {
    QTest::addColumn<QString>("before");  // pasted first, the cursor then at its end
    QTest::addColumn<QString>("how");     // paste, drop or commit
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("leftOut");  // 0: no notice
    const QString word = QString::fromUtf8("日本語");
    QTest::newRow("paste that fills the box")
        << As(490) << "paste" << QString(10, 'b') << As(490) + QString(10, 'b') << 0;
    QTest::newRow("paste one over")
        << As(490) << "paste" << QString(11, 'b') << As(490) + QString(10, 'b') << 1;
    QTest::newRow("paste far over")
        << QString() << "paste" << QString(2000, 'x') << QString(500, 'x') << 1500;
    QTest::newRow("paste into a full box") << As(500) << "paste"
                                           << "z" << As(500) << 1;
    QTest::newRow("paste with CR LF, each one character") << As(497) << "paste"
                                                          << "\r\nb\r\nc" << As(497) + "\nb\n"
                                                          << 1;
    QTest::newRow("paste of pairs, each one character")
        << As(498) << "paste" << QString::fromUtf8("😀😀😀") << As(498) + QString::fromUtf8("😀😀") << 1;
    QTest::newRow("drop that fills the box")
        << As(495) << "drop" << QString(5, 'z') << As(495) + QString(5, 'z') << 0;
    QTest::newRow("drop over") << As(495) << "drop" << QString(20, 'z') << As(495) + QString(5, 'z')
                               << 15;
    QTest::newRow("commit that fills the box")
        << As(497) << "commit" << word << As(497) + word << 0;
    QTest::newRow("commit over goes in not at all") << As(498) << "commit" << word << As(498) << 3;
    QTest::newRow("commit replacing a selection")
        << As(500) << "commit selection" << word << As(497) + word << 0;
  }
  void whatDoesNotFitIsTold() {
    QFETCH(QString, before);
    QFETCH(QString, how);
    QFETCH(QString, added);
    QFETCH(QString, after);
    QFETCH(int, leftOut);
    auto* text1 = window.Text1();
    window.Paste(before);
    text1->moveCursor(QTextCursor::End);
    QVERIFY(window.NoticeLine()->isHidden());
    if (how == "paste") {
      window.Paste(added);
    } else if (how == "drop") {
      window.Drop(added);
    } else {
      if (how == "commit selection") {
        for (int i = 0; i < 3; ++i) text1->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
      }
      window.Commit(added);
    }
    if (how != "drop") QCOMPARE(text1->rawText(), after);
    QCOMPARE(text1->rawText().size(), after.size());
    QCOMPARE(text1->length(), after.size() - after.count(QString::fromUtf8("😀")));

    QLabel* notice = window.NoticeLine();
    if (leftOut == 0) {
      QVERIFY2(notice->isHidden(), qPrintable(notice->text()));
      QCOMPARE(Description(), QString());
      return;
    }
    QVERIFY(notice->isVisible());
    if (how.startsWith("commit")) {
      // Why it is not there, and which word.
      QVERIFY2(notice->text().contains(added) && notice->text().contains("not entered"),
               qPrintable(notice->text()));
      QVERIFY2(Description().contains(added) && Description().contains("does not fit whole"),
               qPrintable(Description()));
    } else {
      const QString count = QLocale().toString(leftOut);
      QCOMPARE(notice->text(), leftOut == 1 ? QStringLiteral("1 character left out")
                                            : count + QStringLiteral(" characters left out"));
      QVERIFY2(Description().startsWith(count + " of the characters"), qPrintable(Description()));
    }
    QCOMPARE(notice->toolTip(), Description());
    QVERIFY2(notice->geometry().right() < window.CharCount()->geometry().left(),
             "the notice runs into the count");

    // The next change of the text ends the notice.
    QTest::keyClick(text1, Qt::Key_Backspace);
    QVERIFY(notice->isHidden());
    QCOMPARE(Description(), QString());
  }

  // A notice that does not fit its line in full is shortened visibly; the tooltip and the
  // description keep all of it.
  void aLongCommitIsShortenedInTheNotice() {
    const QString commit = QString::fromUtf8("東京特許許可局長今日急遽休暇許可拒否").repeated(3);
    window.Paste(As(499));
    window.Text1()->moveCursor(QTextCursor::End);
    window.Commit(commit);
    QLabel* notice = window.NoticeLine();
    QVERIFY(notice->text().contains(QChar(0x2026)));
    QVERIFY(notice->fontMetrics().horizontalAdvance(notice->text()) <= notice->width());
    QVERIFY(notice->toolTip().contains(commit));
    QVERIFY(Description().contains(commit));
  }

  void theCountShowsWhenNearlyFull_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("count");  // empty: hidden
    QTest::newRow("nine tenths") << As(450) << QString();
    QTest::newRow("one more") << As(451) << "451 / 500";
    QTest::newRow("full") << As(500) << "500 / 500";
    QTest::newRow("pairs count once") << QString::fromUtf8("😀").repeated(451) << "451 / 500";
    QTest::newRow("line breaks count") << QStringLiteral("a\n").repeated(226) << "452 / 500";
  }
  void theCountShowsWhenNearlyFull() {
    QFETCH(QString, text);
    QFETCH(QString, count);
    window.Paste(text);
    QLabel* shown = window.CharCount();
    QCOMPARE(shown->isVisible(), !count.isEmpty());
    if (count.isEmpty()) return;
    QCOMPARE(shown->text(), count);
    // Back at nine tenths, it goes.
    window.Text1()->selectAll();
    window.Paste(As(450));
    QVERIFY(shown->isHidden());
  }

  void aTallTextScrolls() {
    auto* text1 = window.Text1();
    window.Paste(QStringLiteral("one line"));
    QApplication::processEvents();
    QVERIFY(!text1->verticalScrollBar()->isVisible());
    window.Paste(QStringLiteral("\nline").repeated(10));
    QApplication::processEvents();
    QVERIFY(text1->verticalScrollBar()->isVisible());
    QVERIFY(text1->verticalScrollBar()->maximum() > 0);
    QCOMPARE(text1->length(), 58);
  }

  // With the settings file's place taken by a folder, nothing can be saved: the notice says
  // so at the first choice, and no later choice says it again.
  void choicesThatCannotBeSavedAreToldOnce() {
    QVERIFY(QDir(window.SettingsFolder())
                .mkpath(QStringLiteral("orv-language-center/orv-language-center.conf")));
    QVERIFY(window.Restart());
    QLabel* notice = window.NoticeLine();
    QVERIFY(notice->isHidden());
    window.StyleBox()->setCurrentIndex(1);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("Choices cannot be saved"));
    QVERIFY2(notice->toolTip().contains("orv-language-center.conf"), qPrintable(notice->toolTip()));
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    QTest::keyClicks(window.Text1(), "a");  // the notice ends with the next edit
    QVERIFY(notice->isHidden());
    window.StyleBox()->setCurrentIndex(2);
    QVERIFY(notice->isHidden());
  }
};

QTEST_MAIN(LimitNoticeTest)
#include "limit_notice_test.moc"
