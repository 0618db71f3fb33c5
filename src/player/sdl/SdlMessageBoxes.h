#pragma once
// Message boxes as SDL shows them; without a display each box is written to standard
// error (caption, a colon, the text) and answered with its first button at once.

#include <ostream>

#include "player/Seams.h"

namespace tunvox {

class SdlMessageBoxes final : public MessageBoxes {
public:
  explicit SdlMessageBoxes(std::ostream& err) : err_(err) {}
  BoxAnswer show(const Box& box) override;

private:
  std::ostream& err_;
};

}  // namespace tunvox
