/*
 * Lets a test describe squadrons by chained calls and then turn them into file bytes with build(),
 * in the order they were added.
 */
#pragma once
// Writes the game's squadron file record by record.

#include <string>
#include <vector>

#include "core/Bytes.h"

namespace bv::test {

struct SquadronRecord {
  std::string name;  // stored as given, 40 bytes
  int number = 0, type = 1, nation = 0, skill = 2;
  // Day comes before month here, while encode() stores the month first.
  struct Base { int location, day, month, year; };
  struct Plane { int code, day, month, year; };
  std::vector<Base> bases;
  std::vector<Plane> aircraft;

  SquadronRecord& base(int location, int day, int month, int year) {
    bases.push_back({location, day, month, year});
    return *this;
  }
  SquadronRecord& plane(int code, int day, int month, int year) {
    aircraft.push_back({code, day, month, year});
    return *this;
  }
  Bytes encode() const;
};

class SquadronFileBuilder {
 public:
  // Taken by value, so later changes to the caller's record do not reach the file.
  SquadronFileBuilder& add(SquadronRecord r) { records_.push_back(std::move(r)); return *this; }
  Bytes build() const;

 private:
  std::vector<SquadronRecord> records_;
};

}  // namespace bv::test
