/*
 * Serves reads from one window of bytes, which Refill replaces with the next stretch of the file
 * once used up; a text is a single window that is never replaced.
 */
#include "runtime/engine/field_source.h"

#include <algorithm>
#include <cstring>

#include "framework/file.h"

CFieldSource::CFieldSource(CStreamFile& file, int64_t end)
    : file_(&file), end_(end), base_(file.GetPosition()), data_(buffer_)
{
}

void CFieldSource::Skip(int64_t count)
{
    const int64_t target = Position() + std::max<int64_t>(count, 0);
    // With base_ 100 and size_ 50, target 150 still lands here: at_ becomes 50 and the next read
    // refills from 150.
    if (target <= base_ + static_cast<int64_t>(size_)) {
        at_ = static_cast<size_t>(target - base_);
        return;
    }
    if (!file_) {   // a text ends where it ends
        at_ = size_;
        return;
    }
    // The seek waits for Refill, which adds size_ to base_, so size_ must be 0 here.
    base_ = target;
    size_ = at_ = 0;
}

size_t CFieldSource::Read(void* out, size_t count)
{
    char* to = static_cast<char*>(out);
    size_t done = 0;
    while (done < count) {
        if (at_ == size_ && !Refill()) break;
        const size_t piece = std::min(count - done, size_ - at_);
        std::memcpy(to + done, data_ + at_, piece);
        at_ += piece;
        done += piece;
    }
    return done;
}

bool CFieldSource::Refill()
{
    if (!file_) return false;
    // Callers come with at_ equal to size_, so Position() stays the same even if the refill fails.
    base_ += static_cast<int64_t>(size_);
    size_ = at_ = 0;
    if (base_ >= end_ || file_->Seek(base_, CStreamFile::FromBegin) != base_) return false;
    const size_t wanted = static_cast<size_t>(std::min<int64_t>(sizeof buffer_, end_ - base_));
    size_ = file_->Read(buffer_, wanted);
    return size_ > 0;
}
