// One type size per row of controls, and no caption clipped, at the font resolutions desktops
// use, with Qt's scaling on and off. The resolution is fixed when the application starts, so
// each row of the table runs this program again with its settings in the environment and
// the checks of CheckTypeSizes() inside.

#include <QApplication>
#include <QFontInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdio>

#include "tests/support/caption_checks.h"
#include "tests/support/form1_fixture.h"

namespace {

constexpr char kChildVariable[] = "ORV_TYPE_SIZE_CHECK";

// The rows of controls that share a type size.
const QList<QStringList> kRows = {
    {"Label4", "CharCount", "NoticeLine"},
    {"Frame2", "Frame1", "Option1_0", "Option1_1", "Option1_2", "Option2_0", "Option2_1",
     "Option2_2"},
    {"StyleLabel", "StyleBox", "Command1", "ExitButton", "ReadKanji"},
};

// Every fault found in a freshly opened Form1, one line each.
QStringList CheckTypeSizes() {
  QStringList faults;
  orv_test::Form1Fixture window;
  if (!window.Open()) return {"the window did not open"};
  orv::Form1* form = window.form();

  // The starting size is the layout's 7830 x 6885 twips at the fonts' resolution.
  const double dpi = form->screen()->logicalDotsPerInchY();
  const QSize starting(int(std::lround(7830 * dpi / 1440)), int(std::lround(6885 * dpi / 1440)));
  if (form->size() != starting)
    faults << QStringLiteral("window %1 x %2 at %3 dpi, not %4 x %5")
                  .arg(form->width())
                  .arg(form->height())
                  .arg(dpi)
                  .arg(starting.width())
                  .arg(starting.height());

  const QStringList clipped = orv_test::CaptionsThatDoNotFit(form);
  if (!clipped.isEmpty()) faults << "clipped: " + clipped.join(", ");

  for (const QStringList& row : kRows) {
    const qreal size = QFontInfo(window.Child(row.front())->font()).pointSizeF();
    for (const QString& name : row) {
      QWidget* widget = window.Child(name);
      if (QFontInfo(widget->font()).pointSizeF() != size)
        faults << QStringLiteral("%1 at %2 pt, %3 at %4 pt")
                      .arg(name)
                      .arg(QFontInfo(widget->font()).pointSizeF())
                      .arg(row.front())
                      .arg(size);
    }
    // The shared size is the largest that fits: the default, or one at which half a point
    // more clips a caption of the row.
    if (size < QFontInfo(QApplication::font()).pointSizeF()) {
      for (const QString& name : row) {
        QFont larger = window.Child(name)->font();
        larger.setPointSizeF(size + 0.5);
        window.Child(name)->setFont(larger);
      }
      const QStringList clippedLarger = orv_test::CaptionsThatDoNotFit(form);
      if (std::none_of(row.begin(), row.end(),
                       [&](const QString& name) { return clippedLarger.contains(name); }))
        faults << QStringLiteral("%1 and its row fit at %2 pt, but have %3 pt")
                      .arg(row.front())
                      .arg(size + 0.5)
                      .arg(size);
    }
  }
  return faults;
}

}  // namespace

class TypeSizeTest : public QObject {
  Q_OBJECT

 private slots:
  void oneSizePerRowNothingClipped_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::newRow("96 dpi") << QStringList{"QT_FONT_DPI=96"};
    QTest::newRow("120 dpi, scaling off")
        << QStringList{"QT_FONT_DPI=120", "QT_ENABLE_HIGHDPI_SCALING=0"};
    QTest::newRow("144 dpi, scaling off")
        << QStringList{"QT_FONT_DPI=144", "QT_ENABLE_HIGHDPI_SCALING=0"};
    QTest::newRow("120 dpi, scaling on") << QStringList{"QT_FONT_DPI=120"};
    QTest::newRow("144 dpi, scaling on") << QStringList{"QT_FONT_DPI=144"};
    QTest::newRow("scale factor 1.25") << QStringList{"QT_SCALE_FACTOR=1.25"};
    QTest::newRow("scale factor 1.5") << QStringList{"QT_SCALE_FACTOR=1.5"};
  }
  void oneSizePerRowNothingClipped() {
    QFETCH(QStringList, environment);
    QProcessEnvironment child = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR"})
      child.remove(QString::fromLatin1(name));
    for (const QString& setting : environment)
      child.insert(setting.section('=', 0, 0), setting.section('=', 1));
    child.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    QProcess check;
    check.setProcessEnvironment(child);
    check.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(check.waitForFinished(60000));
    const QByteArray faults = check.readAllStandardOutput();
    QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
             faults.isEmpty() ? check.readAllStandardError().constData() : faults.constData());
  }
};

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsSet(kChildVariable)) {
    QApplication app(argc, argv);
    const QStringList faults = CheckTypeSizes();
    for (const QString& fault : faults) std::printf("%s\n", qPrintable(fault));
    return faults.isEmpty() ? 0 : 1;
  }
  QApplication app(argc, argv);
  TypeSizeTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "type_size_test.moc"
