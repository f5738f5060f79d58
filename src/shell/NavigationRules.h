#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace course {

/// The chapter rules of the bars, as plain functions of the screen and the current entry.
namespace navigation {
/// The eight flag names, in the order the lock switches them off.
const QStringList& flagNames();
/// The six bar buttons, left to right.
const QStringList& barButtons();

/// The screen's long side is at least 16/9 of its short side.
bool wideScreen(std::uint32_t w, std::uint32_t h);

/// What the end of a transition or a narration switches on for the entry `target`, in
/// order; nothing is switched off and "navNEXT" never on.
QStringList freedFlags(
    const QString& target, int currentIndex, const QString& prevIndex, std::uint32_t quizNumb);
} // namespace navigation

} // namespace course
