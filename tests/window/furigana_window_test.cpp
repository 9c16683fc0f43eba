#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include "tests/support/form1_fixture.h"

// The window's "Furigana" box: where it stands among the controls, how it follows "Read
// kanji", that it is kept, and what the result and Copy give with it on.
class FuriganaWindowTest : public QObject {
  Q_OBJECT

  orv_test::Form1Fixture window;

  QCheckBox* furigana() { return window.Child<QCheckBox>("CheckFurigana"); }
  // Turns Read kanji and Furigana on by mouse; false when kanji cannot be read here.
  bool turnOn() {
    if (!window.ReadKanji()->isEnabled()) return false;
    if (!window.ReadKanji()->isChecked()) QTest::mouseClick(window.ReadKanji(), Qt::LeftButton);
    if (!furigana()->isChecked()) QTest::mouseClick(furigana(), Qt::LeftButton);
    return furigana()->isChecked();
  }

 private slots:
  void init() { QVERIFY(window.Open()); }

  void offAtFirstAndOnlyWithReadKanji() {
    QVERIFY(furigana() != nullptr);
    QVERIFY(!furigana()->isChecked());
    QCOMPARE(furigana()->isEnabled(), window.ReadKanji()->isChecked());
    if (!window.ReadKanji()->isEnabled()) QSKIP("no MeCab dictionary: Read kanji stays off");
    QTest::mouseClick(window.ReadKanji(), Qt::LeftButton);
    QVERIFY(furigana()->isEnabled());
    QTest::mouseClick(window.ReadKanji(), Qt::LeftButton);
    QVERIFY(!furigana()->isEnabled());
  }

  // Beside Read kanji, under it, inside the window and clear of every other control; Tab goes
  // from Read kanji to it.
  void standsUnderReadKanjiInTheTabOrder() {
    const QRect box = furigana()->geometry();
    const QRect read = window.ReadKanji()->geometry();
    QCOMPARE(box.left(), read.left());
    QVERIFY(box.top() > read.bottom());
    QVERIFY(window.form()->rect().contains(box));
    for (QWidget* other : window.form()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other != furigana() && other->isVisible())
        QVERIFY2(!other->geometry().intersects(box), qPrintable(other->objectName()));
    }
    QCOMPARE(window.ReadKanji()->nextInFocusChain(), furigana());
  }

  void isKept() {
    if (!turnOn()) QSKIP("no MeCab dictionary: Read kanji stays off");
    QVERIFY(window.Restart());
    QVERIFY(furigana()->isChecked());
    QVERIFY(furigana()->isEnabled());
    QTest::mouseClick(furigana(), Qt::LeftButton);
    QVERIFY(window.Restart());
    QVERIFY(!furigana()->isChecked());
  }

  // The text as written with its readings in the To script; Copy gives the anki form as text
  // and the html form as HTML, for a rich-text paste that keeps the ruby.
  void showsAndCopiesTheReadings_data() {
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("hiragana") << "Option2_0" << QStringLiteral("東京[とうきょう]へ 行[い]きます")
                              << QStringLiteral(
                                     "<ruby>東京<rt>とうきょう</rt></ruby>へ<ruby>行"
                                     "<rt>い</rt></ruby>きます");
    QTest::newRow("katakana") << "Option2_1" << QStringLiteral("東京[トウキョウ]へ 行[イ]きます")
                              << QStringLiteral(
                                     "<ruby>東京<rt>トウキョウ</rt></ruby>へ<ruby>行"
                                     "<rt>イ</rt></ruby>きます");
    QTest::newRow("romaji") << "Option2_2" << QStringLiteral("東京[toukyou]へ 行[i]きます")
                            << QStringLiteral(
                                   "<ruby>東京<rt>toukyou</rt></ruby>へ<ruby>行<rt>i</"
                                   "rt></ruby>きます");
  }
  void showsAndCopiesTheReadings() {
    QFETCH(QString, to);
    QFETCH(QString, text);
    QFETCH(QString, html);
    if (!turnOn()) QSKIP("no MeCab dictionary: Read kanji stays off");
    window.Paste(QStringLiteral("東京へ行きます"));
    window.Choose("Option1_0");
    window.Choose(to);
    window.Convert();
    QCOMPARE(window.Result(), text);
    QApplication::clipboard()->clear();
    window.Label3()->copyResult();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QCOMPARE(data->text(), text);
    QCOMPARE(data->html(), html);
  }

  // From Romaji reads no kanji, so there is nothing to put readings on.
  void romajiFromIsPlain() {
    if (!turnOn()) QSKIP("no MeCab dictionary: Read kanji stays off");
    window.Paste(QStringLiteral("toukyou"));
    window.Choose("Option1_2");
    window.Choose("Option2_0");
    window.Convert();
    QCOMPARE(window.Result(), QStringLiteral("とうきょう"));
  }

  // Without Furigana, Read kanji reads as before.
  void offReadsAsBefore() {
    if (!window.ReadKanji()->isEnabled()) QSKIP("no MeCab dictionary: Read kanji stays off");
    QTest::mouseClick(window.ReadKanji(), Qt::LeftButton);
    window.Paste(QStringLiteral("東京へ行きます"));
    window.Choose("Option1_0");
    window.Choose("Option2_0");
    window.Convert();
    QCOMPARE(window.Result(), QStringLiteral("とうきょうへいきます"));
  }
};

QTEST_MAIN(FuriganaWindowTest)
#include "furigana_window_test.moc"
