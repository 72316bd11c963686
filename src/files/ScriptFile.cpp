// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ScriptFile.h"

#include "files/DoorKeys.h"
#include "files/ScratchFile.h"
#include "files/WholeFile.h"

#include <QStringDecoder>

#include <string>

namespace
{

// Puts a script into a file, either in place of what is there or after it. SaveScript reads the
// file first, and the read status decides whether it creates, refuses or goes on. Bytes read then
// serve twice: as the text to append to, and as proof for SaveWholeFile that the file is still the
// one read.
bool EndsLine(std::string_view bytes)
{
    return bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
}

} // namespace

bool IsUnicodeText(std::string_view bytes)
{
    for (const std::string_view mark : {std::string_view("\xEF\xBB\xBF"),
                                        std::string_view("\xFF\xFE"), std::string_view("\xFE\xFF")})
        if (bytes.substr(0, mark.size()) == mark)
            return true;
    // Russian Windows-1251 text seldom passes as UTF-8: "да" is E4 E0, and E4 needs a continuation
    // byte that E0 is not. Pure ASCII does pass, hence the search for a Cyrillic letter below.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (utf8.hasError())
        return false;
    for (const QChar ch : text)
        if (ch.unicode() >= 0x0400 && ch.unicode() <= 0x04FF)
            return true;
    return false;
}

std::optional<FileError> SaveScript(const QString& path, std::string_view script, ScriptWrite how)
{
    FileContent file = ReadWholeFile(path);
    switch (file.status) {
    case FileReadStatus::Missing:
        if (const std::error_code error = SaveWholeFile(file.target, script, std::nullopt))
            return SaveFailed(path, error, BackupPathOf(file.target));
        return std::nullopt;
    case FileReadStatus::NotRegular:
        return SaveFailed(path, make_error_code(FileErrc::NotRegularFile), QString());
    case FileReadStatus::Failed:
        return SaveFailed(path, file.cause, QString());
    case FileReadStatus::Read:
        break;
    }
    std::string bytes;
    if (how == ScriptWrite::Append) {
        if (IsUnicodeText(file.bytes))
            return FileError{QString::fromUtf8("Скрипт не дописан в %1: файл в кодировке Юникода "
                                               "(UTF-8 или UTF-16), а скрипт в Windows-1251. "
                                               "Сохраните скрипт в другой файл или замените этот")
                                 .arg(ShownPath(path)),
                             {},
                             QString()};
        bytes = file.bytes;
        // An empty file counts as ended, so the script does not start after a blank line; "a"
        // becomes "a", CR LF, script.
        if (!EndsLine(bytes))
            bytes += "\r\n";
        bytes += script;
    } else {
        bytes = script;
    }
    if (const std::error_code error = SaveWholeFile(file.target, bytes, file.bytes))
        return SaveFailed(path, error, BackupPathOf(file.target));
    return std::nullopt;
}
