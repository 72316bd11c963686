// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FailureReason.h"

#include <cerrno>

namespace
{

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString SystemReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return Text("На диске не осталось места.");
    case EACCES:
    case EPERM:
        return Text("Нет прав на запись в этот файл или в его папку.");
    case EROFS:
        return Text("Файловая система доступна только для чтения.");
    case EFBIG:
        return Text("Файл получился бы слишком большим для этого диска.");
    case EBUSY:
    case EWOULDBLOCK:
        return Text("Файл занят другой программой.");
    case ENOENT:
    case ENOTDIR:
        return Text("Папки файла больше нет.");
    case ELOOP:
        return Text("Ссылки на файл образуют петлю.");
    case EIO:
        return Text("Ошибка ввода-вывода: диск не принял данные.");
    default:
        return QString::fromLocal8Bit(std::generic_category().message(error).c_str());
    }
}

} // namespace

QString FailureReason(const FileError& error)
{
    if (!error.cause)
        return {};
    if (error.cause.category() == FileErrorCategory()) {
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
        return {};
    }
    return SystemReason(error.cause.value());
}
