/*
 * Condenses a finished or stopped practice session into counts, accuracy and timing statistics.
 * From those it formats the extra summary lines for a practice in time, translated in the
 * PracticeResults context.
 */
#include "core/practice/PracticeResults.h"

#include "core/practice/PracticeSession.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lumeko {

PracticeResults practiceResults(const PracticeSession& session) {
    PracticeResults results;
    results.steps = int(session.currentStep());
    results.inTime = session.isInTime();
    for (const Judgement judgement : session.judgements())
        ++results.judged[std::size_t(judgement)];
    results.misses = session.misses() + results.judged[std::size_t(Judgement::Missed)];
    results.seconds = session.elapsedSeconds();
    results.longestCleanRun = session.longestCleanRun();
    // Clean steps among those done, divided by all the steps, so stopping early lowers it: 15
    // clean of 20 steps gives 0.75.
    results.accuracy =
        session.stepCount() == 0 ? 0.0 : double(session.cleanSteps()) / double(session.stepCount());
    const auto& offsets = session.offsets();
    if (!offsets.empty()) {
        const double count = double(offsets.size());
        const double mean = std::accumulate(offsets.begin(), offsets.end(), 0.0) / count;
        double squares = 0.0;
        for (const double offset : offsets)
            squares += (offset - mean) * (offset - mean);
        results.meanOffsetMs = mean * 1e3;
        // The deviation divides by the count itself: offsets of +10 ms and −30 ms give a mean of
        // −10 ms and a spread of 20 ms.
        results.spreadMs = std::sqrt(squares / count) * 1e3;
    }
    return results;
}

QString inTimeSummary(const PracticeResults& results) {
    // At least 1, so a practice with nothing judged shows 0% everywhere instead of dividing by
    // zero. Each share is rounded on its own, so the shares need not add to 100.
    const int judgedSteps =
        std::max(1, std::accumulate(results.judged.begin(), results.judged.end(), 0));
    const auto percent = [&](Judgement judgement) {
        return QString::number(
            std::lround(100.0 * results.judged[std::size_t(judgement)] / judgedSteps));
    };
    const auto translate = [](const char* text) {
        return QCoreApplication::translate("PracticeResults", text);
    };
    return translate("准确 %1%，稍早 %2%，稍晚 %3%，错过 %4%")
               .arg(percent(Judgement::Accurate), percent(Judgement::Early),
                    percent(Judgement::Late), percent(Judgement::Missed)) +
           QLatin1Char('\n') +
           translate("平均偏差 %1 毫秒，波动 %2 毫秒")
               .arg(QString::asprintf("%+.0f", results.meanOffsetMs))
               .arg(std::lround(results.spreadMs)) +
           QLatin1Char('\n') +
           QCoreApplication::translate("PracticeResults", "最长连续无错 %n 步", nullptr,
                                       results.longestCleanRun);
}

} // namespace lumeko
