#pragma once
// A temporary folder that stands for the folder of our executable, with
// scripted tools in it.
#include "platform/Devices.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

namespace qm::test {

class ScratchDir {
public:
    // The scratch folder stands for our own folder; with keepPath the tools
    // on PATH are found too, else only what the test puts there.
    explicit ScratchDir(bool keepPath = false)
    {
        SetExecutableDirForTesting(Path());
        if (!keepPath)
            SetSearchDirsForTesting({});
        // No drive device of the machine's own shows through.
        SetDeviceDirForTesting(Path());
    }
    ~ScratchDir()
    {
        ResetPathsForTesting();
        SetDeviceDirForTesting("");
    }

    std::string Path() const { return dir_.path().toStdString(); }
    std::string File(const std::string& name) const { return Path() + "/" + name; }

    void WriteScript(const std::string& name, const std::string& body)
    {
        QFile f(QString::fromStdString(File(name)));
        f.open(QIODevice::WriteOnly);
        f.write(("#!/bin/sh\n" + body).c_str());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QTemporaryDir dir_;
};

} // namespace qm::test
