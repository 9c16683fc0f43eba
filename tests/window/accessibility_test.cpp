// What assistive technology sees of Form1, read through Qt's accessibility interface (the
// same one the AT-SPI bridge hands to screen readers), and conversions done without a mouse:
// by keyboard alone, and by an assistive tool's actions.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/support/form1_fixture.h"

namespace {

QString FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("(nothing)");
}

// Keys go where the user's keys go: to the widget that has the focus.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  QVERIFY2(focus, "no widget has the keyboard focus");
  QTest::keyClick(focus, key, modifiers);
}

// Kana reach a text box from an input method as committed text, not as key presses.
void CommitFromInputMethod(QWidget* widget, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(widget, &event);
}

// The interface's name, the text a screen reader speaks for the control.
QString AccessibleName(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface ? iface->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

// The roles of things a user reads or operates; each of them needs a name.
bool NeedsName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::StaticText:
    case QAccessible::EditableText:
    case QAccessible::Button:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Grouping:
    case QAccessible::List:
    case QAccessible::Slider:
      return true;
    default:
      return false;
  }
}

// Every visible node below `iface` that needs a name and has none, as "objectName (role)".
// The parts of a control (a text box's viewport and scroll bars) belong to the control.
QStringList UnnamedControls(QAccessibleInterface* iface) {
  QStringList unnamed;
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    if (!child || child->state().invisible) continue;
    const QString name = child->object() ? child->object()->objectName() : QString();
    if (NeedsName(child->role()) && child->text(QAccessible::Name).trimmed().isEmpty())
      unnamed << QStringLiteral("%1 (role %2)").arg(name).arg(child->role());
    if (child->role() != QAccessible::EditableText) unnamed << UnnamedControls(child);
  }
  return unnamed;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void windowIsTopLevelFrame();
  void controlNamedByItsCaption_data();
  void controlNamedByItsCaption();
  void styleBoxNamedByItsLabel();
  void textBoxNamedAsWhatItIs();
  void noControlWithoutName();
  void resultReadAsNameAndDescribedAsResult();
  void conversionByKeyboardAlone_data();
  void conversionByKeyboardAlone();
  void conversionByAssistiveActions();

 private:
  template <typename T>
  T* Control(const char* name) {
    return window_.Child<T>(QString::fromLatin1(name));
  }
  orv::Form1* form() const { return window_.form(); }

  orv_test::Form1Fixture window_;
};

void AccessibilityTest::init() { QVERIFY(window_.Open(QDir::currentPath())); }

void AccessibilityTest::cleanup() { window_.Close(); }

// AT-SPI shows the Window role as a frame: the thing a screen reader announces by its title
// when it becomes active. A plain client area would be read as an anonymous filler.
void AccessibilityTest::windowIsTopLevelFrame() {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(form());
  QVERIFY(iface);
  QCOMPARE(iface->role(), QAccessible::Window);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Orv Language Center"));
  QVERIFY(iface->parent());
  QCOMPARE(iface->parent()->role(), QAccessible::Application);
  QVERIFY(!iface->state().invisible);
  QVERIFY(iface->state().active);
}

void AccessibilityTest::controlNamedByItsCaption_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QAccessible::Role>("role");
  const auto row = [](const char* name, QAccessible::Role role) {
    QTest::newRow(name) << QString::fromLatin1(name) << role;
  };
  row("Label1", QAccessible::StaticText);
  row("Label2", QAccessible::StaticText);
  row("Label4", QAccessible::StaticText);
  row("Frame2", QAccessible::Grouping);
  row("Frame1", QAccessible::Grouping);
  for (const char* option :
       {"Option1_0", "Option1_1", "Option1_2", "Option2_0", "Option2_1", "Option2_2"})
    row(option, QAccessible::RadioButton);
  row("Command1", QAccessible::Button);
  row("ExitButton", QAccessible::Button);
  row("StyleLabel", QAccessible::StaticText);
  row("ReadKanji", QAccessible::CheckBox);
}

