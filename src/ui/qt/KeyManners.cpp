/*
 * Gives windows and lists their keyboard behaviour through event filters, and hands out access
 * keys by rewriting button captions. A key press that reaches the window becomes a click on a
 * leaving button, the focused button or the default button; plain Enter on a list's current item
 * is caught earlier, at the list. Access keys go to the buttons present at the call, so these must
 * be made and captioned before it.
 */
#include "ui/qt/KeyManners.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace bv {

namespace {

// Sees the keys that the focused control left unused: they travel up to the window.
class KeyFilter : public QObject {
 public:
  // The filter is the window's child and goes with it; a leaving button deleted earlier becomes a
  // null pointer, which the Escape loop skips.
  KeyFilter(QWidget* window, std::initializer_list<QAbstractButton*> leaving)
      : QObject(window), window_(window) {
    for (QAbstractButton* b : leaving) leaving_.emplace_back(b);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the number pad carries KeypadModifier, so that passes, as does Shift; with Ctrl,
    // Alt or Meta the key is left alone.
    if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return false;
    switch (key->key()) {
      case Qt::Key_Escape:
        for (const auto& b : leaving_)
          if (b && b->isVisible() && b->isEnabled()) {
            b->click();
            return true;
          }
        return false;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (QAbstractButton* b = enterTarget()) {
          b->click();
          return true;
        }
        return false;
      default:
        return false;
    }
  }

 private:
  QAbstractButton* enterTarget() const {
    auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    // A disabled button with the focus yields nothing, rather than handing Enter on to the default
    // button.
    if (focused && focused->window() == window_) return focused->isEnabled() ? focused : nullptr;
    // findChildren also reaches into dialogs parented to this window; the window() test leaves
    // their buttons out.
    for (auto* b : window_->findChildren<QPushButton*>())
      if (b->isDefault() && b->window() == window_ && b->isVisible() && b->isEnabled()) return b;
    return nullptr;
  }

  QWidget* window_;
  std::vector<QPointer<QAbstractButton>> leaving_;
};

// Enter on a list's current item activates it, and goes no further.
class EnterActivates : public QObject {
 public:
  explicit EnterActivates(QListWidget* list) : QObject(list), list_(list) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != list_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    QListWidgetItem* item = list_->currentItem();
    if (!item) return false;
    // Emitted by hand, and the key is then swallowed, so neither the list's own handling nor the
    // window's filter acts on it again.
    emit list_->itemActivated(item);
    return true;
  }

 private:
  QListWidget* list_;
};

bool usable(QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; }

}  // namespace

void setLeavingButtons(QWidget* window, std::initializer_list<QAbstractButton*> leaving) {
  window->installEventFilter(new KeyFilter(window, leaving));
}

void selectCurrentItem(QListWidget* list) {
  QObject::connect(list, &QListWidget::currentItemChanged, list, [list](QListWidgetItem* current) {
    if (current && !current->isSelected() && list->selectionMode() != QAbstractItemView::NoSelection)
      list->setCurrentItem(current, QItemSelectionModel::ClearAndSelect);
  });
}

void onItemChosen(QListWidget* list, std::function<void(QListWidgetItem*)> act) {
  QObject::connect(list, &QListWidget::itemActivated, list, [act = std::move(act)](QListWidgetItem* item) {
    if (item) act(item);
  });
  list->installEventFilter(new EnterActivates(list));
}

QChar accessKeyOf(const QString& caption) {
  // Stops one short of the end, as a last ampersand has no letter after it. "Save && &Exit" steps
  // over the pair and gives E.
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;  // a literal ampersand
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return {};
}

void giveAccessKeys(QWidget* window, const QString& later) {
  std::vector<QPushButton*> buttons;
  for (auto* b : window->findChildren<QPushButton*>())
    if (b->window() == window) buttons.push_back(b);

  QString taken = later.toUpper();
  std::vector<QPushButton*> without;
  for (QPushButton* b : buttons) {
    QChar k = accessKeyOf(b->text());
    // Of two captions with the same key, the first found keeps it and the second is given another.
    if (!k.isNull() && !taken.contains(k)) {
      taken += k;
      continue;
    }
    without.push_back(b);
  }

  // Each caption's candidates: the positions of its letters, a word's first letter
  // before any other.
  std::vector<QString> captions;
  std::vector<std::vector<qsizetype>> candidates;
  for (QPushButton* b : without) {
    QString caption = b->text();
    caption.remove(QRegularExpression("&(?!&)"));
    std::vector<qsizetype> first, other;
    for (qsizetype i = 0; i < caption.size(); ++i) {
      if (!usable(caption[i])) continue;
      bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
      (wordStart ? first : other).push_back(i);
    }
    first.insert(first.end(), other.begin(), other.end());
    captions.push_back(caption);
    candidates.push_back(first);
  }

  // A matching of captions to free letters, grown one caption at a time along
  // augmenting paths, so that a caption takes a letter another caption could spare.
  std::map<QChar, std::size_t> owner;      // letter -> caption index
  std::vector<qsizetype> at(captions.size(), -1);
  // Finds a letter for caption c, moving owners on to other letters where needed; `tried` is
  // shared by the whole search, so no letter is visited twice and it ends. With "AB" on A and "AC"
  // on C, "CA" asks for C, "AC" then asks for A, and "AB" moves to B: the result is A&B, &AC and
  // &CA.
  std::function<bool(std::size_t, std::set<QChar>&)> place = [&](std::size_t c, std::set<QChar>& tried) {
    for (qsizetype i : candidates[c]) {
      QChar k = captions[c][i].toUpper();
      if (taken.contains(k) || !tried.insert(k).second) continue;
      auto o = owner.find(k);
      if (o == owner.end() || place(o->second, tried)) {
        owner[k] = c;
        at[c] = i;
        return true;
      }
    }
    return false;
  };
  // The captions with the fewest letters choose first, so that short captions are
  // not left with nothing by long ones.
  std::vector<std::size_t> order(captions.size());
  for (std::size_t c = 0; c < order.size(); ++c) order[c] = c;
  // Counts different letters, since a repeated one offers no further choice: "Noon" has two.
  auto letters = [&](std::size_t c) {
    std::set<QChar> distinct;
    for (qsizetype i : candidates[c]) distinct.insert(captions[c][i].toUpper());
    return distinct.size();
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return letters(a) < letters(b); });
  for (std::size_t c : order) {
    // A free letter first, in the caption's own order; only then one another
    // caption can spare.
    for (qsizetype i : candidates[c]) {
      QChar k = captions[c][i].toUpper();
      if (!taken.contains(k) && !owner.count(k)) {
        owner[k] = c;
        at[c] = i;
        break;
      }
    }
    if (at[c] >= 0) continue;
    std::set<QChar> tried;
    place(c, tried);
  }
  // Captions are written only now, because a later one may still have moved an earlier one's
  // letter. Where none was found, at[c] is still -1 and the button's text stays untouched.
  for (std::size_t c = 0; c < captions.size(); ++c)
    if (at[c] >= 0) without[c]->setText(QString(captions[c]).insert(at[c], '&'));
}

}  // namespace bv
