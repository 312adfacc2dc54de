/*
 * Turns any C++ exception into a RuntimeError with a kind, and a kind into the name it is reported
 * under. The exception is rethrown to learn its type, and the first matching handler picks the
 * kind and carries the message over. RuntimeError::name() then looks that kind up in the name
 * table.
 */
#include "platform/RuntimeError.h"

#include <filesystem>
#include <ios>
#include <new>
#include <typeinfo>

#include "core/Errors.h"

namespace pf {

const char* errorKindName(ErrorKind kind) {
  // Indexed by the value of ErrorKind, so the entries must keep the enum's order: IO is 4 and
  // finds "IOException". A kind inserted in the enum alone shifts every later name.
  static const char* const names[] = {"NilObjectException",
                                      "FunctionNotFoundException",
                                      "IllegalCastException",
                                      "InvalidParentException",
                                      "IOException",
                                      "KeyChainException",
                                      "KeyNotFoundException",
                                      "OLEException",
                                      "OutOfBoundsException",
                                      "OutOfMemoryException",
                                      "RegExException",
                                      "RegistryAccessErrorException",
                                      "ShellNotRunningException",
                                      "SOAPException",
                                      "SpotlightException",
                                      "StackOverflowException",
                                      "ThreadAlreadyRunningException",
                                      "TypeMismatchException",
                                      "UnsupportedFormatException",
                                      "XMLDOMException",
                                      "XMLException",
                                      "XMLReaderException",
                                      "Unknown"};
  // Unsigned, so a negative value becomes a huge one and the single bound check below catches it
  // too.
  auto i = static_cast<unsigned>(kind);
  return i < sizeof names / sizeof names[0] ? names[i] : "Unknown";
}

RuntimeError toRuntimeError(std::exception_ptr e) {
  try {
    // The pointer must not be null: rethrowing a null one is undefined.
    std::rethrow_exception(e);
  } catch (const RuntimeError& err) {
    // Keeps the kind and message the thrower chose.
    return err;
  } catch (const std::bad_alloc& err) {
    return RuntimeError(ErrorKind::OutOfMemory, err.what());
  } catch (const lq::NilObjectException& err) {
    return RuntimeError(ErrorKind::NilObject, err.what());
  } catch (const std::out_of_range& err) {  // lq::OutOfBoundsException and std::vector::at
    return RuntimeError(ErrorKind::OutOfBounds, err.what());
  } catch (const std::bad_cast& err) {
    return RuntimeError(ErrorKind::IllegalCast, err.what());
  } catch (const std::filesystem::filesystem_error& err) {
    return RuntimeError(ErrorKind::IO, err.what());
  } catch (const std::ios_base::failure& err) {
    return RuntimeError(ErrorKind::IO, err.what());
  } catch (const std::exception& err) {
    // Must stay below the specific handlers, which are tried in order: placed first, it would turn
    // a bad_alloc into Unknown.
    return RuntimeError(ErrorKind::Unknown, err.what());
  } catch (...) {
    // Something like a thrown int has no what(), hence the fixed text.
    return RuntimeError(ErrorKind::Unknown, "non-standard exception");
  }
}

}  // namespace pf
