// The class libraries a program opens: the default JDK's, the user's (CLASSPATH), or a
// class path list's.

#include "classlib/class_library.h"
#include "platform/process_environment.h"

namespace qv {

std::shared_ptr<ClassLibrary> openDefaultClassLibrary()
{
    return std::make_shared<ClassLibrary>(defaultLibrary(JavaEnvironment::current()));
}

std::shared_ptr<ClassLibrary> openUserClassLibrary(ClassLibrary::Warn warn)
{
    if (const auto classPath = environmentVariable("CLASSPATH"); classPath && !classPath->empty())
        return openClassPath(*classPath, std::move(warn));
    return std::make_shared<ClassLibrary>(defaultLibrary(JavaEnvironment::current()), std::move(warn));
}

std::shared_ptr<ClassLibrary> openClassPath(std::string_view pathList, ClassLibrary::Warn warn)
{
    return std::make_shared<ClassLibrary>(parseClassPath(pathList, JavaEnvironment::current()), std::move(warn));
}

}  // namespace qv
