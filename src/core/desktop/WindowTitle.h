#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace lumeko {

// The main window's title, the one place that composes it. Each feature sets its own part
// and the window shows the text: the program's name and version, then, separated by two
// blanks, the song's name and the tempo when a feature sets them, and last the practice
// progress while a practice runs or else the tip of the key played last.
class WindowTitle : public QObject {
    Q_OBJECT

public:
    explicit WindowTitle(QObject* parent = nullptr);

    // The load step: the program's name is followed by its version from now on ("Lumeko "
    // until then).
    void showVersion();
    // A key sounded: its tip. An empty tip is a release, which leaves the gap after the
    // version, as the title has always read after a key.
    void setKeyTip(const QString& tip);
    // The progress of the practice in progress ("练习 3/24"); it takes the key tip's place.
    void setPracticeProgress(const QString& progress);
    // Practice is over: the title starts again from the version alone.
    void endPractice();
    // The song's name and the tempo as their features word them; empty leaves them out.
    void setSongName(const QString& name);
    void setTempo(const QString& tempo);

    const QString& text() const { return text_; }

signals:
    void changed(const QString& text);

private:
    void compose();

    QString version_;
    QString songName_;
    QString tempo_;
    // None until a key has sounded, and again from the end of a practice.
    std::optional<QString> keyTip_;
    QString practiceProgress_;
    QString text_;
};

} // namespace lumeko
