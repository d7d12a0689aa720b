#pragma once
// One learner logged in on two desktops: each copy of the program saves the
// same record. A save applies only what its own session changed since it
// last read or wrote the file, on top of what the file holds now, so that
// neither copy undoes what the other saved.
#include "exercise/oppilastiedot.h"

#include <QStringList>

#include <functional>

namespace exercise {

struct Oppilastietojen_yhdistys_t {
    // The record as this session last read or wrote it (its preferences
    // those the session itself had then).
    const Oppilastietue* Pohja = nullptr;
    // The session's record now.
    const Oppilastietue* Oma = nullptr;
    // The file's record as this session last read or wrote it, and now.
    const Oppilastietue* Levyn_pohja = nullptr;
    const Oppilastietue* Levyllä = nullptr;
    // True when exercise e keeps the packed results of its parts.
    std::function<bool(int)> Moniosainen;
};

struct Yhdistetty_oppilastietue_t {
    Oppilastietue Tietue;
    // What the other copy changed that this save replaced: the learner is
    // told of these.
    QStringList Korvatut;
    // The best results changed in both: the main-topic averages are to be
    // counted again from the merged results.
    bool Keskiarvot_laskettava = false;
};

// The file's record with this session's changes applied: counts, answers,
// errors and usage time added, each exercise's better result kept (part by
// part for a multi-part exercise), other fields taken from the side that
// changed them, this session's where both did.
Yhdistetty_oppilastietue_t Yhdistä_oppilastiedot(const Oppilastietojen_yhdistys_t& y);

} // namespace exercise
