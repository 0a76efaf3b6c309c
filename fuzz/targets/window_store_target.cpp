// An arbitrary store image in the work buffer, then an arbitrary sequence of WindowStore
// calls. Whatever the image holds, the store's words can only reach its own segment and
// the video segment; a refused call changes nothing; and a store set up by function 0
// keeps its slots in one gapless run below the limit, each restore giving back what its
// slot saved.

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "console/pc/memory.h"
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "viewreel/screenlib/cells.h"
#include "viewreel/screenlib/screenlib.h"

namespace quarvel::fuzz {
namespace {

using screenlib::ScreenLib;

constexpr uint16_t kStoreSegment = ScreenLib::kWorkBufferSegment;
constexpr uint16_t kVideoSegment = console::kColourVideoSegment;
constexpr uint32_t kSegmentBytes = 1u << 16;
constexpr int kMaxCalls = 32;
constexpr std::array<uint16_t, 8> kStatuses = {0, 1, 2, 3, 4, 5, 10, 11};

struct Call {
  uint16_t attribute, store_segment, function, page, top, left, bottom, right, slot, frame;
};

// Mostly the five functions and small slot numbers, sometimes anything.
Call ReadCall(ByteReader& reader) {
  const uint8_t kind = reader.Byte();
  Call call{};
  call.function = kind < 240 ? kind % 5 : kind;
  call.store_segment = reader.Byte() == 0 ? 0 : kStoreSegment;
  call.attribute = reader.Byte();
  call.slot = reader.Byte();
  call.frame = reader.Byte() % 4;
  call.page = reader.Word();
  call.top = reader.Byte();
  call.left = reader.Byte();
  call.bottom = reader.Byte();
  call.right = reader.Byte();
  if (call.function == 0) {
    // Set-up does not test the segment; the editor's is never 0.
    call.store_segment = kStoreSegment;
    call.slot = reader.Word();
    call.frame = reader.Word();  // the limit
  }
  return call;
}

// The bytes of the two segments the store may touch, kept to compare a call's effect.
class Windows {
 public:
  void Take(const console::Memory& memory) {
    bytes_.resize(2 * kSegmentBytes);
    std::memcpy(bytes_.data(), Start(memory, kStoreSegment), kSegmentBytes);
    std::memcpy(bytes_.data() + kSegmentBytes, Start(memory, kVideoSegment), kSegmentBytes);
  }

  // Whether the two segments still hold what was taken, from a byte of the store on.
  bool Unchanged(const console::Memory& memory, uint32_t from = 0) const {
    return std::memcmp(bytes_.data() + from, Start(memory, kStoreSegment) + from,
                       kSegmentBytes - from) == 0 &&
           std::memcmp(bytes_.data() + kSegmentBytes, Start(memory, kVideoSegment),
                       kSegmentBytes) == 0;
  }

 private:
  static const uint8_t* Start(const console::Memory& memory, uint16_t segment) {
    return memory.data() + console::Memory::Linear(segment, 0);
  }

  std::vector<uint8_t> bytes_;
};

bool WithinPage(const Call& call) {
  const auto width = static_cast<uint8_t>(call.right - call.left + 1);
  const auto height = static_cast<uint8_t>(call.bottom - call.top + 1);
  return width <= 80 && height <= 25;
}

std::vector<uint8_t> RegionCells(const console::Memory& memory, const Call& call) {
  std::vector<uint8_t> cells;
  const auto width = static_cast<uint8_t>(call.right - call.left + 1);
  const auto height = static_cast<uint8_t>(call.bottom - call.top + 1);
  for (uint8_t row = 0; row < height; ++row) {
    uint16_t offset =
        screenlib::CellOffset(call.page, static_cast<uint16_t>(call.top + row), call.left);
    for (int byte = 0; byte < 2 * width; ++byte, ++offset) {
      cells.push_back(memory.Read8(kVideoSegment, offset));
    }
  }
  return cells;
}

class Store {
 public:
  explicit Store(const console::Memory& memory) : memory_(memory) {}
  uint16_t limit() const { return memory_.Read16(kStoreSegment, 0); }
  uint16_t count() const { return memory_.Read16(kStoreSegment, 2); }
  uint16_t place(uint32_t slot) const { return memory_.Read16(kStoreSegment, 4 * slot); }
  uint16_t capacity(uint32_t slot) const { return memory_.Read16(kStoreSegment, 4 * slot + 2); }

  void RequireInvariants() const {
    uint32_t slot = 1;
    for (; slot <= count() && place(slot) != 0; ++slot) {
      Require(capacity(slot) == 0 || uint32_t{place(slot)} + capacity(slot) - 1 <= limit(),
              "slot data lies at offsets up to the limit");
      if (slot < count() && place(slot + 1) != 0) {
        Require(place(slot + 1) == uint32_t{place(slot)} + capacity(slot),
                "a slot begins where the one before it ends");
      }
    }
    Require(slot > 1, "slot 1 has a place");
    for (; slot <= count(); ++slot) {
      Require(place(slot) == 0, "the slots with a place form one run from slot 1");
    }
  }

