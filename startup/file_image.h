#pragma once
// Files held in memory. FileImage reads packed values one after another, as a byte file is read
// from its first byte on; running past the end raises "Input past end of file", so a count that
// claims more than the file holds fails instead of reading zeros. RecordImage is a record file.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "platform/vb/archive.h"

namespace keldar {

namespace detail {
// The bytes an Unpacker reads from: an image from a start offset, zeros past its end.
struct ImageSource {
    const std::string* bytes;
    std::size_t start;
    static std::size_t pull(void* ctx, std::size_t offset, std::uint8_t* dst, std::size_t n) {
        auto* s = static_cast<ImageSource*>(ctx);
        const std::size_t at = s->start + offset;
        std::size_t have = at < s->bytes->size() ? s->bytes->size() - at : 0;
        std::size_t take = have < n ? have : n;
        if (take) std::memcpy(dst, s->bytes->data() + at, take);
        if (take < n) std::memset(dst + take, 0, n - take);
        return take;
    }
};
}  // namespace detail

class FileImage {
public:
    explicit FileImage(const std::string& bytes, std::size_t start = 0) : bytes_(bytes), pos_(start) {}

    template <class T>
    void read(T& v) {
        detail::ImageSource src{&bytes_, pos_};
        vb::Unpacker u(&detail::ImageSource::pull, &src, SIZE_MAX);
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
    const std::string& bytes_;
    std::size_t pos_;
};

// A record file held in memory, read and written as the file statements do it: record r (from 1)
// at byte (r - 1) x the record length; a record read past the end gives zeros, a value longer
// than its record is "Bad record length", and a record written past the end grows the image to
// hold the whole record. A file built or read this way takes one write or one read.
class RecordImage {
public:
    explicit RecordImage(int recordLength, std::string bytes = {}) : len_(recordLength), bytes_(std::move(bytes)) {}

    template <class T>
    void get(long record, T& v) const {
        detail::ImageSource src{&bytes_, offsetOf(record)};
        vb::Unpacker u(&detail::ImageSource::pull, &src, static_cast<std::size_t>(len_));
        u("", v);
    }
    // The value in a record, returned. Out of line: inlined into a long caller, GCC takes the
    // image's short-string buffer for uninitialised.
    template <class T>
    [[gnu::noinline]] T value(long record) const {
        T v{};
        get(record, v);
        return v;
    }
    template <class T>
    void put(long record, const T& v) {
        const std::size_t at = offsetOf(record);
        vb::Packer p;
        p("", v);
        if (p.out.size() > static_cast<std::size_t>(len_)) vb::raise(vb::errBadRecordLength);
        if (bytes_.size() < at + static_cast<std::size_t>(len_))
            bytes_.resize(at + static_cast<std::size_t>(len_), '\0');
        if (!p.out.empty()) std::memcpy(bytes_.data() + at, p.out.data(), p.out.size());
    }
    // The records the image holds (a partial last record counts).
    long records() const {
        return static_cast<long>((bytes_.size() + static_cast<std::size_t>(len_) - 1) / static_cast<std::size_t>(len_));
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::size_t offsetOf(long record) const {
        if (record < 1) vb::raise(vb::errBadRecordNumber);
        return static_cast<std::size_t>(record - 1) * static_cast<std::size_t>(len_);
    }
    int len_;
    std::string bytes_;
};

}  // namespace keldar
