#include "StageLog.h"

Q_LOGGING_CATEGORY(lcText, "stage.text", QtWarningMsg)
Q_LOGGING_CATEGORY(lcGestures, "stage.gestures", QtWarningMsg)
Q_LOGGING_CATEGORY(lcArtwork, "stage.artwork", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStorage, "stage.storage", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSound, "stage.sound", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTextInput, "stage.textinput", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWebView, "stage.webview", QtWarningMsg)
Q_LOGGING_CATEGORY(lcProbe, "stage.probe", QtWarningMsg)
