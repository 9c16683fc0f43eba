#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "convert/furigana_format.h"
#include "window/result_view.h"

// The result view with furigana: readings over their kanji, lines that wrap a word with its
// reading, and Copy with the anki form as text and the html form as HTML. The texts and their
// readings are given here, as the analyser would give them, so no dictionary is needed.
class RubyViewTest : public QObject {
  Q_OBJECT

  // 東京へ行きます / 茶, on two lines.
  static orv::FuriganaText TwoLines() {
    return {U"東京へ行きます\n茶です",
            U"とうきょういきちゃ",
            {{0, 2, 0, 5}, {3, 5, 5, 7}, {8, 9, 7, 9}}};
  }

  orv::ResultView* view = nullptr;

  void show(orv::FuriganaText text, orv::Script to = orv::Script::Hiragana,
            kana::RomajiStyle style = kana::RomajiStyle::Classic) {
    view->setFurigana(std::move(text), to, style);
    QApplication::processEvents();
  }
  QString copied() {
    QApplication::clipboard()->clear();
    view->copyResult();
    return QApplication::clipboard()->text();
  }
  QString copiedHtml() {
    QApplication::clipboard()->clear();
    view->copyResult();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr && data->hasHtml() ? data->html() : QString();
  }
  void select(int from, int to) {
    QTextCursor cursor(view->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
  }

 private slots:
  void init() {
    view = new orv::ResultView;
    view->resize(320, 160);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
  }
  void cleanup() { delete view; }

  void copiesAnkiAsTextAndHtmlAsHtml() {
    show(TwoLines());
    QCOMPARE(view->text(), QStringLiteral("東京[とうきょう]へ 行[い]きます\n茶[ちゃ]です"));
    QCOMPARE(copied(), view->text());
    QCOMPARE(copiedHtml(),
             QStringLiteral("<ruby>東京<rt>とうきょう</rt></ruby>へ<ruby>行<rt>い</rt>"
                            "</ruby>きます<br>\n<ruby>茶<rt>ちゃ</rt></ruby>です"));
  }

  void readingsInTheToScript_data() {
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");
    QTest::newRow("katakana") << int(orv::Script::Katakana) << 0
                              << QStringLiteral("東京[トウキョウ]へ 行[イ]きます\n茶[チャ]です");
    QTest::newRow("hepburn") << int(orv::Script::Romaji) << int(kana::RomajiStyle::Hepburn)
                             << QStringLiteral("東京[tōkyō]へ 行[i]きます\n茶[cha]です");
  }
  void readingsInTheToScript() {
    QFETCH(int, to);
    QFETCH(int, style);
    QFETCH(QString, text);
    show(TwoLines(), orv::Script(to), kana::RomajiStyle(style));
    QCOMPARE(copied(), text);
  }

  // A selection copies the words it covers, each with its reading, and the part of the kana.
  void copiesTheSelection_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    // The document holds 東京 as one place, then へ, 行, きます, a line break, 茶, です.
    QTest::newRow("first word") << 0 << 1 << QStringLiteral("東京[とうきょう]")
                                << QStringLiteral("<ruby>東京<rt>とうきょう</rt></ruby>");
    QTest::newRow("kana and a word") << 1 << 4 << QStringLiteral("へ 行[い]き")
                                     << QStringLiteral("へ<ruby>行<rt>い</rt></ruby>き");
    QTest::newRow("across the line break")
        << 5 << 8 << QStringLiteral("す\n茶[ちゃ]")
        << QStringLiteral("す<br>\n<ruby>茶<rt>ちゃ</rt></ruby>");
  }
  void copiesTheSelection() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, text);
    QFETCH(QString, html);
    show(TwoLines());
    select(from, to);
    QCOMPARE(view->selectedText(), text);
    QCOMPARE(copied(), text);
    QCOMPARE(copiedHtml(), html);
  }

  // A line with readings is taller than one without: the readings have room of their own.
  void readingsTakeRoomAboveTheirLine() {
    view->setText(QStringLiteral("ちゃです"));
    QApplication::processEvents();
    const qreal plain = view->document()
                            ->documentLayout()
                            ->blockBoundingRect(view->document()->firstBlock())
                            .height();
    show({U"茶です", U"ちゃ", {{0, 1, 0, 2}}});
    const qreal ruby = view->document()
                           ->documentLayout()
                           ->blockBoundingRect(view->document()->firstBlock())
                           .height();
    QVERIFY2(ruby > plain * 1.2, qPrintable(QStringLiteral("%1 vs %2").arg(ruby).arg(plain)));
  }

  // In a narrow view the words wrap with their readings, and no line is wider than the view,
  // even for a word whose reading is wider than the view.
  void wrapsWithoutCutting() {
    view->resize(90, 200);
    QApplication::processEvents();
    std::u32string text, readings;
    std::vector<reading::WordReading> words;
    for (int k = 0; k < 6; ++k) {
      words.push_back({text.size(), text.size() + 2, readings.size(), readings.size() + 5});
      text += U"東京へ";
      readings += U"とうきょう";
    }
    words.push_back({text.size(), text.size() + 1, readings.size(), readings.size() + 12});
    text += U"茶";
    readings += U"ちゃちゃちゃちゃちゃちゃ";
    show({text, readings, words}, orv::Script::Romaji, kana::RomajiStyle::Hepburn);
    const qreal width = view->viewport()->width();
    int lines = 0;
    for (QTextBlock block = view->document()->firstBlock(); block.isValid(); block = block.next()) {
      QTextLayout* layout = block.layout();
      for (int i = 0; i < layout->lineCount(); ++i, ++lines) {
        QVERIFY2(layout->lineAt(i).naturalTextWidth() <= width,
                 qPrintable(QStringLiteral("line %1: %2 > %3")
                                .arg(i)
                                .arg(layout->lineAt(i).naturalTextWidth())
                                .arg(width)));
      }
    }
    QVERIFY(lines > 2);
  }

  // Plain text after furigana is plain again: no HTML on the clipboard.
  void plainTextAfterFurigana() {
    show(TwoLines());
    view->setText(QStringLiteral("toukyou"));
    QCOMPARE(copied(), QStringLiteral("toukyou"));
    QCOMPARE(copiedHtml(), QString());
  }
};

QTEST_MAIN(RubyViewTest)
#include "ruby_view_test.moc"
