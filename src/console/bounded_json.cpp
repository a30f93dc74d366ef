#include "console/bounded_json.h"

#include <string>

namespace talewisp {
namespace {

using nlohmann::json;

// Counts as the parser reads; returning false stops it at once.
class Counter {
 public:
  explicit Counter(const JsonBounds& bounds) : bounds_(bounds) {}

  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(json::number_integer_t) { return Value(); }
  bool number_unsigned(json::number_unsigned_t) { return Value(); }
  bool number_float(json::number_float_t, const std::string&) { return Value(); }
  bool string(std::string&) { return Value(); }
  bool binary(json::binary_t&) { return Value(); }
  bool start_object(std::size_t) { return Open(); }
  bool key(std::string&) { return true; }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(); }
  bool end_array() { return Close(); }
  // A number too large for a double and every syntax error alike: the parser's position says
  // whether the text merely stopped early.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
    broken_ = true;
    byte_ = position;
    return false;
  }

  bool beyond() const { return beyond_; }
  bool broken() const { return broken_; }
  std::size_t byte() const { return byte_; }

 private:
  bool Value() {
    if (++values_ > bounds_.values) beyond_ = true;
    return !beyond_;
  }
  bool Open() {
    if (++depth_ > bounds_.depth) beyond_ = true;
    return Value();
  }
  bool Close() {
    --depth_;
    return true;
  }

  JsonBounds bounds_;
  int depth_ = 0;
  std::size_t values_ = 0;
  bool beyond_ = false;
  bool broken_ = false;
  std::size_t byte_ = 0;
};

}  // namespace

BoundedJson ParseBoundedJson(std::string_view text, const JsonBounds& bounds) {
  BoundedJson result;
  Counter counter(bounds);
  if (!json::sax_parse(text, &counter)) {
    if (counter.beyond()) {
      result.fault = BoundedJson::Fault::BeyondBounds;
    } else {
      result.fault = counter.byte() >= text.size() ? BoundedJson::Fault::Truncated
                                                   : BoundedJson::Fault::Broken;
      result.byte = counter.byte();
    }
    return result;
  }
  try {
    result.value = json::parse(text);
  } catch (const json::exception&) {
    // Never after a clean walk; a broken text all the same rather than an escape.
    result.fault = BoundedJson::Fault::Broken;
  }
  return result;
}

}  // namespace talewisp
