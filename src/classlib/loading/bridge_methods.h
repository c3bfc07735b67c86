#pragma once
// Bridge methods (ACC_BRIDGE), which the compiler adds where a method overrides one whose
// erased types differ (compareTo(Object) beside compareTo(String)), and the method each
// one bridges to.

#include "classlib/loading/class_graph.h"
#include "classlib/formats/class_file.h"

namespace qv {

// The method of `owner` that `bridge` bridges to: of the same name and parameter count,
// no bridge itself, and each of whose parameter and result types is the bridge's or a
// subtype of it. When none fits so, the only candidate of that name and count; nullptr
// when there is none, or `bridge` is no bridge.
const MethodInfo* bridgeTarget(ClassGraph& graph, const ClassFileInfo& owner, const MethodInfo& bridge);

}  // namespace qv
