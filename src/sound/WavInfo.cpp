/*
 * Reads the format and the data length of a WAV file. It checks the 12-byte RIFF/WAVE preamble,
 * then walks the chunks in order. It takes channels, rate and bits per sample from "fmt " and the
 * length from "data". `durationMs` turns those figures into playing time.
 */
#include "sound/WavInfo.h"

#include <QFile>
#include <QtEndian>

namespace blotix {

qint64 WavInfo::durationMs() const
{
    // Bytes per sample are rounded up to whole bytes, so 12-bit samples count as 2.
    const qint64 bytesPerSecond = qint64(sampleRate) * channels * ((bitsPerSample + 7) / 8);
    if (bytesPerSecond <= 0)
        return 0;
    // This is a ceiling division. At 44100 Hz, stereo and 16-bit, one second is 176400 bytes, and
    // 176401 data bytes give 1001 ms.
    return (dataBytes * 1000 + bytesPerSecond - 1) / bytesPerSecond;
}

bool readWavInfo(const QString& path, WavInfo& info)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return false;
    bool haveFormat = false;
    // Chunks follow one another, each an id, a little-endian size and the data, padded to an
    // even length. A bounded number of chunks keeps a broken file from looping long.
    for (int chunks = 0; chunks < 64; ++chunks) {
        const QByteArray head = file.read(8);
        if (head.size() != 8)
            return false;
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + 4);
        const QByteArray id = head.left(4);
        if (id == "fmt ") {
            // Channels (offset 2), rate (offset 4) and bits (offset 14) all lie within the first
            // 16 bytes. A longer fmt chunk is skipped by the seek below.
            const QByteArray format = file.read(qMin<quint32>(size, 16));
            if (format.size() < 16)
                return false;
            info.channels = qFromLittleEndian<quint16>(format.constData() + 2);
            info.sampleRate = int(qFromLittleEndian<quint32>(format.constData() + 4));
            info.bitsPerSample = qFromLittleEndian<quint16>(format.constData() + 14);
            haveFormat = true;
            // After the 16-byte read, `pos() - 16` is the chunk's start. Adding `size` and the pad
            // byte for an odd size reaches the next chunk header.
            if (!file.seek(file.pos() - 16 + size + (size & 1)))
                return false;
        } else if (id == "data") {
            // The length is clamped to the bytes actually left in the file, so a truncated file
            // does not overstate its duration.
            info.dataBytes = qMin<qint64>(size, file.size() - file.pos());
            // A data chunk that comes before any fmt chunk gives false.
            return haveFormat;
        } else if (!file.seek(file.pos() + size + (size & 1))) {
            return false;
        }
    }
    return false;
}

}  // namespace blotix
