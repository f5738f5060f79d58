#pragma once

#include "ArtworkSpec.h"
#include "display/DisplayObject.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace stage {

class Clip;

/// The symbol library: symbols read from the JSON files of the artwork folder, and the
/// clips, buttons and parts made from them. A symbol whose name is a registered class is
/// made by that class. Bad or missing artwork never crashes and never gives a silently
/// empty object: it is listed in errors() and shown as a marked placeholder naming it.
class ArtworkLibrary {
public:
    static ArtworkLibrary& instance();

    /// Loads every *.json of a folder; picture paths are relative to that folder.
    bool loadFolder(const QString& folder);
    /// Loads the files of a folder named in `first` now and the others at the first need:
    /// a symbol asked for that the files loaded do not hold, a part placing one, or the
    /// whole library or its errors asked for. A program that shows a few symbols at its
    /// start does not read the rest before its first frame. The colours the files share are
    /// to be defined in the first ones; a colour of a later file never replaces a known one.
    /// Tells whether the files loaded now had no error.
    bool loadFolder(const QString& folder, const QStringList& first);
    /// Loads what is still waiting; tells whether it had no error.
    bool loadPending();
    /// The files not loaded yet.
    int pendingFiles() const;
    /// Loads one symbol file given as text (tests, tools).
    bool loadJson(const QByteArray& json, const QString& fileName, const QString& pictureRoot);
    void clear();

    bool has(const QString& symbol) { return find(symbol) != m_symbols.end(); }
    std::shared_ptr<const SymbolSpec> symbol(const QString& name);
    QStringList symbolNames();
    const std::vector<ArtworkError>& errors();

    /// A new object of a symbol: a registered class, a button, or a clip on frame 1.
    DisplayObjectPtr create(const QString& symbol);
    /// Gives a clip the frames of a symbol (the binder behind `Clip(symbol)`).
    void bind(Clip& clip, const QString& symbol);

private:
    struct Entry {
        std::shared_ptr<const SymbolSpec> spec;
        QString pictureRoot;
    };
    using Symbols = std::map<QString, Entry>;

    ArtworkLibrary();
    /// Reads and parses files of one folder, in name order, side by side.
    void loadFiles(const QString& folder, const QStringList& files, bool replaceColours);
    /// A symbol, looked for in the files still waiting too.
    Symbols::iterator find(const QString& symbol);
    bool add(std::vector<SymbolSpec> symbols, const QString& pictureRoot);
    void crossCheck();
    DisplayObjectPtr createPart(const PartSpec& part, const QString& pictureRoot);
    DisplayObjectPtr createButton(const SymbolSpec& spec, const QString& pictureRoot);
    void showError(Clip& clip, const ArtworkError& error);
    /// Why a symbol must not be built now: it reaches itself through its parts, or it is
    /// being built already further out. Reported, and empty when it may be built.
    std::optional<ArtworkError> refuseCycle(const QString& symbol);
    void report(const ArtworkError& error);

    Symbols m_symbols;
    struct Pending {
        QString folder;
        QStringList files;
    };
    std::vector<Pending> m_pending;
    std::set<QString> m_read; // the files read so far, by path
    QHash<QString, QColor> m_palette;
    std::vector<ArtworkError> m_errors;
    // Symbols that reach themselves through their parts: shown as an error, never built.
    std::set<QString> m_cyclic;
    // Symbols being built right now, outermost first. A class that makes, in code, a symbol
    // whose artwork places the class again closes a cycle that the files alone do not show.
    // Classes made on the way are listed too (`binds` false), to name the whole path.
    struct Building {
        QString symbol;
        bool binds;
    };
    std::vector<Building> m_building;
};

} // namespace stage
