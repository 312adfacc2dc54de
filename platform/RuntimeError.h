#pragma once
// The error kinds an unhandled exception is reported under. Code of the layer and the windows may
// throw pf::RuntimeError with a kind; any other C++ exception is mapped to a kind by its type
// (std::bad_alloc is OutOfMemoryException, std::out_of_range OutOfBoundsException, ...), and what
// matches no kind is "Unknown".
#include <exception>
#include <stdexcept>
#include <string>

namespace pf {

enum class ErrorKind {
  NilObject,
  FunctionNotFound,
  IllegalCast,
  InvalidParent,
  IO,
  KeyChain,
  KeyNotFound,
  OLE,
  OutOfBounds,
  OutOfMemory,
  RegEx,
  RegistryAccessError,
  ShellNotRunning,
  SOAP,
  Spotlight,
  StackOverflow,
  ThreadAlreadyRunning,
  TypeMismatch,
  UnsupportedFormat,
  XMLDOM,
  XML,
  XMLReader,
  Unknown
};

// "NilObjectException", ..., "XMLReaderException", or "Unknown".
const char* errorKindName(ErrorKind kind);

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(ErrorKind kind, const std::string& message = {}) : std::runtime_error(message), kind_(kind) {}
  ErrorKind kind() const { return kind_; }
  std::string name() const { return errorKindName(kind_); }
  std::string message() const { return what(); }

 private:
  ErrorKind kind_;
};

// The error for an exception in flight (call inside a catch block, or with a stored pointer).
RuntimeError toRuntimeError(std::exception_ptr e);

}  // namespace pf
