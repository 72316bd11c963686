// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileError.h"

#include <cerrno>

namespace
{

// Gives the program's own failure reasons an error category, so they travel in the same
// std::error_code as the system's errno values and compare directly with a FileErrc. A code made
// from a FileErrc carries this category, one made from errno the generic one.
class FileCategory : public std::error_category
{
public:
    const char* name() const noexcept override { return "kelvaro-file"; }
    std::string message(int code) const override
    {
        switch (static_cast<FileErrc>(code)) {
        case FileErrc::ChangedMeanwhile:
            return "the file was changed by another program";
        case FileErrc::ReadOnlyFile:
            return "the file is read-only";
        case FileErrc::NotRegularFile:
            return "not a regular file";
        case FileErrc::TooLarge:
            return "the file is too large";
        case FileErrc::NotDecodable:
            return "the file is marked UTF-16 but is no UTF-16";
        case FileErrc::BackupInTheWay:
            return "a backup of an interrupted save lies beside the file";
        case FileErrc::RestoreFailed:
            return "the old content could not be put back";
        case FileErrc::ForeignLink:
            return "the path goes through a link another user made in a shared folder";
        case FileErrc::BackupNameTaken:
            return "something that is no backup of Kelvaro's lies where the backup goes";
        }
        // Reached for a number outside FileErrc, such as 0, as the reasons start at 1.
        return "unknown";
    }
};

} // namespace

const std::error_category& FileErrorCategory()
{
    // Categories compare by address, so all codes must share this one object.
    static const FileCategory category;
    return category;
}

std::error_code make_error_code(FileErrc code)
{
    return {static_cast<int>(code), FileErrorCategory()};
}

std::error_code LastSystemError()
{
    // Call it right after the failed call, before another can overwrite errno.
    return {errno, std::generic_category()};
}