// Buttons, groups and fixed labels are named by the caption a sighted user reads, so that
// what is spoken and what is shown agree (and voice control can say "click Convert it!").
void AccessibilityTest::controlNamedByItsCaption() {
  QFETCH(QString, name);
  QFETCH(QAccessible::Role, role);
  QWidget* widget = form()->findChild<QWidget*>(name);
  QVERIFY2(widget, qPrintable(name));
  QString caption;
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    caption = button->text();
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    caption = group->title();
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    caption = label->text();
  }
  caption.remove(QLatin1Char('&'));
  QVERIFY2(!caption.isEmpty(), "the control shows no caption");

  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  QVERIFY(iface);
  QCOMPARE(iface->role(), role);
  QCOMPARE(iface->text(QAccessible::Name), caption);
}

// A screen reader on Linux speaks a drop-down as its label, taken from the labelled-by
// relation that the label's buddy makes, then the choice, which Qt gives there as the
// drop-down's name and value. A name set on the label would hide its text.
void AccessibilityTest::styleBoxNamedByItsLabel() {
  auto* label = Control<QLabel>("StyleLabel");
  auto* box = Control<QComboBox>("StyleBox");
  QCOMPARE(label->buddy(), box);
  QVERIFY2(label->accessibleName().isEmpty(), qPrintable(label->accessibleName()));
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
  QVERIFY(iface);
  QCOMPARE(iface->role(), QAccessible::ComboBox);
  const auto labels = iface->relations(QAccessible::Label);
  QCOMPARE(labels.size(), 1);
  QCOMPARE(labels.front().first->object(), label);
  QCOMPARE(labels.front().first->text(QAccessible::Name), QStringLiteral("Romaji:"));

  // The choice made by keyboard is what is read out.
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Down);
  QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Hepburn"));
  QVERIFY(iface->state().focused);
}

void AccessibilityTest::textBoxNamedAsWhatItIs() {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Control<QWidget>("Text1"));
  QVERIFY(iface);
  QCOMPARE(iface->role(), QAccessible::EditableText);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Text to convert"));
  QVERIFY(iface->state().focusable);
  QVERIFY(iface->editableTextInterface());
}

// Also catches a control added later without a name. Label3 is named by its result, so the
// walk is made once it shows one.
void AccessibilityTest::noControlWithoutName() {
  window_.Text1()->setPlainText(QStringLiteral("kyouto"));
  QTest::mouseClick(Control<QRadioButton>("Option1_2"), Qt::LeftButton);
  QTest::mouseClick(Control<QRadioButton>("Option2_1"), Qt::LeftButton);
  QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
  QVERIFY(!window_.Label3()->text().isEmpty());

  const QStringList unnamed = UnnamedControls(QAccessible::queryAccessibleInterface(form()));
  QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

// A fixed name set on Label3 would be spoken instead of its text and hide the result: its
// name says what it is and how to reach it, then gives the result; the description says
// what the text is.
void AccessibilityTest::resultReadAsNameAndDescribedAsResult() {
  auto* label3 = window_.Label3();
  QVERIFY2(label3->accessibleName().isEmpty(), qPrintable(label3->accessibleName()));
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label3);
  QVERIFY(iface);
  QCOMPARE(iface->role(), QAccessible::StaticText);
  QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Conversion result"));
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Result (Alt+S)"));
  QCOMPARE(iface->text(QAccessible::Accelerator), QStringLiteral("Alt+S"));

  auto* text1 = window_.Text1();
  text1->setPlainText(QStringLiteral("kyouto"));
  QTest::mouseClick(Control<QRadioButton>("Option1_2"), Qt::LeftButton);
  QTest::mouseClick(Control<QRadioButton>("Option2_1"), Qt::LeftButton);
  QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Result (Alt+S): キョウト"));

  // A new result replaces the spoken one; nothing of the old one is left.
  text1->setPlainText(QStringLiteral("sushi"));
  QTest::mouseClick(Control<QRadioButton>("Option2_0"), Qt::LeftButton);
  QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Result (Alt+S): すし"));
  QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Conversion result"));
}

