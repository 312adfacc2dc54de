#pragma once
// Errors raised by the document core that the windowing layer recognises by type.
#include <stdexcept>
#include <string>

namespace lq {

// An index outside a record array. Raised before anything is read or written.
class OutOfBoundsException : public std::out_of_range {
 public:
  explicit OutOfBoundsException(const std::string& what) : std::out_of_range(what) {}
};

// An object that should exist does not.
class NilObjectException : public std::logic_error {
 public:
  explicit NilObjectException(const std::string& what) : std::logic_error(what) {}
};

}  // namespace lq
