// A main for a fuzz target built without libFuzzer: runs every file named on
// the command line (or every file in a named folder) through the target once,
// so the regular build and test run check the seeds.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

int runFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    int failures = 0;
    int inputs = 0;
    for (const QString &argument : application.arguments().mid(1)) {
        if (QFileInfo(argument).isDir()) {
            for (const QFileInfo &entry : QDir(argument).entryInfoList(QDir::Files, QDir::Name)) {
                failures += runFile(entry.absoluteFilePath());
                ++inputs;
            }
        } else {
            failures += runFile(argument);
            ++inputs;
        }
    }
    std::printf("%d inputs, %d unreadable\n", inputs, failures);
    return failures == 0 && inputs > 0 ? 0 : 1;
}
