#pragma once
// The one way screens build their controls: a child widget made, given its control
// name (its objectName, which tests and the window's own legend use) and placed.
// Constructor arguments that come before the parent (a caption, an orientation)
// follow the place.

#include <QRect>
#include <QWidget>
#include <utility>

namespace bv {

template <class W, class... Args>
W* child(QWidget* parent, const char* name, const QRect& at, Args&&... args) {
  auto* w = new W(std::forward<Args>(args)..., parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setGeometry(at);
  return w;
}

}  // namespace bv
