#pragma once

#include "device/Storage.h"

namespace stage::device {

/// App-private files in one folder: by default the app's data folder
/// (QStandardPaths::AppDataLocation), found when the storage is made, so the organisation and
/// application names must be set before. Writes go through QSaveFile: a new content replaces
/// the old one whole or not at all. The folder is made on the first write.
class QtStorage : public Storage {
public:
    QtStorage();
    explicit QtStorage(const QString& folder);

    QString folder() const { return m_folder; }

    bool exists(const QString& name) const override;
    QString readAll(const QString& name) const override;
    bool writeAll(const QString& name, const QString& text) override;

private:
    QString pathOf(const QString& name) const;

    QString m_folder;
};

} // namespace stage::device
