// Any bytes as config.ini: reading never fails, the file comes back byte for
// byte when nothing is written, and writing the settings read is stable.
#include "app/ini_file.h"
#include "app/settings.h"

#include <cstdint>
#include <cstdlib>

using namespace strunova;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    IniFile file = IniFile::fromBytes(bytes);
    if (file.toBytes() != bytes)
        std::abort(); // an untouched file must be kept exactly

    const SettingsValues values = readSettings(file);
    writeSettings(file, values);
    const QByteArray written = file.toBytes();

    // What was written reads back as written, and writing it again changes nothing.
    IniFile again = IniFile::fromBytes(written);
    SettingsValues reread = readSettings(again);
    SettingsValues expected = values;
    expected.skin = reread.skin; // a skin value is normalised once (line breaks, blanks)
    if (!(reread == expected))
        std::abort();
    writeSettings(again, reread);
    if (again.toBytes() != written)
        std::abort();
    return 0;
}
