// The entry point of every benchmark program: the project's configuration and collision profiles
// are loaded once, before any benchmark builds its world, then Google Benchmark runs as usual.
#include "BenchmarkProject.h"

#include <benchmark/benchmark.h>

#include <cstdio>

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	if (!FBenchmarkProject::LoadConfiguration())
	{
		std::fprintf(stderr, "The game's collision profiles could not be loaded from %s/Config; nothing is measured\n", QUILLARK_SOURCE_DIR);
		return 1;
	}
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
