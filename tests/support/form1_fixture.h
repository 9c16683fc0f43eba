#pragma once
// Form1 shown for a test, on whatever platform the test runs (offscreen in the suite), with
// its controls found by their names. Tests, benchmarks and fuzz targets that drive the window
// share it, so they all find the controls the same way. The window keeps its choices in a
// settings folder of the fixture's own, never the user's.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "window/limited_text_edit.h"
#include "window/main_window.h"
#include "window/result_view.h"

namespace orv_test {

// A dark theme, as a user's desktop may set one: light text on dark grey.
inline QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
  dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
  dark.setColor(QPalette::ButtonText, Qt::white);
  return dark;
}

class Form1Fixture {
 public:
  // Creates the window with an empty settings folder, as on a first run, loads it (which
  // shows it) and waits until it is the active window. Returns false when loading or
  // activation fails. Every Form1 made until the next Open keeps its choices in that folder.
  bool Open(const QString& programFolder = QCoreApplication::applicationDirPath()) {
    form_.reset();
    settings_ = std::make_unique<QTemporaryDir>();
    if (!settings_->isValid()) return false;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_->path());
    return Show(programFolder);
  }
  // Ends the window and starts it again with the same settings, as a second run of the
  // program would.
  bool Restart(const QString& programFolder = QCoreApplication::applicationDirPath()) {
    form_.reset();
    return Show(programFolder);
  }
  void Close() { form_.reset(); }

  // The folder that holds the window's settings file.
  QString SettingsFolder() const { return settings_->path(); }

  // The settings the window keeps its choices in.
  std::unique_ptr<QSettings> Settings() const {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(orv::kSettingsOrganisation),
                                       QString::fromLatin1(orv::kSettingsApplication));
  }

  orv::Form1* form() const { return form_.get(); }

  // The control of that name and kind; the test ends at once when there is none.
  template <typename T = QWidget>
  T* Child(const QString& name) const {
    T* found = form_->findChild<T*>(name);
    if (!found)
      qFatal("Form1 has no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
  }

  orv::LimitedTextEdit* Text1() const { return Child<orv::LimitedTextEdit>("Text1"); }
  orv::ResultView* Label3() const { return Child<orv::ResultView>("Label3"); }
  QPushButton* Command1() const { return Child<QPushButton>("Command1"); }
  QPushButton* ExitButton() const { return Child<QPushButton>("ExitButton"); }
  QLabel* NoticeLine() const { return Child<QLabel>("NoticeLine"); }
  QLabel* CharCount() const { return Child<QLabel>("CharCount"); }
  QComboBox* StyleBox() const { return Child<QComboBox>("StyleBox"); }
  QCheckBox* ReadKanji() const { return Child<QCheckBox>("ReadKanji"); }
  // Option1_0 .. Option1_2 ("From"), then Option2_0 .. Option2_2 ("To").
  QList<QRadioButton*> Options() const {
    QList<QRadioButton*> all;
    for (const char* name :
         {"Option1_0", "Option1_1", "Option1_2", "Option2_0", "Option2_1", "Option2_2"})
      all << Child<QRadioButton>(QString::fromLatin1(name));
    return all;
  }

  // Pastes `text` at Text1's cursor through the clipboard, as Ctrl+V does.
  void Paste(const QString& text) const {
    QApplication::clipboard()->setText(text);
    Text1()->paste();
  }
  // Drops `text` on the middle of Text1, as a drag from another program does.
  void Drop(const QString& text) const {
    QMimeData data;
    data.setText(text);
    QWidget* target = Text1()->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
  }
  // Commits `text` from an input method at Text1's cursor, replacing its selection.
  void Commit(const QString& text) const {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(Text1(), &commit);
  }
  // Types ASCII key by key; other characters arrive as an input method's commit, as kana do.
  void Type(const QString& text) const {
    for (QChar c : text) {
      if (c.unicode() < 0x80) {
        QTest::keyClick(Text1(), c.toLatin1());
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(Text1(), &commit);
      }
    }
  }
  // Clicks the option button of that name; an empty name clicks nothing.
  void Choose(const QString& option) const {
    if (!option.isEmpty()) QTest::mouseClick(Child<QRadioButton>(option), Qt::LeftButton);
  }
  void Convert() const { QTest::mouseClick(Command1(), Qt::LeftButton); }
  QString Result() const { return Label3()->text(); }

 private:
  bool Show(const QString& programFolder) {
    form_ = std::make_unique<orv::Form1>();
    if (!form_->Load(programFolder)) return false;
    QApplication::setActiveWindow(form_.get());
    return QTest::qWaitForWindowActive(form_.get());
  }

  std::unique_ptr<QTemporaryDir> settings_;
  std::unique_ptr<orv::Form1> form_;
};

}  // namespace orv_test
