#ifndef QUARVEL_CONSOLE_RUNTIME_KEY_QUEUE_H_
#define QUARVEL_CONSOLE_RUNTIME_KEY_QUEUE_H_

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

namespace quarvel::console {

// Keys that a display has taken in and the program has not read yet. Keys typed while the
// program is busy (a tone, a pause) are held as the PC's keyboard held them, 15 at most and
// the rest dropped, so that a long paste of refused keys does not ring for minutes; keys
// that arrive together while the program is reading are all kept.
class KeyQueue {
 public:
  static constexpr size_t kTypeAheadKeys = 15;

  // A key that arrived while the program reads keys: always kept.
  void Add(std::string key) { keys_.push_back(std::move(key)); }
  // A key typed ahead while the program is busy: dropped once 15 keys wait.
  void AddTypedAhead(std::string key) {
    if (keys_.size() < kTypeAheadKeys) keys_.push_back(std::move(key));
  }
  bool empty() const { return keys_.empty(); }
  // The oldest key; "" when none waits.
  std::string Take() {
    if (keys_.empty()) return "";
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

 private:
  std::deque<std::string> keys_;
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_RUNTIME_KEY_QUEUE_H_
