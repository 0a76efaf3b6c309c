#ifndef QUARVEL_CONSOLE_PC_MEMORY_H_
#define QUARVEL_CONSOLE_PC_MEMORY_H_

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace quarvel::console {

// Well-known places of the emulated PC's memory.
inline constexpr uint16_t kColourVideoSegment = 0xB800;
inline constexpr uint16_t kMonoVideoSegment = 0xB000;
inline constexpr uint16_t kBiosDataSegment = 0x0040;
inline constexpr uint16_t kEquipmentWordOffset = 0x0010;
inline constexpr uint16_t kCrtBasePortOffset = 0x0063;

// The flat 1 MiB of an 8086: every segment:offset wraps at 1 MiB, so no address that a
// program computes or reads from a file can reach outside this array.
class Memory {
 public:
  static constexpr uint32_t kSize = 1u << 20;

  static constexpr uint32_t Linear(uint16_t segment, uint32_t offset) {
    return (uint32_t{segment} * 16u + offset) & (kSize - 1);
  }

  uint8_t Read8(uint16_t segment, uint32_t offset) const { return bytes_[Linear(segment, offset)]; }
  void Write8(uint16_t segment, uint32_t offset, uint8_t value) {
    bytes_[Linear(segment, offset)] = value;
  }
  uint16_t Read16(uint16_t segment, uint32_t offset) const {
    return static_cast<uint16_t>(Read8(segment, offset) | Read8(segment, offset + 1) << 8);
  }
  void Write16(uint16_t segment, uint32_t offset, uint16_t value) {
    Write8(segment, offset, static_cast<uint8_t>(value));
    Write8(segment, offset + 1, static_cast<uint8_t>(value >> 8));
  }

  // Raw access for displays and block copies; callers wrap addresses with Linear().
  const uint8_t* data() const { return bytes_.get(); }
  uint8_t* data() { return bytes_.get(); }

 private:
  struct Free {
    void operator()(uint8_t* bytes) const { std::free(bytes); }
  };
  // Zeroed pages from the system: only the parts a program touches take up memory.
  static uint8_t* ZeroedBytes() {
    void* bytes = std::calloc(kSize, 1);
    if (bytes == nullptr) throw std::bad_alloc();
    return static_cast<uint8_t*>(bytes);
  }

  std::unique_ptr<uint8_t[], Free> bytes_{ZeroedBytes()};
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PC_MEMORY_H_
