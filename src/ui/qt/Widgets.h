#pragma once
// The one way screens build their controls: a child widget made, given its control
// name (its objectName, which tests and the window's own legend use) and placed.
// Constructor arguments that come before the parent (a caption, an orientation)
// follow the place.

#include <QLabel>
#include <QRect>
#include <QTextDocument>
#include <QWidget>
#include <type_traits>
#include <utility>

namespace bv {

// Labels show their text as it stands: many show names and texts from files, and
// Qt's automatic format would render a name such as "<b>x" as markup.
template <class W, class... Args>
W* child(QWidget* parent, const char* name, const QRect& at, Args&&... args) {
  auto* w = new W(std::forward<Args>(args)..., parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setGeometry(at);
  if constexpr (std::is_base_of_v<QLabel, W>) w->setTextFormat(Qt::PlainText);
  return w;
}

// A tooltip has no plain-text setting: one that would be taken for markup is
// escaped and kept on its line, so it too shows its characters.
inline QString plainToolTip(const QString& text) {
  if (!Qt::mightBeRichText(text)) return text;
  return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace bv
