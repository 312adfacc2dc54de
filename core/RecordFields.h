#pragma once
// Typed views of the fields of a fixed-layout record. A record is a byte buffer of its exact
// size; each field is reached through a small reference object that reads and writes its bytes
// little-endian at a fixed offset, so no cast of the buffer is ever made.
//
//   df.fiscalyear() = 2009;            int32_t y = df.fiscalyear();
//   df.compname().Set("Acme");         std::string n = df.compname().Get();
//   df.stuff(12).theamount() += 500;   ONEENTRY copy = df.stuff(12);
//
// A field reference refers to the record: `auto y = df.fiscalyear();` keeps a reference, not a
// value; use `.get()` or a typed variable to take the value.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Bytes.h"
#include "core/Errors.h"
#include "core/MacRoman.h"

namespace lq {

// The element number i of an array of count elements, or OutOfBoundsException.
inline std::size_t checkedIndex(int i, int count, const char* array) {
  if (i < 0 || i >= count)
    throw OutOfBoundsException(std::string(array) + ": index " + std::to_string(i) + " outside 0 to " +
                               std::to_string(count - 1));
  return static_cast<std::size_t>(i);
}

template <class T>
T loadLE(const std::uint8_t* p) {
  if constexpr (std::is_same_v<T, std::int32_t>)
    return getI32(p);
  else if constexpr (std::is_same_v<T, double>)
    return getF64(p);
  else {
    static_assert(std::is_same_v<T, std::uint8_t>);
    return p[0];
  }
}
template <class T>
void storeLE(std::uint8_t* p, T v) {
  if constexpr (std::is_same_v<T, std::int32_t>)
    setI32(p, v);
  else if constexpr (std::is_same_v<T, double>)
    setF64(p, v);
  else {
    static_assert(std::is_same_v<T, std::uint8_t>);
    p[0] = v;
  }
}

// A number field: int32, double or a one-byte flag. B is std::uint8_t, or const std::uint8_t for
// a read-only view.
template <class T, class B>
class NumRef {
 public:
  static constexpr bool kWritable = !std::is_const_v<B>;
  explicit NumRef(B* p) : p_(p) {}
  NumRef(const NumRef&) = default;
  T get() const { return loadLE<T>(p_); }
  operator T() const { return get(); }
  void set(T v) const requires kWritable { storeLE<T>(p_, v); }
  const NumRef& operator=(T v) const requires kWritable {
    set(v);
    return *this;
  }
  // Assigning one field to another copies the value, never the reference.
  NumRef& operator=(const NumRef& o) requires kWritable {
    set(o.get());
    return *this;
  }
  // Sums of int32 fields are formed in 64 bits and clamped, never wrapped.
  const NumRef& operator+=(T v) const requires kWritable {
    set(combine(get(), v, 1));
    return *this;
  }
  const NumRef& operator-=(T v) const requires kWritable {
    set(combine(get(), v, -1));
    return *this;
  }

 private:
  static T combine(T a, T b, int sign) {
    if constexpr (std::is_same_v<T, std::int32_t>)
      return clampToI32(static_cast<std::int64_t>(a) + sign * static_cast<std::int64_t>(b));
    else
      return static_cast<T>(sign > 0 ? a + b : a - b);
  }
  B* p_;
};

// Fixed-width text: the text's bytes from the first byte, zero bytes after it; a text of exactly
// the width needs no terminator; a longer text is cut to the width. Reading stops at the first
// zero byte. The bytes are MacRoman: Get and Set convert from and to UTF-8, GetBytes and SetBytes
// move the stored bytes unchanged.
inline std::string_view fixedTextView(const std::uint8_t* p, std::size_t width) {
  const void* zero = std::memchr(p, 0, width);
  const std::size_t n = zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - p) : width;
  return std::string_view(reinterpret_cast<const char*>(p), n);
}
inline std::string getFixedText(const std::uint8_t* p, std::size_t width) {
  return std::string(fixedTextView(p, width));
}
inline void setFixedText(std::uint8_t* p, std::size_t width, std::string_view bytes) {
  std::size_t n = bytes.size() < width ? bytes.size() : width;
  if (n) std::memcpy(p, bytes.data(), n);
  std::memset(p + n, 0, width - n);
}

