#pragma once
// SHA-256 (FIPS 180-4), for comparing data tracks without keeping them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace verify {

class Sha256 {
public:
    Sha256();
    void Add(const unsigned char* data, size_t n);
    std::string Hex(); // finishes; lower-case hexadecimal

private:
    void Block(const unsigned char* p);
    uint32_t h_[8];
    unsigned char buffer_[64];
    size_t used_ = 0;
    uint64_t total_ = 0;
};

} // namespace verify
