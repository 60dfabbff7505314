// Paths between the window system's strings and the file layer. The file
// layer keeps a path as the file system spells it (its bytes); a dialog's
// path becomes those bytes, and those bytes become what a dialog shows,
// only through here.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

namespace tw::qt {

inline QString FromFileName(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

inline std::string ToFileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace tw::qt
