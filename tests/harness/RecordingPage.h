#pragma once

#include "CoursePage.h"

#include "artwork/Registry.h"

#include <QStringList>

/// A page that writes every signal it hears into a shared log as "<page id>:<signal>", so a
/// scenario can check what reached which page and in what order.
class RecordingPage : public course::CoursePage {
public:
    RecordingPage(QString id, QStringList* log)
        : course::CoursePage(QStringLiteral("TestPage"))
        , m_id(std::move(id))
        , m_log(log)
    {
    }

    /// Puts a recording page under each of these page ids, from the next jump on.
    static void install(const QStringList& ids, QStringList* log)
    {
        for (const QString& id : ids)
            stage::Registry::instance().add(
                "_" + id, [id, log] { return std::make_shared<RecordingPage>(id, log); });
    }

protected:
    void onSetUp() override
    {
        *m_log << m_id + ":setUp";
        for (const QString& type :
            { ArrangeStage, MediaStop, PageReady, CuePoint, AudioStop, NextPage })
            addEventListener(type, this, type.toStdString(),
                [this](stage::Event& e) { *m_log << m_id + ":" + e.type(); });
    }

private:
    QString m_id;
    QStringList* m_log;
};
