#pragma once
// Errors the document core throws. The windowing layer maps each to its unhandled-error kind by
// type, so the name the user is shown does not depend on the message text.
#include <stdexcept>
#include <string>

namespace lq {

// An index or offset outside a record, table or list. Raised before anything is read or written.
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
