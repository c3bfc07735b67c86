#pragma once
// Class hierarchies no real library has, written as jars, for the tests and benchmarks
// of bounded time, memory and stack: deep chains, and a class of very many interfaces.

#include <filesystem>

namespace qv::test {

// h/C0 extends java.lang.Object and each h/C<i> extends h/C<i-1>, up to h/C<depth-1>.
// The first and the last declare the same `sharedMethods` public methods m0, m1, ...
void writeClassChainJar(const std::filesystem::path& jar, int depth, int sharedMethods);

// The interfaces h/I0 to h/I<count-1>, each declaring the methods m0 to m<methods-1>,
// and the abstract class h/Wide that implements all of them.
void writeWideInterfacesJar(const std::filesystem::path& jar, int count, int methods);

// h/J0 extends nothing and each h/J<i> extends h/J<i-1>, up to h/J<depth-1>, all of them
// declaring the same `methods` methods; the abstract class h/Deep implements the last.
void writeInterfaceChainJar(const std::filesystem::path& jar, int depth, int methods);

// Interfaces of two heights that declare the same methods: h/P<i> extends nothing and
// h/Q<i> extends the empty h/E, for i below `pairs`; the abstract class h/Mixed implements
// h/P0, h/Q0, h/P1, h/Q1, ...
void writeMixedInterfacesJar(const std::filesystem::path& jar, int pairs, int methods);

}  // namespace qv::test
