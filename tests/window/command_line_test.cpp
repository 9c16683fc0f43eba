// orv-language-center's own options are answered before Qt starts: they work with no display
// and no platform chosen, as on a server or in a package build.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // An option string may hold several arguments parted by single spaces, because the test splits
  // it there before the start.
  void answeredWithoutADisplay_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("printed");  // lines the output holds
    const QStringList help = {"usage: orv-language-center [--help | --version] [Qt options]",
                              "  -h, --help      show this help and exit"};
    QTest::newRow("--help") << "--help" << help;
    QTest::newRow("-h") << "-h" << help;
    QTest::newRow("--version")
        << "--version"
        << QStringList{QStringLiteral("orv-language-center " ORV_VERSION),
                       "Copyright (c) 2026 The Orv Language Center authors",
                       "License: MIT <https://opensource.org/license/mit>. This is free software: "
                       "you are free"};
    // Splits into "-reverse" and "--version", so the option must be found even when it is not the
    // first argument.
    QTest::newRow("after a Qt option")
        << "-reverse --version" << QStringList{"orv-language-center " ORV_VERSION};
  }
  void answeredWithoutADisplay() {
    QFETCH(QString, option);
    QFETCH(QStringList, printed);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only these three are taken out; the rest of the environment is passed on, as the program may
    // need it to start.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ORV_LANGUAGE_CENTER), option.split(QLatin1Char(' ')));
    // Also false when the program could not be started, so a missing executable fails here and not
    // at the exit code.
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // Even a warning fails the test.
    QCOMPARE(program.readAllStandardError(), QByteArray());
    // Whole lines are compared, so a row must give a line to its very end; further lines in the
    // output do no harm.
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split('\n');
    for (const QString& line : printed) QVERIFY2(lines.contains(line), qPrintable(line));
  }
};

// Makes no GUI application, so the test itself needs no display either.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
