#pragma once
// Day results kept between readings of one diet's days (the charts' and the analysis' day totals),
// so that a range over five years reads no day an earlier range read. A write to a dated row drops
// the days it touched, as the connection notes them (Db::ChangedDays); where the changes cannot be
// noted (a file found damaged) nothing is kept and the caller reads afresh.

#include <QtGlobal>
#include <algorithm>
#include <map>
#include <optional>

#include "platform/AppError.h"
#include "platform/Database.h"

// The changes noted since the last look; nothing when they cannot be noted.
inline std::optional<Db::ChangedDays::Changes> takeChangedDays(Db::ChangedDays& noted)
{
    try {
        return noted.take();
    } catch (const AppError&) {
        return std::nullopt;
    }
}

// The kept days of one diet, by Julian day; `generation` moves whenever a day is read or dropped.
template <typename Day>
struct KeptDays {
    qint32 diet = 0;
    std::map<qint64, Day> days;
    quint64 generation = 0;

    void clear()
    {
        days.clear();
        ++generation;
    }
    // Drops the days the changes touched: every day when the changes cannot be noted or cover every day.
    void drop(const std::optional<Db::ChangedDays::Changes>& changes)
    {
        if (!changes || changes->everyDay) clear();
        if (!changes) return;
        for (const auto& [changedDiet, day] : changes->days)
            if (changedDiet == diet && days.erase(day.toJulianDay())) ++generation;
    }
    // Keeps the days of `forDiet` from now on (none kept when the diet changes).
    void keepFor(qint32 forDiet)
    {
        if (diet == forDiet) return;
        clear();
        diet = forDiet;
    }
    // Keeps every day from `first` to `last` (Julian days): each stretch of days not kept is handed
    // to `read(from, to, into)` in one call, oldest first, `into` holding an empty day for each day of
    // the stretch. The stretch's days are kept only once the read returns: a read that throws keeps
    // none of them, and the next range reads them again.
    template <typename Read>
    void fill(qint64 first, qint64 last, Read read)
    {
        qint64 day = first;
        auto kept = days.lower_bound(day);
        while (day <= last) {
            if (kept != days.end() && kept->first == day) {
                ++kept;
                ++day;
                continue;
            }
            const qint64 end = kept == days.end() ? last : std::min(last, kept->first - 1);
            std::map<qint64, Day> fresh;
            for (qint64 d = day; d <= end; ++d) fresh.emplace_hint(fresh.end(), d, Day());
            read(day, end, fresh);
            days.merge(fresh);
            ++generation;
            day = end + 1;
            kept = days.lower_bound(day);
        }
    }
};