template <class B>
class TextRef {
 public:
  static constexpr bool kWritable = !std::is_const_v<B>;
  TextRef(B* p, std::size_t width) : p_(p), width_(width) {}
  std::size_t width() const { return width_; }
  std::string GetBytes() const { return getFixedText(p_, width_); }
  // The stored bytes without a copy, valid while the record's bytes stay where they are.
  std::string_view BytesView() const { return fixedTextView(p_, width_); }
  std::string Get() const { return fromMacRoman(BytesView()); }
  void SetBytes(std::string_view macRoman) const requires kWritable { setFixedText(p_, width_, macRoman); }
  void Set(std::string_view utf8) const requires kWritable { SetBytes(toMacRoman(utf8)); }

 private:
  B* p_;
  std::size_t width_;
};

// Storage of a record: its own bytes (inline or on the heap), or a view of an element that lies
// inside a larger record (writable or read-only).
template <std::size_t N>
class OwnedBytes {
 public:
  static constexpr std::size_t kSize = N;
  static constexpr bool kMutable = true;
  static constexpr bool kOwning = true;
  using CByte = const std::uint8_t;  // what a const record gives: read-only fields
  OwnedBytes() = default;
  explicit OwnedBytes(const std::uint8_t* src) { std::memcpy(b_.data(), src, N); }
  std::uint8_t* bytes() { return b_.data(); }
  const std::uint8_t* cbytes() const { return b_.data(); }

 private:
  std::array<std::uint8_t, N> b_{};
};

// A large record's bytes come zeroed from the system (calloc), so the pages of a record nobody
// writes, such as last year's document or a version-7 one in an ordinary session, are never
// touched. A record moved from keeps zeroed bytes of its own.
template <std::size_t N>
class HeapBytes {
 public:
  static constexpr std::size_t kSize = N;
  static constexpr bool kMutable = true;
  static constexpr bool kOwning = true;
  using CByte = const std::uint8_t;
  HeapBytes() : b_(zeroed()) {}
  explicit HeapBytes(const std::uint8_t* src) : b_(zeroed()) { std::memcpy(b_.get(), src, N); }
  HeapBytes(const HeapBytes& o) : HeapBytes(o.b_.get()) {}
  HeapBytes(HeapBytes&& o) : b_(std::exchange(o.b_, zeroed())) {}
  HeapBytes& operator=(const HeapBytes& o) {
    if (this != &o) std::memcpy(b_.get(), o.b_.get(), N);
    return *this;
  }
  HeapBytes& operator=(HeapBytes&& o) noexcept {
    std::swap(b_, o.b_);
    return *this;
  }
  std::uint8_t* bytes() { return b_.get(); }
  const std::uint8_t* cbytes() const { return b_.get(); }

 private:
  struct Free {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };
  using Buffer = std::unique_ptr<std::uint8_t[], Free>;
  static Buffer zeroed() {
    auto* p = static_cast<std::uint8_t*>(std::calloc(N, 1));
    if (!p) throw std::bad_alloc();
    return Buffer(p);
  }
  Buffer b_;
};

template <std::size_t N>
class MutView {
 public:
  static constexpr std::size_t kSize = N;
  static constexpr bool kMutable = true;
  static constexpr bool kOwning = false;
  using CByte = std::uint8_t;  // a view is like a pointer: a const view still writes the record
  explicit MutView(std::uint8_t* p) : p_(p) {}
  std::uint8_t* bytes() const { return p_; }
  std::uint8_t* cbytes() const { return p_; }

 private:
  std::uint8_t* p_;
};

template <std::size_t N>
class ConstView {
 public:
  static constexpr std::size_t kSize = N;
  static constexpr bool kMutable = false;
  static constexpr bool kOwning = false;
  using CByte = const std::uint8_t;
  explicit ConstView(const std::uint8_t* p) : p_(p) {}
  const std::uint8_t* cbytes() const { return p_; }

 private:
  const std::uint8_t* p_;
};

}  // namespace lq

