#!/usr/bin/env bash
# Every benchmark of the project, one after the other in one run, so that their figures
# are taken side by side on the same machine state. Builds first (tools/setup.sh), then
# installs what the benchmarks need when missing (root or sudo) and builds them too.
#
#     bench/run_all.sh            # writes the report to build/bench-report.txt as well
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh >/dev/null
tools/install_packages.sh libbenchmark-dev hyperfine time strace
cmake -S . -B build -DQUORVANE_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
report=build/bench-report.txt
{
  echo "# Quorvane benchmarks, $(date -u +%Y-%m-%dT%H:%MZ), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
  echo; echo "## Class library reader (bench/classlib)"; bench/classlib/run.sh
  echo; echo "## Stripping and sorting (bench/model)"
  build/bench/model/signatures_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
  echo; echo "## Member model (bench/model)"; bench/model/run.sh build
  echo; echo "## Documentation extraction (bench/docs)"; bench/docs/run.sh build
  echo; echo "## Documentation from sources (bench/docs)"; bench/docs/source_speed.sh
  echo; echo "## Window in a real X server (bench/app)"; bench/app/run.sh build
} 2>&1 | tee "$report"
