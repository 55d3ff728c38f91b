#pragma once

#include <QByteArray>

#include <initializer_list>

// Standard MIDI Files built byte by byte, for the reader's tests and the fuzz target's seeds.
namespace lumeko::testing::smf {

inline QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (const int value : values)
        result.append(char(value));
    return result;
}

inline QByteArray bigEndian(quint32 value, int count) {
    QByteArray result;
    for (int i = count - 1; i >= 0; --i)
        result.append(char((value >> (8 * i)) & 0xff));
    return result;
}

inline QByteArray variableLength(quint32 value) {
    QByteArray result(1, char(value & 0x7f));
    while (value >>= 7)
        result.prepend(char(0x80 | (value & 0x7f)));
    return result;
}

inline QByteArray header(int format, int tracks, int division = 480) {
    return "MThd" + bigEndian(6, 4) + bigEndian(quint32(format), 2) +
           bigEndian(quint32(tracks), 2) + bigEndian(quint32(division), 2);
}

inline QByteArray chunk(const char* type, const QByteArray& data) {
    return QByteArray(type, 4) + bigEndian(quint32(data.size()), 4) + data;
}

inline QByteArray track(const QByteArray& events) {
    return chunk("MTrk", events);
}

// One event: the delta time, then its bytes as given (a running-status event leaves out
// the status byte).
inline QByteArray event(quint32 delta, std::initializer_list<int> values) {
    return variableLength(delta) + bytes(values);
}

inline QByteArray on(quint32 delta, int channel, int note, int velocity = 100) {
    return event(delta, {0x90 | channel, note, velocity});
}

inline QByteArray off(quint32 delta, int channel, int note) {
    return event(delta, {0x80 | channel, note, 64});
}

inline QByteArray meta(quint32 delta, int type, const QByteArray& data) {
    return variableLength(delta) + bytes({0xff, type}) + variableLength(quint32(data.size())) +
           data;
}

inline QByteArray endOfTrack(quint32 delta = 0) {
    return meta(delta, 0x2f, {});
}

inline QByteArray tempo(quint32 delta, quint32 microsecondsPerQuarter) {
    return meta(delta, 0x51, bigEndian(microsecondsPerQuarter, 3));
}

// A format 0 file of one track with these events and an end of track.
inline QByteArray singleTrack(const QByteArray& events, int division = 480) {
    return header(0, 1, division) + track(events + endOfTrack());
}

} // namespace lumeko::testing::smf
