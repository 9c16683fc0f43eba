#pragma once
// Checks on the captions of a window, shared by the tests that look at its type sizes.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace orv_test {

// Whether every caption of `form` fits the box it is drawn in: a button's caption the room
// its style leaves it (and, for an option button, the part of it inside its group's frame);
// a label's wrapped text its box; a group's caption the room above its first option button;
// every item of a drop-down the field that shows the chosen one. Returns the names of the
// controls whose caption does not fit.
inline QStringList CaptionsThatDoNotFit(QWidget* form) {
  QStringList clipped;
  for (auto* button : form->findChildren<QAbstractButton*>()) {
    const QFontMetrics metrics(button->font());
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
    QRect room = button->style()->subElementRect(radio   ? QStyle::SE_RadioButtonContents
                                                 : check ? QStyle::SE_CheckBoxContents
                                                         : QStyle::SE_PushButtonContents,
                                                 &option, button);
    if (auto* group = qobject_cast<QGroupBox*>(button->parentWidget()))
      room.setRight(std::min(room.right(), group->width() - 2 - button->x()));
    const int height = radio || check ? button->height() : button->height() - 2;
    if (metrics.size(Qt::TextShowMnemonic, button->text()).width() > room.width() ||
        metrics.height() > height)
      clipped << button->objectName();
  }
  for (auto* label : form->findChildren<QLabel*>()) {
    const QRect box = label->contentsRect();
    const QRect needed =
        QFontMetrics(label->font())
            .boundingRect(box, Qt::TextWordWrap | Qt::TextShowMnemonic, label->text());
    if (needed.height() > box.height() || needed.width() > box.width())
      clipped << label->objectName();
  }
  for (auto* group : form->findChildren<QGroupBox*>()) {
    const QFontMetrics metrics(group->font());
    int firstOption = group->height();
    for (auto* option : group->findChildren<QRadioButton*>())
      firstOption = std::min(firstOption, option->y());
    if (metrics.height() > firstOption ||
        metrics.horizontalAdvance(group->title()) > group->width() - 8)
      clipped << group->objectName();
  }
  for (auto* box : form->findChildren<QComboBox*>()) {
    const QFontMetrics metrics(box->font());
    QStyleOptionComboBox option;
    option.initFrom(box);
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, box);
    for (int i = 0; i < box->count(); ++i) {
      if (metrics.horizontalAdvance(box->itemText(i)) > field.width() ||
          metrics.height() > field.height())
        clipped << QStringLiteral("%1 item %2").arg(box->objectName()).arg(i);
    }
  }
  return clipped;
}

}  // namespace orv_test
