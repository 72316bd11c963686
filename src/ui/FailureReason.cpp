// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FailureReason.h"

#include <cerrno>
#include <cstring>
#include <map>

namespace
{

// Turns the cause held in a FileError into one Russian text for the user. FailureReason looks at
// the cause's category first: the program's own codes are worded in its switch, some with the
// backup's path filled in, and any other cause goes by its number to SystemReason. That looks the
// number up in a fixed table and falls back to a sentence with the error's name or number. No
// cause, or an own code without a case, gives an empty text.
QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Every error a read or a save can meet has its own sentence; any other gets a neutral one with
// the error's name, never the system's own text, which follows the system's language.
QString SystemReason(int error)
{
    // Built once, on the first call. On Linux EAGAIN has the number of EWOULDBLOCK, and ENOTSUP
    // that of EOPNOTSUPP, so one row serves both names. Of two rows with an equal number the map
    // keeps just one, and the compiler says nothing.
    static const std::map<int, const char*> reasons = {
        {ENOSPC, "На диске не осталось места."},
        {EDQUOT, "На диске не осталось места."},
        {EACCES, "Нет прав на запись в этот файл или в его папку."},
        {EPERM, "Нет прав на запись в этот файл или в его папку."},
        {EROFS, "Файловая система доступна только для чтения."},
        {EFBIG, "Файл получился бы слишком большим для этого диска."},
        {EBUSY, "Файл занят другой программой."},
        {EWOULDBLOCK, "Файл занят другой программой."},
        {ETXTBSY, "Файл занят: это запущенная программа."},
        {ENOENT, "Папки файла больше нет."},
        {ENOTDIR, "Папки файла больше нет."},
        {ELOOP, "Ссылки на файл образуют петлю."},
        {EIO, "Ошибка ввода-вывода: диск не принял данные."},
        {ENAMETOOLONG, "Имя файла или путь к нему слишком длинные."},
        {EISDIR, "На месте файла папка."},
        {EEXIST, "Файл с таким именем уже есть."},
        {EXDEV, "Файл нельзя перенести на другой диск."},
        {EMLINK, "У файла или папки слишком много ссылок."},
        {EMFILE, "Открыто слишком много файлов."},
        {ENFILE, "Открыто слишком много файлов."},
        {ENOMEM, "Не хватает памяти."},
        {EINVAL, "Файловая система не принимает такое имя или такое действие."},
        {EOPNOTSUPP, "Файловая система не поддерживает нужное действие."},
        {ENXIO, "Устройство файла недоступно."},
        {ENODEV, "Устройство файла недоступно."},
        {ESTALE, "Файл на сетевом диске больше недоступен."},
        {ENOLCK, "Файл нельзя заблокировать на время записи."},
        {EOVERFLOW, "Файл слишком велик."},
        {EINTR, "Запись прервана."},
        {ETIMEDOUT, "Сетевой диск не ответил вовремя."},
    };
    const auto found = reasons.find(error);
    if (found != reasons.end())
        return Text(found->second);
    // A glibc extension: it gives the constant's name, which no locale translates, or null for a
    // number it doesn't know. EPIPE, not in the table, ends the sentence with "EPIPE"; an unknown
    // 9999 ends it with "с кодом 9999".
    const char* name = strerrorname_np(error);
    return Text("Система сообщила об ошибке %1.")
        .arg(name ? QString::fromLatin1(name) : Text("с кодом %1").arg(error));
}

} // namespace

QString FailureReason(const FileError& error)
{
    if (!error.cause)
        return {};
    // The category is compared before the value is read, since the same number can mean one thing
    // among the program's codes and another in errno.
    if (error.cause.category() == FileErrorCategory()) {
        // Without a default label, a compiler that checks switches over enums can report a new
        // FileErrc value that has no sentence yet.
        switch (static_cast<FileErrc>(error.cause.value())) {
        case FileErrc::ChangedMeanwhile:
            return Text("Файл изменён другой программой после того, как Kelvaro его прочитал. "
                        "Ничего не записано.");
        case FileErrc::ReadOnlyFile:
            return Text("Файл только для чтения.");
        case FileErrc::NotRegularFile:
            return Text("Это не обычный файл.");
        case FileErrc::TooLarge:
            return Text("Файл слишком велик для шаблона или проекта.");
        case FileErrc::NotDecodable:
            return Text("Файл помечен как UTF-16, но его содержимое не в UTF-16: прочитать его "
                        "нельзя.");
        case FileErrc::BackupInTheWay:
            return Text("Рядом с файлом лежит копия, оставшаяся от прерванного сохранения (%1). "
                        "Проверьте файл и уберите копию.")
                .arg(error.backup);
        // The path is named only when there is one; with `backup` empty the second sentence would
        // point the user to nowhere.
        case FileErrc::RestoreFailed:
            return error.backup.isEmpty()
                       ? Text("Запись прервалась, и прежнее содержимое вернуть не удалось: файл "
                              "может быть повреждён.")
                       : Text("Запись прервалась, и прежнее содержимое вернуть не удалось: оно "
                              "сохранено в %1.")
                             .arg(error.backup);
        case FileErrc::ForeignLink:
            return Text("Путь ведёт через ссылку, которую другой пользователь оставил в общей "
                        "папке. Kelvaro по таким ссылкам не переходит: ничего не прочитано и не "
                        "записано.");
        case FileErrc::BackupNameTaken:
            return Text("Место для резервной копии рядом с файлом (%1) занято чужим файлом, "
                        "папкой или ссылкой. Ничего не записано. Уберите его или попросите "
                        "об этом владельца папки.")
                .arg(error.backup);
        }
        // An own code that matched no case ends here, not in SystemReason, which would read its
        // number as an errno value.
        return {};
    }
    // Relies on the cause being numbered like errno, as the standard generic category is, and the
    // system category on Linux.
    return SystemReason(error.cause.value());
}
