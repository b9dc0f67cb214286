// kgraphdump: asks the registered graphic server, through the automation layer as the game does,
// for every picture and string it holds, lists them, and writes the pictures into a folder as PNG
// (<number>.png; icons <number>_<size>.png) with strings.txt beside them.
//
//   kgraphdump OUTPUT-FOLDER
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/com/automation.h"
#include "platform/vb/cp1252.h"
#include "platform/vb/error.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: kgraphdump OUTPUT-FOLDER\n";
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::cerr << "kgraphdump: cannot make the folder " << argv[1] << "\n";
        return 1;
    }
    try {
        com::Object server = com::CreateObject("KeldarGraphicServer32.Interface");
        int pictures = 0;
        int failed = 0;
        // Picture numbers are 16-bit integers; every positive one is asked for in both formats.
        for (int n = 1; n <= 32767; ++n) {
            for (int format = 0; format <= 1; ++format) {
                com::StdPicture p = server
                                        .Invoke("GetGraphic", {com::Variant(static_cast<vb::Integer>(n)),
                                                               com::Variant(static_cast<vb::Long>(format))})
                                        .picture();
                if (p.isNothing()) continue;
                ++pictures;
                std::printf("%5d %-6s", n, format == 0 ? "bitmap" : "icon");
                for (const QImage& img : p.images()) {
                    QString name = format == 0 ? QStringLiteral("%1.png").arg(n)
                                               : QStringLiteral("%1_%2.png").arg(n).arg(img.width());
                    if (!img.save(out + "/" + name, "PNG")) ++failed;
                    std::printf("  %dx%d %d colours", img.width(), img.height(), static_cast<int>(img.colorCount()));
                }
                std::printf("\n");
            }
        }
        std::ofstream strings((out + "/strings.txt").toStdString(), std::ios::binary | std::ios::trunc);
        int texts = 0;
        for (int n = 1; n <= 32767; ++n) {
            std::string s = com::CStr(server.Invoke("GetString", {com::Variant(static_cast<vb::Integer>(n))}));
            if (s.empty()) continue;
            ++texts;
            strings << n << "\t\"" << vb::cp1252ToUtf8(s) << "\"\n";
        }
        std::printf("%d pictures, %d strings\n", pictures, texts);
        if (failed || !strings) {
            std::cerr << "kgraphdump: " << failed << " pictures could not be written\n";
            return 1;
        }
    } catch (const vb::Error& e) {
        std::cerr << "kgraphdump: " << e.Description;
        if (!com::lastCreateObjectProblem().empty()) std::cerr << " (" << com::lastCreateObjectProblem() << ")";
        std::cerr << "\n";
        return 2;
    }
    return 0;
}
