#include "app/fontwarmup.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

namespace {

// Each font is made anew here: a copy of one the main thread uses would share the engine data that
// font caches, which is not guarded against two threads.
void resolveFamilies(const QList<QStringList>& familyLists) {
    QFontDatabase::families();
    for (const QStringList& families : familyLists) {
        QFont font(families.constFirst());
        font.setFamilies(families);
        QFontMetrics(font).horizontalAdvance(QStringLiteral("Forkwise"));
    }
}

} // namespace

FontWarmUp::FontWarmUp() {
    std::promise<void> fontconfigSetUp;
    m_fontconfigSetUp = fontconfigSetUp.get_future();
    m_worker =
        std::thread([setUp = std::move(fontconfigSetUp), familyLists = m_familyLists.get_future()]() mutable {
            // fontconfig sets itself up once per process, whichever thread asks first; Qt asks again
            // when it fills its database and finds it done.
            FcInit();
            setUp.set_value();
            const QList<QStringList> lists = familyLists.get();
            if (!lists.isEmpty())
                resolveFamilies(lists);
        });
}

FontWarmUp::~FontWarmUp() {
    finish();
}

void FontWarmUp::warmUpFamilies(const QStringList& families) {
    if (m_familiesGiven)
        return;
    m_fontconfigSetUp.wait();
    QList<QStringList> familyLists{QGuiApplication::font().families()};
    for (const QString& family : families)
        familyLists.append(QStringList{family});
    m_familyLists.set_value(familyLists);
    m_familiesGiven = true;
}

void FontWarmUp::finish() {
    if (!m_familiesGiven) {
        m_familyLists.set_value({});
        m_familiesGiven = true;
    }
    if (m_worker.joinable())
        m_worker.join();
}

QStringList windowFontFamilies() {
    return {QStringLiteral("Arial")};
}