void AccessibilityTest::conversionByKeyboardAlone_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<int>("from");  // 0 Hiragana, 1 Katakana, 2 Romaji
  QTest::addColumn<int>("to");
  QTest::addColumn<QString>("result");
  QTest::newRow("romaji to katakana")
      << QStringLiteral("kyouto") << 2 << 1 << QStringLiteral("キョウト");
  QTest::newRow("katakana to hiragana")
      << QStringLiteral("キョウト") << 1 << 0 << QStringLiteral("きょうと");
  QTest::newRow("hiragana to romaji")
      << QStringLiteral("きょうと") << 0 << 2 << QStringLiteral("kyouto");
}

// From the focus in Text1 at start: type, Tab past "Exit" and "Convert it!" into the "From"
// group, Space and the arrow keys to choose, Tab into "To" and choose there, Shift+Tab back
// through "From" to "Convert it!", Space to press it.
void AccessibilityTest::conversionByKeyboardAlone() {
  QFETCH(QString, input);
  QFETCH(int, from);
  QFETCH(int, to);
  QFETCH(QString, result);
  auto* text1 = window_.Text1();

  QCOMPARE(FocusName(), QStringLiteral("Text1"));
  if (input.front().unicode() < 0x80) {
    QTest::keyClicks(text1, input);
  } else {
    CommitFromInputMethod(text1, input);
  }
  QCOMPARE(text1->rawText(), input);

  PressKey(Qt::Key_Tab);
  QCOMPARE(FocusName(), QStringLiteral("ExitButton"));
  PressKey(Qt::Key_Tab);
  QCOMPARE(FocusName(), QStringLiteral("Command1"));

  const struct {
    const char* group;
    const char* options;
    int choice;
  } groups[] = {{"Frame2", "Option1_%1", from}, {"Frame1", "Option2_%1", to}};
  for (const auto& group : groups) {
    PressKey(Qt::Key_Tab);
    QCOMPARE(FocusName(), QString::fromLatin1(group.options).arg(0));
    PressKey(Qt::Key_Space);
    for (int i = 0; i < group.choice; ++i) PressKey(Qt::Key_Down);
    const QString chosen = QString::fromLatin1(group.options).arg(group.choice);
    QCOMPARE(FocusName(), chosen);
    auto* button = form()->findChild<QRadioButton*>(chosen);
    QVERIFY(button->isChecked());
    QVERIFY(QAccessible::queryAccessibleInterface(button)->state().checked);
    QCOMPARE(button->parentWidget()->objectName(), QString::fromLatin1(group.group));
  }
  QCOMPARE(text1->rawText(), input);  // no Tab went into the text

  PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(FocusName(), QStringLiteral("Option1_%1").arg(from));
  PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(FocusName(), QStringLiteral("Command1"));
  PressKey(Qt::Key_Space);

  QCOMPARE(window_.Label3()->text(), result);
  QCOMPARE(AccessibleName(window_.Label3()), QStringLiteral("Result (Alt+S): ") + result);
}

// A screen reader or switch access sets the text and presses the buttons through their
// accessible actions; a choice made that way counts like a click.
void AccessibilityTest::conversionByAssistiveActions() {
  QAccessibleInterface* text1 = QAccessible::queryAccessibleInterface(Control<QWidget>("Text1"));
  QVERIFY(text1 && text1->editableTextInterface());
  text1->editableTextInterface()->insertText(0, QStringLiteral("kyouto"));
  QCOMPARE(window_.Text1()->rawText(), QStringLiteral("kyouto"));

  for (const char* name : {"Option1_2", "Option2_1"}) {
    QAccessibleInterface* option = QAccessible::queryAccessibleInterface(Control<QWidget>(name));
    QVERIFY(option && option->actionInterface());
    QVERIFY2(option->actionInterface()->actionNames().contains(
                 QAccessibleActionInterface::toggleAction()),
             name);
    option->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY2(option->state().checked, name);
  }

  QAccessibleInterface* command1 =
      QAccessible::queryAccessibleInterface(Control<QWidget>("Command1"));
  QVERIFY(command1 && command1->actionInterface());
  // The press action animates the button and clicks it a moment later.
  command1->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QTRY_COMPARE(window_.Label3()->text(), QStringLiteral("キョウト"));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
