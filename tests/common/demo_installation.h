#pragma once
// The demo installation the build makes, as tests use it: copied into a
// temporary program folder, and the bar skin's frame pictures from it.
#include "media/ikkunan_kehys.h"

#include <QString>
#include <QStringList>

namespace testing_support {

// The demo installation of this build (no trailing '/').
QString demoInstallation();

// Copies the named folders of the demo installation and its two ini files
// into `folder` (ending in '/'), makes an empty learner folder, keeps the
// start-up lock of this test in `folder` and makes `folder` the program folder.
void installDemoCopy(const QString& folder,
                     const QStringList& folders = {QStringLiteral("Data"), QStringLiteral("Kuvat"),
                                                   QStringLiteral("Tehtavat"),
                                                   QStringLiteral("Aanet")});

// Writes the demo course's learners into the program folder `folder` (ending
// in '/') as the course's build writes them. A program run on the built
// installation writes into its learners' folder (learner records, marks of a
// learner in use), so a test never copies that folder. The number written.
int writeDemoLearners(const QString& folder);

// The bar skin's pictures of a bar package, for the frame of the secondary windows.
class DemoFrame : public media::Kehyskuvien_lähde {
  public:
    explicit DemoFrame(const QString& package);
    const media::Kehyskuvat& Anna_kehyskuvat() override { return pictures; }
    media::Kehyskuvat pictures;
};

} // namespace testing_support
