#pragma once
// config.ini: the launcher's memory of the last chosen game, one quoted line.
//
// The file is Windows-1251, as an old editor would save it. A path that Windows-1251 cannot
// hold (a Linux file name may hold any character), or that holds a double quote or a line
// break, is written instead as UTF-8 after a byte order mark, which a Windows-1251 file of
// ours never starts with; the reader takes everything between the first and the last double
// quote of such a file, so the path comes back unchanged.
#include <QByteArray>
#include <QString>

namespace talewisp::app {

// A portable copy: the program's folder is the player's own, writable and not under a system
// prefix such as /usr or /opt (where an installed program lives, writable for root).
bool IsPortableCopy(const QString& programDir);

// Beside the program for a portable copy; otherwise (an installed program) in the per-user
// configuration folder.
QString ConfigPath(const QString& programDir, const QString& userConfigDir);
QString DefaultConfigPath();

// The first value of the file's bytes: a quoted value runs to the next double quote; an
// unquoted one to the first comma or the end of the line, without its outer blanks. An
// empty or malformed file gives the empty string.
QString ReadFirstValue(const QByteArray& bytes);

// The bytes written for `fileName`: the quoted path and CR LF.
QByteArray ConfigLine(const QString& fileName);

// The remembered path; empty when the file is missing, unreadable, holds no value, or is no
// regular file of a config's size.
QString ReadConfig(const QString& path);

// Rewrites the file atomically: if anything fails, the previous file stays as it was and
// false is returned.
bool WriteConfig(const QString& path, const QString& fileName);

}  // namespace talewisp::app
