#pragma once
// Reading packed values one after another from a file held in memory, as a byte file is read
// from its first byte on. Running past the end raises "Input past end of file", so a count that
// claims more than the file holds fails instead of reading zeros.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/vb/archive.h"

namespace keldar {

class FileImage {
public:
    explicit FileImage(const std::string& bytes, std::size_t start = 0) : bytes_(bytes), pos_(start) {}

    template <class T>
    void read(T& v) {
        Source src{&bytes_, pos_};
        vb::Unpacker u(&pull, &src, SIZE_MAX);
        u("", v);
        if (u.realBytes() < u.consumed()) vb::raise(vb::errInputPastEnd);
        pos_ += u.consumed();
    }
    template <class T>
    T read() {
        T v{};
        read(v);
        return v;
    }
    // 0-based offset of the next byte.
    std::size_t position() const { return pos_; }
    void seek(std::size_t offset) { pos_ = offset; }
    std::size_t size() const { return bytes_.size(); }
    std::size_t remaining() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

private:
    struct Source {
        const std::string* bytes;
        std::size_t start;
    };
    static std::size_t pull(void* ctx, std::size_t offset, std::uint8_t* dst, std::size_t n) {
        auto* s = static_cast<Source*>(ctx);
        std::size_t at = s->start + offset;
        std::size_t have = at < s->bytes->size() ? s->bytes->size() - at : 0;
        std::size_t take = have < n ? have : n;
        if (take) std::memcpy(dst, s->bytes->data() + at, take);
        if (take < n) std::memset(dst + take, 0, n - take);
        return take;
    }
    const std::string& bytes_;
    std::size_t pos_;
};

}  // namespace keldar
