#pragma once

#include <QLoggingCategory>

// The platform layer's logging categories, declared once; each is defined in StageLog.cpp.
Q_DECLARE_LOGGING_CATEGORY(lcText) ///< "stage.text": fonts and text boxes
Q_DECLARE_LOGGING_CATEGORY(lcGestures) ///< "stage.gestures"
Q_DECLARE_LOGGING_CATEGORY(lcArtwork) ///< "stage.artwork"
Q_DECLARE_LOGGING_CATEGORY(lcStorage) ///< "stage.storage"
Q_DECLARE_LOGGING_CATEGORY(lcSound) ///< "stage.sound"
Q_DECLARE_LOGGING_CATEGORY(lcTextInput) ///< "stage.textinput"
Q_DECLARE_LOGGING_CATEGORY(lcWebView) ///< "stage.webview"
Q_DECLARE_LOGGING_CATEGORY(lcProbe) ///< "stage.probe"