// Field declarations inside a record template `template <class S> class X : public S`.
// Every field gets a writable accessor (when the storage is writable) and a read-only one.
#define LQ_NUM(name, T, off)                                                                        \
  auto name() requires S::kMutable { return ::lq::NumRef<T, std::uint8_t>(this->bytes() + (off)); } \
  auto name() const { return ::lq::NumRef<T, typename S::CByte>(this->cbytes() + (off)); }

#define LQ_I32(name, off) LQ_NUM(name, std::int32_t, off)
#define LQ_F64(name, off) LQ_NUM(name, double, off)
#define LQ_FLAG(name, off) LQ_NUM(name, std::uint8_t, off)

#define LQ_NUM_ARRAY(name, T, off, count)                                                                          \
  auto name(int i) requires S::kMutable {                                                                          \
    return ::lq::NumRef<T, std::uint8_t>(this->bytes() + (off) + ::lq::checkedIndex(i, count, #name) * sizeof(T)); \
  }                                                                                                                \
  auto name(int i) const {                                                                                         \
    return ::lq::NumRef<T, typename S::CByte>(this->cbytes() + (off) +                                             \
                                              ::lq::checkedIndex(i, count, #name) * sizeof(T));                    \
  }

#define LQ_TEXT(name, off, width)                                                                        \
  auto name() requires S::kMutable { return ::lq::TextRef<std::uint8_t>(this->bytes() + (off), width); } \
  auto name() const { return ::lq::TextRef<typename S::CByte>(this->cbytes() + (off), width); }

#define LQ_TEXT_ARRAY(name, off, width, count)                                                                        \
  auto name(int i) requires S::kMutable {                                                                             \
    return ::lq::TextRef<std::uint8_t>(this->bytes() + (off) + ::lq::checkedIndex(i, count, #name) * (width), width); \
  }                                                                                                                   \
  auto name(int i) const {                                                                                            \
    return ::lq::TextRef<typename S::CByte>(this->cbytes() + (off) + ::lq::checkedIndex(i, count, #name) * (width),   \
                                            width);                                                                   \
  }

// An array of element records: name(i) reaches element i in place, set<name>(i, e) copies a whole
// element (all its bytes at once) into slot i.
#define LQ_ELEMENT_ARRAY(name, Fields, size, off, count)                                                         \
  Fields<::lq::MutView<size>> name(int i) requires S::kMutable {                                                 \
    return Fields<::lq::MutView<size>>(this->bytes() + (off) + ::lq::checkedIndex(i, count, #name) * (size));    \
  }                                                                                                              \
  Fields<::lq::ConstView<size>> name(int i) const {                                                              \
    return Fields<::lq::ConstView<size>>(this->cbytes() + (off) + ::lq::checkedIndex(i, count, #name) * (size)); \
  }                                                                                                              \
  template <class S2>                                                                                            \
  void set##name(int i, const Fields<S2>& e) requires S::kMutable {                                              \
    std::memmove(this->bytes() + (off) + ::lq::checkedIndex(i, count, #name) * (size), e.cbytes(), size);        \
  }

// Constructors every record template shares: storage constructors, and a copy of any other
// storage of the same record into an owning one (an element copied out of a larger record).
#define LQ_RECORD(Fields)                                                                       \
  using S::S;                                                                                   \
  Fields() = default;                                                                           \
  template <class S2>                                                                           \
  Fields(const Fields<S2>& o) requires(S::kOwning && !std::is_same_v<S, S2>) : S(o.cbytes()) {} \
  std::string_view bytesView() const {                                                          \
    return std::string_view(reinterpret_cast<const char*>(this->cbytes()), S::kSize);           \
  }

namespace lq {

// The file image of a record, and storing an image into one: the record's bytes as they lie
// (numbers are kept little-endian), an image shorter than the record leaving the rest zero.
// Only little-endian images exist; another order raises std::invalid_argument.
std::string recordImage(const std::uint8_t* record, std::size_t size, bool littleEndian);
void setRecordImage(std::uint8_t* record, std::size_t size, bool littleEndian, std::string_view image);

}  // namespace lq
