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
  PlayerState st;
  std::unique_ptr<MemorySource> source;
  ReadResult result = ReadResult::NotRecognised;
  std::uint64_t dataStart = 0;  // where the reader left the position

  std::string type() const { return st.type ? st.type : "(none)"; }
};

// Options as the command line gives them: a rate and an encoding.
inline std::unique_ptr<ReaderProbe> probe(Bytes file, std::uint16_t speed = 0,
                                          Encoding style = Encoding::Unsigned) {
  auto p = std::make_unique<ReaderProbe>();
  p->file = std::move(file);
  p->source = std::make_unique<MemorySource>(p->file);
  p->st.diagnostics = &p->diagnostics;
  p->st.infile = p->source.get();
  p->st.speed = speed;
  p->st.style = style;
  p->source->read(p->st.header.data(), kHeaderBytes);
  p->result = runReaders(p->st);
  p->dataStart = p->source->tell();
  return p;
}

}  // namespace tunvox::test
