#pragma once
// How a second bv11 on the same game folder asks the running one to bring its window
// to the front: a local (Unix domain) socket in the user's runtime folder, named after
// the program folder. A connection is the whole request; nothing is read from it. Plain
// sockets rather than Qt's network module, which would load a dozen libraries at every
// start for this one knock.

#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

namespace bv {

// The socket's path for this program folder: in the user's runtime folder (private to
// the user), named after the folder so that runs on other game folders do not meet.
QString raiseSocketPath(const QString& programFolder);

// Knocks at the running bv11's socket; true when one was listening and took it.
bool askToRaise(const QString& socketPath);

// The running bv11's end: calls `raise` on each knock. Made only while the game
// folder's lock is held, so a socket file of that name is one a killed run left.
class RaiseListener : public QObject {
 public:
  RaiseListener(const QString& socketPath, std::function<void()> raise, QObject* parent = nullptr);
  ~RaiseListener() override;
  RaiseListener(const RaiseListener&) = delete;
  RaiseListener& operator=(const RaiseListener&) = delete;

  // False when the socket could not be made (a second run then only says so).
  bool listening() const { return fd_ >= 0; }

 private:
  void accept();

  QString path_;
  std::function<void()> raise_;
  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace bv
