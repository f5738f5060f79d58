#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// One line of the course-driver's language, read but not run: what to do and with what.
/// Reading needs nothing of the course, so the reader can be tried on any text by itself.
struct DriverCommand {
    enum class Kind {
        Device,
        Size,
        Seed,
        Mute,
        Boot,
        Quit,
        Help, // before boot (help, quit and mute at any time)
        Advance,
        Jump,
        Tap,
        TapXY,
        Press,
        Move,
        Release,
        Swipe,
        Pinch,
        Pan,
        Key,
        Resize,
        Type,
        Done,
        Online,
        Where,
        State,
        Parts,
        Shot
    };
    Kind kind = Kind::Boot;
    /// The word or text the command takes: device name, page id, part path, "left" or
    /// "right", key name, typed text, "on" or "off", file name, narration id or "all".
    QString text {};
    /// The numbers it takes: milliseconds, a point, offsets, a factor, a size, a seed.
    double a = 0, b = 0;

    /// Whether the command needs a booted course.
    bool needsBoot() const;
    /// The command's own word ("tapxy").
    QString word() const;
    /// A line that reads back as this very command.
    QString toLine() const;

    bool operator==(const DriverCommand&) const = default;
};

/// What one line says: a command, an error (a line the language does not hold), or
/// neither (an empty line or a comment).
struct DriverLine {
    std::optional<DriverCommand> command;
    QString error;
};

/// Reads one line of a driver script.
DriverLine readDriverLine(const QString& raw);

/// The device names the language knows, in the order the help lists them.
const QStringList& driverDeviceNames();
