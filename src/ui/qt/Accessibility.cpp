/*
 * Gives Qt's accessibility layer its interfaces for combo boxes and for top-level windows built
 * directly on QWidget. Once installed, the factory is called with class names as Qt climbs from an
 * object's own class to its bases, and null leaves the object to Qt's other sources. The combo box
 * interface keeps no copy of the widget's state, so text, children and expansion are read afresh
 * on each call.
 */
#include "ui/qt/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace bv {

namespace {

class LabelledComboBox : public QAccessibleWidget {
 public:
  explicit LabelledComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return value();
    QString s = QAccessibleWidget::text(t);
    // Without a label or a name of its own, its text is all a reader can say.
    if (t == QAccessible::Name && s.isEmpty()) return value();
    return s;
  }

  // The list that drops down, then the edit line of an editable one.
  int childCount() const override { return editLine() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
    if (index == 1 && editLine()) return QAccessible::queryAccessibleInterface(editLine());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == box()->view()) return 0;
    if (editLine() && child->object() == editLine()) return 1;
    return -1;
  }

  QAccessible::State state() const override {
    QAccessible::State st = QAccessibleWidget::state();
    st.expandable = true;
    st.expanded = box()->view()->isVisible();
    st.editable = box()->isEditable();
    return st;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  // Both actions toggle the list, judged by the same visibility that state() reports as expanded.
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return;
    if (box()->view()->isVisible())
      box()->hidePopup();
    else
      box()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
  QLineEdit* editLine() const { return box()->isEditable() ? box()->lineEdit() : nullptr; }
  QString value() const { return editLine() ? editLine()->text() : box()->currentText(); }
};

// A window made directly from QWidget: one of the program's screens (the search for
// an interface asks for the object's own class first).
bool isScreen(const QString& className, QObject* object) {
  // Answers only for the object's own class name; otherwise the later "QWidget" step could match
  // too. The window type test keeps dialogs out, though QDialog also derives directly from
  // QWidget.
  const QMetaObject* own = object->metaObject();
  if (className != QLatin1String(own->className())) return false;
  auto* w = static_cast<QWidget*>(object);
  if (!w->isWindow() || w->windowType() != Qt::Window) return false;
  return own == &QWidget::staticMetaObject || own->superClass() == &QWidget::staticMetaObject;
}

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  // Classes derived from QComboBox arrive here as well, once the climb reaches that base name.
  if (className == QLatin1String("QComboBox")) return new LabelledComboBox(static_cast<QComboBox*>(object));
  if (isScreen(className, object)) return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

}  // namespace

void installAccessibleInterfaces() { QAccessible::installFactory(interfaceFor); }

}  // namespace bv