 private:
  const console::Memory& memory_;
};

// The state the calls are checked against: whether the store came from a set-up that
// leaves its table inside the store, and what each slot's last save took.
class Checker {
 public:
  Checker(const console::Memory& memory, Windows& windows_before)
      : memory_(memory), store_(memory), windows_before_(windows_before) {}

  void Before(const Call& call) {
    // A region larger than a page overruns its 16-bit byte count; the editor never asks
    // for one, so from then on only memory safety is checked.
    if (call.function == 1 && !WithinPage(call)) set_up_ = false;
    windows_before_.Take(memory_);
    if (set_up_ && call.function == 1) region_before_ = RegionCells(memory_, call);
  }

  void After(const Call& call, uint16_t status) {
    Require(std::ranges::find(kStatuses, status) != kStatuses.end(), "a documented status");
    if (call.function == 0) {
      AfterSetUp(status);
      return;
    }
    if (status != 0) {
      Require(windows_before_.Unchanged(memory_), "a refused call changes nothing");
      return;
    }
    if (!set_up_) return;
    store_.RequireInvariants();
    if (call.function == 1) saved_[call.slot] = {call, region_before_};
    if (call.function == 3) saved_.erase(call.slot);
    if (call.function == 2) RequireRestored(call);
  }

 private:
  struct Saved {
    Call call;
    std::vector<uint8_t> cells;
  };

  void AfterSetUp(uint16_t status) {
    saved_.clear();
    const uint32_t table_end = 4 + 4 * uint32_t{store_.count()};
    set_up_ = status == 0 && table_end <= store_.limit();
    if (status != 0) {
      // Only the limit word may have been written, for a count of 0.
      Require(windows_before_.Unchanged(memory_, 2), "a refused set-up writes at most the limit");
    }
    if (set_up_) store_.RequireInvariants();
  }

  void RequireRestored(const Call& call) {
    const auto found = saved_.find(call.slot);
    if (found == saved_.end()) return;
    const Call& saved = found->second.call;
    const bool same_region = saved.page == call.page && saved.top == call.top &&
                             saved.left == call.left && saved.bottom == call.bottom &&
                             saved.right == call.right;
    if (!same_region) return;
    Require(RegionCells(memory_, call) == found->second.cells,
            "a restore gives back what the slot saved");
  }

  const console::Memory& memory_;
  Store store_;
  bool set_up_ = false;
  std::map<uint16_t, Saved> saved_;
  Windows& windows_before_;
  std::vector<uint8_t> region_before_;
};

// Memory outside the two segments, as the console left it before any call.
class Outside {
 public:
  explicit Outside(const console::Memory& memory)
      : memory_(memory), snapshot_(memory.data(), memory.data() + console::Memory::kSize) {}

  bool Unchanged() const {
    uint32_t from = 0;
    for (uint16_t segment : {kStoreSegment, kVideoSegment}) {
      const uint32_t to = console::Memory::Linear(segment, 0);
      if (!Same(from, to)) return false;
      from = to + kSegmentBytes;
    }
    return Same(from, console::Memory::kSize);
  }

 private:
  bool Same(uint32_t from, uint32_t to) const {
    return std::memcmp(memory_.data() + from, snapshot_.data() + from, to - from) == 0;
  }

  const console::Memory& memory_;
  std::vector<uint8_t> snapshot_;
};

struct Machine {
  Machine() : headless(ScratchSetup("viewreel")), screen(headless.console()), outside(memory()) {
    screen.SetVideoSegment(kVideoSegment);
  }

  console::Memory& memory() { return headless.console().memory(); }

  void Reset(std::span<const uint8_t> image) {
    std::memset(memory().data() + console::Memory::Linear(kStoreSegment, 0), 0, kSegmentBytes);
    std::ranges::copy(image, memory().data() + console::Memory::Linear(kStoreSegment, 0));
    // Something to save: neighbouring cells of the video segment differ.
    for (uint32_t i = 0; i < kSegmentBytes; ++i) {
      memory().Write8(kVideoSegment, i, static_cast<uint8_t>(i * 7 + (i >> 8)));
    }
  }

  console::HeadlessConsole headless;
  ScreenLib screen;
  Outside outside;
  Windows windows;
};

}  // namespace

void WindowStoreInput(Input input) {
  static Machine machine;
  ByteReader reader(input);
  const auto image_bytes = static_cast<uint16_t>(reader.Word() % (ScreenLib::kWorkBufferBytes + 1));
  machine.Reset(reader.Take(image_bytes));
  Checker checker(machine.memory(), machine.windows);
  for (int i = 0; i < kMaxCalls && !reader.empty(); ++i) {
    const Call call = ReadCall(reader);
    checker.Before(call);
    uint16_t status = 0xFFFF;
    machine.screen.WindowStore(call.attribute, call.store_segment, call.function, call.page,
                               call.top, call.left, call.bottom, call.right, call.slot, call.frame,
                               status);
    checker.After(call, status);
  }
  Require(machine.outside.Unchanged(), "memory outside the two segments is untouched");
}

}  // namespace quarvel::fuzz
