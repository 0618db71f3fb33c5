#pragma once
// Runs the reader chain over bytes in memory, as start-up does over a file.

#include <memory>
#include <sstream>

#include "SoundFiles.h"
#include "player/Readers.h"

namespace tunvox::test {

struct ReaderProbe {
  Bytes file;
  std::ostringstream diagnostics;
  Header header{};
  std::unique_ptr<MemorySource> source;
  ReadResult result = ReadResult::NotRecognised;
  SoundFormat found;            // what the chain returned
  std::uint64_t dataStart = 0;  // where the reader left the position

  std::string type() const { return found.type ? found.type : "(none)"; }
};

// Options as the command line gives them: a rate and an encoding.
inline std::unique_ptr<ReaderProbe> probe(Bytes file, std::uint16_t speed = 0,
                                          Encoding style = Encoding::Unsigned) {
  auto p = std::make_unique<ReaderProbe>();
  p->file = std::move(file);
  p->source = std::make_unique<MemorySource>(p->file);
  p->source->read(p->header.data(), kHeaderBytes);
  SoundFormat settings;
  settings.speed = speed;
  settings.style = style;
  SoundFile f{*p->source, p->header, p->diagnostics};
  Reading r = runReaders(f, std::move(settings));
  p->result = r.result;
  p->found = std::move(r.format);
  p->dataStart = p->source->tell();
  return p;
}

}  // namespace tunvox::test
