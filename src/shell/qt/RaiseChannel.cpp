#include "shell/qt/RaiseChannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace bv {

namespace {

// The path as a socket address; false when it does not fit.
bool socketAddress(const QString& path, sockaddr_un& address) {
  const QByteArray native = QFile::encodeName(path);
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (native.isEmpty() || static_cast<std::size_t>(native.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
  return true;
}

const sockaddr* asSocketAddress(const sockaddr_un& a) { return reinterpret_cast<const sockaddr*>(&a); }

}  // namespace

QString raiseSocketPath(const QString& programFolder) {
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  QByteArray key = QCryptographicHash::hash(QDir(programFolder).canonicalPath().toUtf8(), QCryptographicHash::Sha256);
  QString name = "bv11-" + QString::fromLatin1(key.toHex().left(24));
  return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
}

bool askToRaise(const QString& socketPath) {
  sockaddr_un address;
  if (!socketAddress(socketPath, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  int r;
  do r = ::connect(fd, asSocketAddress(address), sizeof address);
  while (r < 0 && errno == EINTR);
  // The knock is the connection, taken once it is queued; the byte only makes it plain
  // in a trace, and the running bv11 may well have taken the knock and closed its end
  // before the byte is sent.
  if (r == 0) ::send(fd, "raise\n", 6, MSG_NOSIGNAL);
  ::close(fd);
  return r == 0;
}

RaiseListener::RaiseListener(const QString& socketPath, std::function<void()> raise, QObject* parent)
    : QObject(parent), path_(socketPath), raise_(std::move(raise)) {
  // Made under a name of this process's own and renamed into place once it listens, so
  // that a second run never finds the name before a knock is taken.
  const QString making = path_ + "." + QString::number(::getpid());
  sockaddr_un address, final;
  if (!socketAddress(making, address) || !socketAddress(path_, final)) return;
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) return;
  ::unlink(address.sun_path);
  // Only the user may knock, even where the runtime folder is not private.
  const mode_t mask = ::umask(0077);
  const bool bound = ::bind(fd_, asSocketAddress(address), sizeof address) == 0;
  ::umask(mask);
  // The lock is ours, so a socket under the final name is left from a run that was
  // killed: the rename replaces it.
  if (!bound || ::listen(fd_, 8) != 0 ||
      ::rename(address.sun_path, final.sun_path) != 0) {
    if (bound) ::unlink(address.sun_path);
    ::close(fd_);
    fd_ = -1;
    return;
  }
  notifier_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { accept(); });
}

RaiseListener::~RaiseListener() {
  if (fd_ < 0) return;
  delete notifier_;
  ::close(fd_);
  ::unlink(QFile::encodeName(path_).constData());
}

void RaiseListener::accept() {
  bool knocked = false;
  for (;;) {
    const int knock = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (knock < 0) {
      if (errno == EINTR) continue;
      break;  // none left (EAGAIN), or one that went away
    }
    ::close(knock);
    knocked = true;
  }
  if (knocked && raise_) raise_();
}

}  // namespace bv
