#pragma once

#include <QObject>
#include <QString>

#include "sound/SoundTable.h"

namespace blotix {

class SoundOutput;
class SoundPlaces;

// The sounds of the chat window's twenty buttons: for each a file in a sounds folder and a
// hint. The chat window's buttons show it, the options dialog's Sound page edits it, and the
// INI file keeps it between runs.
class SoundBoard : public QObject {
    Q_OBJECT

public:
    // places: where the sounds and the INI file lie; output: where the sounds are preloaded.
    // Both outlive the board.
    SoundBoard(const SoundPlaces& places, SoundOutput& output, QObject* parent = nullptr);

    const SoundPlaces& places() const { return places_; }
    // The full path of sound n's file (1 <= n <= SoundButtonCount), in the person's own sounds
    // folder or the program's.
    QString file(int n) const { return entries_[n - 1].file; }
    QString hint(int n) const { return entries_[n - 1].hint; }
    // Gives sound n a file and a hint. The file is a bare name, looked up where the places say,
    // or a path, whose file is first taken into the person's own sounds folder.
    // @return false where that copy failed; sound n then stays as it was.
    bool set(int n, const QString& file, const QString& hint);

    // Fills every sound from the INI file, defaults where it holds none, and has the output
    // load the files ahead of their first playing.
    void load();
    // Writes every sound into the INI file ("Save All"). The file that was to be written comes
    // back in failedFile when it could not be; it is then unchanged.
    bool save(QString& failedFile) const;

signals:
    // Sound n got another file or hint.
    void changed(int n);

private:
    const SoundPlaces& places_;
    SoundOutput& output_;
    SoundTable entries_;  // files as full paths
};

}  // namespace blotix
