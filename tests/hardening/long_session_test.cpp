// A session of 100,000 scripted keys in each program - moving, editing, stage changes,
// replays - on a display-less console of its own. At checkpoints the keyboard measures the
// heap in use and the deepest stack reached so far (the program runs on a painted stack);
// after a warm-up neither may grow by more than a leak or a recursion would leave.

#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/runtime/keys.h"
#include "console/scripted/virtual_clock.h"
#include "gtest/gtest.h"
#include "letmix2/letmix2.h"
#include "tests/temp_folder.h"
#include "tunequiz/tunequiz.h"
#include "viewreel/show_file.h"
#include "viewreel/viewreel.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUARVEL_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARVEL_HEAP_FROM_ASAN 1
#endif
#endif
#ifdef QUARVEL_HEAP_FROM_ASAN
// The sanitizer runtime's count of the bytes its allocator has handed out and not had back
// (not every compiler ships the header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace quarvel::hardening {
namespace {

namespace fs = std::filesystem;
using console::Nanoseconds;
using namespace std::chrono_literals;

constexpr int kSessionKeys = 100'000;
constexpr int kCheckpointEvery = 10'000;
constexpr Nanoseconds kKeyGap = 50ms;    // virtual time between keys
constexpr Nanoseconds kPollStep = 10ms;  // how far an empty poll moves virtual time
constexpr std::size_t kStackBytes = 8u << 20;
constexpr uint8_t kPaint = 0xA5;
// Growth allowed after the warm-up: far less than a byte per key or a frame per stage.
constexpr std::size_t kHeapSlack = 64u << 10;
constexpr std::size_t kStackSlack = 16u << 10;

std::size_t HeapInUse() {
#ifdef QUARVEL_HEAP_FROM_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// Memory for a thread's stack, painted so that the deepest byte it ever used can be found,
// with a guard page below it.
class PaintedStack {
 public:
  PaintedStack() {
    void* memory = ::mmap(nullptr, kStackBytes + kGuard, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("no memory for the stack");
    ::mprotect(memory, kGuard, PROT_NONE);
    base_ = static_cast<uint8_t*>(memory);
    std::memset(base_ + kGuard, kPaint, kStackBytes);
  }
  ~PaintedStack() { ::munmap(base_, kStackBytes + kGuard); }

  // Runs the work on a thread of its own whose stack is this memory.
  void Run(std::function<void()> work) {
    pthread_attr_t attributes;
    ::pthread_attr_init(&attributes);
    ::pthread_attr_setstack(&attributes, base_ + kGuard, kStackBytes);
    pthread_t thread;
    ::pthread_create(&thread, &attributes, &Trampoline, &work);
    ::pthread_join(thread, nullptr);
    ::pthread_attr_destroy(&attributes);
  }

  // Bytes of the stack used at its deepest so far.
  std::size_t Deepest() const {
    const uint8_t* bottom = base_ + kGuard;
    const uint8_t* touched =
        std::find_if(bottom, bottom + kStackBytes, [](uint8_t byte) { return byte != kPaint; });
    return static_cast<std::size_t>(bottom + kStackBytes - touched);
  }

 private:
  static constexpr std::size_t kGuard = 4096;
  static void* Trampoline(void* work) {
    (*static_cast<std::function<void()>*>(work))();
    return nullptr;
  }
  uint8_t* base_ = nullptr;
};

struct Checkpoint {
  int keys;
  std::size_t heap;
  std::size_t stack;
};

class NoSound : public console::SoundSink {
 public:
  void Tone(double, Nanoseconds, Nanoseconds) override {}
  void Finish() override {}
};

// Thrown by the keyboard when the session has had all its keys.
struct SessionOver {};

// Keys from a repeating cycle, one every kKeyGap, measuring at each checkpoint.
class CyclingKeys : public console::Frontend {
 public:
  CyclingKeys(std::vector<std::string> cycle, Nanoseconds& now, const PaintedStack& stack,
              std::vector<Checkpoint>& checkpoints)
      : cycle_(std::move(cycle)), now_(now), stack_(stack), checkpoints_(checkpoints) {}

  void Present(const console::Memory&, const console::VideoState&) override {}
  void Close() override {}

  std::string ReadKey(Nanoseconds wait) override {
    if (now_ < next_key_) {
      now_ += std::min(std::max(wait, kPollStep), next_key_ - now_);
      return "";
    }
    if (taken_ % kCheckpointEvery == 0 && taken_ > 0) {
      checkpoints_.push_back({taken_, HeapInUse(), stack_.Deepest()});
    }
    if (taken_ == kSessionKeys) throw SessionOver{};
    next_key_ = now_ + kKeyGap;
    return cycle_[static_cast<std::size_t>(taken_++) % cycle_.size()];
  }

 private:
  std::vector<std::string> cycle_;
  Nanoseconds& now_;
  const PaintedStack& stack_;
  std::vector<Checkpoint>& checkpoints_;
  int taken_ = 0;
  Nanoseconds next_key_{0};
};

struct Program {
  std::string name{};
  void (*run)(console::Console&) = nullptr;
  std::vector<std::string> data_file_names{};
  std::string command_text{};
  std::vector<std::string> cycle{};
};

std::vector<std::string> Repeated(int times, std::vector<std::string> keys) {
  std::vector<std::string> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), keys.begin(), keys.end());
  return all;
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

using namespace console;  // the key names

// Each cycle ends where it began, so the session keeps repeating the same ground.
std::vector<Program> Programs() {
  const std::vector<std::string> tries = {"1", "2", "3", "4", "5", " "};
  const std::vector<std::string> shifts = {
      kKeyUp,    kKeyDown, kKeyLeft, kKeyRight, kKeyPgDn, kKeyUp,  kKeyLeft,  kKeyPgDn, kKeyDown,
      kKeyRight, kKeyPgDn, kKeyUp,   kKeyPgDn,  kKeyLeft, kKeyEnd, kKeyRight, kKeyHome, kKeyPgUp};
  return {
      {.name = "viewreel",
       .run = viewreel::Run,
       .data_file_names = {"viewreel.wnd"},
       .command_text = "LONG",
       .cycle =
           Joined({{kKeyDown, kKeyDown, kKeyUp, kKeyUp, kKeyRight, kKeyRight, kKeyLeft, kKeyLeft},
                   {kKeyLeft, kKeyEnter, " ", kKeyRight},
                   {kKeyEsc, "3"},
                   {kKeyEnter, "B", kKeyEnter, "y"},
                   {kKeyPgDn, kKeyPgUp, kKeyEnd, kKeyHome}})},
      {.name = "tunequiz",
       .run = tunequiz::Run,
       .data_file_names = {"tunequiz.i", "tunequiz.ii"},
       .cycle = Joined({{"A", " ", " "},
                        Repeated(12, tries),
                        {kKeyEsc, " ", " ", "Y"},
                        {"B", " ", " "},
                        Repeated(3, tries),
                        {kKeyEsc, " ", " ", "Y"}})},
      {.name = "letmix2",
       .run = letmix2::Run,
       .cycle = Joined({{"1"}, shifts, {kKeyEsc, "2"}, shifts, {kKeyEsc}})},
  };
}

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

class LongSessionTest : public ::testing::TestWithParam<Program> {
 protected:
  LongSessionTest() {
    // One arena, so that the heap figures count the program's thread too.
    ::mallopt(M_ARENA_MAX, 1);
    viewreel::ShowTable table;
    for (int k = 1; k <= 20; ++k) {
      table.entries[k] = {"S" + std::to_string(k), "A", std::to_string(k), "3", 4};
    }
    table.count = 20;
    folder_.Write("LONG.shw", viewreel::ComposeShowFile(table, '0'));
    folder_.Write("S1.SCN", std::string("\xFD\0\xB8\0\0\xA0\x0F", 7) + std::string(4000, 'x'));
    // Room for every checkpoint, so that recording one allocates nothing.
    checkpoints_.reserve(kSessionKeys / kCheckpointEvery);
  }

  // Runs the whole session; the checkpoints and how it ended.
  std::string RunSession(const Program& program) {
    std::string ended = "returned";
    stack_.Run([&] {
      const auto now = std::make_shared<Nanoseconds>(0);
      console::Devices devices{
          .frontend = std::make_unique<CyclingKeys>(program.cycle, *now, stack_, checkpoints_),
          .clock = std::make_unique<console::VirtualClock>(now),
          .sound = std::make_unique<NoSound>()};
      console::Settings settings{.program_name = program.name,
                                 .command_text = program.command_text,
                                 .data_folder = fs::path(QUARVEL_BUILD_DIR) / "share" / "quarvel",
                                 .data_file_names = program.data_file_names,
                                 .seed = 7,
                                 .current_folder = folder_.path()};
      // On the heap: the emulated memory alone would take a megabyte of the measured stack.
      auto console = std::make_unique<console::Console>(std::move(devices), std::move(settings));
      try {
        program.run(*console);
      } catch (const SessionOver&) {
        ended = "all keys taken";
      } catch (const console::ProgramEnded&) {
        ended = "program ended";
      } catch (const console::ProgramReplaced& replaced) {
        ended = "program replaced by " + replaced.name;
      } catch (const console::PlatformError& error) {
        ended = "platform error " + error.message;
      }
    });
    return ended;
  }

  TempFolder folder_;
  PaintedStack stack_;
  std::vector<Checkpoint> checkpoints_;
};

TEST_P(LongSessionTest, NeitherHeapNorStackGrows) {
  ASSERT_EQ(RunSession(GetParam()), "all keys taken");
  ASSERT_EQ(checkpoints_.size(), static_cast<std::size_t>(kSessionKeys / kCheckpointEvery));
  const Checkpoint& warm = checkpoints_.front();
  const Checkpoint& last = checkpoints_.back();
  for (const Checkpoint& checkpoint : checkpoints_) {
    RecordProperty("heap_at_" + std::to_string(checkpoint.keys), std::to_string(checkpoint.heap));
    RecordProperty("stack_at_" + std::to_string(checkpoint.keys), std::to_string(checkpoint.stack));
  }
  EXPECT_LE(last.heap, warm.heap + kHeapSlack)
      << "heap in use after " << warm.keys << " keys: " << warm.heap << ", after " << last.keys
      << ": " << last.heap;
  EXPECT_LE(last.stack, warm.stack + kStackSlack)
      << "deepest stack after " << warm.keys << " keys: " << warm.stack << ", after " << last.keys
      << ": " << last.stack;
}

INSTANTIATE_TEST_SUITE_P(Programs, LongSessionTest, ::testing::ValuesIn(Programs()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace quarvel::hardening
