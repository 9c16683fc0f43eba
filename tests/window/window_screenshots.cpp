// Shows Form1 in one of a few states and saves a picture of the screen around it, frame and
// all, for a person to look at: run under Xvfb with a window manager (see --help).

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCommandLineParser>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "tests/support/form1_fixture.h"

namespace {

// The fixture's dark theme, its disabled text grey, for the picture of a greyed-out control.
QPalette DarkPalette() {
  QPalette dark = orv_test::DarkPalette();
  dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
  return dark;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Saves a picture of the window. States: default, dark, large (1000x800), notice (a paste "
      "cut at the limit), disabled (Read kanji greyed out), focus (a focus ring), furigana (two "
      "lines of kanji with their readings above them), docs (the README's picture). For "
      "example:\n"
      "  xvfb-run -s '-screen 0 1280x1024x24' sh -c 'openbox & sleep 1; window_screenshots "
      "--state notice out.png'");
  parser.addHelpOption();
  parser.addOption({"state", "what the window shows", "state", "default"});
  parser.addPositionalArgument("file", "the PNG to write");
  parser.process(app);
  // Exactly one file name is accepted. showHelp(2) prints the usage and ends the process with exit
  // code 2, so the code below can take the first positional argument without checking again.
  if (parser.positionalArguments().size() != 1) parser.showHelp(2);
  const QString state = parser.value("state");

  // Set before the fixture builds the window, so that its widgets are created under the dark
  // palette.
  if (state == "dark") QApplication::setPalette(DarkPalette());
  orv_test::Form1Fixture window;
  if (!window.Open()) return 1;
  orv::Form1* form = window.form();
  if (state == "large") form->resize(1000, 800);
  if (state == "disabled") window.ReadKanji()->setEnabled(false);
  if (state == "docs") {
    // The picture of the README: two sentences read with their kanji, in Hepburn.
    window.Paste(QString::fromUtf8("今日はとてもいい天気ですね\n友達と東京へ行きます"));
    // findText gives -1 when the list has no such entry, and setCurrentIndex(-1) then leaves the
    // box with no selection.
    window.StyleBox()->setCurrentIndex(window.StyleBox()->findText(QStringLiteral("Hepburn")));
    window.ReadKanji()->setChecked(true);
    window.Choose("Option1_0");
    window.Choose("Option2_2");
    window.Convert();
  } else if (state == "focus") {
    // Reached by Tab, so that the ring shows as a keyboard user sees it.
    for (int i = 0; i < 12 && QApplication::focusWidget() != window.Command1(); ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  } else if (state == "furigana") {
    window.Paste(
        QStringLiteral("東京へ行きます。引っ越しの準備をしています。\nお茶を飲みましょう。"));
    window.Choose("Option1_0");
    window.Choose("Option2_0");
    window.ReadKanji()->setChecked(true);
    form->findChild<QCheckBox*>("CheckFurigana")->setChecked(true);
    window.Convert();
  } else {
    // Besides the default, the dark, large, disabled and notice states come through here, and so
    // does any state name that is not recognised, which therefore yields the default picture
    // without an error.
    window.Type(QStringLiteral("konnichiha"));
    window.Choose("Option1_2");
    window.Choose("Option2_0");
    window.Convert();
  }
  // Runs after the conversion above: five kana repeated 100 times make a paste of 500 characters.
  if (state == "notice") window.Paste(QString::fromUtf8("とうきょう").repeated(100));

  // Stays 1 unless the picture is written, so an event loop that ends before the timer fires
  // reports failure.
  int status = 1;
  // The delay runs inside app.exec(), giving the window manager time to draw the frame and the
  // window time to repaint. The lambda holds references to locals of main, which outlive the loop.
  QTimer::singleShot(1500, [&] {
    const int margin = state == "docs" ? 0 : 8;
    // A margin of 8 grows the frame on every side: 400 x 300 at (100, 50) becomes 416 x 316 at
    // (92, 42).
    const QRect frame = form->frameGeometry().adjusted(-margin, -margin, margin, margin);
    // Window 0 stands for the whole screen; grabbing the form itself would lose the frame, which
    // the window manager draws.
    const QPixmap shot =
        form->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    status = shot.save(parser.positionalArguments().front()) ? 0 : 1;
    QApplication::quit();
  });
  app.exec();
  return status;
}
