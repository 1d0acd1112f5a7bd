#pragma once

#include <QStringList>

#include <future>
#include <thread>

// A Qt program's first text costs most of its start-up: fontconfig reads its configuration, Qt
// lists every installed face into its font database, and each family asked for gets its list of
// fallback fonts. A FontWarmUp does this on a worker thread while the main thread makes the
// application and its window and shows it; a font use on the main thread meanwhile waits for Qt's
// font database, as a use on any thread does while another fills it. What each thread draws with
// (its font engines and their glyphs) stays that thread's own, so only the shared part is done ahead.
class FontWarmUp {
public:
    // Starts fontconfig's set-up on the worker. Make it before the application object.
    FontWarmUp();
    // Waits for the worker.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Waits for fontconfig's set-up, which reads the environment, so that the environment may change
    // from here on; then has the worker fill Qt's font database and resolve the application's font
    // and `families`. Call it once the application object exists; a second call does nothing.
    void warmUpFamilies(const QStringList& families);
    // Waits for the worker. Call it before the application object goes.
    void finish();

private:
    std::promise<QList<QStringList>> m_familyLists;
    std::future<void> m_fontconfigSetUp;
    bool m_familiesGiven = false;
    std::thread m_worker;
};

// The families the windows' texts ask for, beside the application's font.
QStringList windowFontFamilies();
